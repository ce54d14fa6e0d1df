// Signed and covered areas of convex, concave and self-crossing polygons in
// both senses, against values worked out by hand, and the quick crossing test
// against the full crossing table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "geometry/nBpoint.h"

namespace {

constexpr double Tol = 1e-9;

struct AreaCase {
    std::string what;
    std::vector<BasicPoint> vertices;  // counter-clockwise as given
    double signedArea;                 // of the vertices as given
    double coveredArea;
    bool crosses;
};

std::vector<AreaCase> Cases()
{
    return {
        {"triangle", {{1, 1}, {4, 1}, {1, 5}}, 6, 6, false},
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4, 4, false},
        // A 4 x 4 square less the notch (4, 4), (2, 1), (0, 4) of area 6.
        {"notched square", {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}, 10, 10, false},
        // Two unit triangles that meet at (1, 1) and cancel in the signed area.
        {"even bow tie", {{0, 0}, {2, 0}, {0, 2}, {2, 2}}, 0, 2, true},
        // Sides (0,0)-(4,4) and (4,0)-(0,2) cross at (4/3, 4/3): loops of 16/3
        // and 4/3 that run in opposite senses.
        {"uneven bow tie", {{0, 2}, {4, 0}, {4, 4}, {0, 0}}, 4, 20.0 / 3, true},
        // Side 2 runs back down across side 0 at (2, 0): two triangles of
        // area 2 in opposite senses.
        {"folded quadrilateral", {{0, 0}, {4, 0}, {4, 2}, {0, -2}}, 0, 4, true},
    };
}

nBpoint Reversed(const std::vector<BasicPoint>& v)
{
    std::vector<BasicPoint> r(v.rbegin(), v.rend());
    return nBpoint(r);
}

TEST(PolygonAreaCases, SignedAndCoveredAreasInBothSenses)
{
    for (const AreaCase& c : Cases()) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(c.what + (reversed ? " clockwise" : " counter-clockwise"));
            nBpoint s = reversed ? Reversed(c.vertices) : nBpoint(c.vertices);
            const double sign = reversed ? -1 : 1;
            EXPECT_NEAR(s.airealgepolygon(), sign * c.signedArea, Tol);
            EXPECT_NEAR(s.airearithpolygon(), c.coveredArea, Tol);
            // The document's variant, without decomposition, agrees.
            nBpoint t = reversed ? Reversed(c.vertices) : nBpoint(c.vertices);
            EXPECT_NEAR(t.airearithpolygon(false, nullptr), c.coveredArea, Tol);
            EXPECT_FALSE(t.decomp);
        }
    }
}

TEST(PolygonAreaCases, QuickCrossingTestAgreesWithTheTable)
{
    for (const AreaCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        const nBpoint s(c.vertices);
        EXPECT_EQ(s.CrossesItself(), c.crosses);
        EXPECT_EQ(nBpoint::CrossingTable(s).combien() > 0, c.crosses);
    }
    // Near the 0.01 tolerance: a vertex 0.005 above side 0 and one 0.005
    // below it touch the side (no crossing); one 0.05 below it, and a spike
    // through side 0, cross it.
    const std::vector<std::pair<std::vector<BasicPoint>, bool>> near = {
        {{{0, 0}, {4, 0}, {4, 4}, {2, 0.005}}, false},
        {{{0, 0}, {4, 0}, {4, 4}, {2, -0.005}}, false},
        {{{0, 0}, {4, 0}, {4, 4}, {2, -0.05}}, true},
        {{{0, 0}, {4, 0}, {4, 4}, {3, -1}, {2, 2}}, true},
    };
    for (const auto& [v, crosses] : near) {
        SCOPED_TRACE("vertex 3 at (" + std::to_string(v[3].x) + ", " + std::to_string(v[3].y) + ")");
        const nBpoint s(v);
        EXPECT_EQ(s.CrossesItself(), crosses);
        EXPECT_EQ(nBpoint::CrossingTable(s).combien() > 0, crosses);
    }
}

TEST(PolygonAreaCases, AreaOfADegenerateOrEmptySkeletonIsZero)
{
    for (const std::vector<BasicPoint>& v :
         {std::vector<BasicPoint>{}, std::vector<BasicPoint>{{1, 1}}, std::vector<BasicPoint>{{0, 0}, {3, 3}},
          std::vector<BasicPoint>{{0, 0}, {1, 1}, {2, 2}}}) {
        nBpoint s(v);
        EXPECT_FALSE(s.CrossesItself());
        EXPECT_NEAR(s.airearithpolygon(), 0, Tol);
    }
}

}  // namespace
