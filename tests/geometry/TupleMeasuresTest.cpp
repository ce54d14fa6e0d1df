// Sizes, orientation, distances, point-in tests and the "Coords" element of a
// tuple.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/BiBPoint.h"
#include "geometry/nBpoint.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"

namespace {

constexpr double Tol = 1e-9;
constexpr double TwoPiLit = 6.283185307179586;

nBpoint Tuple(std::vector<BasicPoint> pts) { return nBpoint(std::move(pts)); }

// Counter-clockwise; the sense matters for the winding number and for points lying on a side.
const std::vector<BasicPoint> UnitSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

TEST(TupleMeasures, TailleCountsTheEntries) {
    EXPECT_EQ(nBpoint().Taille(), 0);
    EXPECT_EQ(Tuple(UnitSquare).Taille(), 4);
}

TEST(TupleMeasures, OrientationIsTheExactSign) {
    EXPECT_EQ(Tuple({{0, 0}, {1, 0}, {0, 1}}).orientation(), 1);
    EXPECT_EQ(Tuple({{0, 0}, {0, 1}, {1, 0}}).orientation(), -1);
    EXPECT_EQ(Tuple({{0, 0}, {1, 1}, {2, 2}}).orientation(), 0);
    // A height of 1e-12 still counts, as no tolerance is applied.
    EXPECT_EQ(Tuple({{0, 0}, {1, 0}, {2, 1e-12}}).orientation(), 1);
    // Fewer than three points have no orientation and give 0, the same answer as aligned points.
    EXPECT_EQ(Tuple({{0, 0}, {1, 0}}).orientation(), 0);
}

TEST(TupleMeasures, DistanceAndPerimeter) {
    EXPECT_NEAR(Tuple({{0, 0}, {3, 4}}).distance01(), 5, Tol);
    // A negative value marks a missing pair, since 0 is a real distance between two equal points.
    EXPECT_EQ(Tuple({{0, 0}}).distance01(), -1);
    EXPECT_EQ(nBpoint().distance01(), -1);

    EXPECT_NEAR(Tuple(UnitSquare).Perimetre(), 4, Tol);
    EXPECT_EQ(Tuple({{2, 2}}).Perimetre(), 0);
    // The outline is closed, so two points count the way out and the way back: 3 + 3.
    EXPECT_NEAR(Tuple({{0, 0}, {3, 0}}).Perimetre(), 6, Tol);
    EXPECT_EQ(nBpoint().Perimetre(), 0);
}

TEST(TupleMeasures, NormalizeCorrectsOnce) {
    const nBpoint t;
    // Sense 1 lifts a negative angle by one turn, sense -1 lowers a positive one, and 0 leaves the
    // angle as it is.
    EXPECT_DOUBLE_EQ(t.Normalize(-1, 1), TwoPiLit - 1);
    EXPECT_DOUBLE_EQ(t.Normalize(1, -1), 1 - TwoPiLit);
    EXPECT_EQ(t.Normalize(-1, 0), -1);
    EXPECT_EQ(t.Normalize(1, 1), 1);
    EXPECT_EQ(t.Normalize(0, -1), 0);
    // A single turn is added, so the result, about -3.72, is still negative. Callers must pass
    // angles within one turn to get the sign they ask for.
    EXPECT_DOUBLE_EQ(t.Normalize(-10, 1), -10 + TwoPiLit);
}

TEST(TupleMeasures, GetBibSideIsTheStraightPairOfASide) {
    const nBpoint t = Tuple({{0, 0}, {3, 0}, {3, 4}, {0, 4}});
    // The last side runs from T3 back to T0, so its second point comes from wrapping the index.
    const auto last = t.GetBibSide(3);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->First(), BasicPoint(0, 4));
    EXPECT_EQ(last->Second(), BasicPoint(0, 0));
    EXPECT_NEAR(last->longueur, 4, Tol);
    EXPECT_EQ(last->type, 0);
    EXPECT_EQ(last->nextre, 0);
    const auto first = t.GetBibSide(0);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->Second(), BasicPoint(3, 0));
    // The side number itself does not wrap: 4 is out of range for four points.
    EXPECT_FALSE(t.GetBibSide(4).has_value());
    EXPECT_FALSE(t.GetBibSide(-1).has_value());
    EXPECT_FALSE(nBpoint().GetBibSide(0).has_value());
}

struct InCase {
    std::string name;
    std::vector<BasicPoint> polygon;
    BasicPoint p;
    bool inside;
};

class PointInShape : public ::testing::TestWithParam<InCase> {};

// The winding number may be 1 or -1, so the test is for non-zero and polygons of either sense are
// accepted.
TEST_P(PointInShape, WindingNumberIsNotZero) {
    const InCase& c = GetParam();
    EXPECT_EQ(Tuple(c.polygon).pInShape(c.p), c.inside) << c.name;
}

