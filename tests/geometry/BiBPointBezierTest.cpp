// Arcs as cubic Bezier pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "support/GeometryExpect.h"
#include "geometry/BiBPoint.h"

namespace {

using testgeo::ExpectPoint;
using testgeo::Pair;


// Checks how a pair of points becomes cubic Bezier control points, first for one arc, then for a
// whole circle. ComputeCtrlPoints reads the pair as the two ends of an arc about a given centre;
// CreateExtreAndCtrlPoints reads it as centre and starting point and cuts the circle into three
// arcs. Both write into vectors that the caller has sized beforehand, and an entry left as it was
// means that no control point was computed.
constexpr double Pi = 3.141592653589793;
constexpr double Tol = 1e-9;

// The factor that places the control points on the tangents, for a sweep a.
double Factor(double a)
{
    // The result is the fraction of the way from an arc's end to the point where its two tangents
    // meet. With a = pi/2, g is 0.7071 and the fraction 0.5523. Past half a turn g is negative, so
    // the control points fall on the far side. The sweep must not be 0, which would divide 0 by 0.
    const double g = std::cos(a / 2);
    return 4 * g * (1 - g) / (3 * (1 - g * g));
}

}  // namespace

TEST(BiBPointCtrlPoints, QuarterCircleInEachSense)
{
    const BiBPoint piece = Pair(1, 0, 0, 1);
    std::vector<std::optional<BasicPoint>> ctrl(2);

    piece.ComputeCtrlPoints({0, 0}, 1, ctrl);
    const double k = Factor(Pi / 2);
    EXPECT_NEAR(k, 0.5522847498307936, Tol);
    ExpectPoint(ctrl[0], 1, k);
    ExpectPoint(ctrl[1], k, 1);
    EXPECT_NEAR(k, 4.0 / 3 * std::tan(Pi / 8), Tol);

    piece.ComputeCtrlPoints({0, 0}, -1, ctrl);
    // Sense -1 goes from (1, 0) to (0, 1) the long way round, a sweep of -3 pi/2, hence the
    // negative factor.
    const double kback = Factor(-3 * Pi / 2);
    EXPECT_NEAR(kback, -3.218951, 1e-6);
    ExpectPoint(ctrl[0], 1, kback);
    ExpectPoint(ctrl[1], kback, 1);
}

TEST(BiBPointCtrlPoints, NoSenseTakesThePlainDifference)
{
    const BiBPoint piece = Pair(0, -1, 1, 0);
    std::vector<std::optional<BasicPoint>> ctrl(2);
    piece.ComputeCtrlPoints({0, 0}, 0, ctrl);
    // Seen from the centre the ends lie at 3 pi/2 and 0, so with sense 0 the sweep is 0 - 3 pi/2.
    // Sense 1 below brings the same pair to a quarter turn.
    const double k = Factor(-3 * Pi / 2);
    // The tangents y = -1 and x = 1 meet at (1, -1).
    ExpectPoint(ctrl[0], k, -1);
    ExpectPoint(ctrl[1], 1, -k);

    piece.ComputeCtrlPoints({0, 0}, 1, ctrl);
    ExpectPoint(ctrl[0], Factor(Pi / 2), -1);
    ExpectPoint(ctrl[1], 1, -Factor(Pi / 2));
}

TEST(BiBPointCtrlPoints, OffOriginCentreKeepsHandlesOnTheTangents)
{
    // A sixth of a turn of radius 2 about (3, -1).
    const double a = Pi / 3;
    const BasicPoint c(3, -1);
    const BiBPoint piece(c + BasicPoint(2, 0), c + BasicPoint(2 * std::cos(a), 2 * std::sin(a)));
    std::vector<std::optional<BasicPoint>> ctrl(3);
    // An entry beyond the two that an arc needs must come through unchanged.
    ctrl[2] = BasicPoint(42, 42);
    piece.ComputeCtrlPoints(c, 1, ctrl);
    const double handle = 4.0 / 3 * std::tan(a / 4) * 2;
    ExpectPoint(ctrl[0], 5, -1 + handle);
    ExpectPoint(ctrl[1], piece.Second().x + handle * std::sin(a),
                piece.Second().y - handle * std::cos(a));
    ExpectPoint(ctrl[2], 42, 42);
}

