/*
 * Checks affine maps of the plane held as three vectors: a point (x, y) goes to v1 * x + v2 * y +
 * v3, so v1 and v2 are the linear part and v3 the image of the origin. The fixture shares a
 * quarter turn and the identity, both constant, and each test builds its other maps in place.
 * Inverse, conjugate and fixed point may be absent, so they are tested before being read. A
 * default-built map is null, a state apart from the zero map.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <stdexcept>

#include "support/GeometryExpect.h"
#include "geometry/Matrix.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"

namespace {

using testgeo::ExpectMap;
using testgeo::ExpectPoint;


constexpr double kEps = 1e-9;
constexpr double kPi = std::numbers::pi;

Matrix Translation(double x, double y) { return Matrix({1, 0}, {0, 1}, {x, y}); }

class MatrixTest : public ::testing::Test {
protected:
    const Matrix quarter{{0, 1}, {-1, 0}, {0, 0}};  // a quarter turn about the origin
    const Matrix identity{1.0};
};

TEST_F(MatrixTest, IdentityAndZeroMap) {
    EXPECT_EQ(identity.det(), 1);
    EXPECT_EQ(identity.Trace(), 2);
    ASSERT_TRUE(identity.inv());
    EXPECT_TRUE(identity.inv()->Equal(identity));
    // A fixed point is given only when there is exactly one; the identity fixes the whole plane.
    EXPECT_FALSE(identity.FixPt());
    EXPECT_FALSE(identity.Null());

    const Matrix zero(0.0);
    EXPECT_EQ(zero.det(), 0);
    EXPECT_FALSE(zero.inv());
    EXPECT_FALSE(zero.Null());
}

TEST_F(MatrixTest, NullMapIsNeitherNoMapNorZeroMap) {
    const Matrix null;
    EXPECT_TRUE(null.Null());
    EXPECT_THROW(null.det(), std::logic_error);
    EXPECT_THROW(null * BasicPoint(1, 1), std::logic_error);
    EXPECT_THROW(identity * null, std::logic_error);
    EXPECT_THROW(null.inv(), std::logic_error);
    // The ratio and the root answer 0 and nothing on a null map, where the determinant, products
    // and inverse throw.
    EXPECT_EQ(null.Rapport(), 0);
    EXPECT_FALSE(null.RacN(2));
}

TEST_F(MatrixTest, CompositionAppliesItsArgumentFirst) {
    const Matrix t = Translation(1, 0);
    // (1, 0) is first turned to (0, 1), then moved to (1, 1). In the other order it is moved to
    // (2, 0), then turned to (0, 2).
    ExpectPoint((t * quarter) * BasicPoint(1, 0), 1, 1);
    ExpectPoint((quarter * t) * BasicPoint(1, 0), 0, 2);
    EXPECT_EQ((t * quarter).Kind(), MatrixKind::Plain);
}

TEST_F(MatrixTest, ImageSumDifferenceAndScaling) {
    const Matrix m({1, 2}, {3, 4}, {5, 6});
    ExpectPoint(m * BasicPoint(1, -1), 3, 4);
    ExpectMap(m + identity, {2, 2}, {3, 5}, {5, 6});
    ExpectMap(m - identity, {0, 2}, {3, 3}, {5, 6});
    // Scaling multiplies v3 as well as the linear part, so the translation (1, 1) becomes (2, 2).
    ExpectMap(Translation(1, 1) * 2.0, {2, 0}, {0, 2}, {2, 2});
    EXPECT_EQ(m.det(), -2);
    EXPECT_EQ(m.Trace(), 5);
}

TEST_F(MatrixTest, FixedPoints) {
    const Matrix rot = quarter.Translater({2, 3});  // quarter turn about (2, 3)
    ASSERT_TRUE(rot.FixPt());
    ExpectPoint(*rot.FixPt(), 2, 3);
    const Matrix homothety({2, 0}, {0, 2}, {-1, -1});  // centre (1, 1), ratio 2
    ASSERT_TRUE(homothety.FixPt());
    ExpectPoint(*homothety.FixPt(), 1, 1);
    EXPECT_FALSE(Translation(1, 2).FixPt());
    // This reflection fixes every point of the x axis, so it has no single fixed point.
    EXPECT_FALSE(Matrix({1, 0}, {0, -1}, {0, 0}).FixPt());
    EXPECT_FALSE(identity.FixPt());
}

TEST_F(MatrixTest, InverseAndConjugate) {
    const auto inv = Translation(1, 2).inv();
    ASSERT_TRUE(inv);
    ExpectMap(*inv, {1, 0}, {0, 1}, {-1, -2});
    const Matrix m({2, 1}, {-1, 3}, {4, -5});
    ASSERT_TRUE(m.inv());
    ExpectMap(*m.inv() * m, {1, 0}, {0, 1}, {0, 0});
    ExpectMap(m * *m.inv(), {1, 0}, {0, 1}, {0, 0});
    // The determinant is 1 * 4 - 2 * 2 = 0, exactly representable, so there is no inverse.
    EXPECT_FALSE(Matrix({1, 2}, {2, 4}, {0, 0}).inv());
    // Nearly singular is still invertible.
    EXPECT_TRUE(Matrix({1e-150, 0}, {0, 1e-150}, {0, 0}).inv());

    const Matrix singular({1, 2}, {2, 4}, {0, 0});
    EXPECT_FALSE(identity.Conjugate(singular));
    const auto conj = quarter.Conjugate(Translation(5, 0));
    ASSERT_TRUE(conj);
    // The map moves back by 5, turns, then moves forward: (5, 1) to (0, 1) to (-1, 0) to (4, 0).
    // It needs the inverse of its argument, hence the empty answer for a singular one.
    ExpectPoint(*conj * BasicPoint(5, 1), 4, 0);
}

TEST_F(MatrixTest, TranslaterCarriesTheMapOver) {
    const Matrix halfTurn({-1, 0}, {0, -1}, {0, 0});
    ExpectPoint(halfTurn.Translater({5, 0}) * BasicPoint(5, 1), 5, -1);
    const Matrix m({1, 2}, {3, 4}, {5, 6});
    ExpectMap(m.TranslaterOrigine(), {1, 2}, {3, 4}, {0, 0});
}

TEST_F(MatrixTest, EqualIsExact) {
    const Matrix m({1, 2}, {3, 4}, {5, 6});
    Matrix n = m;
    EXPECT_TRUE(m.Equal(n));
    // Doubles near 6 are about 9e-16 apart, so adding 6e-15 does change the value; a tolerance
    // would hide it.
    n.v3.y += 1e-15 * 6;
    EXPECT_FALSE(m.Equal(n));
}

TEST_F(MatrixTest, PlainMapHasNoRootAndNoRatio) {
    // A map given by its vectors reports no root, ratio or centre, although this one is
    // geometrically a rotation about the origin.
    EXPECT_FALSE(quarter.RacN(5));
    EXPECT_EQ(quarter.Rapport(), 0);
    EXPECT_FALSE(quarter.centre());
}

TEST_F(MatrixTest, Text) {
    EXPECT_EQ(Matrix({1, 2}, {3.5, -4}, {0, 0}).getString(), "v1 (1,2)\nv2 (3.5,-4)\nv3 (0,0)\n");
}

TEST_F(MatrixTest, XmlAttributes) {
    XmlDocument doc;
    XmlElement el = doc.CreateElement("Map");
    // Values such as 1.0 / 3 and 4e-9 pass the exact comparison below only if the attribute text
    // keeps full precision.
    const Matrix m({0.1, -2}, {1.0 / 3, 4e-9}, {1e20, -7.25});
    m.XMLPutAttribute(el);
    const char* names[] = {"Data00", "Data01", "Data10", "Data11", "Data20", "Data21"};
    ASSERT_EQ(el.AttributeCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(el.AttributeName(i), names[i]);
    EXPECT_TRUE(Matrix(el).Equal(m));

    // A missing attribute is read as 0 and leaves the others intact. With none at all, the result
    // is the zero map, not the null one.
    el.RemoveAttribute("Data21");
    const Matrix partial(el);
    EXPECT_EQ(partial.v3.y, 0);
    EXPECT_EQ(partial.v3.x, 1e20);

    const Matrix zero(doc.CreateElement("Empty"));
    EXPECT_FALSE(zero.Null());
    EXPECT_TRUE(zero.Equal(Matrix(0.0)));
}

}  // namespace
