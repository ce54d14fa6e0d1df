// The arc triple: constructors, angles, division points and positions.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/TriBPoint.h"

namespace {

constexpr double Tol = 1e-9;
constexpr double Pi = std::numbers::pi;
// Coordinate of the point at 45 degrees on the unit circle.
const double H = std::sqrt(0.5);  // 0.70711

void ExpectPoint(const BasicPoint& p, double x, double y, const char* what = "") {
    EXPECT_NEAR(p.x, x, Tol) << what;
    EXPECT_NEAR(p.y, y, Tol) << what;
}

// The assertion guards the dereference, but a fatal failure only leaves this helper; the calling
// test goes on with its next check.
void ExpectPoint(const std::optional<BasicPoint>& p, double x, double y, const char* what = "") {
    ASSERT_TRUE(p.has_value()) << what;
    ExpectPoint(*p, x, y, what);
}

class QuarterArc : public ::testing::Test {
protected:
    // Centre, start and end, in that order. The fixture is built anew for each test, so changes do
    // not carry over.
    TriBPoint t{{0, 0}, {1, 0}, {0, 1}};
};

TEST_F(QuarterArc, ConstructorKeepsThePointsAndMakesEmptySlots) {
    EXPECT_EQ(t.Tab, (std::vector<BasicPoint>{{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_EQ(t.ori, 1);
    EXPECT_FALSE(t.SameEnds);
    // The extre and ctrl slots exist from the start and are empty, whereas centres and curved have
    // no entries at all.
    ASSERT_EQ(t.extre.size(), 2u);
    ASSERT_EQ(t.ctrl.size(), 6u);
    for (const auto& s : t.extre) EXPECT_FALSE(s.has_value());
    for (const auto& s : t.ctrl) EXPECT_FALSE(s.has_value());
    EXPECT_TRUE(t.centres.empty());
    EXPECT_TRUE(t.curved.empty());
}

TEST_F(QuarterArc, Angles) {
    EXPECT_NEAR(t.startangle(), 0, Tol);
    EXPECT_NEAR(t.endangle(), Pi / 2, Tol);
    EXPECT_NEAR(t.Angle(), Pi / 2, Tol);
    EXPECT_NEAR(t.computeangle({-1, 0}, 1), Pi, Tol);
    // The same point read in two senses: -1 gives -pi/2, and 0 gives 3 pi/2, one whole turn more.
    EXPECT_NEAR(t.computeangle({0, -1}, -1), -Pi / 2, Tol);
    EXPECT_NEAR(t.computeangle({0, -1}, 0), 3 * Pi / 2, Tol);
}

TEST_F(QuarterArc, DivisionPoints) {
    ExpectPoint(t.Subdiv(1, 2, 1), H, H, "middle");
    // Sense -1 covers the remaining three quarters of the circle, so half of it is -3 pi/4 from
    // the start.
    ExpectPoint(t.Subdiv(-1, 2, 1), -H, -H, "middle of the long way");
    ExpectPoint(t.Subdiv(1, 2, 0), 1, 0, "start");
    ExpectPoint(t.Subdiv(1, 2, 2), 0, 1, "end");
    ExpectPoint(t.Subdiv(1, 3, 1), std::cos(Pi / 6), std::sin(Pi / 6), "third");
}

TEST_F(QuarterArc, PositionsOnArcAndCircle) {
    ExpectPoint(t.PositionOnArc(0.5, 1), H, H, "forward");
    // Unlike Subdiv, sense -1 does not take the long way here: it goes back from the start by half
    // of the arc's own angle, to -pi/4.
    ExpectPoint(t.PositionOnArc(0.5, -1), H, -H, "backward");
    ExpectPoint(t.PositionOnArc(1, 1), 0, 1, "end");
}

TEST(TriBPoint, OrientationFromTheThreePoints) {
    EXPECT_EQ(TriBPoint({0, 0}, {0, 1}, {1, 0}).ori, -1);
    EXPECT_EQ(TriBPoint({0, 0}, {1, 0}, {2, 0}).ori, 0);
    EXPECT_EQ(TriBPoint({0, 0}, {0, 0}, {2, 1}).ori, 0);
    // The sign is taken without tolerance, so a height of 1e-12 already counts as a left turn.
    EXPECT_EQ(TriBPoint({0, 0}, {1, 0}, {2, 1e-12}).ori, 1);
}

TEST(TriBPoint, HalfTurnWithoutSense) {
    TriBPoint t({0, 0}, {1, 0}, {-1, 0});
    EXPECT_EQ(t.ori, 0);
    EXPECT_NEAR(t.Angle(), Pi, Tol);
    EXPECT_FALSE(t.PositionOnArc(0.5, 1).has_value());
    // Even fraction 0, which would be the start itself, has no answer when ori is 0.
    EXPECT_FALSE(t.PositionOnArc(0, -1).has_value());
}

TEST(TriBPoint, OneEndObjectDividesTheWholeCircle) {
    // With two arguments the start also serves as the end, and SameEnds records it. That flag, not
    // equal coordinates, makes Subdiv divide 2 pi.
    TriBPoint t({0, 0}, {1, 0});
    EXPECT_TRUE(t.SameEnds);
    EXPECT_EQ(t.Tab[1], t.Tab[2]);
    ExpectPoint(t.Subdiv(1, 4, 1), 0, 1, "quarter");
    ExpectPoint(t.Subdiv(-1, 4, 1), 0, 1, "quarter whatever the sense");
    ExpectPoint(t.Subdiv(1, 4, 2), -1, 0, "half");
    // Two ends of their own at one place: an arc of angle 0.
    TriBPoint two({0, 0}, {1, 0}, {1, 0});
    EXPECT_FALSE(two.SameEnds);
    for (std::int64_t k = 0; k <= 4; ++k) ExpectPoint(two.Subdiv(1, 4, k), 1, 0, "no angle");
}

TEST(TriBPoint, DivisionPointsStayOnTheStartCircle) {
    TriBPoint t({1, 1}, {2, 1}, {1, 4});
    // The radius is 1, from the start, although the end is 3 away from the centre.
    ExpectPoint(t.Subdiv(1, 3, 3), 1, 2, "end direction at the start's distance");
    // A start on the centre puts every division point there.
    TriBPoint c({1, 1}, {1, 1}, {1, 4});
    ExpectPoint(c.Subdiv(1, 3, 2), 1, 1, "on the centre");
    ExpectPoint(c.PositionOnCircle(0.3, 1), 1, 1, "on the centre");
}

TEST(TriBPoint, DivisionIntoNoPartsGivesTheStartDirection) {
    TriBPoint t({0, 0}, {2, 0}, {0, 1});
    // A count of zero or less returns the start, so no division by n may come before that test.
    ExpectPoint(t.Subdiv(1, 0, 1), 2, 0, "n = 0");
    ExpectPoint(t.Subdiv(1, -3, 2), 2, 0, "n < 0");
}

TEST(TriBPoint, PositionOnCircleCountsWholeTurnsFromTheStart) {
    // The third point is off the circle and plays no part: a fraction of 0.25 is a quarter of the
    // whole turn.
    TriBPoint t({0, 0}, {2, 0}, {5, -7});
    ExpectPoint(t.PositionOnCircle(0.25, 1), 0, 2, "positive");
    ExpectPoint(t.PositionOnCircle(0.25, -1), 0, -2, "negative");
    // Only the senses 1 and -1 are answered; other values give an empty result.
    EXPECT_FALSE(t.PositionOnCircle(0.25, 0).has_value());
    EXPECT_FALSE(t.PositionOnCircle(0.25, 2).has_value());
    // Every tuple of two points or more answers it.
    nBpoint pair(std::vector<BasicPoint>{{1, 1}, {1, 2}, {0, 0}, {9, 9}});
    // The first two points act as centre and start, so half a turn takes (1, 2) to (1, 0).
    ExpectPoint(pair.PositionOnCircle(0.5, 1), 1, 0, "plain tuple");
    EXPECT_FALSE(nBpoint(BasicPoint(1, 1)).PositionOnCircle(0.5, 1).has_value());
}

TEST(TriBPoint, SectorCopy) {
    TriBPoint t({3, 4}, {5, 4}, {3, 6});
    // Run on the original before the copy is made; the copy must still come out with empty ctrl
    // slots.
    t.CreateExtreAndCtrlPoints(1);
    TriBPoint copy(t, TriBPoint::SectorCopy{});
    // The original turns left, yet the copy starts with ori 0 and is described by its curve data
    // instead: entry 1 is curved, with T0 as its centre.
    EXPECT_EQ(copy.ori, 0);
    EXPECT_EQ(copy.Tab, t.Tab);
    EXPECT_EQ(copy.curved, (std::vector<std::int64_t>{0, 1, 0}));
    ASSERT_EQ(copy.centres.size(), 3u);
    EXPECT_FALSE(copy.centres[0].has_value());
    EXPECT_EQ(copy.centres[1], BasicPoint(3, 4));
    EXPECT_FALSE(copy.centres[2].has_value());
    ASSERT_EQ(copy.extre.size(), 2u);
    ASSERT_EQ(copy.ctrl.size(), 6u);
    for (const auto& s : copy.ctrl) EXPECT_FALSE(s.has_value());
    // Replacing the copy's ends leaves the original alone.
    copy.Tab[1] = {9, 9};
    EXPECT_EQ(t.Tab[1], BasicPoint(5, 4));
    // The one-object ends carry over to the copy.
    EXPECT_TRUE(TriBPoint(TriBPoint({0, 0}, {1, 0}), TriBPoint::SectorCopy{}).SameEnds);
}

TEST(TriBPoint, OriIsNotFollowedWhenPointsMove) {
    TriBPoint t({0, 0}, {1, 0}, {0, 1});
    t.Tab[2] = {0, -1};
    // ori is fixed at construction, while Angle reads the current points. A triple built afresh
    // from these points would have ori -1.
    EXPECT_EQ(t.ori, 1);
    EXPECT_NEAR(t.Angle(), 3 * Pi / 2, Tol);
}

}  // namespace