TEST(BiBPointCtrlPoints, VanishingSweepAndParallelTangents)
{
    std::vector<std::optional<BasicPoint>> ctrl(2);
    // Both ends lie at angle 0 from the centre, so the sweep is 0 and both control points collapse
    // onto the first end, though the second is at (2, 0).
    Pair(1, 0, 2, 0).ComputeCtrlPoints({0, 0}, 1, ctrl);
    ExpectPoint(ctrl[0], 1, 0);
    ExpectPoint(ctrl[1], 1, 0);
    Pair(1, 1, 1, 1).ComputeCtrlPoints({0, 0}, -1, ctrl);
    ExpectPoint(ctrl[0], 1, 1);
    ExpectPoint(ctrl[1], 1, 1);

    // Half a turn: the tangents x = 1 and x = -1 never meet, so the old entries stay.
    ctrl = {BasicPoint(7, 7), std::nullopt};
    Pair(1, 0, -1, 0).ComputeCtrlPoints({0, 0}, 1, ctrl);
    ExpectPoint(ctrl[0], 7, 7);
    EXPECT_FALSE(ctrl[1].has_value());

    std::vector<std::optional<BasicPoint>> tooShort(1);
    EXPECT_THROW(Pair(1, 0, 0, 1).ComputeCtrlPoints({0, 0}, 1, tooShort), std::out_of_range);
    EXPECT_FALSE(tooShort[0].has_value());
}

TEST(BiBPointCircleCurve, ThreePiecesOfAThirdOfATurn)
{
    const double r3 = std::sqrt(3.0);
    // The circle comes out the same, counterclockwise, whichever sense is passed.
    for (std::int64_t ori : {1, -1, 0}) {
        BiBPoint circle = Pair(0, 0, 1, 0);
        circle.extre.resize(2);
        circle.ctrl.resize(6);
        circle.CreateExtreAndCtrlPoints(ori);
        ExpectPoint(circle.extre[0], -0.5, r3 / 2);
        ExpectPoint(circle.extre[1], -0.5, -r3 / 2);
        ExpectPoint(circle.ctrl[0], 1, 4 * r3 / 9);
        EXPECT_NEAR(circle.ctrl[0]->y, 4.0 / 3 * std::tan(Pi / 6), Tol);
        ExpectPoint(circle.ctrl[1], 1.0 / 6, 13 * r3 / 18);
        ExpectPoint(circle.ctrl[2], -1.1666667, 0.4811252, 1e-7);
        ExpectPoint(circle.ctrl[3], -1.1666667, -0.4811252, 1e-7);
        ExpectPoint(circle.ctrl[4], 0.1666667, -1.2509256, 1e-7);
        ExpectPoint(circle.ctrl[5], 1, -0.7698004, 1e-7);
    }
}

TEST(BiBPointCircleCurve, AboutAnyCentre)
{
    BiBPoint circle = Pair(2, 3, 2, 5);
    circle.extre.resize(2);
    circle.ctrl.resize(6);
    circle.CreateExtreAndCtrlPoints(1);
    // Each control point lies on the tangent at its end, a handle away.
    const double handle = 2 * 4.0 / 3 * std::tan(Pi / 6);
    ExpectPoint(circle.ctrl[0], 2 - handle, 5);
    ExpectPoint(circle.ctrl[5], 2 + handle, 5);
    for (const auto& p : circle.extre)
        EXPECT_NEAR(p->Distance(BasicPoint(2, 3)), 2, Tol);
}

TEST(BiBPointCircleCurve, TinyRadiusWritesOnlyTheExtremities)
{
    BiBPoint circle = Pair(0, 0, 0.005, 0);
    circle.extre.resize(2);
    circle.ctrl.resize(6);
    circle.CreateExtreAndCtrlPoints(1);
    ExpectPoint(circle.extre[0], -0.0025, 0.005 * std::sqrt(3.0) / 2);
    EXPECT_TRUE(circle.extre[1].has_value());
    for (const auto& p : circle.ctrl)
        EXPECT_FALSE(p.has_value());
}

TEST(BiBPointCircleCurve, PairWithoutCurveEntriesIsRefused)
{
    BiBPoint circle = Pair(0, 0, 1, 0);
    EXPECT_THROW(circle.CreateExtreAndCtrlPoints(1), std::out_of_range);
    // The method does not size the vectors itself, and a refused call leaves them empty.
    EXPECT_TRUE(circle.extre.empty());
    EXPECT_TRUE(circle.ctrl.empty());
}
