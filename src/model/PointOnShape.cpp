// A point on shapes: its holders and supports, putting it on a shape by its
// position or at a parameter, and the placement of duplicated points and of
// the free vertex of a special shape.
//
// The support records (PointSur, location, Numside) stay parallel: entry i
// of location and Numside belongs to support i; forme counts the supports.
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>
#include <utility>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/BiBPoint.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Intersec.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "shapes/Bipoint.h"
#include "shapes/Circle.h"
#include "shapes/Polygon.h"

namespace {

// The abscissa of x on the line from p (0) to q (1); 0 when p and q are one
// place, where no abscissa exists (a line whose two points were dragged
// together), so that no parameter is ever stored as NaN.
double Abscissa(const BasicPoint& x, const BasicPoint& p, const BasicPoint& q) {
    if (p.Sqrdistance(q) == 0) return 0;
    return x.Location(p, q);
}

double Abscissa(const BasicPoint& x, const BiBPoint& side) { return Abscissa(x, side.First(), side.Second()); }

// The position of vertex i of s; none for an index that names no vertex.
std::optional<BasicPoint> Vertex(const Shape& s, std::int64_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= s.Points.size() || !s.Points[static_cast<std::size_t>(i)])
        return std::nullopt;
    return s.Points[static_cast<std::size_t>(i)]->Bpt;
}

bool IsSegment(const Shape* s) { return s && s->DroiteKind() == 2; }
bool IsPolygon(const Shape* s) { return s && s->IsKindOf(ShapeKind::Polygon); }

// The modulo that stays in [0, n) for a negative a.
std::int64_t NonNegativeModulo(std::int64_t a, std::int64_t n) { return ((a % n) + n) % n; }

}  // namespace

// --- Holders and supports

bool Point::BelongTo(Shape* s) {
    for (Shape* p : parents)
        if (p == s) return true;
    return false;
}

bool Point::HasParents() { return !parents.empty(); }

bool Point::isPointOn(Shape* s, std::int64_t& i) {
    const std::int64_t n = PointSur() ? PointSur()->count() : 0;
    for (i = 0; s && i < n; ++i)
        if (Shape* t = PointSur()->item(i); t && t->id == s->id) return true;
    i = -1;
    return false;
}

void Point::permuterparam() {
    if (!PointSur() || PointSur()->count() != 2 || Numside().size() != 2 || location().size() != 2) return;
    RareFields& rare = EditRare();
    std::swap(rare.Numside[0], rare.Numside[1]);
    std::swap(rare.location[0], rare.location[1]);
    EditRare().PointSur.edit().SwapObjects(PointSur()->item(0), PointSur()->item(1));
}

// --- Putting on a shape by the position

bool Point::authorisedputon(Shape* s) {
    if (!s) return false;
    if (PointSur() && PointSur()->GetPosition(s) != -1) return true;
    if (s->IsKindOf(ShapeKind::Point) || s->IsKindOf(ShapeKind::Repere)) return false;
    // A shape held, through one of its vertices, by a shape of which the
    // point is a vertex would make the point depend on itself.
    for (Shape* P : parents) {
        if (!P || P->GetIndexPoint(this) == -1) continue;
        for (std::int64_t i = 0; i < s->npts && static_cast<std::size_t>(i) < s->Points.size(); ++i)
            if (Point* V = s->Points[static_cast<std::size_t>(i)]; V && P->GetIndexPointOn(V) != -1) return false;
    }
    return true;
}

void Point::PutOn(Shape* s) {
    // A light point lies on nothing.
    if (!s || !objects) return;
    if (!authorisedputon(s)) return;
    if (PointSur()->GetPosition(s) == -1) {
        EditRare().PointSur.edit().addShape(s);
        EditRare().location.push_back(0);
        EditRare().Numside.push_back(-1);
        forme = PointSur()->count();
    }
    // The end of an arc put on one of the two sides of a chain that meet at
    // the arc's centre keeps that side.
    if (s->IsKindOf(ShapeKind::Lacet)) {
        std::int64_t n = -1;
        Shape* arc = nullptr;
        if (isextremityofarc(n, arc) && arc && !arc->Points.empty()) {
            const std::int64_t c = s->GetIndexPoint(arc->Points[0]);
            const std::int64_t k = s->PointOnSide(Bpt);
            if (c != -1 && k != -1 && s->npts > 0 && (k == c || c == (k + 1) % s->npts)) Surseg = true;
        }
    }
    s->Positionner(this);
    Mobility();
}

