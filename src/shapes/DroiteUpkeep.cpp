// Keeping a parallel or perpendicular line in its relation while its figure
// deforms: the map of its sub-figure for 0, 1 or 2 moved vertices, and the
// re-placing of one of its points on the shape it lies on.  Whenever it
// succeeds, the map is the similarity that sends the old places of the
// line's two points to their new places; a map without columns sends the
// figure update back to the vertex-by-vertex rule.
#include <cmath>
#include <limits>
#include <memory>

#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/PointsList.h"
#include "shapes/Circle.h"
#include "shapes/Droite.h"

namespace {

// The old and new places of a point in a sub-figure; the old place is none
// when the point is in none of the sub-figure's lists.
struct OldNew {
    std::optional<BasicPoint> oldpos;
    BasicPoint newpos;
};

OldNew Places(Figure* S, Point* p) {
    OldNew r;
    if (!p) return r;
    r.newpos = p->Bpt;
    if (!S) return r;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    BasicPoint o(nan, nan);
    S->getoldnewpos(p, o, r.newpos);
    if (!std::isnan(o.x)) r.oldpos = o;
    return r;
}

// The similarity of two pairs; a map without columns when a place is
// missing.
Matrix Similarity(const std::optional<BasicPoint>& a, const std::optional<BasicPoint>& b,
                  const std::optional<BasicPoint>& c, const std::optional<BasicPoint>& d) {
    if (!a || !b || !c || !d) return Matrix(MatrixKind::Similarity);
    return SimilarityMatrix(*a, *b, *c, *d);
}

Shape* FirstSupport(Point* p) { return p && p->PointSur() ? p->PointSur()->item(0) : nullptr; }

std::int64_t FirstSide(const Point* p) { return p && !p->Numside().empty() ? p->Numside()[0] : 0; }

// The side line of a straight support: side `side` of T through its two
// points; none when T hands out no straight side there.
std::optional<BiBPoint> SideLine(Shape* T, std::int64_t side, std::unique_ptr<Shape>* keep = nullptr) {
    if (!T) return std::nullopt;
    std::unique_ptr<Shape> s = T->GetSide(side);
    auto* d = dynamic_cast<Droite*>(s.get());
    if (!d || d->Points.size() < 2 || !d->Points[0] || !d->Points[1]) return std::nullopt;
    BiBPoint line(d->FirstP(), d->SecondP());
    if (keep) *keep = std::move(s);
    return line;
}

}  // namespace

std::optional<Matrix> Droite::prppupdate0() {
    if (Points.size() < 2 || !Points[0] || !Points[1]) return Matrix(MatrixKind::Similarity);
    Figure* S = Fig ? GetSousFigure(Fig) : nullptr;
    const BasicPoint p0 = Points[0]->Bpt;
    const BasicPoint u = Points[1]->Bpt - p0;
    const double n = u.norme();
    BasicPoint w = constructbasis();
    if (u * w < 0) w = w * -1;
    const OldNew P1 = Places(S, Points[1]);
    return Similarity(p0, P1.oldpos, p0, p0 + w * n);
}

std::optional<Matrix> Droite::prppupdate1() {
    if (Points.size() < 2 || !Points[0] || !Points[1]) return Matrix(MatrixKind::Similarity);
    Figure* S = Fig ? GetSousFigure(Fig) : nullptr;
    Point* p0 = Points[0];
    Point* p1 = Points[1];
    const OldNew P0 = Places(S, p0);
    const OldNew P1 = Places(S, p1);
    if (!P0.oldpos || !P1.oldpos) return Matrix(MatrixKind::Similarity);
    const BasicPoint d = *P1.oldpos - *P0.oldpos;
    const double n = d.norme();
    BasicPoint w = constructbasis();
    if (d * w < 0) w = w * -1;
    const BasicPoint N0 = P0.newpos;
    std::optional<BasicPoint> N1 = P1.newpos;
    if (p0->Modified && p1->forme == 1) {
        Shape* T = FirstSupport(p1);
        BiBPoint L(N0, N0 + w);
        if (T && (T->IsKindOf(ShapeKind::Droite) || T->IsKindOf(ShapeKind::Polygon))) {
            N1.reset();
            if (auto side = SideLine(T, FirstSide(p1))) {
                const Matrix Mp = AffiProjectionMatrix(L, *side);
                if (!Mp.Null()) N1 = Mp * N0;
            }
        } else if (T && T->IsKindOf(ShapeKind::Circle)) {
            N1 = L.ComputeFirstIntersect(0, *T, *p1);
        }
        return Similarity(*P0.oldpos, *P1.oldpos, N0, N1);
    }
    if (p1->forme == 0) {
        N1 = N0 + w.normer() * n;
        return Similarity(*P0.oldpos, *P1.oldpos, N0, N1);
    }
    return prpupdate11(p1, *P0.oldpos, *P1.oldpos, N0, N1);
}

