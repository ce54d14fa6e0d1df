// Arcs drawn as three cubic Bezier pieces: the triple's arc, the half disc,
// the arc sides of a skeleton, and mapping the pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/Matrix.h"
#include "geometry/TriBPoint.h"
#include "geometry/nBpoint.h"

namespace {

// Tol is for values computed from the circle; the tables printed to five digits are compared
// within 1e-5 instead.
constexpr double Tol = 1e-9;
constexpr double Pi = std::numbers::pi;

using Slots = std::vector<std::optional<BasicPoint>>;

// Compares want with the slots of got starting at from; slots beyond that stretch are not looked
// at. The ASSERT lines guard the optional accesses below, but they leave only this helper, so the
// calling test goes on after a failure.
void ExpectSlots(const Slots& got, const std::vector<BasicPoint>& want, double tol,
                 const std::string& what, std::size_t from = 0) {
    ASSERT_GE(got.size(), from + want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        ASSERT_TRUE(got[from + i].has_value()) << what << " slot " << from + i;
        EXPECT_NEAR(got[from + i]->x, want[i].x, tol) << what << " slot " << from + i;
        EXPECT_NEAR(got[from + i]->y, want[i].y, tol) << what << " slot " << from + i;
    }
}

// The pieces of the arc of centre c and radius r from the polar angle a0 over
// the signed angle 3d, worked out from the circle: the inner ends at a0 + d and
// a0 + 2d, and each control point on the tangent at its end, (4/3) r tan(|d|/4)
// away from it, towards the piece.
struct Pieces {
    std::vector<BasicPoint> extre;
    std::vector<BasicPoint> ctrl;
};

Pieces Expected(BasicPoint c, double r, double a0, double d) {
    auto on = [&](double a) { return c + BasicPoint(std::cos(a), std::sin(a)) * r; };
    auto tangent = [](double a) { return BasicPoint(-std::sin(a), std::cos(a)); };
    // The tangent lambda points counter-clockwise, so h takes the sign of d to make the control
    // points follow a clockwise arc. For r = 1 and d = pi/6, h = 4/3 tan(pi/24) = 0.17554, the
    // first control ordinate in the quarter_positive row.
    const double h = 4.0 / 3.0 * std::tan(std::abs(d) / 4) * r * (d < 0 ? -1 : 1);
    Pieces p;
    p.extre = {on(a0 + d), on(a0 + 2 * d)};
    // Control points come in pairs, one after the piece's start and one before its end, which
    // gives the order of the six ctrl slots. The arc's own ends are not stored in extre, since
    // they are already known to the caller.
    for (int m = 0; m < 3; ++m) {
        const double a = a0 + m * d;
        const double b = a + d;
        p.ctrl.push_back(on(a) + tangent(a) * h);
        p.ctrl.push_back(on(b) - tangent(b) * h);
    }
    return p;
}

// One arc given twice over: by its printed points, and by the start angle a0 and the signed third
// d of its whole angle. An error in one description shows up against the other.
struct ArcCase {
    std::string name;
    BasicPoint c, s, e;
    std::int64_t ori;
    std::vector<BasicPoint> extre;  // as printed, five digits
    std::vector<BasicPoint> ctrl;
    double a0, d;  // the same pieces from the circle
};

class TripleArcPieces : public ::testing::TestWithParam<ArcCase> {};

TEST_P(TripleArcPieces, FillsTheTwoExtremitiesAndSixControlPoints) {
    const ArcCase& c = GetParam();
    // The constructor taking three points also provides the 2 extremity and 6 control slots that
    // the call below fills; a default-built triple has none and is refused.
    TriBPoint t(c.c, c.s, c.e);
    t.CreateExtreAndCtrlPoints(c.ori);
    ASSERT_EQ(t.extre.size(), 2u);
    ASSERT_EQ(t.ctrl.size(), 6u);
    ExpectSlots(t.extre, c.extre, 1e-5, c.name + " extre");
    ExpectSlots(t.ctrl, c.ctrl, 1e-5, c.name + " ctrl");
    // The radius is the distance from the centre to the start, never to the end.
    const Pieces p = Expected(c.c, c.c.Distance(c.s), c.a0, c.d);
    ExpectSlots(t.extre, p.extre, Tol, c.name + " extre");
    ExpectSlots(t.ctrl, p.ctrl, Tol, c.name + " ctrl");
}

// With sense -1 the quarter from (1,0) to (0,1) becomes -3pi/2, so each piece turns -pi/2 and the
// inner ends fall on (0,-1) and (-1,0). With sense 0 the plain difference of the polar angles is
// kept, so going from (0,1) to (1,0) runs clockwise by pi/6 a piece. The names become part of the
// gtest test names, so they must stay unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, TripleArcPieces,
    ::testing::Values(
        ArcCase{"quarter_positive", {0, 0}, {1, 0}, {0, 1}, 1,
                {{0.86603, 0.5}, {0.5, 0.86603}},
                {{1, 0.17554}, {0.95379, 0.34798}, {0.77826, 0.65202},
                 {0.65202, 0.77826}, {0.34798, 0.95379}, {0.17554, 1}},
                0, Pi / 6},
        ArcCase{"quarter_negative_takes_the_long_way", {0, 0}, {1, 0}, {0, 1}, -1,
                {{0, -1}, {-1, 0}},
                {{1, -0.55228}, {0.55228, -1}, {-0.55228, -1}, {-1, -0.55228},
                 {-1, 0.55228}, {-0.55228, 1}},
                0, -Pi / 2},
        ArcCase{"quarter_no_sense", {0, 0}, {1, 0}, {0, 1}, 0,
                {{0.86603, 0.5}, {0.5, 0.86603}},
                {{1, 0.17554}, {0.95379, 0.34798}, {0.77826, 0.65202},
                 {0.65202, 0.77826}, {0.34798, 0.95379}, {0.17554, 1}},
                0, Pi / 6},
        ArcCase{"no_sense_runs_backwards", {0, 0}, {0, 1}, {1, 0}, 0,
                {{0.5, 0.86603}, {0.86603, 0.5}},
                {{0.17554, 1}, {0.34798, 0.95379}, {0.65202, 0.77826},
                 {0.77826, 0.65202}, {0.95379, 0.34798}, {1, 0.17554}},
                Pi / 2, -Pi / 6}),
    [](const auto& info) { return info.param.name; });

