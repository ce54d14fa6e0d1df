#include <gtest/gtest.h>

#include <cmath>

#include "support/GeometryExpect.h"
#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"

namespace {

using testgeo::ExpectPoint;


constexpr double kEps = 1e-9;

BiBPoint Side(BasicPoint a, BasicPoint b, std::int64_t nextre = 0) {
    BiBPoint s(a, b);
    s.nextre = nextre;
    return s;
}

BiBPoint CircleSide(BasicPoint centre, BasicPoint on) {
    BiBPoint s(centre, on);
    s.type = 1;
    return s;
}

// Two vertices bound to lines: P1 at (0, 0) on the x axis, P2 at (0, 2).
class BoundSimilarityTest : public ::testing::Test {
protected:
    const BasicPoint c1{0, 0};
    const BasicPoint c2{0, 2};
    const BiBPoint xAxis = Side({0, 0}, {1, 0});
};

TEST_F(BoundSimilarityTest, MovesTheDraggedPointAndKeepsBothOnTheirLines) {
    const Matrix m = SimilarityMatrix(c1, xAxis, c2, Side({0, 2}, {1, 3}), {1, 1}, {1, 2});
    ASSERT_FALSE(m.Null());
    ExpectPoint(m.v1, 0.5, 1.5);
    ExpectPoint(m.v2, -1.5, 0.5);
    ExpectPoint(m.v3, 2, 0);
    ExpectPoint(m * BasicPoint(1, 1), 1, 2);
    ExpectPoint(m * c1, 2, 0);
    ExpectPoint(m * c2, -1, 1);
    EXPECT_NEAR(std::sqrt(m.det()), std::sqrt(2.5), kEps);
}

TEST_F(BoundSimilarityTest, NoMoveIsTheIdentity) {
    const Matrix m = SimilarityMatrix(c1, xAxis, c2, Side({0, 2}, {1, 3}), {1, 1}, {1, 1});
    ASSERT_FALSE(m.Null());
    ExpectPoint(m.v1, 1, 0);
    ExpectPoint(m.v2, 0, 1);
    ExpectPoint(m.v3, 0, 0);
}

TEST_F(BoundSimilarityTest, ParallelSupportsGiveATranslation) {
    const Matrix m = SimilarityMatrix(c1, xAxis, c2, Side({0, 2}, {1, 2}), {1, 1}, {1.5, 1});
    ASSERT_FALSE(m.Null());
    ExpectPoint(m.v1, 1, 0);
    ExpectPoint(m.v2, 0, 1);
    ExpectPoint(m.v3, 0.5, 0);
}

TEST_F(BoundSimilarityTest, ImpossibleConfigurationsGiveANullMap) {
    // The image of P1's line is P2's line itself: no single crossing.
    EXPECT_TRUE(SimilarityMatrix(c1, xAxis, c2, Side({0, 0}, {0, 1}), {1, 1}, {1, 1}).Null());
    // The dragged point's new place at P1.
    EXPECT_TRUE(SimilarityMatrix(c1, xAxis, c2, Side({0, 2}, {1, 3}), {1, 1}, {0.005, 0}).Null());
    // P1's side a segment whose crossing lies 1 beyond its end.
    EXPECT_TRUE(
        SimilarityMatrix(c1, Side({0, 0}, {1, 0}, 2), c2, Side({0, 2}, {1, 3}), {1, 1}, {1, 2})
            .Null());
    EXPECT_FALSE(
        SimilarityMatrix(c1, Side({0, 0}, {3, 0}, 2), c2, Side({0, 2}, {1, 3}), {1, 1}, {1, 2})
            .Null());
}

TEST_F(BoundSimilarityTest, FirstVertexOnACircle) {
    // P1 at (3, 0) on the circle of radius 3; P2 at (0, 3) where that circle
    // meets P2's line x = 0: without a move, the identity.
    const BiBPoint circle = CircleSide({0, 0}, {3, 0});
    const Matrix m =
        SimilarityMatrix({3, 0}, circle, {0, 3}, Side({0, 3}, {0, 4}), {1, 1}, {1, 1});
    ASSERT_FALSE(m.Null());
    ExpectPoint(m.v1, 1, 0);
    ExpectPoint(m.v2, 0, 1);
    ExpectPoint(m.v3, 0, 0);

    // A move: P2 stays on its line, P1 on its circle.
    const Matrix moved =
        SimilarityMatrix({3, 0}, circle, {0, 3}, Side({0, 3}, {0, 4}), {1, 1}, {1.2, 0.9});
    ASSERT_FALSE(moved.Null());
    ExpectPoint(moved * BasicPoint(1, 1), 1.2, 0.9);
    EXPECT_NEAR((moved * BasicPoint(0, 3)).x, 0, kEps);
    EXPECT_NEAR((moved * BasicPoint(3, 0)).norme(), 3, kEps);
}

// P2 on a circle: the crossing is taken on the circle itself.
TEST_F(BoundSimilarityTest, SecondVertexOnACircleStaysOnIt) {
    const BiBPoint circle = CircleSide({0, 0}, {0, 2});
    const BasicPoint b1(1, 1), b2(1.3, 1.2);
    const Matrix m = SimilarityMatrix(c1, xAxis, c2, circle, b1, b2);
    ASSERT_FALSE(m.Null());
    ExpectPoint(m * b1, b2.x, b2.y);
    EXPECT_NEAR((m * c2).norme(), 2, kEps);
    EXPECT_NEAR((m * c1).y, 0, kEps);
    // The nearer of the two crossings keeps P2 close to where it was.
    EXPECT_LT((m * c2).Distance(c2), 1);
}

TEST(BoundSimilarityAboutAVertexTest, FollowsTheMoveOntoTheSupport) {
    const BasicPoint c(0, 0);
    // Free vertex: the similarity of centre c taking b1 to b2.
    const Matrix free = SimilarityMatrix({1, 0}, {0, 2}, c, {2, 1}, std::nullopt);
    ASSERT_FALSE(free.Null());
    ExpectPoint(free * BasicPoint(1, 0), 0, 2);
    ExpectPoint(free * c, 0, 0);

    // On the line y = 1, whatever its extent.
    const Matrix onLine =
        SimilarityMatrix({1, 0}, {0, 1}, c, {2, 1}, Side({0, 1}, {5, 1}, 2));
    ASSERT_FALSE(onLine.Null());
    ExpectPoint(onLine * BasicPoint(2, 1), -1, 1);

    // On the circle of radius 3.
    const Matrix onCircle =
        SimilarityMatrix({1, 0}, {0, 2}, c, {3, 0}, CircleSide({0, 0}, {3, 0}));
    ASSERT_FALSE(onCircle.Null());
    ExpectPoint(onCircle * BasicPoint(3, 0), 0, 3);

    EXPECT_TRUE(SimilarityMatrix({1, 0}, {0.001, 0}, c, {3, 0}, std::nullopt).Null());
    EXPECT_TRUE(SimilarityMatrix({1, 0}, {0, 2}, c, {0.001, 0}, std::nullopt).Null());
}

}  // namespace

