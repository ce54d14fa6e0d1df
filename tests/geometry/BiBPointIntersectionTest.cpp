// Intersections of lines and circles, and the first crossing with a side.
#include <gtest/gtest.h>

#include <cmath>

#include "support/GeometryExpect.h"
#include "geometry/BiBPoint.h"

namespace {

using testgeo::ExpectPoint;
using testgeo::Pair;


// Checks where lines, half-lines, segments and circles held as point pairs meet. BibInterdroites
// crosses two straight pairs, the BibDroite, BibDemiDroite and BibSegment calls cross a straight
// pair with a circle, and AxeRadical gives the line on which the points found by BibInterCercles
// lie. The FirstIntersect methods then choose one point, the crossing nearest to a reference
// point. Circle results come back as a count plus two slots, and which slot is filled matters as
// much as the count.
constexpr double Tol = 1e-9;

// In the cases below nextre sets the extent of a straight side: 0 the whole line, 1 a half-line
// from the first point, 2 the segment. A type of 1 makes the pair a circle, centre first.
BiBPoint Side(double x0, double y0, double x1, double y1, std::int64_t nextre, std::int64_t type = 0)
{
    BiBPoint s = Pair(x0, y0, x1, y1);
    s.nextre = nextre;
    s.type = type;
    return s;
}

// The circle of centre (cx, cy) and radius r, as a pair.
BiBPoint CircleSide(double cx, double cy, double r) { return Side(cx, cy, cx, cy + r, 0, 1); }

}  // namespace

TEST(BiBPointLines, CrossingAndParameters)
{
    BiBPoint a = Pair(0, 0, 1, 0);
    BiBPoint b = Pair(2, -1, 2, 1);
    ExpectPoint(a.BiBInterBiB(b), 2, 0);

    struct Case {
        std::int64_t kind1, kind2;
        bool found;
    };
    // The crossing lies at t1 = 2, twice a's length from its start, so a line or a half-line
    // reaches it but a segment does not. t2 = 0.5 is the middle of b.
    for (const Case& c : {Case{0, 0, true}, Case{1, 0, true}, Case{0, 2, true}, Case{2, 0, false}}) {
        // Stale lengths: both pairs store their current one.
        a.longueur = -1;
        b.longueur = -1;
        // The parameters are written even when the extents reject the crossing; parallel lines,
        // tested further down, leave them alone.
        double t1 = -7, t2 = -7;
        const auto p = a.BibInterdroites(b, c.kind1, c.kind2, t1, t2);
        EXPECT_EQ(p.has_value(), c.found) << c.kind1 << "," << c.kind2;
        EXPECT_NEAR(t1, 2, Tol);
        EXPECT_NEAR(t2, 0.5, Tol);
        EXPECT_NEAR(a.longueur, 1, Tol);
        EXPECT_NEAR(b.longueur, 2, Tol);
    }
}

TEST(BiBPointLines, ParallelTestUsesTheOtherPairsFullVector)
{
    const BiBPoint a = Pair(0, 0, 1, 0);
    // Both arguments have slope 0.005, but the rise over the argument's whole length decides:
    // 0.005 counts as parallel, 0.5 does not. Exchanging the operands puts the short pair in that
    // role, so the answer flips.
    EXPECT_FALSE(a.BiBInterBiB(Pair(0, 1, 1, 1.005)).has_value());
    ExpectPoint(a.BiBInterBiB(Pair(0, 1, 100, 1.5)), -200, 0, 1e-6);
    EXPECT_FALSE(Pair(0, 1, 100, 1.5).BiBInterBiB(a).has_value());

    BiBPoint b = Pair(0, 0, 1, 0);
    double t1 = -7, t2 = -7;
    EXPECT_FALSE(b.BibInterdroites(Pair(0, 1, 1, 1), 0, 0, t1, t2).has_value());
    EXPECT_EQ(t1, -7);
    EXPECT_EQ(t2, -7);
    // A pair with one point twice has no direction.
    EXPECT_FALSE(Pair(1, 1, 1, 1).BiBInterBiB(Pair(0, 0, 0, 1)).has_value());
    EXPECT_FALSE(Pair(0, 0, 0, 1).BiBInterBiB(Pair(1, 1, 1, 1)).has_value());
}

