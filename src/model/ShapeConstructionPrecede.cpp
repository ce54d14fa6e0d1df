// The precedence test: must this shape be updated before another one when
// the figures are solved again after a move?  An ordered list of cases, the
// first that decides gives the answer.
#include <algorithm>
#include <variant>

#include "model/Figure.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/ShapeClasses.h"
#include "model/TransfosList.h"
#include "transform/Transformation.h"

namespace {

Transformation* TransformationOf(const ConstructionInfo* c) { return c ? c->TransformationAt(0) : nullptr; }

// The vertices 0 .. npts - 1 that the array really holds.
std::size_t VertexCount(const Shape& s) {
    return s.npts > 0 ? std::min(static_cast<std::size_t>(s.npts), s.Points.size()) : 0;
}

bool IsPoint(const Shape* s) { return s && s->IsKindOf(ShapeKind::Point); }
bool IsArc(const Shape& s) { return s.IsKindOf(ShapeKind::Arc); }
bool IsPolygon(const Shape& s) { return s.IsKindOf(ShapeKind::Polygon) || ShapeClasses::Polygon(s); }
bool IsLine(const Shape& s) { return s.IsKindOf(ShapeKind::Droite) || ShapeClasses::Droite(s) != -1; }

std::int64_t SupportCount(const Point* p) { return p && p->PointSur ? p->PointSur->count() : 0; }

// p belongs to s: a vertex of s or a point lying on it (always, on a point).
bool Belongs(Shape* s, Shape* p) {
    auto* q = dynamic_cast<Point*>(p);
    return q && s->GetIndex(q) != -1;
}

bool HasVertexOn(Shape* s, Shape* t) {
    Point* v = nullptr;
    return s->haspointon(t, v);
}

}  // namespace