std::optional<Matrix> Droite::prppupdate2() {
    if (Points.size() < 2 || !Points[0] || !Points[1]) return Matrix(MatrixKind::Similarity);
    Figure* S = Fig ? GetSousFigure(Fig) : nullptr;
    if (!S) return Matrix(MatrixKind::Similarity);
    Point* p0 = Points[0];
    Point* p1 = Points[1];
    OldNew P0 = Places(S, p0);
    OldNew P1 = Places(S, p1);
    const std::int64_t k = S->NbSommSur();
    const BasicPoint w = constructbasis();
    auto projected = [&]() -> std::optional<Matrix> {
        const BasicPoint N1 = P1.newpos.Projection(P0.newpos, P0.newpos + w);
        p1->MoveTo(N1);
        return Similarity(P0.oldpos, P1.oldpos, P0.newpos, N1);
    };
    if (k == 0) return projected();
    if (k == 1) {
        // The sliding vertex of the sub-figure; the rule expects it to be
        // one of the line's own points, the first or (any other) the second.
        Point* v = S->ListSommSur().empty() ? nullptr : S->Somm.item(S->ListSommSur()[0]);
        S->replacerpoint(v);
        if (v == p0) {
            if (p1->forme == 0) return projected();
            if (!P0.oldpos || !P1.oldpos) return Matrix(MatrixKind::Similarity);
            return prpupdate11(p0, *P1.oldpos, *P0.oldpos, P1.newpos, P0.newpos);
        }
        if (!P0.oldpos || !P1.oldpos) return Matrix(MatrixKind::Similarity);
        return prpupdate11(p1, *P0.oldpos, *P1.oldpos, P0.newpos, P1.newpos);
    }
    if (k == 2) {
        if (check()) return Similarity(P0.oldpos, P1.oldpos, P0.newpos, P1.newpos);
        S->replacerpoint(p1);
        P0 = Places(S, p0);
        P1 = Places(S, p1);
        if (!P0.oldpos || !P1.oldpos) return Matrix(MatrixKind::Similarity);
        return prpupdate11(p1, *P0.oldpos, *P1.oldpos, P0.newpos, P1.newpos);
    }
    return std::nullopt;
}

std::optional<Matrix> Droite::prpupdate11(Point* p, const BasicPoint& A, const BasicPoint& B, const BasicPoint& C,
                                          std::optional<BasicPoint> D) {
    if (!p) return Matrix(MatrixKind::Similarity);
    Shape* T = FirstSupport(p);
    const BasicPoint w = constructbasis();
    if (T && !T->IsKindOf(ShapeKind::Circle)) {
        std::unique_ptr<Shape> side;
        const auto support = SideLine(T, FirstSide(p), &side);
        std::unique_ptr<Shape> ref =
            ConstructedBy && ConstructedBy->Shape ? ConstructedBy->Shape->GetSide(ConstructedBy->IntAt(0).value_or(0))
                                                  : nullptr;
        auto* R = dynamic_cast<Droite*>(ref.get());
        std::optional<Matrix> Mp;
        if (support && R && R->Points.size() >= 2 && R->Points[0] && R->Points[1])
            Mp = AffiProjectionMatrix(BiBPoint(R->FirstP(), R->FirstP() + w), *support);
        if (Mp && !Mp->Null()) {
            D = *Mp * C;
            p->MoveTo(D);
            // No landing place on the side: D lies outside a half-line or
            // segment side.
            if (!p->ProjectionOnAttractingDroite(side.get())) {
                p->Invalider();
            } else {
                // Put back at its old place while it is validated, then it
                // takes its new place below.
                p->MoveTo(B);
                p->Valider();
            }
        } else {
            D.reset();
        }
    } else if (T) {
        if (w.norme() > 0.01) {
            BiBPoint L(C, C + w);
            D = L.ComputeFirstIntersect(0, *T, *p);
            if (!D || T->PointOnSide(*D) == -1)
                p->Invalider();
            else
                p->Valider();
        }
    }
    p->Modified = true;
    if (D) p->MoveTo(*D);
    return Similarity(A, B, C, D);
}