namespace {

// The index of s among p's supports when its records are in place; -1
// otherwise.
std::int64_t Slot(Point& p, Shape* s) {
    if (!s || !p.PointSur()) return -1;
    const std::int64_t n = p.PointSur()->GetPosition(s);
    if (n < 0 || static_cast<std::size_t>(n) >= p.location().size() || static_cast<std::size_t>(n) >= p.Numside().size())
        return -1;
    return n;
}

}  // namespace

void Point::PutOnSegment(const BasicPoint& p, const BasicPoint& q, double r, std::int64_t i) {
    const BasicPoint a = p;
    const BasicPoint b = q;
    double at = r;
    if (r <= 0) {
        MoveTo(a);
        at = 0;
    } else if (r >= 1) {
        MoveTo(b);
        at = 1;
    } else {
        MoveTo(Bpt.Projection(a, b));
    }
    if (i >= 0 && static_cast<std::size_t>(i) < location().size()) EditRare().location[static_cast<std::size_t>(i)] = at;
}

void Point::putonarc(const BasicPoint& p, const BasicPoint& q, const BasicPoint& c, double a, double t, double s0,
                     std::int64_t i) {
    // An arc side of no opening has only its start.
    const double f = t == 0 ? 0 : a / t;
    const BasicPoint start = p;
    const BasicPoint end = q;
    double at = f;
    if (f <= 0) {
        MoveTo(start);
        at = 0;
    } else if (f >= 1) {
        MoveTo(end);
        at = 1;
    } else {
        const double d = c.Distance(start);
        MoveTo(c + BasicPoint(std::cos(a + s0), std::sin(a + s0)) * d);
    }
    if (i >= 0 && static_cast<std::size_t>(i) < location().size()) EditRare().location[static_cast<std::size_t>(i)] = at;
}

void Point::PutOnBiPoint(Bipoint* b) {
    if (!b) return;
    const std::int64_t n = Slot(*this, b);
    if (n != -1 && b->Points.size() >= 2 && b->Points[0] && b->Points[1]) {
        // Copies: the point may be one of the two.
        const BasicPoint p = b->FirstP();
        const BasicPoint q = b->SecondP();
        const auto i = static_cast<std::size_t>(n);
        const double x = Abscissa(Bpt, p, q);
        EditRare().Numside[i] = 0;
        EditRare().location[i] = x;
        switch (b->DroiteKind()) {
        case 1:
            if (x < 0) {
                EditRare().location[i] = 0;
                MoveTo(p);
            } else {
                MoveTo(Bpt.Projection(p, q));
            }
            break;
        case 2:
            PutOnSegment(p, q, x, n);
            Surseg = true;
            break;
        default:
            MoveTo(Bpt.Projection(p, q));
            break;
        }
    }
    b->SetPoint(this);
}

void Point::PutOnCircle(Circle* c) {
    if (!c) return;
    const std::int64_t n = Slot(*this, c);
    if (n != -1 && c->Points.size() >= 2 && c->Points[0] && c->Points[1]) {
        const auto i = static_cast<std::size_t>(n);
        EditRare().location[i] = Bpt.location(*c);
        EditRare().Numside[i] = 0;
        if (const std::optional<BasicPoint> centre = c->GetGravityCenter())
            MoveTo(Bpt.projection(*centre, c->GetRadius()));
    }
    c->SetPoint(this);
}

void Point::PutOnBande(Shape* B) {
    if (!B) return;
    const std::int64_t n = Slot(*this, B);
    if (n != -1) {
        const auto i = static_cast<std::size_t>(n);
        if (Numside()[i] == -1) EditRare().Numside[i] = B->PointOnSide(Bpt);
        // Near neither line with no side recorded: no side to go to, the
        // point and its parameter stay.
        if (Numside()[i] != -1)
            if (const std::optional<BiBPoint> side = B->GetBibSide(Numside()[i])) {
                EditRare().location[i] = Abscissa(Bpt, *side);
                MoveTo(Bpt.projection(*side));
            }
    }
    B->SetPoint(this);
}

void Point::PutOnSecteur(Shape* S) {
    if (!S) return;
    const std::int64_t n = Slot(*this, S);
    if (n != -1) {
        const auto i = static_cast<std::size_t>(n);
        if (Numside()[i] == -1) EditRare().Numside[i] = S->PointOnSide(Bpt);
        // On neither half-line with no side recorded: the point stays.
        const std::int64_t k = Numside()[i];
        const std::optional<BasicPoint> p = Vertex(*S, 0);
        // Side 0 runs to vertex 1, side 2 to vertex 2.
        const std::optional<BasicPoint> q =
            k == -1 ? std::nullopt : Vertex(*S, static_cast<std::int64_t>(std::trunc(static_cast<double>(k) / 2 + 1)));
        if (p && q) {
            const double x = Abscissa(Bpt, *p, *q);
            EditRare().location[i] = x;
            if (x < 0) {
                EditRare().location[i] = 0;
                MoveTo(*p);
            } else {
                MoveTo(Bpt.Projection(*p, *q));
            }
        }
    }
    S->SetPoint(this);
}

