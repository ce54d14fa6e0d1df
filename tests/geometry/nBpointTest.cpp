// Skeleton basics, bounding boxes, parallels and perpendiculars.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "support/GeometryExpect.h"
#include "geometry/BiBPoint.h"
#include "geometry/nBpoint.h"

namespace {

using testgeo::ExpectPoint;


// Checks the plain skeleton operations: construction and appending, centre and radius, angles
// about the first point, bounding boxes, and the placing of a line's second point along or across
// a reference side. Expected values are worked out by hand from small point lists. Tab[0] serves
// as the fixed point for the angles and the constructed lines, and Tab[1] gives the direction, so
// lists that are too short are expected to throw.
constexpr double Pi = 3.141592653589793;
constexpr double Tol = 1e-9;

nBpoint Skeleton(std::vector<BasicPoint> points) { return nBpoint(std::move(points)); }

}  // namespace

TEST(nBpointBasics, ConstructorsAndAppend)
{
    nBpoint empty;
    EXPECT_TRUE(empty.Tab.empty());
    EXPECT_FALSE(empty.autointer.has_value());
    EXPECT_FALSE(empty.decomp);
    EXPECT_TRUE(empty.curved.empty() && empty.centres.empty() && empty.extre.empty() &&
                empty.ctrl.empty());

    nBpoint one(BasicPoint(2, 3));
    ASSERT_EQ(one.Tab.size(), 1u);
    ExpectPoint(one.Tab[0], 2, 3);
    one.Append(BasicPoint(5, 7));
    ASSERT_EQ(one.Tab.size(), 2u);
    ExpectPoint(one.Tab[1], 5, 7);
}

TEST(nBpointBasics, CentreAndBoundingRadius)
{
    const nBpoint s = Skeleton({{0, 0}, {4, 0}, {4, 2}});
    const std::optional<BasicPoint> c = s.Centre();
    ASSERT_TRUE(c.has_value());
    // The centre is the mean of the points, (8 / 3, 2 / 3). The radius is the distance to the
    // farthest one, here (0, 0).
    ExpectPoint(*c, 8.0 / 3, 2.0 / 3);
    EXPECT_NEAR(s.BoundingRadius(), std::hypot(8.0 / 3, 2.0 / 3), Tol);

    const nBpoint empty;
    EXPECT_FALSE(empty.Centre().has_value());
    EXPECT_EQ(empty.BoundingRadius(), 0);
}

TEST(nBpointBasics, ComputeAngleInEachSense)
{
    struct Case {
        BasicPoint second, p;
        std::int64_t ori;
        double expected;
    };
    // The angle goes from the second point's direction to p. With ori 0 it is the plain difference
    // of two angles taken from 0 up to 2 * Pi, so from (0, -1) to (1, 0) it is 0 - 3 * Pi / 2.
    // Sense 1 adds a full turn to a negative result, and sense -1 takes one off a positive result.
    const Case cases[] = {
        {{1, 0}, {3, 0}, 1, 0},
        {{1, 0}, {3, 0}, -1, 0},
        {{1, 0}, {0, -1}, 1, 3 * Pi / 2},
        {{1, 0}, {0, -1}, 0, 3 * Pi / 2},
        {{1, 0}, {0, -1}, -1, -Pi / 2},
        {{0, -1}, {1, 0}, 1, Pi / 2},
        {{0, -1}, {1, 0}, -1, -3 * Pi / 2},
        {{0, -1}, {1, 0}, 0, -3 * Pi / 2},
    };
    for (const Case& c : cases) {
        const nBpoint s = Skeleton({{0, 0}, c.second});
        EXPECT_NEAR(s.computeangle(c.p, c.ori), c.expected, Tol)
            << "second (" << c.second.x << "," << c.second.y << ") ori " << c.ori;
    }
    EXPECT_THROW(Skeleton({{0, 0}}).computeangle({1, 1}, 1), std::out_of_range);
}

