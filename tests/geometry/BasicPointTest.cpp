/*
 * Checks the point type used both as a position and as a vector: lengths, angles, alignment,
 * projections, rotation, winding number and its XML form, then the free angle functions of
 * Globals. Most expected values come from small right triangles or axis-parallel lines and can be
 * worked out by hand. Much of the rest pins down tolerances and degenerate input, where methods
 * return the point unchanged or a neutral value instead of dividing by zero. Those limits differ
 * from one method to another, so none can be assumed from its neighbour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/GeometryExpect.h"
#include "geometry/BasicPoint.h"
#include "geometry/BiBPoint.h"
#include "geometry/GlobalGeometry.h"
#include "geometry/nBpoint.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"

namespace {

using testgeo::ExpectPoint;


constexpr double kEps = 1e-9;
constexpr double kPi = std::numbers::pi;

TEST(BasicPointTest, NormerKeepsShortVectorsUnchanged) {
    ExpectPoint(BasicPoint(3, 4).normer(), 0.6, 0.8);
    // A length of exactly 0.01 still counts as too short to scale.
    const BasicPoint shortVec(0.01, 0);
    EXPECT_EQ(shortVec.normer(), shortVec);
    EXPECT_EQ(BasicPoint(0, 0).normer(), BasicPoint(0, 0));
}

TEST(BasicPointTest, VecNorPerpTurnsAQuarterCounterClockwise) {
    struct Case { BasicPoint in; BasicPoint out; };
    // The turn sends (x,y) to (-y,x) and then scales to length 1: (0,-5) gives (5,0), then (1,0).
    // A short vector is turned but keeps its length.
    const Case cases[] = {
        {{0, 0}, {0, 0}}, {{2, 0}, {0, 1}}, {{0, -5}, {1, 0}}, {{0.005, 0}, {0, 0.005}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.getString());
        ExpectPoint(c.in.VecNorPerp(), c.out.x, c.out.y);
    }
}

TEST(BasicPointTest, AnglepolaireLiesInOneTurn) {
    struct Case { BasicPoint v; double a; };
    const Case cases[] = {
        {{1, 0}, 0}, {{0, 1}, kPi / 2}, {{-1, 0}, kPi}, {{0, -1}, 3 * kPi / 2},
        {{1, -1}, 7 * kPi / 4}, {{0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v.getString());
        EXPECT_NEAR(c.v.Anglepolaire(), c.a, kEps);
    }
}

TEST(BasicPointTest, LocationBetweenAndAuDela) {
    const BasicPoint p(0, 0), q(10, 0);
    // The result is the foot of the perpendicular as a fraction of the way from p to q: 5/10 here,
    // and negative before p. Height above the line plays no part, which is why (5,1000) counts as
    // between.
    EXPECT_NEAR(BasicPoint(5, 7).Location(p, q), 0.5, kEps);
    EXPECT_NEAR(BasicPoint(-5, 3).Location(p, q), -0.5, kEps);
    EXPECT_TRUE(p.Between(p, q));
    EXPECT_TRUE(q.Between(p, q));
    EXPECT_TRUE(BasicPoint(5, 1000).Between(p, q));
    EXPECT_FALSE(BasicPoint(10.001, 0).Between(p, q));
    // Only the start bounds this test; p itself is included.
    EXPECT_TRUE(p.AuDela(p, q));
    EXPECT_FALSE(BasicPoint(-0.001, 5).AuDela(p, q));
}

TEST(BasicPointTest, AlignesUsesTheSineTolerance) {
    const BasicPoint s(0, 0);
    // Too close to s the direction of p means nothing, so the points count as aligned whatever the
    // other one is.
    EXPECT_TRUE(s.alignes({0.005, 0.005}, {0, 100}));  // p within 0.01 of s
    EXPECT_TRUE(s.alignes({1, 0}, {-2, 0.015}));        // sine 0.0075
    EXPECT_FALSE(s.alignes({1, 0}, {1, 0.02}));         // sine about 0.02
    EXPECT_TRUE(s.alignes({1, 0}, {-3, 0}));            // opposite directions
}

// 1 means the turn from the first point to the second, seen from s, is counter-clockwise.
TEST(BasicPointTest, OrientationIsTheSignOfTheTurn) {
    const BasicPoint s(0, 0);
    EXPECT_EQ(s.Orientation({1, 0}, {0, 1}), 1);
    EXPECT_EQ(s.Orientation({0, 1}, {1, 0}), -1);
    EXPECT_EQ(s.Orientation({1, 0}, {2, 0}), 0);
}

TEST(BasicPointTest, ProjectionAtADistanceFromAPoint) {
    // The result lies on the line from the given point through this one, at the signed distance:
    // (3,4)/5 times 2 is (1.2,1.6), and -5 goes the opposite way.
    ExpectPoint(BasicPoint(3, 4).projection(BasicPoint(0, 0), 2), 1.2, 1.6);
    ExpectPoint(BasicPoint(3, 4).projection(BasicPoint(0, 0), -5), -3, -4);
    const BasicPoint near(0.005, 0);
    EXPECT_EQ(near.projection(BasicPoint(0, 0), 2), near);
}

TEST(BasicPointTest, ArithmeticAndText) {
    const BasicPoint a(1, 2), b(3, -4);
    ExpectPoint(a + b, 4, -2);
    ExpectPoint(a - b, -2, 6);
    ExpectPoint(a * 3, 3, 6);
    ExpectPoint(b / 2, 1.5, -2);
    // Between two points * is the dot product, 3 - 8 = -5, and Vect the cross product, 1*(-4) -
    // 2*3 = -10.
    EXPECT_DOUBLE_EQ(a * b, -5);
    EXPECT_DOUBLE_EQ(a.Vect(b), -10);
    EXPECT_DOUBLE_EQ(a.Sqrdistance(b), 40);
    EXPECT_EQ(BasicPoint(1.5, -2).getString(), "(1.5,-2)");
    BasicPoint c = a.Duplicata();
    // Changing the duplicate must leave a as it was.
    c.Set(b);
    EXPECT_EQ(c, b);
    EXPECT_EQ(a, BasicPoint(1, 2));
}

TEST(BasicPointTest, CoordElementRoundTrip) {
    XmlDocument doc;
    const BasicPoint p(0.1, -2.5e-7);
    const XmlElement el = p.XMLPutInContainer(doc);
    EXPECT_EQ(el.Name(), "Coord");
    EXPECT_EQ(el.AttributeCount(), 2);
    EXPECT_EQ(el.AttributeName(0), "X");
    EXPECT_EQ(el.AttributeName(1), "Y");
    // The element is created by the document but not attached; placing it in the tree is left to
    // the caller.
    EXPECT_TRUE(el.Parent().IsNull());
    EXPECT_EQ(BasicPoint::oldConstruct(el), p);

    XmlElement noY = doc.CreateElement("Coord");
    noY.SetAttribute("X", "3.5");
    // A missing ordinate and an unreadable one both read as 0, without an error and without losing
    // X.
    EXPECT_EQ(BasicPoint::oldConstruct(noY), BasicPoint(3.5, 0));
    noY.SetAttribute("Y", "garbage");
    EXPECT_EQ(BasicPoint::oldConstruct(noY), BasicPoint(3.5, 0));
}

TEST(BasicPointTest, ProjectionOntoALine) {
    const BasicPoint p(0, 0), q(10, 0);
    ExpectPoint(BasicPoint(3, 4).Projection(p, q), 3, 0);
    // The foot may fall outside the segment, since p and q stand for the whole line.
    ExpectPoint(BasicPoint(-2, 5).Projection(p, q), -2, 0);
    const BasicPoint s(3, 4);
    EXPECT_EQ(s.Projection({1, 1}, {1, 1}), s);
    // Points a millionth apart still define the vertical line x = 1, so only coinciding ones leave
    // the point unprojected.
    ExpectPoint(s.Projection({1, 1}, {1, 1.000001}), 1, 4);
    ExpectPoint(s.projection(BiBPoint(p, q)), 3, 0);
}

TEST(BasicPointTest, DistanceToALine) {
    EXPECT_NEAR(BasicPoint(3, 4).Distance({0, 0}, {10, 0}), 4, kEps);
    // With no line to measure from, the distance is taken to the single point: (3,4) away, so 5.
    EXPECT_NEAR(BasicPoint(5, 6).Distance({2, 2}, {2, 2}), 5, kEps);
    EXPECT_NEAR(BasicPoint(5, 6).distance(BiBPoint({2, 2}, {2, 2})), 5, kEps);
    EXPECT_NEAR(BasicPoint(3, 4).distance(BiBPoint({0, 0}, {0, 10})), 3, kEps);
    EXPECT_NEAR(BasicPoint(5, 7).Location(BiBPoint({0, 0}, {10, 0})), 0.5, kEps);
}

TEST(BasicPointTest, RotationAboutACentre) {
    const BasicPoint c(1, 1);
    ExpectPoint(BasicPoint(2, 1).Rotation(c, kPi / 2), 1, 2);
    const BasicPoint s(2.5, -3);
    EXPECT_EQ(s.Rotation(c, 0), s);
    EXPECT_EQ(s.Rotation(s, 1), s);  // the point as its own centre
    // Another point at the centre's place goes through the map.
    ExpectPoint(BasicPoint(1, 1).Rotation(c, 1), 1, 1);
}

TEST(BasicPointTest, DemiPlanDroitKeepsItsTolerances) {
    const BiBPoint seg({0, 0}, {10, 0});
    struct Case { BasicPoint p; bool right; };
    // Right of the segment's direction is below it here. A point 0.001 above still passes and one
    // 0.01 above does not. Far behind the start the result flips too: (-1000,-1) and (-2000,-1)
    // lie about 0.001 and 0.0005 rad off the line, and only the first counts as right.
    const Case cases[] = {
        {{5, -3}, true},  {{5, 3}, false},      {{5, 0}, true},       {{5, 0.001}, true},
        {{5, 0.01}, false}, {{20, -5}, true},   {{-1000, -1}, true},  {{-2000, -1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p.getString());
        EXPECT_EQ(c.p.DemiPlanDroit(seg), c.right);
    }
}

TEST(BasicPointTest, IsmidofTestsTheAbscissaOnly) {
    const BiBPoint seg({0, 0}, {10, 0});
    // The middle has abscissa 5: being 0.09 off is accepted, 0.2 off is not, and the ordinate 40
    // is ignored.
    EXPECT_TRUE(BasicPoint(5, 40).ismidof(seg));
    EXPECT_FALSE(BasicPoint(5.2, 0).ismidof(seg));
    EXPECT_TRUE(BasicPoint(5.09, 0).ismidof(seg));
}

TEST(BasicPointTest, IndiceIsTheWindingNumber) {
    const nBpoint square(std::vector<BasicPoint>{{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    const nBpoint reversed(std::vector<BasicPoint>{{0, 4}, {4, 4}, {4, 0}, {0, 0}});
    EXPECT_EQ(BasicPoint(1, 1).indice(square), 1);
    EXPECT_EQ(BasicPoint(1, 1).indice(reversed), -1);
    EXPECT_EQ(BasicPoint(5, 1).indice(square), 0);
    // A figure eight crossing at (1, 1): its left loop runs counter-clockwise.
    const nBpoint eight(std::vector<BasicPoint>{{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    EXPECT_EQ(BasicPoint(0.3, 1).indice(eight), 1);
    EXPECT_EQ(BasicPoint(1.7, 1).indice(eight), -1);
    // Fewer than three vertices enclose nothing, so the number is 0 even for (1,1), which lies on
    // the two-point segment.
    EXPECT_EQ(BasicPoint(1, 1).indice(nBpoint(std::vector<BasicPoint>{{0, 0}})), 0);
    EXPECT_EQ(BasicPoint(1, 1).indice(nBpoint(std::vector<BasicPoint>{{0, 0}, {4, 4}})), 0);
    EXPECT_EQ(BasicPoint(1, 1).indice(nBpoint()), 0);
}

TEST(GlobalGeometryTest, AnglesOfTheGlobalModule) {
    using namespace Globals;
    // This is the polar angle of the second point seen from the first: (1,0) - (1,1) points
    // straight down.
    EXPECT_NEAR(Getangle({1, 1}, {1, 0}), 3 * kPi / 2, kEps);
    // The middle argument is the vertex, and the angle runs counter-clockwise from the first point
    // to the last, so swapping them gives the rest of the turn, 3pi/2.
    EXPECT_NEAR(amplitude({1, 0}, {0, 0}, {0, 1}), kPi / 2, kEps);
    EXPECT_NEAR(amplitude({0, 1}, {0, 0}, {1, 0}), 3 * kPi / 2, kEps);
    EXPECT_EQ(amplitude({3, 2}, {1, 1}, {3, 2}), 0);
    EXPECT_NEAR(gNormalize(-kPi / 2), 3 * kPi / 2, kEps);
    // The range includes 0 but not a full turn.
    EXPECT_EQ(gNormalize(TwoPi), 0);
    EXPECT_NEAR(gNormalize(5 * kPi), kPi, kEps);
    EXPECT_EQ(gNormalize(1.25), 1.25);
    // Angles that no number of turns brings into range come back at once.
    EXPECT_TRUE(std::isinf(gNormalize(INFINITY)));
    EXPECT_TRUE(std::isnan(gNormalize(NAN)));
    // At this size taking off one turn does not change a double at all, so only the range of the
    // result is checked, not its value.
    const double big = gNormalize(1e300);
    EXPECT_GE(big, 0);
    EXPECT_LT(big, TwoPi);
}

}  // namespace
