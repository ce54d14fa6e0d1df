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

TEST(BiBPointInterscreen, DegenerateDataGivesAnEmptyRange)
{
    // A vertical pair whose ends have one height has no direction to follow.
    for (const BiBPoint& p : {Pair(3, 3, 3.2, 3), Pair(3, 3, 3, 3)}) {
        const Range r = Clip(p);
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