TEST(ArcPieces, HalfDiscIsAlwaysTheUpperHalfTurn) {
    const std::vector<BasicPoint> extre{{0.5, 0.86603}, {-0.5, 0.86603}};
    const std::vector<BasicPoint> ctrl{{1, 0.35727},        {0.80940, 0.68739},
                                       {0.19060, 1.04466},  {-0.19060, 1.04466},
                                       {-0.80940, 0.68739}, {-1, 0.35727}};
    // The half turn starts at the second point and runs counter-clockwise in three pieces of pi/3,
    // whose control distance is 4/3 tan(pi/12) = 0.35727.
    const Pieces p = Expected({0, 0}, 1, 0, Pi / 3);
    // Whatever the argument, and wherever the third point is.
    for (std::int64_t arg : {1, -1, 0}) {
        for (BasicPoint third : {BasicPoint(-1, 0), BasicPoint(0, -3)}) {
            TriBPoint t({0, 0}, {1, 0}, third);
            t.HalfDskCreateExtreAndCtrlPoints(arg);
            ExpectSlots(t.extre, extre, 1e-5, "half disc extre");
            ExpectSlots(t.ctrl, ctrl, 1e-5, "half disc ctrl");
            ExpectSlots(t.extre, p.extre, Tol, "half disc extre");
            ExpectSlots(t.ctrl, p.ctrl, Tol, "half disc ctrl");
        }
    }
}

