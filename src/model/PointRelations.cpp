// What a point answers about the shapes around it and about another point,
// read from its parents, supports and construction records; and the points
// of homothety supports.  Nothing here changes a shape, except the two
// operations that put a homothety support's image vertex back on its line.
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "geometry/BiBPoint.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/StepPromises.h"
#include "model/UnmovedSubfigures.h"
#include "shapes/Circle.h"
#include "shapes/Droite.h"
#include "transform/Transformation.h"

namespace {

// Answers questions about a point by walking its parents, its supports in PointSur and its
// ConstructedBy record. The parent walks skip null entries and mostly stop at the first shape that
// decides. PromiseKept tests the position against the supports first, then against the record,
// passing images and duplicates to AtItsMap. OnSameShape starts from the list SameParent builds,
// then turns to division records. The code -1 stands for a missing shape or record, so callers can
// compare construction codes without testing for null first.
std::int64_t OperOf(const Shape* s) { return s && s->ConstructedBy ? s->ConstructedBy->Oper : -1; }

bool IsVertexOf(Shape* s, Point* p) { return s && s->GetIndexPoint(p) != -1; }

}  // namespace

// --- The point and its shapes

bool Point::allparentsinvalid() {
    // A point with no parents answers true, since no valid parent contradicts it.
    for (Shape* s : parents)
        if (s && !s->Invalid) return false;
    return true;
}

bool Point::allparentsyounger() {
    // Younger means a greater id: point 5 with parents 6 and 9 answers true, and a parent 3 makes
    // it false.
    for (Shape* s : parents)
        if (s && s->id <= id) return false;
    return true;
}

bool Point::HasAutoSimParent(std::int64_t& n) {
    for (std::size_t i = 0; i < parents.size(); ++i)
        if (parents[i] && parents[i]->Auto == DeformationKind::Similarity) {
            // The index counts null entries too, so it can be used directly on parents; n is left
            // untouched when the answer is false.
            n = static_cast<std::int64_t>(i);
            return true;
        }
    return false;
}

Circle* Point::IsCenterOfACircle() {
    for (Shape* s : parents)
        if (s && s->IsKindOf(ShapeKind::Circle) && s->GetIndex(this) == 0)
            if (auto* c = dynamic_cast<Circle*>(s)) return c;
    return nullptr;
}

bool Point::IsChildOf(Shape* s) { return BelongTo(s); }

bool Point::PromiseKept() {
    if (PointSur()) {
        // Two straight shapes cross as their table admits.
        bool straight = forme == 2;
        // The straight rule needs forme 2 and every support present, neither a circle nor hybrid;
        // one exception sends all the supports to the ordinary test.
        for (std::int64_t i = 0; straight && i < PointSur()->count(); ++i)
            if (Shape* s = PointSur()->item(i); !s || s->IsKindOf(ShapeKind::Circle) || s->Hybrid()) straight = false;
        // Invalid supports are skipped, as they have no outline to hold the point to.
        for (std::int64_t i = 0; i < PointSur()->count(); ++i)
            if (Shape* s = PointSur()->item(i); s && !s->Invalid && !s->OnOutline(Bpt, straight)) return false;
    }
    const std::int64_t op = OperOf(this);
    if (op == ConstructionCode::Image || op == ConstructionCode::Duplicate) return AtItsMap();
    if (op != ConstructionCode::Centre && op != ConstructionCode::DivisionPoint) return true;
    if (ConstructedBy->Shape && ConstructedBy->Shape->Invalid) return true;
    const std::optional<BasicPoint> at = ConstructedPlace(*this);
    // The allowance grows with distance from the origin: at norm 99 it is 100 times kTolerance. A
    // record that yields no place counts as kept.
    return !at || at->Distance(Bpt) <= StepPromises::kTolerance * (1 + at->norme());
}

bool Point::AtItsMap() {
    // The record is dereferenced unchecked, so call this only when ConstructedBy is set;
    // PromiseKept has already read its code.
    const ConstructionInfo& r = *ConstructedBy;
    const Point* from = r.Shape ? r.Shape->ThisPoint() : nullptr;
    if (!from || from->Invalid) return true;
    std::optional<Matrix> m;
    if (r.Oper == ConstructionCode::Image) {
        // The map its support gives now, whether or not the transformation
        // has been brought up to date.
        Transformation* t = r.TransformationAt(0);
        if (!t || !t->supp || t->supp->Invalid) return true;
        m = t->MapNow();
    } else if (!r.Data.empty()) {
        // A duplicate carries its map in the first data entry; another kind of value or a null map
        // leaves m empty, and the promise then counts as kept.
        if (const auto* d = std::get_if<Matrix>(&r.Data[0]); d && !d->Null()) m = *d;
    }
    if (!m) return true;
    const BasicPoint at = *m * from->Bpt;
    return at.Distance(Bpt) <= StepPromises::kTolerance * (1 + at.norme());
}

bool Point::IsCommonPoint() {
    int n = 0;
    for (Shape* s : parents)
        if (IsVertexOf(s, this) && ++n == 2) return true;
    return false;
}

bool Point::isduplicated() { return OperOf(this) == ConstructionCode::DuplicatedPoint; }

bool Point::isextremityofaparaperp() {
    for (Shape* s : parents) {
        if (!s || !s->IsKindOf(ShapeKind::Droite) || !s->isaparaperp() || s->DroiteKind() != 2) continue;
        // The first such segment decides, whatever the later ones.
        return s->Points.size() >= 2 && s->Points[1] == this;
    }
    return false;
}