TEST(BiBPointLines, ToleranceAtTheEnds)
{
    struct Case {
        BiBPoint self;
        std::int64_t kind;
        double x;  // the vertical line crossed
        bool found;
    };
    // On a length of 10, a segment accepts a crossing 0.005 past either end and refuses one 0.02
    // past. A half-line is looser behind its start, accepting 0.05 and refusing 0.2, and has no
    // limit ahead.
    const Case cases[] = {
        {Pair(0, 0, 10, 0), 2, 10.005, true},
        {Pair(0, 0, 10, 0), 2, 10.02, false},
        {Pair(0, 0, 10, 0), 2, -0.005, true},
        {Pair(0, 0, 10, 0), 2, -0.02, false},
        {Pair(0, 0, 10, 0), 1, -0.05, true},
        {Pair(0, 0, 10, 0), 1, -0.2, false},
        {Pair(0, 0, 10, 0), 1, 500, true},
    };
    for (Case c : cases) {
        double t1 = 0, t2 = 0;
        const auto p = c.self.BibInterdroites(Pair(c.x, -1, c.x, 1), c.kind, 0, t1, t2);
        EXPECT_EQ(p.has_value(), c.found) << "kind " << c.kind << " x " << c.x;
        EXPECT_NEAR(c.self.longueur, 10, Tol);
    }
    // The other operand is tested with its own kind and length.
    BiBPoint line = Pair(0, 5, 1, 5);
    double t1 = 0, t2 = 0;
    EXPECT_TRUE(line.BibInterdroites(Pair(0, 0, 0, 5.005), 0, 2, t1, t2).has_value());
    EXPECT_FALSE(line.BibInterdroites(Pair(0, 0, 0, 4.98), 0, 2, t1, t2).has_value());
}

TEST(BiBPointLineCircle, Line)
{
    BiBPoint::Crossings pts{BasicPoint(9, 9)};
    BasicPoint H, V;
    // Centre (0, 3), radius 5: the line runs 3 from the centre, so the half chord is 4. H is the
    // foot of the perpendicular from the centre and V the half chord along the line's direction,
    // which gives H - V first and H + V second. The stale entry is replaced.
    EXPECT_EQ(Pair(0, 0, 1, 0).BibDroiteInterCercle(Pair(0, 3, 0, 8), pts, H, V), 2);
    ASSERT_EQ(pts.size(), 2u);
    ExpectPoint(pts[0], -4, 0);
    ExpectPoint(pts[1], 4, 0);
    ExpectPoint(H, 0, 0);
    ExpectPoint(V, 4, 0);

    EXPECT_EQ(Pair(1, 0, 0, 0).BibDroiteInterCercle(Pair(0, 3, 0, 8), pts, H, V), 2);
    ExpectPoint(pts[0], 4, 0);
    ExpectPoint(pts[1], -4, 0);
    ExpectPoint(V, -4, 0);
}

TEST(BiBPointLineCircle, TangentAndMissed)
{
    BiBPoint::Crossings pts;
    BasicPoint H, V;
    const BiBPoint line = Pair(0, 0, 1, 0);
    // A tangent counts as one point but fills both slots.
    EXPECT_EQ(line.BibDroiteInterCercle(Pair(0, 5, 0, 10), pts, H, V), 1);
    ASSERT_EQ(pts.size(), 2u);
    ExpectPoint(pts[0], 0, 0);
    ExpectPoint(pts[1], 0, 0);

    EXPECT_EQ(line.BibDroiteInterCercle(Pair(0, 5.000005, 0, 10.000005), pts, H, V), 1);

    EXPECT_EQ(line.BibDroiteInterCercle(Pair(0, 6, 0, 11), pts, H, V), 0);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_FALSE(pts[0].has_value());
    EXPECT_FALSE(pts[1].has_value());
    ExpectPoint(H, 0, 0);
    // On a miss V still holds a length, sqrt(36 - 25), which is no half chord, so the count must
    // be checked first.
    ExpectPoint(V, std::sqrt(11.0), 0);
}