TEST(ArcPieces, ArcWithoutAngleCollapsesOnItsStart) {
    const std::vector<BasicPoint> at10(2, BasicPoint(1, 0));
    const std::vector<BasicPoint> ctrl10(6, BasicPoint(1, 0));

    // Start and end lie in the same direction from the centre, so the angle is 0 even though their
    // distances differ, and all eight points fall on the start.
    TriBPoint flat({0, 0}, {1, 0}, {2, 0});
    flat.CreateExtreAndCtrlPoints(1);
    ExpectSlots(flat.extre, at10, Tol, "flat extre");
    ExpectSlots(flat.ctrl, ctrl10, Tol, "flat ctrl");

    // One point as both ends: the triple never draws the whole circle.
    TriBPoint closed({0, 0}, {1, 0});
    for (std::int64_t ori : {1, -1}) {
        closed.CreateExtreAndCtrlPoints(ori);
        ExpectSlots(closed.extre, at10, Tol, "closed extre");
        ExpectSlots(closed.ctrl, ctrl10, Tol, "closed ctrl");
    }

    // A start on the centre gives radius 0; the slots are still filled, with the centre itself,
    // rather than left empty.
    TriBPoint onCentre({2, 3}, {2, 3}, {5, 5});
    onCentre.CreateExtreAndCtrlPoints(1);
    ExpectSlots(onCentre.extre, std::vector<BasicPoint>(2, {2, 3}), Tol, "on centre extre");
    ExpectSlots(onCentre.ctrl, std::vector<BasicPoint>(6, {2, 3}), Tol, "on centre ctrl");
}

TEST(ArcPieces, FartherEndKeepsTheStartCircle) {
    // The end only gives a direction: the arc stops at (0,1) on the circle of radius 1, short of
    // the vertex (0,3).
    TriBPoint t({0, 0}, {1, 0}, {0, 3});
    t.CreateExtreAndCtrlPoints(1);
    const Pieces p = Expected({0, 0}, 1, 0, Pi / 6);
    ExpectSlots(t.extre, p.extre, Tol, "extre");
    ExpectSlots(t.ctrl, p.ctrl, Tol, "ctrl");
    // The last control point lies on the start circle's tangent at (0, 1),
    // not near the end vertex.
    EXPECT_NEAR(t.ctrl[5]->y, 1, Tol);
}

