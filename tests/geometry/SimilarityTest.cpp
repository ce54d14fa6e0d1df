/*
 * Checks plane maps built by free functions, either from two pairs of points or from a centre with
 * a ratio or an angle. The usual path is to build a Matrix, compare its columns or some image
 * points with values worked out by hand, then read back angle, Rapport, centre and Kind. RacN gets
 * the same treatment: its result is applied n times and must land where the map itself does.
 * Degenerate input shows up in two ways, as a null Matrix from a builder or as an empty optional
 * from centre or RacN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/GeometryExpect.h"
#include "geometry/Matrix.h"

namespace {

using testgeo::ExpectMap;
using testgeo::ExpectPoint;


constexpr double kEps = 1e-9;
constexpr double kPi = std::numbers::pi;

TEST(SimilarityTest, TwoPairs) {
    const Matrix q = SimilarityMatrix({0, 0}, {1, 0}, {0, 0}, {0, 1});
    ExpectMap(q, {0, 1}, {-1, 0}, {0, 0});
    EXPECT_NEAR(q.angle(), kPi / 2, kEps);
    EXPECT_NEAR(q.Rapport(), 1, kEps);
    EXPECT_EQ(q.Kind(), MatrixKind::Similarity);

    // The side of length 1 goes to one of length 2 in the same direction, so the map is 2p + (1,
    // 1). Its centre solves c = 2c + (1, 1), which gives (-1, -1).
    const Matrix s = SimilarityMatrix({0, 0}, {1, 0}, {1, 1}, {3, 1});
    ExpectMap(s, {2, 0}, {0, 2}, {1, 1});
    EXPECT_NEAR(s.angle(), 0, kEps);
    EXPECT_NEAR(s.Rapport(), 2, kEps);
    ASSERT_TRUE(s.centre());
    ExpectPoint(*s.centre(), -1, -1);
}

TEST(SimilarityTest, ShortPairsGiveANullMap) {
    struct Case { double first, second; bool null; };
    // The values 0.009 and 0.011 bracket the length below which a pair counts as having no
    // direction. Either pair being short is enough, and the three builders share the limit.
    const Case cases[] = {{0.009, 1, true}, {1, 0.009, true}, {0.011, 0.011, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second));
        EXPECT_EQ(SimilarityMatrix({0, 0}, {c.first, 0}, {5, 5}, {5, 5 + c.second}).Null(), c.null);
        EXPECT_EQ(IsometryMatrix({0, 0}, {c.first, 0}, {5, 5}, {5, 5 + c.second}).Null(), c.null);
        EXPECT_EQ(HomothetyMatrix({0, 0}, {c.first, 0}, {5, 5}, {5, 5 + c.second}).Null(), c.null);
    }
    // A null map still carries the kind of its builder.
    EXPECT_EQ(SimilarityMatrix({0, 0}, {0, 0}, {1, 1}, {2, 2}).Kind(), MatrixKind::Similarity);
}

TEST(SimilarityTest, IsometryKeepsTheLength) {
    // Only the direction of the second pair counts, not its length 4: (1, 0) lands on (5, 6), not
    // on (5, 9). The map is (x, y) to (5 - y, 5 + x), hence the centre (0, 5).
    const Matrix m = IsometryMatrix({0, 0}, {1, 0}, {5, 5}, {5, 9});
    ExpectPoint(m * BasicPoint(0, 0), 5, 5);
    ExpectPoint(m * BasicPoint(1, 0), 5, 6);
    EXPECT_NEAR(m.Rapport(), 1, kEps);
    ASSERT_TRUE(m.centre());
    ExpectPoint(*m.centre(), 0, 5);
    EXPECT_EQ(m.Kind(), MatrixKind::Isometry);
    EXPECT_TRUE(IsometryMatrix({0, 0}, {10, 0}, {5, 5}, {5, 5.005}).Null());
}

TEST(SimilarityTest, HomothetyOfTwoPairs) {
    const BasicPoint a(0, 0), b(2, 0), c(3, 1);
    // The first and third positions are one object.
    const Matrix h = HomothetyMatrix(a, b, a, c, true);
    ExpectMap(h, {1.5, 0}, {0, 1.5}, {0, 0});
    EXPECT_NEAR(h.Rapport(), 1.5, kEps);

    // Another object at the same place: the similarity taking b to c.
    const Matrix s = HomothetyMatrix(a, b, BasicPoint(0, 0), c);
    // As a complex factor the map is 3 + i over 2, or 1.5 + 0.5i: the ratio is sqrt(2.25 + 0.25)
    // and the angle atan(0.5 / 1.5).
    ExpectMap(s, {1.5, 0.5}, {-0.5, 1.5}, {0, 0});
    EXPECT_NEAR(s.Rapport(), std::sqrt(2.5), kEps);
    EXPECT_NEAR(s.angle(), std::atan(1.0 / 3), kEps);
    // Kind tells which builder was used, not the form of the map, since this one also turns.
    EXPECT_EQ(s.Kind(), MatrixKind::Homothety);

    // One centre with the second point on it has no ratio.
    EXPECT_TRUE(HomothetyMatrix(a, a, a, c, true).Null());
}

TEST(SimilarityTest, HomothetyAboutACentre) {
    const Matrix h = HomothetyMatrix({1, 1}, -1);
    ExpectMap(h, {-1, 0}, {0, -1}, {2, 2});
    // Rapport keeps the sign of the ratio, while angle reports the same minus as a half turn.
    EXPECT_NEAR(h.Rapport(), -1, kEps);
    EXPECT_NEAR(h.angle(), kPi, kEps);
    ASSERT_TRUE(h.centre());
    ExpectPoint(*h.centre(), 1, 1);
    // With ratio 1 every point is fixed, so there is no single centre to return.
    EXPECT_FALSE(HomothetyMatrix({1, 1}, 1).centre());
    EXPECT_EQ(HomothetyMatrix({1, 1}, 0).Rapport(), 0);  // trace 0
}

TEST(SimilarityTest, RotationAboutACentre) {
    const Matrix r = RotationMatrix({2, 3}, kPi / 2);
    ExpectPoint(r * BasicPoint(3, 3), 2, 4);
    EXPECT_NEAR(r.angle(), kPi / 2, kEps);
    ASSERT_TRUE(r.centre());
    ExpectPoint(*r.centre(), 2, 3);
    EXPECT_TRUE(r.IsKindOf(MatrixKind::Similarity));
    EXPECT_TRUE(r.IsKindOf(MatrixKind::Isometry));
    EXPECT_FALSE(r.IsKindOf(MatrixKind::Homothety));

    const auto root = r.RacN(2);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Kind(), MatrixKind::Similarity);
    EXPECT_NEAR(root->angle(), kPi / 4, kEps);
    ExpectPoint(*root * (*root * BasicPoint(3, 3)), 2, 4);

    // Angles come back as the equivalent turn nearest zero: 3 pi/2 reads as -pi/2.
    EXPECT_NEAR(RotationMatrix({0, 0}, 3 * kPi / 2).angle(), -kPi / 2, kEps);
    // The root of a three-quarter turn takes the shorter way.
    EXPECT_NEAR(RotationMatrix({0, 0}, 3 * kPi / 2).RacN(2)->angle(), -kPi / 4, kEps);
}

TEST(SimilarityTest, SimilarityAboutACentre) {
    const Matrix s = SimilarityMatrix({1, -2}, 3, kPi / 6);
    ExpectPoint(s * BasicPoint(1, -2), 1, -2);
    EXPECT_NEAR(s.Rapport(), 3, kEps);
    EXPECT_NEAR(s.angle(), kPi / 6, kEps);
    const auto root = SimilarityMatrix({0, 0}, 4, 0).RacN(2);
    ASSERT_TRUE(root);
    EXPECT_NEAR(root->Rapport(), 2, kEps);
    // The root applied n times is the map.
    const auto third = s.RacN(3);
    ASSERT_TRUE(third);
    // A point off the centre, so that both the ratio 3^(1/3) and the turn pi/18 of the root take
    // part.
    const BasicPoint p(7, 5);
    const BasicPoint thrice = *third * (*third * (*third * p));
    ExpectPoint(thrice, (s * p).x, (s * p).y);
}

TEST(SimilarityTest, TranslationKeepsAVectorAndItsRoot) {
    BasicPoint v(4, -2);
    const Matrix t = Translationmatrix(v);
    // Changing v after the build must not move the map.
    v.Set({100, 100});
    ExpectMap(t, {1, 0}, {0, 1}, {4, -2});
    const auto root = t.RacN(2);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Kind(), MatrixKind::Translation);
    ExpectMap(*root, {1, 0}, {0, 1}, {2, -1});
    EXPECT_NEAR(t.Rapport(), 1, kEps);
}

// Maps without a single fixed point get the translation root, never NaN.
TEST(SimilarityTest, RootOfATranslationLikeSimilarity) {
    const Matrix moved = SimilarityMatrix({0, 0}, {1, 0}, {3, 1}, {4, 1});
    EXPECT_FALSE(moved.centre());
    const auto root = moved.RacN(4);
    ASSERT_TRUE(root);
    ExpectMap(*root, {1, 0}, {0, 1}, {0.75, 0.25});

    // Two parallel pairs of one length: a translation whose angle rounding
    // leaves at about -1.7e-16.
    const Matrix displacement = IsometryMatrix({0, 0}, {0.1, 0.3}, {3, 1}, {3.1, 1.3});
    // Taken at face value, an angle of -1.7e-16 would put a centre about 1.9e16 away, so centre
    // has to treat it as no turn.
    EXPECT_FALSE(displacement.centre());
    const auto step = displacement.RacN(4);
    ASSERT_TRUE(step);
    ASSERT_FALSE(step->Null());
    ExpectMap(*step, {1, 0}, {0, 1}, {0.75, 0.25});

    const auto still = RotationMatrix({5, 5}, 0).RacN(3);
    ASSERT_TRUE(still);
    ExpectMap(*still, {1, 0}, {0, 1}, {0, 0});

    const auto unit = HomothetyMatrix({5, 5}, 1).RacN(2);
    ASSERT_TRUE(unit);
    ExpectMap(*unit, {1, 0}, {0, 1}, {0, 0});
}

TEST(SimilarityTest, RootOfANegativeHomothety) {
    const Matrix h = HomothetyMatrix({1, 1}, -4);
    const auto root = h.RacN(2);
    ASSERT_TRUE(root);
    // The root of -4 is a ratio of 2 with a quarter turn, because two quarter turns make the minus
    // sign. From the centre, p is at (2, -3), goes to (6, 4), then to (-8, 12), which is -4 times
    // the start.
    EXPECT_NEAR(root->Rapport(), 2, kEps);
    EXPECT_NEAR(root->angle(), kPi / 2, kEps);
    ExpectPoint(*root * BasicPoint(1, 1), 1, 1);
    const BasicPoint p(3, -2);
    ExpectPoint(*root * (*root * p), (h * p).x, (h * p).y);
}

TEST(SimilarityTest, RootNeedsAtLeastOneStep) {
    // A count below 1 gives an empty result for rotations and translations alike, not an
    // exception.
    EXPECT_FALSE(RotationMatrix({0, 0}, 1).RacN(0));
    EXPECT_FALSE(Translationmatrix({1, 1}).RacN(-2));
    const Matrix r = RotationMatrix({2, 0}, 1);
    const auto one = r.RacN(1);
    ASSERT_TRUE(one);
    ExpectPoint(*one * BasicPoint(3, 3), (r * BasicPoint(3, 3)).x, (r * BasicPoint(3, 3)).y);
}

TEST(SimilarityTest, MeasuresOfANullMapThrow) {
    const Matrix null = SimilarityMatrix({0, 0}, {0, 0}, {1, 1}, {2, 2});
    ASSERT_TRUE(null.Null());
    EXPECT_THROW(null.angle(), std::logic_error);
    EXPECT_THROW(null.Rapport(), std::logic_error);
    EXPECT_THROW(null.centre(), std::logic_error);
    // The null map throws here, unlike a valid map with a bad count, so callers must test Null
    // before they ask for a root.
    EXPECT_THROW(null.RacN(2), std::logic_error);
}

}  // namespace
