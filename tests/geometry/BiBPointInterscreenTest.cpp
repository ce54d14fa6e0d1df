// Clipping a line to the view.
#include <gtest/gtest.h>

#include "support/GeometryExpect.h"
#include "geometry/BiBPoint.h"

namespace {

using testgeo::Pair;


constexpr double Tol = 1e-9;

struct Range {
    double t0, t1;
};

// The view from (-10, -10) to (10, 10), magnetic distance 0.5.
Range Clip(BiBPoint pair, double magnetic = 0.5)
{
    Range r{-1234, -1234};
    pair.Interscreen(r.t0, r.t1, {-10, 10}, {10, 10}, {-10, -10}, {10, -10}, magnetic);
    return r;
}

}  // namespace

TEST(BiBPointInterscreen, RangesAcrossTheView)
{
    struct Case {
        const char* name;
        BiBPoint pair;
        double t0, t1;
    };
    const Case cases[] = {
        {"horizontal", Pair(0, 0, 1, 0), -10, 10.1},
        {"diagonal", Pair(0, 0, 1, 1), -10, 10.1},
        {"nearly horizontal", Pair(0, 0, 1, 0.01), -1000, 1000.1},
        {"steep counts as vertical", Pair(0, 0, 0.2, 2), -5, 5.1},
        {"downward", Pair(0, 0, 0, -2), -5, 5.1},
        {"dx equal to the magnetic distance", Pair(0, 0, 0.5, 1), -20, 20.1},
        {"beside the view", Pair(30, 0, 31, 1), -40, 10.1},
    };
    for (const Case& c : cases) {
        const Range r = Clip(c.pair);
        EXPECT_NEAR(r.t0, c.t0, 1e-6) << c.name;
        EXPECT_NEAR(r.t1, c.t1, 1e-6) << c.name;
    }
}

TEST(BiBPointInterscreen, APairCloserInXThanTheMagneticDistanceRunningNearlyFlatFollowsItsDirection)
{
    // Horizontal, and a tenth off it: the crossings of its own direction with
    // the edges' lines, the extreme ones winning.
    const Range flat = Clip(Pair(3, 3, 3.2, 3));
    EXPECT_NEAR(flat.t0, -65, 1e-6);
    EXPECT_NEAR(flat.t1, 35.1, 1e-6);
    const Range tilted = Clip(Pair(0, 0, 0.4, 0.04));
    EXPECT_NEAR(tilted.t0, -250, 1e-6);
    EXPECT_NEAR(tilted.t1, 250.1, 1e-6);
}

TEST(BiBPointInterscreen, DegenerateDataGivesAnEmptyRange)
{
    // Coincident points have no direction to follow.
    {
        const Range r = Clip(Pair(3, 3, 3, 3));
        EXPECT_NEAR(r.t0, 9999, Tol);
        EXPECT_NEAR(r.t1, -9999 + 0.1, Tol);
        EXPECT_GT(r.t0, r.t1);
    }
    // A view of no extent: no edge line is crossed.
    BiBPoint p = Pair(0, 0, 1, 1);
    double t0 = 0, t1 = 0;
    const BasicPoint o(0, 0);
    p.Interscreen(t0, t1, o, o, o, o, 0.5);
    EXPECT_EQ(t0, 9999);
    EXPECT_NEAR(t1, -9999 + 0.1, Tol);
}