bool Shape::precede(Shape* b) {
    if (!b) return false;
    Shape* a = this;
    // A shape filed in no figure has no sub-figure: the cases that need one
    // give no answer.
    Figure* bsub = b->Fig ? b->GetSousFigure(b->Fig) : nullptr;
    const ConstructionInfo* R = b->ConstructedBy.get();
    const ConstructionInfo* Ra = a->ConstructedBy.get();

    // 1. b was built from a.
    const bool builtFromA =
        R && (R->Shape == a || (!R->Shape && R->Oper == 9 && (R->ShapeAt(0) == a || R->ShapeAt(2) == a)));
    if (builtFromA) {
        switch (R->Oper) {
        case 1:
        case 2:
            if (!HasVertexOn(a, b)) return true;
            break;
        case 3:
        case 5:
        case 6:
        case 8:
        case 9:
            return true;
        default:
            break;
        }
    } else if (Ra && Ra->Oper == 6) {
        // 2. a is an image whose source lies in another figure.
        const Figure* sourceFig = Ra->Shape ? Ra->Shape->Fig : nullptr;
        if (sourceFig != b->Fig && bsub && a->NbSomCommuns(bsub) > 0) return true;
    }

    // 3. A vertex of b was built from a point related to a.
    if (!IsPoint(b)) {
        const std::size_t n = VertexCount(*b);
        for (std::size_t i = 0; i < n; ++i) {
            Point* P = b->Points[i];
            if (!P || !P->ConstructedBy) continue;
            auto* p = dynamic_cast<Point*>(P->ConstructedBy->Shape);
            if (!p) continue;
            const std::int64_t c = P->ConstructedBy->Oper;
            if (a->GetIndexPoint(p) != -1 && a->id < p->id) {
                if (c == 5 || c == 6) return true;
            } else if (c == 6) {
                const Transformation* t = TransformationOf(P->ConstructedBy.get());
                if (t && t->supp == a) return true;
            }
        }
    }

    // 4. b is an image by a transformation that a supports.
    if (a->tsfi && R && R->Oper == 6) {
        const Transformation* made = TransformationOf(R);
        for (std::int64_t i = 0; i < a->tsfi->count(); ++i)
            if (made && a->tsfi->item(i) == made) return true;
    }

    // 5. A vertex of b depends on a through a transformation or an
    // intersection.
    if (!IsPoint(b)) {
        const std::size_t n = VertexCount(*b);
        for (std::size_t i = 0; i < n; ++i) {
            Point* P = b->Points[i];
            if (!P) continue;
            if (P->ConstructedBy && P->ConstructedBy->Oper == 6) {
                if (const Transformation* t = TransformationOf(P->ConstructedBy.get())) {
                    Shape* s = t->supp;
                    if (s == a) return true;
                    if (IsPoint(s) && a->id < s->id &&
                        (Belongs(a, s) || (s->ConstructedBy && s->ConstructedBy->Shape == a)))
                        return true;
                }
            }
            if (SupportCount(P) == 2 && P->PointSur->GetPosition(a) != -1) return true;
        }
    }

    // 6. Arcs in a chain.
    if (IsArc(*a) && IsArc(*b) && a->Points.size() > 2 && b->Points.size() > 1 && a->Points[2] &&
        a->Points[2] == b->Points[1])
        return true;

    // 7. b rests on a.
    if (HasVertexOn(b, a) && b->Auto != 4) {
        if (!Ra || Ra->Shape != b) return true;
        const std::size_t n = VertexCount(*a);
        for (std::size_t i = 0; i < n; ++i) {
            Point* v = a->Points[i];
            if (!v) continue;
            if (!v->ConstructedBy) return true;
            Shape* from = v->ConstructedBy->Shape;
            if (IsPoint(from) && Belongs(b, from)) return true;
        }
    }

    // 8. A side of polygon b lies on a parallel or perpendicular built from a.
    if (IsPolygon(*b)) {
        const std::size_t n = VertexCount(*b);
        for (std::size_t i = 0; i < n; ++i) {
            Point* P = b->Points[i];
            Point* Q = b->Points[(i + 1) % n];
            if (!P) continue;
            for (Shape* s : P->parents) {
                if (!s || s == b || s->GetIndexPoint(Q) == -1 || !IsLine(*s) || !s->isaparaperp()) continue;
                if (s->ConstructedBy->Shape == a) return true;
            }
        }
    }

    // 9. a is a parallel or perpendicular ending on b.
    if (a->isaparaperp() && a->Points.size() > 1 && a->Points[1] && b->GetIndexPoint(a->Points[1]) != -1 &&
        Ra->Shape != b)
        return true;

    // 10. Deformation kinds.
    const bool kinds = !IsArc(*a) && (a->Auto == 3 || a->Auto == 5) && b->Auto == 1 && a->NbPtsCommuns(b) >= 2;
    if (kinds) return true;

    // 11. a sits on the vertices of b's sub-figure: decides either way.
    if (bsub && !IsPoint(a) && a->NbTrueSomCommuns(bsub) == static_cast<std::int64_t>(a->Points.size()) &&
        b->Auto == 4) {
        for (Point* v : a->Points) {
            if (SupportCount(v) != 1) continue;
            Shape* support = v->PointSur->item(0);
            if (support && support->isaparaperp()) return false;
        }
        return true;
    }

    // 12. A point of a has an image that belongs to b.
    for (Point* c : a->Childs) {
        if (!c || c->id <= a->id) continue;
        for (Shape* d : c->ConstructedShapes) {
            // The shapes built from a point are points; another is skipped.
            if (!IsPoint(d)) continue;
            if (Belongs(b, d) && d->ConstructedBy && d->ConstructedBy->Oper == 6) return true;
        }
    }

    // 13. b is the result of a macro applied to a.
    if (b->MacConstructedby && a->objects) {
        for (std::int64_t n : b->MacConstructedby->RealInit) {
            Shape* s = a->objects->GetShape(n);
            if (!s) continue;
            if (s == a) return true;
            if (IsPoint(s) && Belongs(a, s) && a->id < s->id) return true;
        }
    }

    // 14.
    return false;
}