TEST(BiBPointLineCircle, HalfLineAndSegment)
{
    BiBPoint::Crossings pts;
    BasicPoint H, V;
    const BiBPoint circle = Pair(0, 3, 0, 8);

    // (-4, 0) lies behind the start, and the survivor keeps its slot: a count of 1 does not mean
    // pts[0].
    EXPECT_EQ(Pair(0, 0, 1, 0).BibDemiDroiteInterCercle(circle, pts, H, V), 1);
    EXPECT_FALSE(pts[0].has_value());
    ExpectPoint(pts[1], 4, 0);
    EXPECT_EQ(Pair(-5, 0, -4, 0).BibDemiDroiteInterCercle(circle, pts, H, V), 2);
    EXPECT_EQ(Pair(5, 0, 6, 0).BibDemiDroiteInterCercle(circle, pts, H, V), 0);
    EXPECT_FALSE(pts[0].has_value() || pts[1].has_value());
    // Tangent behind the start.
    EXPECT_EQ(Pair(1, 0, 2, 0).BibDemiDroiteInterCercle(Pair(0, 5, 0, 10), pts, H, V), 0);
    EXPECT_FALSE(pts[0].has_value() || pts[1].has_value());
    EXPECT_EQ(Pair(-1, 0, 2, 0).BibDemiDroiteInterCercle(Pair(0, 5, 0, 10), pts, H, V), 1);
    ExpectPoint(pts[0], 0, 0);
    ExpectPoint(pts[1], 0, 0);

    EXPECT_EQ(Pair(0, 0, 2, 0).BibSegmentInterCercle(circle, pts, H, V), 0);
    EXPECT_FALSE(pts[0].has_value() || pts[1].has_value());
    EXPECT_EQ(Pair(-5, 0, 5, 0).BibSegmentInterCercle(circle, pts, H, V), 2);
    EXPECT_EQ(Pair(0, 0, 5, 0).BibSegmentInterCercle(circle, pts, H, V), 1);
    EXPECT_FALSE(pts[0].has_value());
    ExpectPoint(pts[1], 4, 0);
    EXPECT_EQ(Pair(-1, 0, 1, 0).BibSegmentInterCercle(Pair(0, 5, 0, 10), pts, H, V), 1);
    ExpectPoint(pts[0], 0, 0);
    // For a tangent a segment fills only the first slot, where the line and the half-line fill
    // both.
    EXPECT_FALSE(pts[1].has_value());
    EXPECT_EQ(Pair(0, 6, 1, 6).BibSegmentInterCercle(circle, pts, H, V), 0);
    EXPECT_FALSE(pts[0].has_value() || pts[1].has_value());
}

TEST(BiBPointCircles, RadicalAxisAndCommonPoints)
{
    const BiBPoint c1 = Pair(0, 0, 5, 0);
    const BiBPoint c2 = Pair(8, 0, 8, 5);
    const auto axis = c1.AxeRadical(c2);
    ASSERT_TRUE(axis.has_value());
    ExpectPoint(axis->First(), 4, 0);
    // The second point is the first moved by the vector between the centres, (8, 0), turned
    // clockwise to (0, -8). This direction sets V and so the order of the common points;
    // exchanging the circles reverses both.
    ExpectPoint(axis->Second(), 4, -8);

    BiBPoint::Crossings pts;
    BasicPoint H, V;
    EXPECT_EQ(c1.BibInterCercles(c2, pts, H, V), 2);
    ExpectPoint(pts[0], 4, 3);
    ExpectPoint(pts[1], 4, -3);
    ExpectPoint(H, 4, 0);
    ExpectPoint(V, 0, -3);

    EXPECT_EQ(c2.BibInterCercles(c1, pts, H, V), 2);
    ExpectPoint(pts[0], 4, -3);
    ExpectPoint(pts[1], 4, 3);
}

TEST(BiBPointCircles, ConcentricAndApart)
{
    const BiBPoint c1 = Pair(0, 0, 5, 0);
    EXPECT_FALSE(c1.AxeRadical(Pair(0.005, 0, 3, 0)).has_value());

    BiBPoint::Crossings pts{BasicPoint(7, 7)};
    BasicPoint H(1, 2), V(3, 4);
    // Centres 0.005 apart have no radical axis, and the call returns 0 with its outputs as they
    // were. Circles that merely lie apart also return 0, but empty the slots.
    EXPECT_EQ(c1.BibInterCercles(Pair(0.005, 0, 3, 0), pts, H, V), 0);
    ASSERT_EQ(pts.size(), 1u);
    ExpectPoint(pts[0], 7, 7);
    ExpectPoint(H, 1, 2);
    ExpectPoint(V, 3, 4);

    const BiBPoint far = Pair(20, 0, 25, 0);
    const auto axis = c1.AxeRadical(far);
    ASSERT_TRUE(axis.has_value());
    EXPECT_NEAR(axis->First().x, 10, Tol);
    EXPECT_NEAR(axis->Second().x, 10, Tol);
    EXPECT_EQ(c1.BibInterCercles(far, pts, H, V), 0);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_FALSE(pts[0].has_value() || pts[1].has_value());
}

