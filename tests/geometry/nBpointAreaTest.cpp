// Areas of skeletons and the loops of a self-crossing polygon.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "geometry/nBpoint.h"

namespace {

// Checks the signed and the arithmetic area of skeletons, and each stage that leads to the second
// one. A crossing table is built from the sides, completesides uses it to insert the crossings
// between the vertices, ComponentsCreation walks that list and cuts it into simple loops, and
// compomesurer adds the loops up. The stages share the skeleton's autointer, so the table has to
// exist before the completed list can be read. Small chains with hand-computed results come with a
// comparison against a brute-force reference on generated chains.
constexpr double Pi = 3.141592653589793;
constexpr double Tol = 1e-9;

// Fills the points only; curved and centres stay without entries, which is enough for the polygon
// methods but not for airealgelacet.
nBpoint Skeleton(std::vector<BasicPoint> points) { return nBpoint(std::move(points)); }

// A chain whose sides listed in arcs are arcs about the given centres.
nBpoint Chain(std::vector<BasicPoint> points, std::vector<std::pair<std::size_t, BasicPoint>> arcs)
{
    nBpoint s(std::move(points));
    // Both arrays need one entry per side, straight sides included, because airealgelacet throws
    // when they are missing.
    s.curved.assign(s.Tab.size(), 0);
    s.centres.assign(s.Tab.size(), std::nullopt);
    for (const auto& [side, centre] : arcs) {
        // Side k runs from point k to the next one, the last side back to point 0. The index is
        // not checked, so it must be below the number of points.
        s.curved[side] = 1;
        s.centres[side] = centre;
    }
    return s;
}

nBpoint Pentagram()
{
    std::vector<BasicPoint> star;
    for (int i = 0; i < 5; ++i) {
        // Each step turns by 4 * Pi / 5, or 144 degrees, which joins every second corner of a
        // regular pentagon and makes the sides cross.
        const double a = Pi / 2 + (2 * i) * 2 * Pi / 5;
        star.emplace_back(std::cos(a), std::sin(a));
    }
    return nBpoint(star);
}

void ExpectPoints(const std::vector<BasicPoint>& got, const std::vector<BasicPoint>& expected)
{
    // The sizes must match before the loop indexes both lists. A failure here leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, Tol) << "entry " << i;
        EXPECT_NEAR(got[i].y, expected[i].y, Tol) << "entry " << i;
    }
}

}  // namespace

TEST(nBpointArea, AlgebraicPolygon)
{
    struct Case {
        const char* name;
        std::vector<BasicPoint> points;
        double area;
    };
    // Counter-clockwise chains give a positive area and clockwise ones a negative area. The two
    // halves of the bow tie run opposite ways, so +1 and -1 cancel to 0.
    const Case cases[] = {
        {"empty", {}, 0},
        {"one point", {{3, 4}}, 0},
        {"two points", {{3, 4}, {-1, 7}}, 0},
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
        {"square reversed", {{0, 2}, {2, 2}, {2, 0}, {0, 0}}, -4},
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 0},
        {"triangle", {{1, 1}, {4, 1}, {1, 5}}, 6},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Skeleton(c.points).airealgepolygon(), c.area, Tol) << c.name;
}

TEST(nBpointArea, ChainWithStraightSidesEqualsPolygon)
{
    const nBpoint s = Chain({{0, 0}, {5, 1}, {4, 4}, {1, 3}, {-1, 2}}, {});
    // With no side marked as curved, the chain formula has to reduce to the polygon formula.
    EXPECT_NEAR(s.airealgelacet(), s.airealgepolygon(), Tol);
    EXPECT_EQ(Chain({}, {}).airealgelacet(), 0);
}