const std::vector<BasicPoint> Clockwise{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
const std::vector<BasicPoint> Tri{{0, 0}, {4, 0}, {0, 3}};

// The triangle rows guard the rounding step: an angle sum just short of 2 pi, cut down to a whole
// number of turns, would give 0 and put an inside point outside. The first and third sides of the
// square run in opposite directions, which is why their middles get opposite answers.
INSTANTIATE_TEST_SUITE_P(
    Table, PointInShape,
    ::testing::Values(InCase{"square_inside", UnitSquare, {0.3, 0.7}, true},
                      InCase{"square_outside", UnitSquare, {1.5, 0.5}, false},
                      // On a side, the side's direction decides.
                      InCase{"square_mid_first_side", UnitSquare, {0.5, 0}, false},
                      InCase{"square_mid_third_side", UnitSquare, {0.5, 1}, true},
                      InCase{"clockwise_inside", Clockwise, {0.3, 0.7}, true},
                      InCase{"clockwise_outside", Clockwise, {-0.3, 0.7}, false},
                      // Angle sums a few units in the last place short of 2 pi.
                      InCase{"triangle_a", Tri, {0.9, 0.1}, true},
                      InCase{"triangle_b", Tri, {0.9, 0.6}, true},
                      InCase{"triangle_c", Tri, {1.3, 0.3}, true},
                      InCase{"triangle_d", Tri, {2.1, 0.1}, true},
                      InCase{"triangle_outside", Tri, {3, 3}, false},
                      InCase{"empty", {}, {0, 0}, false}),
    [](const auto& info) { return info.param.name; });

TEST(TupleMeasures, WindingNumberSignFollowsTheSense) {
    EXPECT_EQ(BasicPoint(0.3, 0.7).indice(Tuple(UnitSquare)), 1);
    EXPECT_EQ(BasicPoint(0.3, 0.7).indice(Tuple(Clockwise)), -1);
}

TEST(TupleMeasures, CrossingCountOfTheRayToTheRight) {
    const nBpoint sq = Tuple(UnitSquare);
    EXPECT_EQ(sq.pInShape1({0.5, 0.5}), 1);
    // From the left the ray meets both upright sides, so an even count means outside.
    EXPECT_EQ(sq.pInShape1({-1, 0.5}), 2);
    // The two level sides add nothing; the one crossing is the lower end of the side x = 1.
    EXPECT_EQ(sq.pInShape1({0.5, 0}), 1);  // lower ends counted
    EXPECT_EQ(sq.pInShape1({0.5, 1}), 0);  // upper ends not
    EXPECT_EQ(sq.pInShape1({2, 0.5}), 0);
    // A vertex at p's height where both sides rise counts twice; where both
    // fall, not at all.
    const nBpoint vee = Tuple({{0, 2}, {1, 0}, {2, 2}});
    EXPECT_EQ(vee.pInShape1({-1, 0}), 2);
    const nBpoint hat = Tuple({{0, 0}, {1, 2}, {2, 0}});
    // Counting lower ends but not upper ones adds 2 or 0 at such a vertex, so the parity stays
    // right for a ray that just touches a tip.
    EXPECT_EQ(hat.pInShape1({-1, 2}), 0);
}

TEST(TupleMeasures, PseudoTrap) {
    // T0T1 and T2T3 are the sides compared, and the tuple must have exactly four points.
    EXPECT_TRUE(Tuple({{0, 0}, {4, 0}, {3, 2}, {1, 2}}).PseudoTrap());
    EXPECT_FALSE(Tuple({{0, 0}, {4, 0}, {3, 2}, {1, 3}}).PseudoTrap());
    EXPECT_FALSE(Tuple({{0, 0}, {4, 0}, {3, 2}}).PseudoTrap());
    EXPECT_FALSE(Tuple({{0, 0}, {4, 0}, {3, 2}, {1, 2}, {0, 1}}).PseudoTrap());
    // A side of 0.01 or less is not normalised, so it reads as parallel.
    EXPECT_TRUE(Tuple({{0, 0}, {0.005, 0}, {3, 2}, {1, 3}}).PseudoTrap());
}

TEST(TupleMeasures, CoordsElementHoldsOneCoordPerPosition) {
    XmlDocument doc;
    const XmlElement el = Tuple({{1.5, -2}, {0, 3}}).XMLPutInContainer(doc);
    ASSERT_FALSE(el.IsNull());
    EXPECT_EQ(el.Name(), "Coords");
    // The element belongs to doc but is not attached anywhere; the caller has to append it.
    EXPECT_TRUE(el.Parent().IsNull());
    EXPECT_EQ(el.AttributeCount(), 0);
    ASSERT_EQ(el.ChildCount(), 2);
    const XmlElement a = el.Child(0).AsElement();
    const XmlElement b = el.Child(1).AsElement();
    EXPECT_EQ(a.Name(), "Coord");
    EXPECT_EQ(b.Name(), "Coord");
    EXPECT_EQ(Val(a.GetAttribute("X")), 1.5);
    EXPECT_EQ(Val(a.GetAttribute("Y")), -2);
    EXPECT_EQ(Val(b.GetAttribute("X")), 0);
    EXPECT_EQ(Val(b.GetAttribute("Y")), 3);
    EXPECT_EQ(a.ChildCount(), 0);

    // An empty tuple still yields an element, just without children, so callers need no special
    // case.
    const XmlElement none = nBpoint().XMLPutInContainer(doc);
    EXPECT_EQ(none.Name(), "Coords");
    EXPECT_EQ(none.ChildCount(), 0);
}

TEST(TupleMeasures, CoordsTextReadsBackExactly) {
    XmlDocument doc;
    // This sum is not the double nearest to 0.3. Text cut to 15 digits would read back as 0.3, so
    // the values must be written with enough digits to return the same double.
    const double x = 0.1 + 0.2;
    const double y = -1.0 / 3;
    XmlElement el = Tuple({{x, y}}).XMLPutInContainer(doc);
    // The element has to be attached first, as ToString writes only what is in the document tree.
    ASSERT_TRUE(doc.AppendChild(el));
    XmlDocument back;
    ASSERT_TRUE(back.LoadXml(doc.ToString()).Ok());
    const XmlNode c = back.DocumentElement().Child(0);
    EXPECT_EQ(Val(c.GetAttribute("X")), x);
    EXPECT_EQ(Val(c.GetAttribute("Y")), y);
}

}  // namespace
