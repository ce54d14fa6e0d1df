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
Shape* FirstSupport(const Point& p) { return p.PointSur ? p.PointSur->item(0) : nullptr; }

// The side of its support on which a point lies: none unless it lies on
// exactly one shape whose side number it keeps.
std::optional<BiBPoint> BoundSide(const Point& p) {
    if (!p.PointSur || p.PointSur->count() != 1 || p.Numside.empty()) return std::nullopt;
    Shape* support = p.PointSur->item(0);
    if (!support) return std::nullopt;
    return support->GetBibSide(p.Numside[0]);
}

}  // namespace

Matrix SimilarityMatrix(const Point* P1, const Point* P2, const BasicPoint& b1,
                        const BasicPoint& b2) {
    if (!P1 || !P2) return Matrix(MatrixKind::Similarity);
    const std::optional<BiBPoint> B1 = BoundSide(*P1);
    const std::optional<BiBPoint> B2 = BoundSide(*P2);
    if (!B1 || !B2) return Matrix(MatrixKind::Similarity);
    return SimilarityMatrix(P1->Bpt, *B1, P2->Bpt, *B2, b1, b2);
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
    if (!P1 || !P2) return Matrix(MatrixKind::Affinity);
    const std::optional<BiBPoint> B1 = BoundSide(*P1);
    const std::optional<BiBPoint> B2 = BoundSide(*P2);
    if (!B1 || !B2) return Matrix(MatrixKind::Affinity);
    Shape* S1 = FirstSupport(*P1);
    const bool sameSupport = S1 && S1 == FirstSupport(*P2);
    return AffinityMatrix(P1->Bpt, *B1, P2->Bpt, *B2, sameSupport, a, b, c, d);
}