TEST(nBpointArea, ChainWithArcSides)
{
    struct Case {
        const char* name;
        nBpoint chain;
        double area;
    };
    // The arc adds to the area with the sense in which it runs. From (1, 0) to (0, -1) the short
    // way is a clockwise quarter, hence -Pi / 4 and not the +3 * Pi / 4 of the long way. The
    // quarter disc about (2, 3) has radius 2, so its area is Pi * 4 / 4 = Pi.
    const Case cases[] = {
        {"half disc, aligned arc points", Chain({{-1, 0}, {1, 0}}, {{1, {0, 0}}}), Pi / 2},
        {"quarter disc", Chain({{0, 0}, {1, 0}, {0, 1}}, {{1, {0, 0}}}), Pi / 4},
        {"quarter disc backwards", Chain({{0, 0}, {0, 1}, {1, 0}}, {{1, {0, 0}}}), -Pi / 4},
        {"shorter arc is taken", Chain({{0, 0}, {1, 0}, {0, -1}}, {{1, {0, 0}}}), -Pi / 4},
        {"quarter disc away from the origin", Chain({{2, 3}, {4, 3}, {2, 5}}, {{1, {2, 3}}}),
         Pi},
        {"two half turns over one half circle", Chain({{1, 1}, {3, 1}}, {{0, {2, 1}}, {1, {2, 1}}}), 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.chain.airealgelacet(), c.area, Tol) << c.name;
}

TEST(nBpointArea, ChainWithoutArcDataThrows)
{
    // Two different failures: without a curved entry for the side the lookup is out of range,
    // while a side marked as curved with an empty centre fails when the optional is read.
    EXPECT_THROW(Skeleton({{0, 0}, {1, 0}, {0, 1}}).airealgelacet(), std::out_of_range);
    nBpoint noCentre = Chain({{0, 0}, {1, 0}, {0, 1}}, {});
    noCentre.curved[1] = 1;
    EXPECT_THROW(noCentre.airealgelacet(), std::bad_optional_access);
}

TEST(nBpointArea, ArithmeticChainIsZero)
{
    EXPECT_EQ(Chain({{0, 0}, {1, 0}, {0, 1}}, {{1, {0, 0}}}).airearithlacet(), 0);
}

TEST(nBpointArithmeticArea, PolygonsThatDoNotCross)
{
    // The square runs clockwise, so its signed area is -4; the arithmetic area is positive
    // whichever way the chain runs.
    nBpoint square = Skeleton({{0, 2}, {2, 2}, {2, 0}, {0, 0}});
    EXPECT_NEAR(square.airearithpolygon(), 4, Tol);
    // The request keeps its table, a polygon that does not cross itself
    // too: every crossing is a vertex.
    ASSERT_TRUE(square.autointer.has_value());
    // t is the last side index, 4 - 1 = 3. Sides 0 and 1 do meet, at their common vertex, so val
    // and bezet are both true while combien, which leaves vertex meetings out, stays 0.
    EXPECT_EQ(square.autointer->t, 3);
    EXPECT_EQ(square.autointer->combien(), 0);
    EXPECT_TRUE(square.autointer->val(0, 1));
    EXPECT_TRUE(square.autointer->bezet(0, 1));

    nBpoint triangle = Skeleton({{1, 1}, {1, 5}, {4, 1}});
    EXPECT_NEAR(triangle.airearithpolygon(), 6, Tol);
    EXPECT_FALSE(triangle.decomp);
}

// Which pairs of sides hold a crossing, and which crossings are only
// vertices of the chain.
TEST(nBpointArithmeticArea, TheCrossingTableOfTypicalChains)
{
    struct Case {
        const char* what;
        std::vector<BasicPoint> chain;
        std::int64_t count;
        std::int64_t i, j;                  // a pair of sides worth a look
        std::optional<BasicPoint> crossing;  // where they meet, none
        bool marked;                         // that crossing is a vertex's
    };
    // Only crossings away from the vertices are counted. A side may be overrun slightly: the line
    // x = 4.005 meets side 0 at 0.005 past its end (4, 0), close enough to be found and marked as
    // that vertex, while at 4.02 nothing is found. Sides 0 and 1 of the flat vertex lie on one
    // line, so they yield no crossing although they share (2, 0).
    const Case cases[] = {
        {"triangle", {{0, 0}, {4, 0}, {0, 4}}, 0, 0, 1, BasicPoint(4, 0), true},
        {"convex quadrilateral", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 0, 0, 2, std::nullopt, false},
        {"crossed quadrilateral", {{0, 0}, {4, 4}, {4, 0}, {0, 4}}, 1, 0, 2, BasicPoint(2, 2), false},
        {"vertex on a far side", {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {1, 3}}, 0, 0, 2, BasicPoint(2, 0), true},
        {"just past a side's end", {{0, 0}, {4, 0}, {2, 3}, {4.005, 1}, {4.005, -1}, {1, -2}}, 0, 0, 3,
         BasicPoint(4.005, 0), true},
        {"too far past a side's end", {{0, 0}, {4, 0}, {2, 3}, {4.02, 1}, {4.02, -1}, {1, -2}}, 0, 0, 3, std::nullopt,
         false},
        {"flat vertex", {{0, 0}, {2, 0}, {4, 0}, {2, 3}}, 0, 0, 1, std::nullopt, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const nBpoint s = Skeleton(k.chain);
        const nBpoint::CrossingTable table(s);
        EXPECT_EQ(table.combien(), k.count);
        // Each pair is asked in both orders, since the table must answer the same for (i, j) and
        // (j, i).
        for (const auto& [i, j] : {std::pair{k.i, k.j}, std::pair{k.j, k.i}}) {
            const std::optional<BasicPoint> at = table.bptinters(i, j);
            if (k.crossing) {
                ASSERT_TRUE(at);
                EXPECT_NEAR(at->x, k.crossing->x, Tol);
                EXPECT_NEAR(at->y, k.crossing->y, Tol);
            } else {
                EXPECT_FALSE(at);
            }
            EXPECT_EQ(table.val(i, j), k.crossing.has_value());
            EXPECT_EQ(table.bezet(i, j), k.marked);
        }
        EXPECT_EQ(s.CrossesItself(), k.count > 0);
    }
}

// The table is the one comparing every pair of sides gives, and so is the
// completed list read from it, on many generated chains: on a coarse grid
// (shared and repeated vertices, sides along one another), at the scale of
// the tolerance, far from the origin, crossing themselves at random or
// running round a wavy circle.
TEST(nBpointArithmeticArea, TheCrossingTableIsTheOneEveryPairGives)
{
    // The fixed seed repeats the same chains on each run of one build, so the chain number in a
    // failure message is enough to find the case again.
    std::mt19937 random(61);
    auto uniform = [&random](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    int chains = 0, meetings = 0, away = 0, walks = 0;
    for (int round = 0; round < 800; ++round) {
        const int kind = round % 4;
        // Wavy circles get 53 to 249 points, as round % 200 is at least 3 there; the other kinds
        // get 1 to 72, so chains too short to be polygons are covered as well.
        const int n = kind == 3 ? 50 + round % 200 : 1 + static_cast<int>(random() % 72);
        std::vector<BasicPoint> chain;
        // Rounds alternate in blocks of four between the origin and x near 1e7, where doubles have
        // fewer digits left for the fraction. The chains at the scale of the tolerance do not use
        // the shift.
        const double far = round % 8 < 4 ? 0 : 1e7;
        for (int k = 0; k < n; ++k) {
            if (kind == 0)
                chain.emplace_back(far + static_cast<double>(random() % 5), static_cast<double>(random() % 5));
            else if (kind == 1)
                chain.emplace_back(0.005 * static_cast<double>(random() % 8), 0.005 * static_cast<double>(random() % 8));
            else if (kind == 2)
                chain.emplace_back(far + uniform(-10, 10), uniform(-10, 10));
            else {
                // The radius swings between 3.5 and 6.5 in seven waves, with up to 0.02 of noise
                // on top, so neighbouring points are slightly uneven.
                const double a = 2 * Pi * k / n, r = 5 * (1 + 0.3 * std::sin(7 * a)) + uniform(0, 0.02);
                chain.emplace_back(far + r * std::cos(a), r * std::sin(a));
            }
        }
        const nBpoint s = Skeleton(chain);
        const nBpoint::CrossingTable table(s);
        // Every pair, in order.
        std::vector<nBpoint::CrossingTable::Crossing> every;
        const auto size = chain.size();
        // With j above i each pair is seen once, in ascending order. The table must list its
        // crossings in this same order, because the comparison below goes entry by entry.
        for (std::size_t i = 0; i < size; ++i)
            for (std::size_t j = i + 1; j < size; ++j)
                if (const auto p = nBpoint::SidesCrossing(chain[i], chain[(i + 1) % size], chain[j], chain[(j + 1) % size])) {
                    bool vertex = false;
                    // A crossing counts as a vertex's when any point of the chain is closer than
                    // 0.01, not just an end of the two sides involved.
                    for (const BasicPoint& v : chain) vertex = vertex || v.Distance(*p) < 0.01;
                    every.push_back({static_cast<std::int32_t>(i), static_cast<std::int32_t>(j), vertex, *p});
                }
        ASSERT_EQ(table.crossings.size(), every.size()) << "chain " << round;
        for (std::size_t k = 0; k < every.size(); ++k) {
            const auto& got = table.crossings[k];
            const auto& want = every[k];
            // The coordinates are compared exactly, without a tolerance: a table that found the
            // same crossing by a differently rounded calculation would fail.
            ASSERT_TRUE(got.i == want.i && got.j == want.j && got.vertex == want.vertex && got.at.x == want.at.x &&
                        got.at.y == want.at.y)
                << "chain " << round << ", crossing " << k;
            away += want.vertex ? 0 : 1;
        }
        meetings += static_cast<int>(every.size());
        ++chains;
        // The completed list, as every side asked the table of every other.
        nBpoint withTable = s;
        // The copy has no table of its own, and completesides returns nothing without one.
        withTable.autointer.emplace(s);
        std::vector<std::int64_t> sides, partners;
        const auto points = withTable.completesides(sides, partners);
        ASSERT_TRUE(points);
        std::vector<std::int64_t> wantSides, wantPartners;
        std::vector<BasicPoint> wantPoints;
        const auto m = static_cast<std::int64_t>(size);
        for (std::int64_t i = 0; i < m; ++i) {
            // Every side opens with its own start point, whose partner is the side itself; the
            // crossings on that side follow.
            wantPoints.push_back(chain[static_cast<std::size_t>(i)]);
            wantSides.push_back(i);
            wantPartners.push_back(i);
            std::vector<std::pair<double, std::pair<std::int64_t, BasicPoint>>> noted;
            for (std::int64_t j = 0; j < m; ++j)
                if (const auto* c = table.Find(i, j); c && !c->vertex) {
                    double key = c->at.Location(chain[static_cast<std::size_t>(i)], chain[static_cast<std::size_t>((i + 1) % m)]);
                    // A NaN key is replaced by 0, because NaN compares false with everything and
                    // would break the ordering that the sort requires.
                    noted.push_back({std::isnan(key) ? 0 : key, {j, c->at}});
                }
            // A stable sort keeps crossings with equal keys in the order of their partner sides,
            // so ties have one definite result.
            std::stable_sort(noted.begin(), noted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [key, c] : noted) {
                wantPoints.push_back(c.second);
                wantSides.push_back(i);
                wantPartners.push_back(c.first);
            }
        }
        ASSERT_EQ(sides, wantSides) << "chain " << round;
        ASSERT_EQ(partners, wantPartners) << "chain " << round;
        ASSERT_EQ(points->size(), wantPoints.size());
        for (std::size_t k = 0; k < wantPoints.size(); ++k)
            ASSERT_TRUE((*points)[k].x == wantPoints[k].x && (*points)[k].y == wantPoints[k].y) << "chain " << round;
        // Only chains with a counted crossing are walked, and a walk that cannot close is left out
        // of the total without failing the test.
        if (table.combien() > 0 && withTable.ComponentsCreation(*points, sides, partners)) ++walks;
    }
    std::cout << "crossing tables: " << chains << " chains, " << meetings << " meetings of sides, " << away
              << " away from every vertex, " << walks << " self-crossing chains cut into loops" << std::endl;
}

TEST(nBpointArithmeticArea, CrossingWithinToleranceOfAVertexIsNotCounted)
{
    // Side 0 passes 0.005 below vertex 3.
    nBpoint s = Skeleton({{0, 0}, {4, 0}, {4, 4}, {2, 0.005}});
    // With no crossing counted there is nothing to cut, so the arithmetic area is just the
    // absolute value of the signed one.
    EXPECT_NEAR(s.airearithpolygon(), std::abs(s.airealgepolygon()), Tol);
    EXPECT_EQ(nBpoint::CrossingTable(s).combien(), 0);
    EXPECT_FALSE(s.CrossesItself());
}

TEST(nBpointArithmeticArea, BowTie)
{
    nBpoint bow = Skeleton({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    EXPECT_NEAR(bow.airearithpolygon(), 2, Tol);
    ASSERT_TRUE(bow.autointer.has_value());
    EXPECT_EQ(bow.autointer->combien(), 1);

    std::vector<std::int64_t> sides, partners;
    // This relies on the table that airearithpolygon left in autointer above.
    const auto points = bow.completesides(sides, partners);
    ASSERT_TRUE(points.has_value());
    // The crossing (1, 1) is listed twice, once on side 0 with partner 2 and once on side 2 with
    // partner 0. These two entries are what lets the walk change sides.
    ExpectPoints(*points, {{0, 0}, {1, 1}, {2, 2}, {2, 0}, {1, 1}, {0, 2}});
    EXPECT_EQ(sides, (std::vector<std::int64_t>{0, 0, 1, 2, 2, 3}));
    EXPECT_EQ(partners, (std::vector<std::int64_t>{0, 2, 1, 2, 0, 3}));

    const auto loops = bow.ComponentsCreation(*points, sides, partners);
    ASSERT_TRUE(loops.has_value());
    ASSERT_EQ(loops->size(), 2u);
    // The walk leaves side 0 at (1, 1), continues on side 2 to (0, 2) and closes at (0, 0). What
    // was skipped, from (1, 1) through (2, 2) and (2, 0), forms the second loop.
    ExpectPoints((*loops)[0].Tab, {{0, 0}, {1, 1}, {0, 2}});
    ExpectPoints((*loops)[1].Tab, {{1, 1}, {2, 2}, {2, 0}});
    EXPECT_NEAR((*loops)[0].airealgepolygon(), 1, Tol);
    EXPECT_NEAR((*loops)[1].airealgepolygon(), -1, Tol);
}

TEST(nBpointArithmeticArea, PentagramCountsItsOutlineOnce)
{
    nBpoint star = Pentagram();
    const double inner = std::cos(2 * Pi / 5) / std::cos(Pi / 5);
    // The outline splits into ten triangles from the centre, each with sides 1 and inner and an
    // angle of Pi / 5 between them: 10 * inner * sin(Pi / 5) / 2.
    const double outline = 5 * inner * std::sin(Pi / 5);
    EXPECT_NEAR(star.airearithpolygon(), outline, Tol);
    EXPECT_NEAR(outline, 1.1226, 1e-4);
    EXPECT_EQ(star.autointer->combien(), 5);

    std::vector<std::int64_t> sides, partners;
    const auto points = star.completesides(sides, partners);
    ASSERT_TRUE(points.has_value());
    // Five vertices plus five crossings listed twice each give 5 + 2 * 5 = 15 entries.
    EXPECT_EQ(points->size(), 15u);
    const auto loops = star.ComponentsCreation(*points, sides, partners);
    ASSERT_TRUE(loops.has_value());
    ASSERT_EQ(loops->size(), 2u);
    EXPECT_EQ((*loops)[0].Taille() + (*loops)[1].Taille(), 15);
    // Exactly one loop is the outline with five tips and five crossings; the other is the inner
    // pentagon. Their order is left open.
    EXPECT_TRUE(((*loops)[0].Taille() == 10) != ((*loops)[1].Taille() == 10));
}

TEST(nBpointArithmeticArea, HoleRunningTheOtherWaySubtracts)
{
    const nBpoint outer = Skeleton({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    const nBpoint hole = Skeleton({{1, 1}, {1, 2}, {2, 2}, {2, 1}});
    const nBpoint inside = Skeleton({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    const nBpoint apart = Skeleton({{10, 10}, {11, 10}, {11, 11}});
    const nBpoint s;
    // The loops come from the argument, so an empty skeleton will do. A loop inside another
    // subtracts if it runs the opposite way, 16 - 1 = 15, and adds nothing if it runs the same
    // way. A separate loop adds its own area, 16 + 0.5.
    EXPECT_NEAR(s.compomesurer({outer, hole}), 15, Tol);
    EXPECT_NEAR(s.compomesurer({hole, outer}), 15, Tol);
    EXPECT_NEAR(s.compomesurer({outer, inside}), 16, Tol);
    EXPECT_NEAR(s.compomesurer({outer, apart}), 16.5, Tol);
}

TEST(nBpointArithmeticArea, CompletedListNeedsATable)
{
    const nBpoint s = Skeleton({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    // The values 7 and 8 are markers that show the output lists are left untouched when there is
    // no table.
    std::vector<std::int64_t> sides{7}, partners{8};
    EXPECT_FALSE(s.completesides(sides, partners).has_value());
    EXPECT_EQ(sides, std::vector<std::int64_t>{7});
    EXPECT_EQ(partners, std::vector<std::int64_t>{8});
}

TEST(nBpointArithmeticArea, Stack)
{
    const nBpoint s;
    std::vector<std::int64_t> stack{3, 5, 3};
    // A value already on the stack is removed at its first occurrence, so {3, 5, 3} becomes {5,
    // 3}; a value not found is appended.
    s.CompoGererPile(stack, 3);
    EXPECT_EQ(stack, (std::vector<std::int64_t>{5, 3}));
    s.CompoGererPile(stack, 9);
    EXPECT_EQ(stack, (std::vector<std::int64_t>{5, 3, 9}));
}

TEST(nBpointArithmeticArea, ListsTheWalkCannotCloseGiveNoLoops)
{
    const nBpoint s;
    // A second entry that closes the first loop at once: a loop of one point,
    // then no entry left on the stack for the rest.
    EXPECT_FALSE(s.ComponentsCreation({{0, 0}, {1, 0}, {1, 1}}, {0, 0, 1}, {0, 0, 1}).has_value());
    // Arrays of different lengths.
    EXPECT_FALSE(s.ComponentsCreation({{0, 0}, {1, 0}}, {0}, {0, 1}).has_value());
    // Empty lists are a success with no loops, which callers can tell apart from the empty
    // optional of a failed walk.
    const auto none = s.ComponentsCreation({}, {}, {});
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
}