void Point::PutOnPolyg(Polygon* P) {
    if (!P) return;
    const std::int64_t n = Slot(*this, P);
    if (n != -1) {
        const auto i = static_cast<std::size_t>(n);
        // The side is frozen for a point that keeps its side, and for one
        // from which a cut piece or a point keeping its side was built.
        bool frozen = Surseg;
        for (Shape* c : ConstructedShapes) {
            if (frozen) break;
            if (!c) continue;
            if (c->ConstructedBy && c->ConstructedBy->Oper == ConstructionCode::Cut) frozen = true;
            if (auto* q = dynamic_cast<Point*>(c); q && q->Surseg) frozen = true;
        }
        const std::int64_t s = P->PointOnSide(Bpt);
        if (s != -1 && (IsInConstruction || !frozen)) EditRare().Numside[i] = s;
        const std::int64_t k = Numside()[i];
        const std::int64_t count = std::min<std::int64_t>(P->npts, static_cast<std::int64_t>(P->Points.size()));
        // A side that no longer exists (still -1, or the polygon lost
        // vertices) leaves the point and its parameter as they are.
        if (k >= 0 && k < count) {
            const std::optional<BasicPoint> p = Vertex(*P, k);
            const std::optional<BasicPoint> q = Vertex(*P, (k + 1) % count);
            if (p && q) {
                EditRare().location[i] = Abscissa(Bpt, *p, *q);
                if (pieddeperp()) {
                    // The foot of a perpendicular never leaves its side: off
                    // it, it is invalid where it stands.
                    if (location()[i] < 0 || location()[i] > 1) {
                        Invalider();
                    } else {
                        Valider();
                        PutOnSegment(*p, *q, location()[i], n);
                    }
                } else {
                    PutOnSegment(*p, *q, location()[i], n);
                }
            }
        }
    }
    P->SetPoint(this);
}

void Point::PutOnSide(Shape* s) {
    const std::int64_t n = Slot(*this, s);
    if (n == -1) return;
    if (!Invalid || Numside()[static_cast<std::size_t>(n)] == s->PointOnSide(Bpt)) PutOn(s);
}

// --- Putting at a parameter

void Point::PutOn(Shape* s, double r) {
    if (!s || !objects) return;
    std::int64_t i = -1;
    if (!isPointOn(s, i)) {
        EditRare().PointSur.edit().addShape(s);
        EditRare().location.push_back(r);
        s->SetPoint(this);
        EditRare().Numside.push_back(s->PointOnSide(Bpt));
        i = PointSur()->count() - 1;
    }
    if (i < 0 || static_cast<std::size_t>(i) >= Numside().size() || static_cast<std::size_t>(i) >= location().size()) return;
    const std::int64_t k = Numside()[static_cast<std::size_t>(i)];
    if (k < 0 || k > s->npts - 1) return;
    EditRare().location[static_cast<std::size_t>(i)] = r;
    // A support that gives no place (a circle of no orientation, a class
    // outside the placements) leaves the point where it is.
    MoveTo(s->PositionAtLocation(k, r));
}

// --- Duplicates

bool Point::admitsduplicate(Point*& d) {
    for (Shape* c : ConstructedShapes) {
        auto* q = dynamic_cast<Point*>(c);
        if (q && q->ConstructedBy && q->ConstructedBy->Oper == ConstructionCode::DuplicatedPoint) {
            d = q;
            return true;
        }
    }
    return false;
}