// A four-vertex skeleton with arcs on sides 1 and 3.
nBpoint Lens() {
    // Side i runs from vertex i to the next one, and the last side returns to vertex 0. curved and
    // centres have one entry per side, while extre and ctrl hold 2 and 6 slots per arc side only:
    // two arcs need 4 and 12. They must be sized before the pieces are created.
    nBpoint sk(std::vector<BasicPoint>{{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    sk.curved = {0, 1, 0, 1};
    sk.centres = {std::nullopt, BasicPoint(1, 1), std::nullopt, BasicPoint(1, 1)};
    sk.extre.assign(4, std::nullopt);
    sk.ctrl.assign(12, std::nullopt);
    return sk;
}

TEST(ArcPieces, SkeletonArcSidesTakeTheirSlotsInSideOrder) {
    nBpoint sk = Lens();
    sk.CreateExtreAndCtrlPoints(1);
    // Both arc sides are quarter turns about (1,1) with radius sqrt(2). Side 1 starts at (2,0),
    // polar angle -pi/4 from the centre, and side 3 at (0,2), polar angle 3pi/4.
    const double r = std::sqrt(2.0);
    const Pieces side1 = Expected({1, 1}, r, -Pi / 4, Pi / 6);
    const Pieces side3 = Expected({1, 1}, r, 3 * Pi / 4, Pi / 6);
    ExpectSlots(sk.extre, side1.extre, Tol, "side 1 extre", 0);
    ExpectSlots(sk.ctrl, side1.ctrl, Tol, "side 1 ctrl", 0);
    // Slots are packed by the rank of the arc, not by side number: side 3 is the second arc, so it
    // starts at extre 2 and ctrl 6.
    ExpectSlots(sk.extre, side3.extre, Tol, "side 3 extre", 2);
    ExpectSlots(sk.ctrl, side3.ctrl, Tol, "side 3 ctrl", 6);
    EXPECT_EQ(sk.extre.size(), 4u);
    EXPECT_EQ(sk.ctrl.size(), 12u);
    // Drawing one side through a triple gives the same points.
    TriBPoint t(BasicPoint(1, 1), sk.Tab[3], sk.Tab[0]);
    t.CreateExtreAndCtrlPoints(1);
    ExpectSlots(sk.extre, {*t.extre[0], *t.extre[1]}, Tol, "side 3 as triple", 2);
    for (std::size_t m = 0; m < 6; ++m)
        ExpectSlots(sk.ctrl, {*t.ctrl[m]}, Tol, "side 3 as triple", 6 + m);
}

TEST(ArcPieces, TenVerticesWithThreeArcSides) {
    nBpoint sk;
    for (int i = 0; i < 10; ++i) {
        const double a = 2 * Pi * i / 10;
        sk.Append({3 * std::cos(a), 3 * std::sin(a)});
    }
    sk.curved.assign(10, 0);
    sk.centres.assign(10, std::nullopt);
    // Sides that are neither first nor adjacent, plus the closing side 9, show that the straight
    // sides between them take no slots.
    for (std::size_t i : {0u, 7u, 9u}) {
        sk.curved[i] = 1;
        sk.centres[i] = BasicPoint(0, 0);
    }
    sk.extre.assign(6, std::nullopt);
    sk.ctrl.assign(18, std::nullopt);
    sk.CreateExtreAndCtrlPoints(-1);  // each side the long way round
    // Counts arcs, not sides: side 7 is the second arc and fills extre 2 to 3 and ctrl 6 to 11.
    std::size_t a = 0;
    for (std::size_t i : {0u, 7u, 9u}) {
        // Each side spans 2pi/10, so the long way round is -(2pi - 2pi/10) = -1.8pi, or -0.6pi a
        // piece.
        const Pieces p = Expected({0, 0}, 3, 2 * Pi * i / 10, -(2 * Pi - 2 * Pi / 10) / 3);
        ExpectSlots(sk.extre, p.extre, Tol, "side " + std::to_string(i), 2 * a);
        ExpectSlots(sk.ctrl, p.ctrl, Tol, "side " + std::to_string(i), 6 * a);
        ++a;
    }
}

// A first piece of 0.01 rad or a little more has tangents that count as
// parallel: it is drawn as its chord, and the next arc keeps its slots.
TEST(ArcPieces, PieceWithParallelTangentsIsItsChord) {
    // Each piece turns 0.0100001 rad, just over 0.01, but its sine is about 0.0099999, just under.
    // Rounding this constant would move the case off that narrow edge.
    const double alpha = 3 * 0.0100001;
    const BasicPoint end(std::cos(alpha), std::sin(alpha));
    TriBPoint t({0, 0}, {1, 0}, end);
    ASSERT_NO_THROW(t.CreateExtreAndCtrlPoints(1));
    ASSERT_TRUE(t.ctrl[0] && t.ctrl[1]);
    // Control points lying on the piece's own ends make the cubic a straight segment.
    EXPECT_EQ(*t.ctrl[0], BasicPoint(1, 0));
    EXPECT_NEAR(t.ctrl[1]->x, t.extre[0]->x, Tol);
    EXPECT_NEAR(t.ctrl[1]->y, t.extre[0]->y, Tol);
    for (std::size_t m = 0; m < 6; ++m) EXPECT_TRUE(t.ctrl[m].has_value()) << m;

    // Side 1 is a second arc right after the tiny one. Were slots skipped for the chord piece, its
    // points would no longer start at ctrl 6, which the comparison with a separate triple checks.
    nBpoint sk(std::vector<BasicPoint>{{1, 0}, end, {0, 0}});
    sk.curved = {1, 1, 0};
    sk.centres = {BasicPoint(0, 0), BasicPoint(0.5, 0.5), std::nullopt};
    sk.extre.assign(4, std::nullopt);
    sk.ctrl.assign(12, std::nullopt);
    ASSERT_NO_THROW(sk.CreateExtreAndCtrlPoints(1));
    TriBPoint second(BasicPoint(0.5, 0.5), end, {0, 0});
    second.CreateExtreAndCtrlPoints(1);
    for (std::size_t m = 0; m < 6; ++m)
        ExpectSlots(sk.ctrl, {*second.ctrl[m]}, Tol, "second arc", 6 + m);
}

TEST(ArcPieces, MissingSlotsOrCentreAreRefused) {
    nBpoint noSlots = Lens();
    // Six control slots are enough for the first arc only; the second one has nowhere to go.
    noSlots.ctrl.resize(6);
    EXPECT_THROW(noSlots.CreateExtreAndCtrlPoints(1), std::out_of_range);

    nBpoint noCentre = Lens();
    // Side 3 is still marked as curved, so its centre is required.
    noCentre.centres[3].reset();
    EXPECT_THROW(noCentre.CreateExtreAndCtrlPoints(1), std::logic_error);

    TriBPoint bare;
    // Setting Tab directly supplies the vertices but no slots.
    bare.Tab = {{0, 0}, {1, 0}, {0, 1}};
    EXPECT_THROW(bare.CreateExtreAndCtrlPoints(1), std::out_of_range);
    EXPECT_THROW(bare.HalfDskCreateExtreAndCtrlPoints(1), std::out_of_range);

    // Sides without curve data are straight: nothing to build.
    nBpoint plain(std::vector<BasicPoint>{{0, 0}, {1, 0}, {0, 1}});
    EXPECT_NO_THROW(plain.CreateExtreAndCtrlPoints(1));
    EXPECT_TRUE(plain.extre.empty() && plain.ctrl.empty());
}

TEST(ArcPieces, MoveExtreCtrlMapsPiecesAndCentresOnly) {
    nBpoint sk = Lens();
    sk.CreateExtreAndCtrlPoints(1);
    // A full copy taken before the move, as the map changes the points in place.
    const nBpoint before = sk;
    sk.MoveExtreCtrl(Translationmatrix({2, 3}));
    // The vertices stay where they were, so a caller moving the whole skeleton must map Tab as
    // well.
    EXPECT_EQ(sk.Tab, before.Tab);
    for (std::size_t i = 0; i < sk.extre.size(); ++i) {
        EXPECT_NEAR(sk.extre[i]->x, before.extre[i]->x + 2, Tol);
        EXPECT_NEAR(sk.extre[i]->y, before.extre[i]->y + 3, Tol);
    }
    for (std::size_t i = 0; i < sk.ctrl.size(); ++i) {
        EXPECT_NEAR(sk.ctrl[i]->x, before.ctrl[i]->x + 2, Tol);
        EXPECT_NEAR(sk.ctrl[i]->y, before.ctrl[i]->y + 3, Tol);
    }
    // Straight sides have no centre, and the move must neither fill these entries nor fail on
    // them.
    EXPECT_FALSE(sk.centres[0].has_value());
    EXPECT_FALSE(sk.centres[2].has_value());
    EXPECT_EQ(sk.centres[1], BasicPoint(3, 4));
    EXPECT_EQ(sk.centres[3], BasicPoint(3, 4));

    // A default-built matrix is null and cannot map points, so the call throws.
    EXPECT_THROW(sk.MoveExtreCtrl(Matrix()), std::logic_error);
}

}  // namespace