namespace {

// b = d = (0, 0), a = (1, 0), c = (2, 0): the plain similarity doubles.
class BoundAffinityTest : public ::testing::Test {
protected:
    const BasicPoint a{1, 0}, b{0, 0}, c{2, 0}, d{0, 0};
    const BasicPoint p1{0, 1};
    const BiBPoint line1 = Side({0, 1}, {5, 1});
    const BiBPoint vertical = Side({1, 0}, {1, 5});

    static void ExpectLinear(const Matrix& m, BasicPoint v1, BasicPoint v2) {
        ASSERT_FALSE(m.Null());
        ExpectPoint(m.v1, v1.x, v1.y);
        ExpectPoint(m.v2, v2.x, v2.y);
        ExpectPoint(m.v3, 0, 0);
    }
};

TEST_F(BoundAffinityTest, ParallelImageLineGivesATranslationStep) {
    const Matrix f = AffinityMatrix(p1, line1, {1, 1}, vertical, false, a, b, c, d);
    ExpectLinear(f, {2, 0}, {-1, 1});
    ExpectPoint(f * a, 2, 0);
    ExpectPoint(f * p1, -1, 1);
    ExpectPoint(f * BasicPoint(1, 1), 1, 1);
    EXPECT_EQ(f.Kind(), MatrixKind::Affinity);
}

TEST_F(BoundAffinityTest, CrossingImageLineGivesAHomothetyStep) {
    const Matrix f = AffinityMatrix(p1, line1, {1, 2}, vertical, false, a, b, c, d);
    ExpectLinear(f, {2, 0}, {-0.5, 1});
    ExpectPoint(f * p1, -0.5, 1);
    ExpectPoint(f * BasicPoint(1, 2), 1, 2);
}

TEST_F(BoundAffinityTest, SharedSupportMovesWithoutIntersecting) {
    const Matrix f = AffinityMatrix(p1, line1, {1, 1}, line1, true, a, b, c, d);
    ExpectLinear(f, {2, 0}, {-2, 1});
}

TEST_F(BoundAffinityTest, NoMapWhenImpossible) {
    // a and b closer than 0.01.
    EXPECT_TRUE(AffinityMatrix(p1, line1, {1, 1}, vertical, false, {0.005, 0}, b, c, d).Null());
    // P1 on a circle that the carried line x = 7 misses.
    BiBPoint circle({5, 1}, {4, 1});
    circle.type = 1;
    EXPECT_TRUE(AffinityMatrix({4, 1}, circle, {1, 1}, vertical, false, a, b, c, d).Null());
    EXPECT_FALSE(AffinityMatrix({4, 1}, circle, {1.6, 1}, vertical, false, a, b, c, d).Null());
    // P2's circle carried (centre (-6, 6), radius 2) misses P1's: no point of
    // both, where P1's own place would take P2 off its circle.
    EXPECT_TRUE(AffinityMatrix({0, 4}, CircleSide({0, 5}, {1, 5}), {3, 2}, CircleSide({3, 3}, {4, 3}),
                               false, a, b, c, d)
                    .Null());
    // m2 = (2, 0) is the crossing of the lines m1m2 and cd: the homothety
    // has no ratio.
    EXPECT_TRUE(AffinityMatrix({1, 1}, line1, {1, 0}, vertical, false, a, b, c, d).Null());
}

TEST_F(BoundAffinityTest, ImageOnTheFixedLineLeavesTheSimilarity) {
    // P1 at (1, 0) and P2 at (0.5, 0): both images lie on the line cd.
    const Matrix f = AffinityMatrix({1, 0}, Side({1, 0}, {1, 5}), {0.5, 0},
                                    Side({0.5, 0}, {1.5, 1}), false, a, b, c, d);
    ASSERT_FALSE(f.Null());
    ExpectLinear(f, {2, 0}, {0, 2});
}

}  // namespace