void Point::PutDuplicateOn(Shape* s, Point* q, std::int64_t side) {
    if (!s || !q || !q->objects || PointSur()->count() == 0 || location().empty() || Numside().empty()) return;
    Shape* S = PointSur()->item(0);
    if ((IsPolygon(S) && IsSegment(s)) || (IsSegment(S) && IsPolygon(s)) || Surseg) q->Surseg = true;
    const double r = location()[0];
    q->PutOn(s, r);
    // Where two sides meet, or lie on one another, the place alone does not
    // tell the side.
    if (side >= 0 && side < s->npts && !q->Numside().empty() && q->Numside()[0] != side &&
        q->PointSur()->item(0) == s) {
        q->EditRare().Numside[0] = side;
        q->MoveTo(s->PositionAtLocation(side, r));
    }
    // The placing at a parameter leaves the count of supports to its caller.
    q->forme = q->PointSur()->count();
    const std::int64_t qside = q->Numside().empty() ? -1 : q->Numside()[0];

    Point* source = this;
    if (s == S && qside == Numside()[0]) {
        // On the model's own side the copy takes the mirror place.
        q->PutOn(s, 1 - r);
    } else {
        // A copy at the same parameter as an earlier one hangs under the
        // last copy of the chain.  A chain read from a document may close
        // into a cycle: each point is passed once.
        std::unordered_set<const Point*> seen{this};
        Point* d = nullptr;
        while (source->admitsduplicate(d) && d != q && !d->location().empty() && !source->location().empty() &&
               d->location()[0] == source->location()[0] && seen.insert(d).second)
            source = d;
    }
    q->SetConstructedBy(source, ConstructionCode::DuplicatedPoint);
    std::int64_t offset = (q->Numside().empty() ? -1 : q->Numside()[0]) - (source->Numside().empty() ? 0 : source->Numside()[0]);
    if (offset < 0 && IsPolygon(s) && s->npts > 0) offset = NonNegativeModulo(offset, s->npts);
    q->ConstructedBy->Data.emplace_back(offset);
    q->Mobility();
}

// --- Special placement

void Point::SpecialPuton(Shape* s, std::int64_t k, Shape* s2, std::int64_t k2) {
    if (!s || !s2) return;
    std::optional<BasicPoint> A, B;
    bool circle = false;
    if (s->isaparaperp()) {
        A = Vertex(*s, 0);
        B = Vertex(*s, 1);
    } else if (s->IsKindOf(ShapeKind::TriangIso)) {
        const std::optional<BasicPoint> P0 = Vertex(*s, 0);
        const std::optional<BasicPoint> P1 = Vertex(*s, 1);
        if (P0 && P1) A = (*P0 + *P1) / 2;
        B = Vertex(*s, 2);
    } else if (s->IsKindOf(ShapeKind::TriangRect) || s->IsKindOf(ShapeKind::Rect)) {
        A = Vertex(*s, 1);
        B = Vertex(*s, 2);
    } else if (s->IsKindOf(ShapeKind::Trap)) {
        A = Vertex(*s, 2);
        B = Vertex(*s, 3);
    } else if (s->IsKindOf(ShapeKind::Arc)) {
        A = Vertex(*s, 0);
        B = Vertex(*s, 1);
        circle = true;
    }
    // No free line: the shape keeps its vertices.
    if (!A || !B || k < 0 || static_cast<std::size_t>(k) >= s->Points.size() || !s->Points[static_cast<std::size_t>(k)])
        return;
    BiBPoint free(*A, *B);
    const BasicPoint ref = Bpt;
    const std::optional<BasicPoint> Q =
        circle ? free.ComputeCircleFirstIntersect(*s2, k2, ref) : free.ComputeDroiteFirstIntersect(*s2, k2, ref);
    if (!Q) return;
    s->Points[static_cast<std::size_t>(k)]->MoveTo(*Q);
}

// --- Intersection points: a point on two shapes belongs to the record of
// that pair in the current document.

std::shared_ptr<Intersec> Point::GetInter() {
    if (forme != 2 || !PointSur() || PointSur()->count() < 2) return nullptr;
    WindContent* doc = Globals::CurrentContent;
    if (!doc) return nullptr;
    return doc->TheIntersecs.Find(PointSur()->item(0), PointSur()->item(1));
}

void Point::adjustinter(Shape* s1, Shape* s2) {
    if (!s2) {
        PutOn(s1);
        forme = 1;
        drapmagn = false;
        Mobility();
        return;
    }
    FileOnPair(s1, s2, false);
}

void Point::FileOnPair(Shape* s1, Shape* s2, bool read) {
    if (!s1 || !s2) return;
    if (WindContent* doc = Globals::CurrentContent) {
        std::shared_ptr<Intersec> rec = doc->TheIntersecs.Find(s1, s2);
        if (!rec) {
            rec = std::make_shared<Intersec>(s1, s2);
            doc->TheIntersecs.AddObject(rec);
            rec->computeinter();
        }
        if (read)
            rec->Readpoint(this);
        else
            rec->Addpoint(this);
    }
    if (s1->Invalid || s2->Invalid) Invalider();
}

std::optional<BasicPoint> Point::SimulInter(Shape* a, Shape* b) {
    // A point on two shapes is simulated on the record of its own pair.
    std::shared_ptr<Intersec> rec = GetInter();
    if (!rec) {
        if (!a || !b) return std::nullopt;
        rec = std::make_shared<Intersec>(a, b);
    }
    rec->computeinter();
    if (!rec->somevalidpoint) return std::nullopt;
    return rec->locatepoint(Bpt);
}
