// The similarities and affinities onto bound points, built from the bound
// vertices themselves and their supports.
#include <optional>

#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "shapes/Circle.h"

namespace {

// The first shape the point lies on; none for a free point.
Shape* FirstSupport(const Point& p) { return p.PointSur() ? p.PointSur()->item(0) : nullptr; }

// The side of its support on which a point lies: none unless it lies on
// exactly one shape whose side number it keeps.
std::optional<BiBPoint> BoundSide(const Point& p) {
    if (!p.PointSur() || p.PointSur()->count() != 1 || p.Numside().empty()) return std::nullopt;
    Shape* support = p.PointSur()->item(0);
    if (!support) return std::nullopt;
    return support->GetBibSide(p.Numside()[0]);
}

// Where a circle carried by the map meets the support S of P: the first
// intersection under P.  A circle support that it misses gives no crossing:
// the first intersection answers P's own place then, which is no point of
// the carried circle, and a map built on it would take the other bound
// vertex off its support.
std::optional<BasicPoint> CircleOnSupport(const BiBPoint& circle, Shape& S, const Point& P) {
    if (S.IsKindOf(ShapeKind::Circle) && S.Points.size() >= 2 && S.Points[0] && S.Points[1]) {
        BiBPoint::Crossings L;
        BasicPoint H, V;
        if (circle.BibInterCercles(BiBPoint(S.Points[0]->Bpt, S.Points[1]->Bpt), L, H, V) == 0)
            return std::nullopt;
    }
    return circle.ComputeCircleFirstIntersect(S, P);
}

}  // namespace

Matrix SimilarityMatrix(const Point* P1, const Point* P2, const BasicPoint& b1,
                        const BasicPoint& b2) {
    const Matrix none(MatrixKind::Similarity);
    if (!P1 || !P2) return none;
    const std::optional<BiBPoint> B1 = BoundSide(*P1);
    if (!B1) return none;
    Shape* S2 = FirstSupport(*P2);
    const std::optional<BiBPoint> B2 = BoundSide(*P2);
    return SimilarityMatrix(P1->Bpt, *B1, P2->Bpt, b1, b2,
                            [&](BiBPoint& image) -> std::optional<BasicPoint> {
                                if (B1->type == 1)
                                    return S2 ? CircleOnSupport(image, *S2, *P2) : std::nullopt;
                                if (!B2) return std::nullopt;
                                return StraightImageOnSide(image, B1->nextre, *B2, P2->Bpt);
                            });
}

Matrix SimilarityMatrix(const BasicPoint& b1, const BasicPoint& b2, const Point* q1,
                        const Point* q2) {
    if (!q1 || !q2) return Matrix(MatrixKind::Similarity);
    std::optional<BiBPoint> support;
    if (Shape* S = FirstSupport(*q2)) {
        if (S->IsKindOf(ShapeKind::Bipoint)) {
            // The whole line through the shape's two points, whatever its extent.
            if (S->Points.size() >= 2 && S->Points[0] && S->Points[1])
                support.emplace(S->Points[0]->Bpt, S->Points[1]->Bpt);
        } else if (auto* circle = dynamic_cast<Circle*>(S)) {
            // The core reads a circle as its centre and a point at the radius.
            if (const std::optional<BasicPoint> c = circle->GetGravityCenter()) {
                support.emplace(*c, *c + BasicPoint(circle->GetRadius(), 0));
                support->type = 1;
            }
        }
    }
    return SimilarityMatrix(b1, b2, q1->Bpt, q2->Bpt, support);
}

Matrix AffinityMatrix(const Point* P1, const Point* P2, const BasicPoint& a, const BasicPoint& b,
                      const BasicPoint& c, const BasicPoint& d) {
    const Matrix none(MatrixKind::Affinity);
    if (!P1 || !P2) return none;
    Shape* S1 = FirstSupport(*P1);
    Shape* S2 = FirstSupport(*P2);
    const std::optional<BiBPoint> B2 = BoundSide(*P2);
    if (!S1 || !S2 || !B2) return none;
    const bool circular = S2->IsKindOf(ShapeKind::Circle);
    return AffinityMatrix(P1->Bpt, P2->Bpt, *B2, S1 == S2, a, b, c, d, [&](BiBPoint& carried) {
        if (circular) return CircleOnSupport(carried, *S1, *P1);
        return carried.ComputeDroiteFirstIntersect(*S1, *P1);
    });
}
