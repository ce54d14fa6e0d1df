// Completion of standard shapes from their given points.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/nBpoint.h"

namespace {

constexpr double Tol = 1e-9;

// One row of the table: a shape code, the points before completion and the points after it. Both
// lists have the same length, because completion fills entries in place and adds none.
struct Completion {
    // Also becomes the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    std::int64_t fam;
    // In family 4 the rows have forme + 3 vertices: 1 is the square, 2 the pentagon, 3 a hexagon.
    std::int64_t forme;
    std::vector<BasicPoint> given;     // Tab on entry
    std::vector<BasicPoint> expected;  // Tab afterwards
};

class StandardShapeCompletion : public ::testing::TestWithParam<Completion> {};

TEST_P(StandardShapeCompletion, ComputesTheDependentVertices) {
    const Completion& c = GetParam();
    nBpoint sk(c.given);
    sk.ConstructShape(c.fam, c.forme);
    // Must stop the test on a mismatch, because the loop indexes Tab up to the expected size.
    ASSERT_EQ(sk.Tab.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_NEAR(sk.Tab[i].x, c.expected[i].x, Tol) << c.name << " vertex " << i;
        EXPECT_NEAR(sk.Tab[i].y, c.expected[i].y, Tol) << c.name << " vertex " << i;
    }
}

const double S3 = std::sqrt(3.0) / 2;
// Each coordinate of a side of length 5 at 45 degrees, used by the losange row whose arm points
// along (1, 1).
const double R = 5 / std::sqrt(2.0);  // 3.5355339...

// Entries such as (9, 9) and (7, 7) are fillers that the rule must overwrite. Other rows start
// from a rough point that the rule corrects: triang_iso moves (1, 3) to the axis x = 2, trap drops
// (1, 3) to the height of T2, and arc pulls (0, 5) back to radius 2. The parallelogram takes T3 =
// T0 + T2 - T1 = (1, 3). In losange_short_arm the arm (0.001, 0.002) is just multiplied by the
// side 5, giving (0.005, 0.01).
INSTANTIATE_TEST_SUITE_P(
    Table, StandardShapeCompletion,
    ::testing::Values(
        Completion{"square_fam3", 3, 7, {{0, 0}, {1, 0}, {9, 9}, {9, 9}},
                   {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        Completion{"square_fam4", 4, 1, {{0, 0}, {1, 0}, {9, 9}, {9, 9}},
                   {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        Completion{"equilateral", 2, 2, {{0, 0}, {1, 0}, {9, 9}}, {{0, 0}, {1, 0}, {0.5, S3}}},
        Completion{"pentagon", 4, 2, {{0, 0}, {1, 0}, {}, {}, {}},
                   {{0, 0},
                    {1, 0},
                    {1 + std::cos(0.4 * std::numbers::pi), std::sin(0.4 * std::numbers::pi)},
                    {0.5, std::sin(0.4 * std::numbers::pi) + std::sin(0.8 * std::numbers::pi)},
                    {-std::cos(0.4 * std::numbers::pi), std::sin(0.4 * std::numbers::pi)}}},
        Completion{"polygon_on_one_point", 4, 3, {{2, 3}, {2, 3}, {}, {}, {}, {}},
                   {{2, 3}, {2, 3}, {2, 3}, {2, 3}, {2, 3}, {2, 3}}},
        Completion{"triang_iso", 2, 1, {{0, 0}, {4, 0}, {1, 3}}, {{0, 0}, {4, 0}, {2, 3}}},
        Completion{"triang_rect", 2, 3, {{0, 0}, {4, 0}, {1, 3}}, {{0, 0}, {4, 0}, {4, 3}}},
        Completion{"trap", 3, 1, {{0, 0}, {4, 0}, {3, 2}, {1, 3}},
                   {{0, 0}, {4, 0}, {3, 2}, {1, 2}}},
        Completion{"trap_rect", 3, 2, {{0, 0}, {4, 0}, {3, 2}, {7, 7}},
                   {{0, 0}, {4, 0}, {3, 2}, {0, 2}}},
        Completion{"trap_iso", 3, 3, {{0, 0}, {4, 0}, {3, 2}, {7, 7}},
                   {{0, 0}, {4, 0}, {3, 2}, {1, 2}}},
        Completion{"parallelogram", 3, 4, {{0, 0}, {4, 0}, {5, 3}, {7, 7}},
                   {{0, 0}, {4, 0}, {5, 3}, {1, 3}}},
        Completion{"rect", 3, 5, {{0, 0}, {4, 0}, {5, 3}, {7, 7}},
                   {{0, 0}, {4, 0}, {4, 3}, {0, 3}}},
        Completion{"losange", 3, 6, {{0, 0}, {5, 0}, {6, 1}, {7, 7}},
                   {{0, 0}, {5, 0}, {5 + R, R}, {R, R}}},
        Completion{"losange_apex_on_T1", 3, 6, {{0, 0}, {5, 0}, {5, 0}, {7, 7}},
                   {{0, 0}, {5, 0}, {5, 0}, {0, 0}}},
        // Below 0.01 the arm is not normalised: T2 = T1 + r (T2 - T1).
        Completion{"losange_short_arm", 3, 6, {{0, 0}, {5, 0}, {5.001, 0.002}, {7, 7}},
                   {{0, 0}, {5, 0}, {5.005, 0.01}, {0.005, 0.01}}},
        Completion{"arc", 5, 1, {{0, 0}, {2, 0}, {0, 5}}, {{0, 0}, {2, 0}, {0, 2}}},
        Completion{"arc_form2", 5, 2, {{1, 1}, {1, 3}, {4, 1}}, {{1, 1}, {1, 3}, {3, 1}}},
        Completion{"arc_end_on_centre", 5, 1, {{0, 0}, {2, 0}, {0.005, 0}},
                   {{0, 0}, {2, 0}, {0.005, 0}}}),
    [](const auto& info) { return info.param.name; });

TEST(StandardShape, RightIsoscelesUsesTheStoredQuarterTurn) {
    nBpoint sk(std::vector<BasicPoint>{{0, 0}, {2, 0}, {9, 9}});
    sk.ConstructShape(2, 4);
    // The tolerance is far tighter than Tol because an offset of about 1e-13 is being observed.
    // Doubles just below 1 are some 1.1e-16 apart, so it survives the arithmetic.
    EXPECT_NEAR(sk.Tab[2].x, 1, 1e-12);
    EXPECT_NEAR(sk.Tab[2].y, 1, 1e-12);
    // The angle is about 1e-13 above pi/2, so the apex sits just left of x = 1.
    EXPECT_LT(sk.Tab[2].x, 1);
    EXPECT_GT(sk.Tab[2].x, 1 - 1e-12);
}

TEST(StandardShape, RegularPolygonRunsCounterClockwiseWithEqualSides) {
    nBpoint sk(std::vector<BasicPoint>(9, BasicPoint()));
    // The first side is (-1, -1), slanted and of length sqrt(2), so the rule cannot rely on a
    // horizontal unit side.
    sk.Tab[0] = {1, 2};
    sk.Tab[1] = {0, 1};
    sk.ConstructShape(4, 6);  // nine vertices
    const double L = std::sqrt(2.0);
    for (std::size_t i = 0; i < 9; ++i) {
        const BasicPoint& a = sk.Tab[i];
        // The index wraps, so the closing side from vertex 8 to vertex 0 is measured too.
        const BasicPoint& b = sk.Tab[(i + 1) % 9];
        const BasicPoint& c = sk.Tab[(i + 2) % 9];
        EXPECT_NEAR(a.Distance(b), L, Tol) << i;
        // Equal lengths would hold for either sense of travel; the sign between consecutive sides
        // settles which one it is.
        EXPECT_GT((b - a).Vect(c - b), 0) << i;
    }
}

TEST(StandardShape, CodesWithoutARuleChangeNothing) {
    const std::vector<BasicPoint> pts{{0, 0}, {4, 0}, {3, 2}, {1, 3}};
    // Four points are enough for the triangle, quadrilateral and arc rules, so the codes of those
    // families are passed over for lack of a rule, not for lack of points.
    const std::vector<std::pair<std::int64_t, std::int64_t>> codes{
        {2, 0}, {3, 0}, {5, 0}, {6, 0}, {2, 9}, {3, 8}, {5, 3}, {0, 1}, {1, 0}, {4, -1}};
    for (auto [fam, forme] : codes) {
        nBpoint sk(pts);
        sk.ConstructShape(fam, forme);
        // Compared without tolerance: the entries must not even be recomputed.
        EXPECT_EQ(sk.Tab, pts) << fam << "/" << forme;
    }
}

TEST(StandardShape, LeavesTheCurveDataAlone) {
    // These are the points of the rect row, so T2 really moves, to (4, 3), while the curve data
    // has to stay put.
    nBpoint sk(std::vector<BasicPoint>{{0, 0}, {4, 0}, {5, 3}, {7, 7}});
    sk.curved = {0, 1, 0, 0};
    sk.centres = {std::nullopt, BasicPoint(1, 1), std::nullopt, std::nullopt};
    sk.extre = {BasicPoint(3, 3), std::nullopt};
    sk.ConstructShape(3, 5);
    EXPECT_EQ(sk.curved, (std::vector<std::int64_t>{0, 1, 0, 0}));
    EXPECT_EQ(sk.centres[1], BasicPoint(1, 1));
    EXPECT_EQ(sk.extre[0], BasicPoint(3, 3));
    EXPECT_FALSE(sk.extre[1].has_value());
}

// A skeleton that does not yet hold every vertex (a form read from a document
// that asks for more vertices than the shape has) is left as it is.
TEST(StandardShape, TooShortASkeletonIsLeftAlone) {
    const std::vector<BasicPoint> pts{{0, 0}, {1, 0}, {5, 5}};
    // Each of these codes needs at least four vertices and only three are there. The forme 1000000
    // would ask for 1000003, so Tab must not be grown to fit the code.
    const std::vector<std::pair<std::int64_t, std::int64_t>> codes{
        {4, 1}, {4, 1000000}, {3, 7}, {3, 1}, {3, 5}};
    for (auto [fam, forme] : codes) {
        nBpoint sk(pts);
        sk.ConstructShape(fam, forme);
        EXPECT_EQ(sk.Tab, pts) << fam << "/" << forme;
    }
    // Triangles and arcs need three points, so two are left alone as well.
    nBpoint two(std::vector<BasicPoint>{{0, 0}, {1, 0}});
    two.ConstructShape(2, 1);
    two.ConstructShape(5, 1);
    EXPECT_EQ(two.Tab.size(), 2u);
}

// With T0 and T1 at one place the first side has no direction: the rules
// that project or reflect on a line built on it keep the entry they would
// write, and the derived vertices follow from it.
TEST(StandardShape, FirstSideWithoutDirection) {
    const BasicPoint O(1, 1);
    const std::vector<BasicPoint> pts{O, O, {3, 2}, {7, 7}};
    struct Case {
        std::int64_t fam, forme;
        BasicPoint t2, t3;
    };
    // Triangles would write T2 and the three trapezes T3, so those entries keep their old values.
    // The rectangle keeps T2 and still derives T3 = T0 + T2 - T1, which is T2 itself when T0 and
    // T1 coincide.
    const std::vector<Case> cases{{2, 1, {3, 2}, {7, 7}}, {2, 3, {3, 2}, {7, 7}},
                                  {3, 1, {3, 2}, {7, 7}}, {3, 2, {3, 2}, {7, 7}},
                                  {3, 3, {3, 2}, {7, 7}}, {3, 5, {3, 2}, {3, 2}}};
    for (const Case& c : cases) {
        nBpoint sk(pts);
        // Asserted first, because a thrown exception would leave Tab in a state not worth
        // comparing.
        ASSERT_NO_THROW(sk.ConstructShape(c.fam, c.forme)) << c.fam << "/" << c.forme;
        EXPECT_EQ(sk.Tab[2], c.t2) << c.fam << "/" << c.forme;
        EXPECT_EQ(sk.Tab[3], c.t3) << c.fam << "/" << c.forme;
    }
}

}  // namespace
