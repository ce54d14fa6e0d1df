/*
 * Checks the plane maps built from points: the affinity carrying three points onto three others,
 * projections along a direction or at right angles, and the reflection in a line. Each map is
 * built by a free function, then applied to points with known images or compared by its axis
 * images and shift. Degenerate input splits two ways: aligned triples give the identity, while a
 * projection or reflection without a usable line gives a null matrix.
 */
#include <gtest/gtest.h>

#include "support/GeometryExpect.h"
#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"

namespace {

using testgeo::ExpectMap;
using testgeo::ExpectPoint;


constexpr double kEps = 1e-9;

TEST(AffinityTest, ThreePointsOntoThree) {
    // The shift is the image of the origin, (1,1); the axis images are differences from it,
    // (3,1)-(1,1) = (2,0) and (1,4)-(1,1) = (0,3).
    ExpectMap(AffinityMatrix({0, 0}, {1, 0}, {0, 1}, {1, 1}, {3, 1}, {1, 4}), {2, 0}, {0, 3},
              {1, 1});
    const BasicPoint p[] = {{1, 2}, {4, -1}, {-3, 5}};
    const BasicPoint q[] = {{0, 7}, {2, 2}, {-6, -1}};
    const Matrix m = AffinityMatrix(p[0], p[1], p[2], q[0], q[1], q[2]);
    EXPECT_EQ(m.Kind(), MatrixKind::Affinity);
    for (int i = 0; i < 3; ++i) ExpectPoint(m * p[i], q[i].x, q[i].y);
}

TEST(AffinityTest, AlignedTriplesGiveTheIdentity) {
    struct Case { BasicPoint p2, p3, q2, q3; };
    const Case cases[] = {
        {{1, 0}, {2, 0.005}, {5, 1}, {1, 7}},  // sources aligned within the sine
        {{0.005, 0}, {0, 1}, {5, 1}, {1, 7}},  // p2 at p1
        {{1, 0}, {0, 1}, {2, 2}, {3, 3}},      // only the targets aligned
    };
    for (const auto& c : cases) {
        // Both first points are the origin, so the identity still maps p1 to its target, but p2
        // and p3 do not reach theirs.
        const Matrix m = AffinityMatrix({0, 0}, c.p2, c.p3, {0, 0}, c.q2, c.q3);
        ExpectMap(m, {1, 0}, {0, 1}, {0, 0});
        EXPECT_EQ(m.Kind(), MatrixKind::Affinity);
    }
}

TEST(AffinityTest, ProjectionAlongADirection) {
    const BiBPoint xAxis({0, 0}, {1, 0});
    const Matrix oblique = AffiProjectionMatrix(BiBPoint({0, 0}, {1, 1}), xAxis);
    // Going back along (1,1) from (3,5) until y is 0 takes 5 steps: x = 3 - 5 = -2.
    ExpectPoint(oblique * BasicPoint(3, 5), -2, 0);
    ExpectPoint(oblique * BasicPoint(7, 0), 7, 0);
    EXPECT_EQ(oblique.Kind(), MatrixKind::AffiProjection);
    ExpectPoint(AffiProjectionMatrix(BiBPoint({0, 0}, {0, 1}), xAxis) * BasicPoint(3, 5), 3, 0);
    // Through a point off the origin.
    const Matrix shifted = AffiProjectionMatrix(BiBPoint({0, 0}, {1, 1}), BiBPoint({0, 2}, {1, 2}));
    ExpectPoint(shifted * BasicPoint(3, 5), 0, 2);
    // A direction within the sine tolerance of the axis never meets it at a usable point, hence
    // null.
    EXPECT_TRUE(AffiProjectionMatrix(BiBPoint({0, 0}, {1, 0.005}), xAxis).Null());
    EXPECT_TRUE(AffiProjectionMatrix(BiBPoint({0, 0}, {0, 0}), xAxis).Null());
    EXPECT_TRUE(AffiProjectionMatrix(BiBPoint({0, 0}, {0, 1}), BiBPoint({1, 1}, {1, 1})).Null());
}

TEST(AffinityTest, OrthogonalProjection) {
    ExpectPoint(OrthoProjectionMatrix({0, 0}, {2, 0}) * BasicPoint(3, 5), 3, 0);
    // Two points only 0.004 apart still define the axis here.
    ExpectPoint(OrthoProjectionMatrix({0, 0}, {0.004, 0}) * BasicPoint(3, 5), 3, 0);
    ExpectPoint(OrthoProjectionMatrix({1, 1}, {2, 2}) * BasicPoint(0, 2), 1, 1);
    // The kind is set even when the matrix is null, so test Null() before applying it.
    const Matrix same = OrthoProjectionMatrix({1, 1}, {1, 1});
    EXPECT_TRUE(same.Null());
    EXPECT_EQ(same.Kind(), MatrixKind::OrthoProjection);
    EXPECT_TRUE(same.IsKindOf(MatrixKind::AffiProjection));
    EXPECT_TRUE(same.IsKindOf(MatrixKind::Affinity));
}

TEST(AffinityTest, Reflection) {
    const Matrix diagonal = SymmetryMatrix({0, 0}, {1, 1});
    ExpectMap(diagonal, {0, 1}, {1, 0}, {0, 0});
    const Matrix vertical = SymmetryMatrix({1, 0}, {1, 5});
    ExpectPoint(vertical * BasicPoint(3, 2), -1, 2);
    EXPECT_NEAR(vertical.det(), -1, kEps);
    ExpectMap(vertical * vertical, {1, 0}, {0, 1}, {0, 0});
    // One point is no line: no map rather than a division by zero.
    EXPECT_TRUE(SymmetryMatrix({2, 3}, {2, 3}).Null());
}

TEST(AffinityTest, TheseKindsHaveNoRatioAndNoRoot) {
    const Matrix maps[] = {
        AffinityMatrix({0, 0}, {1, 0}, {0, 1}, {1, 1}, {3, 1}, {1, 4}),
        AffiProjectionMatrix(BiBPoint({0, 0}, {1, 1}), BiBPoint({0, 0}, {1, 0})),
        OrthoProjectionMatrix({0, 0}, {2, 0}),
        SymmetryMatrix({0, 0}, {1, 1}),
    };
    for (const Matrix& m : maps) {
        EXPECT_EQ(m.Rapport(), 0);
        EXPECT_FALSE(m.RacN(2));
        EXPECT_FALSE(m.IsKindOf(MatrixKind::Similarity));
    }
}

}  // namespace
