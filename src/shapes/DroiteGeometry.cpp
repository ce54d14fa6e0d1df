// The geometry of a line: hit test and side, direction and length, the
// reference direction of a parallel or perpendicular with its relation test
// and the re-placing of a point along it, parallelism, intersections with
// straight shapes and circles, the prolongation of a polygon side, the
// graduation of an axis and the transformation a line carries.
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/BiBPoint.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/TransfosList.h"
#include "render/CustomCanvas1.h"
#include "shapes/Circle.h"
#include "shapes/ConstrainedGeometry.h"
#include "shapes/Droite.h"
#include "shapes/Polygon.h"
#include "transform/Transformation.h"

namespace {

double Magnetic() { return Globals::can ? Globals::can->MagneticDist : 0; }

bool HasPoints(const Shape& s) { return s.Points.size() >= 2 && s.Points[0] && s.Points[1]; }

// q lies farther than md from the box of the segment ab along an axis, so
// it is within md of neither end nor of a point between them.  The slack
// covers rounding; a segment too short to have a direction, or coordinates
// that are not finite, are left to the full test.
bool FarFromSegment(const BasicPoint& q, const BasicPoint& a, const BasicPoint& b, double md) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (!std::isnormal(dx * dx + dy * dy)) return false;
    const double m = md * (1 + 1e-9) +
                     1e-9 * (std::abs(a.x) + std::abs(a.y) + std::abs(b.x) + std::abs(b.y) + std::abs(q.x) + std::abs(q.y));
    return q.x < std::min(a.x, b.x) - m || q.x > std::max(a.x, b.x) + m || q.y < std::min(a.y, b.y) - m ||
           q.y > std::max(a.y, b.y) + m;
}

}  // namespace

// --- Hit test

bool Droite::pInShape(const BasicPoint& q) {
    if (!HasPoints(*this)) return false;
    const double md = Magnetic();
    const BasicPoint& P0 = FirstP();
    const BasicPoint& P1 = SecondP();
    // Most segments of a large figure lie far from the mouse.
    if (nextre == 2 && FarFromSegment(q, P0, P1, md)) return false;
    const bool near = md > q.Distance(P0, P1);
    switch (nextre) {
    case 0:
        return near;
    case 1:
        return near && (q.Location(P0, P1) >= 0 || q.Distance(P0) < md);
    case 2: {
        const double t = q.Location(P0, P1);
        return near && ((t >= 0 && t <= 1) || q.Distance(P0) < md || q.Distance(P1) < md);
    }
    default:
        return false;
    }
}

std::int64_t Droite::PointOnSide(const BasicPoint& q) { return pInShape(q) ? 0 : -1; }

// --- Direction and length

BasicPoint Droite::Vecteurdirecteur() { return SecondP() - FirstP(); }

double Droite::longueur() { return FirstP().Distance(SecondP()); }

Point* Droite::OtherPoint(Point* p) {
    if (!HasPoints(*this) || !p) return nullptr;
    if (p == Points[0]) return Points[1];
    if (p == Points[1]) return Points[0];
    return nullptr;
}

// --- Reference direction of a parallel or perpendicular

BasicPoint Droite::constructbasis() {
    const std::int64_t i = ConstructedBy ? ConstructedBy->IntAt(0).value_or(0) : 0;
    std::unique_ptr<Shape> side =
        ConstructedBy && ConstructedBy->Shape ? ConstructedBy->Shape->GetSide(i) : nullptr;
    auto* d = dynamic_cast<Droite*>(side.get());
    // No reference side to read: no direction.
    if (!d || !HasPoints(*d)) return BasicPoint(0, 0);
    w0 = d->SecondP() - d->FirstP();
    BasicPoint u = w0->normer();
    if (ConstructedBy->Oper == ConstructionCode::Perpendicular) u = u.VecNorPerp();
    return u;
}

bool Droite::check() {
    if (!isaparaperp()) return true;
    return std::fabs(Vecteurdirecteur().normer().Vect(constructbasis())) < 0.01;
}

bool Droite::PromiseKept() {
    if (!isaparaperp() || !HasPoints(*this)) return true;
    // Without a reference side to read there is no direction to keep.
    const BasicPoint u = constructbasis();
    return (u.x == 0 && u.y == 0) || constrained::Parallel(SecondP() - FirstP(), u);
}

bool Droite::OnOutline(const BasicPoint& p, bool crossing) {
    return !HasPoints(*this) || constrained::OnStraight(p, FirstP(), SecondP(), nextre, crossing);
}

