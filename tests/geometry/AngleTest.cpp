/*
 * Checks the signed angle from a first point to a second one about a centre. It is the difference
 * of their polar angles, moved by a full turn when its sign disagrees with the sense held in ori.
 * Normalize applies the same rule again to whatever alpha and ori hold at that moment.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "geometry/Angle.h"
#include "geometry/BiBPoint.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(AngleTest, AlphaLiesInTheRangeOfItsSense) {
    struct Case { BasicPoint first, second; std::int64_t ori; double alpha; };
    // From (0,1) to (1,0) the difference is 0 - pi/2; sense 1 adds a turn and gives 3pi/2, senses
    // -1 and 0 keep -pi/2. Only the sign of ori counts, yet 5 and -3 are stored as given.
    const Case cases[] = {
        {{1, 0}, {0, 1}, 1, kPi / 2},      {{1, 0}, {0, 1}, -1, -3 * kPi / 2},
        {{1, 0}, {0, 1}, 0, kPi / 2},      {{0, 1}, {1, 0}, 1, 3 * kPi / 2},
        {{0, 1}, {1, 0}, -1, -kPi / 2},    {{0, 1}, {1, 0}, 0, -kPi / 2},
        {{0, 1}, {1, 0}, 5, 3 * kPi / 2},  {{1, 0}, {0, 1}, -3, -3 * kPi / 2},
        {{1, 0}, {2, 0}, 1, 0},            {{1, 0}, {2, 0}, -1, 0},
        {{1, 0}, {2, 0}, 0, 0},
        // A first point at the centre counts as polar angle 0.
        {{0, 0}, {0, -1}, 1, 3 * kPi / 2}, {{0, 0}, {0, -1}, -1, -kPi / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.getString() + c.second.getString() + " ori " + std::to_string(c.ori));
        const Angle a(BiBPoint(c.first, c.second), BasicPoint(0, 0), c.ori);
        EXPECT_NEAR(a.alpha, c.alpha, 1e-9);
        EXPECT_EQ(a.ori, c.ori);
    }
}

TEST(AngleTest, CentreOffTheOrigin) {
    const Angle a(BiBPoint({3, 2}, {2, 3}), BasicPoint(2, 2), -1);
    EXPECT_NEAR(a.alpha, -3 * kPi / 2, 1e-9);
    EXPECT_EQ(a.c, BasicPoint(2, 2));
}

TEST(AngleTest, NormalizeAddsOrRemovesOneTurn) {
    Angle a(BiBPoint({1, 0}, {0, 1}), BasicPoint(0, 0), 0);
    a.alpha = -1;
    a.ori = 1;
    a.Normalize();
    EXPECT_NEAR(a.alpha, TwoPi - 1, 1e-12);
    a.ori = -1;
    a.Normalize();
    EXPECT_NEAR(a.alpha, -1, 1e-12);
    // Without a sense no range is imposed, so 4 stays although it exceeds pi.
    a.ori = 0;
    a.alpha = 4;
    a.Normalize();
    EXPECT_EQ(a.alpha, 4);
}

}  // namespace