bool Point::isextremityofarc(std::int64_t& n, Shape*& a) {
    for (Shape* s : parents) {
        if (!s || !s->IsKindOf(ShapeKind::Arc)) continue;
        n = s->GetIndexPoint(this);
        // Only indices 1 and 2 are ends, so a point at index 0 of the arc is passed over. After a
        // false answer n is -1 if an arc was met, otherwise unchanged.
        if (n == 1 || n == 2) {
            a = s;
            return true;
        }
        n = -1;
    }
    return false;
}

bool Point::ispointofarc() {
    for (Shape* s : parents)
        if (s && s->IsKindOf(ShapeKind::Arc) && IsVertexOf(s, this)) return true;
    return false;
}

bool Point::IsPointOnCube() {
    for (Shape* s : parents)
        if (s && s->IsKindOf(ShapeKind::Cube)) return true;
    return false;
}

bool Point::pointoncube() { return IsPointOnCube(); }

bool Point::pieddeperp() {
    if (parents.size() != 2 || forme != 1 || !PointSur() || PointSur()->count() < 1) return false;
    Shape* s = PointSur()->item(0);
    // The other parent is the candidate perpendicular: it must have been built from the very shape
    // this point lies on.
    Shape* c = parents[0] == s ? parents[1] : parents[0];
    return c && c->ConstructedBy && c->ConstructedBy->Shape == s &&
           c->ConstructedBy->Oper == ConstructionCode::Perpendicular;
}

// --- Two points

bool Point::SameParent(Point* q, std::vector<Shape*>& list) {
    if (q)
        for (Shape* P : parents) {
            if (!P || P->Hidden) continue;
            for (Shape* Q : q->parents)
                if (Q == P) {
                    // Shared parents are appended without clearing the list, so pass it empty:
                    // entries already there would make the answer true.
                    list.push_back(P);
                    // Stops a parent that q holds twice from being listed twice.
                    break;
                }
        }
    return !list.empty();
}

bool Point::OnSameShape(Point* q, Shape*& s) {
    if (!q) {
        s = nullptr;
        return false;
    }
    std::vector<Shape*> common;
    if (SameParent(q, common)) {
        // With several visible shapes in common, the last in this point's parent order is given.
        s = common.back();
        return true;
    }
    // Division points count with the shape they divide, hidden or not.
    if (OperOf(q) == ConstructionCode::DivisionPoint) {
        // If q divides segment S and this point belongs to S, S is the answer, though q need not
        // have it as a parent. A failed attempt leaves s set, hence the reset at the end.
        s = q->ConstructedBy->Shape;
        if (BelongTo(s)) return true;
        if (OperOf(this) == ConstructionCode::DivisionPoint && ConstructedBy->Shape == s) return true;
    }
    if (OperOf(this) == ConstructionCode::DivisionPoint) {
        s = ConstructedBy->Shape;
        if (q->BelongTo(s)) return true;
    }
    s = nullptr;
    return false;
}

bool Point::PointOnSameSide(Point* q) {
    if (!q || !PointSur() || !q->PointSur() || PointSur()->count() != 1 || q->PointSur()->count() != 1) return false;
    if (PointSur()->item(0) != q->PointSur()->item(0)) return false;
    // The same support is not enough: both must have a recorded side, and the first ones must
    // match.
    return !Numside().empty() && !q->Numside().empty() && Numside()[0] == q->Numside()[0];
}

// --- Homothety supports

std::int64_t Point::isonasupphom(Shape*& s) {
    for (Shape* p : parents)
        if (p && p->IsSupphomKind()) {
            s = p;
            return p->GetIndexPoint(this);
        }
    return -1;
}

void Point::resetonsupphom(Shape* s) {
    // Only the vertex at index 2 is moved; the first two vertices define the line it is projected
    // on.
    if (!s || !s->IsKindOf(ShapeKind::Supphom) || s->GetIndexPoint(this) != 2) return;
    if (s->Points.size() < 2 || !s->Points[0] || !s->Points[1]) return;
    // The foot on the line OA; the ratio becomes its abscissa there.
    MoveTo(Bpt.Projection(s->Points[0]->Bpt, s->Points[1]->Bpt));
}

std::optional<BasicPoint> Point::ajuster(Droite* d1, Droite* d2) {
    if (!d1 || !d2 || d1->Points.empty() || !d1->Points[0]) return std::nullopt;
    // k is this point's index on d2, so 1 - k is the opposite end: 0 gives 1, and 1 gives 0.
    const std::int64_t k = d2->GetIndexPoint(this);
    // Only a vertex of a line that has a construction direction can keep it.
    if ((k != 0 && k != 1) || !d2->isaparaperp() || d2->Points.size() < 2 || !d2->Points[1 - k])
        return std::nullopt;
    BiBPoint L1(d1->Points[0]->Bpt, Bpt);
    const BasicPoint u = d2->constructbasis();
    const BasicPoint& other = d2->Points[static_cast<std::size_t>(1 - k)]->Bpt;
    double t1 = 0, t2 = 0;
    // Crosses the line from d1's first point through this one with the line through d2's other end
    // along its construction direction. From (0,0) through (4,2), against a vertical through
    // (6,0), the lines meet at (6,3). The point itself is not moved; the caller receives the
    // place.
    return L1.BibInterdroites(BiBPoint(other, other + u), d1->nextre, d2->nextre, t1, t2);
}