TEST(BiBPointFirstIntersect, StraightReceiverAgainstACircle)
{
    const BiBPoint circle = CircleSide(0, 3, 5);
    BiBPoint line = Pair(0, 0, 1, 0);
    ExpectPoint(line.ComputeDroiteFirstIntersect(circle, {3, 1}), 4, 0);
    ExpectPoint(line.ComputeDroiteFirstIntersect(circle, {-1, 0}), -4, 0);
    // (0, 7) is equally far from both crossings, so the first slot wins, and which point that is
    // depends on the receiver's direction.
    ExpectPoint(line.ComputeDroiteFirstIntersect(circle, {0, 7}), -4, 0);
    BiBPoint back = Pair(1, 0, 0, 0);
    ExpectPoint(back.ComputeDroiteFirstIntersect(circle, {0, 7}), 4, 0);

    for (const BasicPoint r : {BasicPoint(5, 5), BasicPoint(-9, 0)})
        ExpectPoint(line.ComputeDroiteFirstIntersect(CircleSide(0, 5, 5), r), 0, 0);
    EXPECT_FALSE(line.ComputeDroiteFirstIntersect(CircleSide(0, 6, 5), {0, 0}).has_value());
}

TEST(BiBPointFirstIntersect, StraightReceiverAgainstStraightSides)
{
    struct Case {
        const char* name;
        BiBPoint receiver, side;
        std::optional<BasicPoint> expected;
    };
    // The receiver counts as a whole line whatever its ends: in the first case it reaches x = 2
    // from a pair ending at x = 1. The side's own extent is what rejects a crossing.
    const Case cases[] = {
        {"segment", Pair(0, 0, 1, 0), Side(2, -1, 2, 1, 2), BasicPoint(2, 0)},
        {"beyond the segment", Pair(0, 0, 1, 0), Side(2, 1, 2, 3, 2), std::nullopt},
        {"parallel line", Pair(0, 0, 1, 0), Side(0, 1, 1, 1, 0), std::nullopt},
        {"band side is a whole line", Pair(5, -1, 5, 1), Side(0, 0, 1, 0, 0), BasicPoint(5, 0)},
        {"sector side ahead", Pair(3, -1, 3, 1), Side(0, 0, 1, 0, 1), BasicPoint(3, 0)},
        {"sector side behind", Pair(-3, -1, -3, 1), Side(0, 0, 1, 0, 1), std::nullopt},
    };
    for (Case c : cases) {
        const auto p = c.receiver.ComputeDroiteFirstIntersect(c.side, {0, 0});
        ASSERT_EQ(p.has_value(), c.expected.has_value()) << c.name;
        if (p) {
            EXPECT_NEAR(p->x, c.expected->x, Tol) << c.name;
            EXPECT_NEAR(p->y, c.expected->y, Tol) << c.name;
        }
    }
}

TEST(BiBPointFirstIntersect, CircularReceiver)
{
    const BiBPoint receiver = Pair(0, 0, 5, 0);
    const BiBPoint target = CircleSide(8, 0, 5);
    ExpectPoint(receiver.ComputeCircleFirstIntersect(target, {4, 2.5}), 4, 3);
    // The distances are 3.004 to (4, 3) and 2.996 to (4, -3): even so small a difference decides.
    // The exact tie goes to the first slot.
    ExpectPoint(receiver.ComputeCircleFirstIntersect(target, {4, -0.004}), 4, -3);
    ExpectPoint(receiver.ComputeCircleFirstIntersect(target, {4, 0}), 4, 3);
    EXPECT_FALSE(receiver.ComputeCircleFirstIntersect(CircleSide(20, 0, 5), {4, 0}).has_value());
    EXPECT_FALSE(receiver.ComputeCircleFirstIntersect(CircleSide(0, 0, 3), {4, 0}).has_value());

    const BiBPoint around = Pair(0, 3, 0, 8);
    for (const BasicPoint r : {BasicPoint(-4, 0), BasicPoint(4, 0), BasicPoint(0, 0)})
        ExpectPoint(around.ComputeCircleFirstIntersect(Side(0, 0, 10, 0, 2), r), 4, 0);
    ExpectPoint(around.ComputeCircleFirstIntersect(Side(0, 0, 10, 0, 0), {-3, 0}), -4, 0);
    ExpectPoint(around.ComputeCircleFirstIntersect(Side(0, 0, 10, 0, 0), {3, 0}), 4, 0);
    ExpectPoint(around.ComputeCircleFirstIntersect(Side(0, 0, 10, 0, 1), {-3, 0}), 4, 0);
    // With nextre 3 no crossing is reported, though the line would meet the circle.
    EXPECT_FALSE(around.ComputeCircleFirstIntersect(Side(0, 0, 10, 0, 3), {3, 0}).has_value());
    EXPECT_FALSE(around.ComputeCircleFirstIntersect(Side(0, 9, 10, 9, 0), {3, 0}).has_value());
}