TEST(nBpointBoundingBox, PointsOnly)
{
    const BiBPoint box = Skeleton({{0, 0}, {4, 1}, {2, 3}}).ComputeBoundingBox();
    ExpectPoint(box.First(), 0, 0);
    ExpectPoint(box.Second(), 4, 3);
    EXPECT_EQ(box.nextre, 0);
    EXPECT_EQ(box.type, 0);

    const BiBPoint single = Skeleton({{2, -1}}).ComputeBoundingBox();
    // A single point is both corners of its box.
    ExpectPoint(single.First(), 2, -1);
    ExpectPoint(single.Second(), 2, -1);

    EXPECT_THROW(nBpoint().ComputeBoundingBox(), std::out_of_range);
}

TEST(nBpointBoundingBox, CountsControlPointsAndExtremitiesButNotCentres)
{
    nBpoint s = Skeleton({{0, 0}, {1, 0}});
    // The centre at (100, 100) would dominate the box if it counted. The empty entries must be
    // passed over.
    s.centres = {BasicPoint(100, 100), std::nullopt};
    s.ctrl = {BasicPoint(-2, 0.5), std::nullopt, BasicPoint(0.5, 4)};
    s.extre = {std::nullopt, BasicPoint(3, -5)};
    const BiBPoint box = s.ComputeBoundingBox();
    ExpectPoint(box.First(), -2, -5);
    ExpectPoint(box.Second(), 3, 4);
}

TEST(nBpointBoundingBox, CircleFromItsBezierPieces)
{
    BiBPoint circle(BasicPoint(0, 0), BasicPoint(1, 0));
    circle.extre.resize(2);
    circle.ctrl.resize(6);
    // The circle is cut into three Bezier pieces. The box takes in their control points, so it
    // reaches -7 / 6 on the left although the circle itself ends at -1.
    circle.CreateExtreAndCtrlPoints(1);
    const BiBPoint box = circle.ComputeBoundingBox();
    ExpectPoint(box.First(), -7.0 / 6, -13 * std::sqrt(3.0) / 18);
    ExpectPoint(box.Second(), 1, 13 * std::sqrt(3.0) / 18);
}

// Reference side from (0, 0) to (3, 4), so the unit direction is (0.6, 0.8);
// the line passes through (1, 1).
TEST(nBpointParaPerp, SecondPointByKindModeAndOri)
{
    struct Case {
        std::int64_t kind, mode, ori;
        BasicPoint second;  // before
        BasicPoint expected;
    };
    // In mode 0 a step along (0.6, 0.8), or across it along (-0.8, 0.6), is added to (1, 1): three
    // steps across give (1 - 2.4, 1 + 1.8). Mode 1 projects the old second point: (4, 0) has
    // length 2.4 along the side, giving (2.44, 2.92). Kind 4 uses ori as the length even there.
    // Modes 2 and -1 leave the point alone.
    const Case cases[] = {
        {1, 0, 0, {9, 9}, {1.6, 1.8}},
        {5, 0, 0, {9, 9}, {0.2, 1.6}},
        {4, 0, -1, {9, 9}, {0.4, 0.2}},
        {2, 0, 3, {9, 9}, {-1.4, 2.8}},
        {1, 1, 0, {5, 1}, {2.44, 2.92}},
        {2, 1, 0, {5, 1}, {3.56, -0.92}},
        {4, 1, 0, {5, 1}, {1, 1}},
        {4, 1, 2, {5, 1}, {2.2, 2.6}},
        {1, 2, 1, {5, 1}, {5, 1}},
        {1, -1, 1, {5, 1}, {5, 1}},
    };
    const nBpoint other = Skeleton({{0, 0}, {3, 4}});
    for (const Case& c : cases) {
        nBpoint line = Skeleton({{1, 1}, c.second});
        line.ConstructParaPerp(c.kind, other, c.mode, c.ori);
        ExpectPoint(line.Tab[0], 1, 1);
        ExpectPoint(line.Tab[1], c.expected.x, c.expected.y);
    }
}

TEST(nBpointParaPerp, DegenerateReferenceSide)
{
    nBpoint line = Skeleton({{1, 1}, {5, 5}});
    // A reference side of length zero has no direction, so the second point falls onto the first
    // instead of becoming NaN.
    line.ConstructParaPerp(1, Skeleton({{2, 2}, {2, 2}}), 0, 0);
    ExpectPoint(line.Tab[1], 1, 1);

    nBpoint one = Skeleton({{1, 1}});
    EXPECT_THROW(one.ConstructParaPerp(1, Skeleton({{0, 0}, {3, 4}}), 0, 0), std::out_of_range);
}