void Droite::Positionner(Point* p, const BasicPoint&) {
    if (!p || !HasPoints(*this)) return;
    const BasicPoint r = Points[0]->Bpt;
    const BasicPoint u = constructbasis();
    p->MoveTo(p->Bpt.Projection(r, r + u));
}

// --- Parallelism

bool Droite::parallele(Droite* other) {
    if (!other) return false;
    auto builtOn = [](Droite* a, Droite* b) {
        return a->ConstructedBy && a->ConstructedBy->Oper == ConstructionCode::Parallel && a->ConstructedBy->Shape == b;
    };
    return builtOn(this, other) || builtOn(other, this);
}

bool Droite::parallelto(Shape* s, std::int64_t i) {
    if (!s) return false;
    if (ConstructedBy && ConstructedBy->Oper == ConstructionCode::Parallel && ConstructedBy->Shape == s) {
        if (s->IsKindOf(ShapeKind::Droite)) return true;
        if (s->IsKindOf(ShapeKind::Lacet) && ConstructedBy->IntAt(0) == i) return true;
    }
    std::unique_ptr<Shape> side = s->GetSide(i);
    auto* d = dynamic_cast<Droite*>(side.get());
    if (!d || !HasPoints(*d)) return false;
    const BasicPoint u = Vecteurdirecteur().normer();
    const BasicPoint v = d->Vecteurdirecteur().normer();
    return std::fabs(u.Vect(v)) < 0.01;
}

// --- Intersections

std::int64_t Droite::Inter(Droite* other, std::optional<BasicPoint>& p, double& t1, double& t2) {
    if (!other || !HasPoints(*this) || !HasPoints(*other)) {
        p.reset();
        return 0;
    }
    BiBPoint mine(FirstP(), SecondP());
    BiBPoint theirs(other->FirstP(), other->SecondP());
    p = mine.BibInterdroites(theirs, nextre, other->nextre, t1, t2);
    if (p) return 1;
    p = mine.BibInterdroites(theirs, 0, 0, t1, t2);
    return 0;
}

std::int64_t Droite::Inter(Circle* c, std::vector<std::optional<BasicPoint>>& pts, BasicPoint& foot,
                           BasicPoint& half) {
    if (pts.size() != 2 || !c || !HasPoints(*this) || c->Points.size() < 2 || !c->Points[0] || !c->Points[1])
        return 0;
    const BiBPoint line(FirstP(), SecondP());
    const BiBPoint circle(c->Points[0]->Bpt, c->Points[1]->Bpt);
    return line.BibDroiteInterCercle(circle, pts, foot, half);
}

// --- Prolongation of a polygon side

bool Droite::isaprolongement(Polygon*& poly, std::int64_t& side) {
    if (!HasPoints(*this)) return false;
    for (Shape* s : Points[0]->parents) {
        auto* g = dynamic_cast<Polygon*>(s);
        if (!g) continue;
        poly = g;
        side = g->GetIndexPoint(Points[0]);
        if (side == -1) continue;
        const std::int64_t j = g->GetIndexPoint(Points[1]);
        const std::int64_t n = g->npts;
        if (j == -1 || n <= 0 || !(j == (side + 1) % n || side == (j + 1) % n)) continue;
        const std::int64_t m = std::min(side, j);
        if (m > 0)
            side = m;
        else
            side = (side == 1 || j == 1) ? 0 : n - 1;
        return true;
    }
    return false;
}

// --- Graduation and transformation

void Droite::Graduer(std::int64_t n) {
    WindContent* doc = Globals::CurrentContent;
    if (!doc || !HasPoints(*this)) return;
    const BasicPoint P0 = FirstP();
    const BasicPoint d = SecondP() - P0;
    for (std::int64_t i = 1; i <= n; ++i) {
        Point* p = doc->TheObjects.make<Point>(P0 + d * static_cast<double>(i));
        p->std = true;
    }
}

void Droite::createtsf() {
    WindContent* doc = Globals::CurrentContent;
    if (!doc || !ConstructedBy) return;
    const std::int64_t index = ConstructedBy->IntAt(0).value_or(0);
    auto t = Transformation::Make(this, 0, index, 0);
    ConstructedBy->Data.emplace_back(t.get());
    t->Constructedshapes.push_back(this);
    if (objects) EditRare().tsfi.edit().AddObject(t);
}

bool Droite::IsSame(Shape* s) {
    auto* d = dynamic_cast<Droite*>(s);
    if (!d || s->IsKindOf(ShapeKind::Circle)) return false;
    // Identity of the end objects: one line object has the same ends.
    return d == this;
}
