// Point pairs: construction and small vector operations.
#include <gtest/gtest.h>

#include <cmath>

#include "support/GeometryExpect.h"
#include "geometry/BiBPoint.h"

namespace {

using testgeo::ExpectPoint;
using testgeo::Pair;


constexpr double Tol = 1e-9;

}  // namespace

TEST(BiBPoint, ConstructionAndLength)
{
    BiBPoint p = Pair(1, 2, 4, 6);
    ExpectPoint(p.First(), 1, 2);
    ExpectPoint(p.Second(), 4, 6);
    EXPECT_NEAR(p.longueur, 5, Tol);
    EXPECT_EQ(p.nextre, 0);
    EXPECT_EQ(p.type, 0);
    EXPECT_TRUE(p.extre.empty() && p.ctrl.empty() && p.curved.empty() && p.centres.empty());

    // The length is a stored value: moving an end leaves it until Setlongueur.
    p.Tab[0] = BasicPoint(4, 2);
    EXPECT_NEAR(p.longueur, 5, Tol);
    p.Setlongueur();
    EXPECT_NEAR(p.longueur, 4, Tol);
}

TEST(BiBPoint, EmptyPairHasNoDirection)
{
    const BiBPoint empty;
    EXPECT_EQ(empty.longueur, 0);
    EXPECT_FALSE(empty.VecteurDirecteur().has_value());
    // A default pair holds no points at all, so reading an end throws, while asking for a
    // direction just returns nothing.
    EXPECT_THROW(empty.First(), std::out_of_range);
    EXPECT_THROW(empty.returned(), std::out_of_range);
}

TEST(BiBPoint, DirectionsAndNormals)
{
    const BiBPoint p = Pair(1, 1, 4, 5);
    ExpectPoint(*p.VecteurDirecteur(), 3, 4);
    // This is (3, 4) turned a quarter counterclockwise and divided by its length 5.
    ExpectPoint(p.VecNorPerp(), -0.8, 0.6);
    EXPECT_NEAR(Pair(0, 0, -1, 0).Anglepolaire(), 3.141592653589793, Tol);
    // Straight down is 3 pi/2, not -pi/2.
    EXPECT_NEAR(Pair(2, 2, 2, 1).Anglepolaire(), 3 * 3.141592653589793 / 2, Tol);

    // The argument 2 gives the unit normal and 1 the unit direction; at length 0.009 both become
    // the zero vector.
    ExpectPoint(Pair(0, 0, 3, 0).Vecnorparaperp(2), 0, 1);
    ExpectPoint(Pair(0, 0, 3, 0).Vecnorparaperp(1), 1, 0);
    ExpectPoint(Pair(0, 0, 0, 0.009).Vecnorparaperp(2), 0, 0);
    ExpectPoint(Pair(0, 0, 0, 0.009).Vecnorparaperp(1), 0, 0);
    // A short pair's normal is not made unit length.
    ExpectPoint(Pair(0, 0, 0.005, 0).VecNorPerp(), 0, 0.005);
}

TEST(BiBPoint, PointsAlongThePair)
{
    const BiBPoint p = Pair(0, 0, 8, 0);
    ExpectPoint(p.subdiv(4, 1), 2, 0);
    // Step 6 of 4 is 6/4 of the pair, so the result runs past the end instead of stopping there.
    ExpectPoint(p.subdiv(4, 6), 12, 0);
    ExpectPoint(p.subdiv(3, 1), 8.0 / 3, 0);
    // A count of 0 has no division points.
    ExpectPoint(p.subdiv(0, 1), 0, 0);
    ExpectPoint(Pair(1, 1, 1.005, 1).subdiv(4, 3), 1, 1);

    ExpectPoint(Pair(0, 0, 8, 4).BptOnBiBpt(0.25), 2, 1);
    ExpectPoint(Pair(0, 0, 8, 4).BptOnBiBpt(-1), -8, -4);
    // The length 5 between the two arguments is laid off from (1, 1) towards (1, 3).
    ExpectPoint(Pair(1, 1, 1, 3).ReporterLongueur({0, 0}, {0, 5}), 1, 6);
}

TEST(BiBPoint, ReturnedSwapsTheEndsAndResetsKinds)
{
    BiBPoint p = Pair(1, 2, 3, 5);
    p.nextre = 2;
    p.type = 1;
    const BiBPoint r = p.returned();
    ExpectPoint(r.First(), 3, 5);
    ExpectPoint(r.Second(), 1, 2);
    EXPECT_EQ(r.nextre, 0);
    EXPECT_EQ(r.type, 0);
    EXPECT_NEAR(r.longueur, std::sqrt(13.0), Tol);
}

TEST(BiBPoint, SufficientlyNear)
{
    const BiBPoint p = Pair(0, 0, 5, 0);
    // Each end is compared with the same end of the other pair, and a gap of 0.015 still passes. A
    // swapped pair therefore fails, unless it is so short, 0.01 below, that its swapped ends are
    // still near.
    EXPECT_TRUE(p.sufficientlynear(Pair(0, 0.015, 5, -0.015)));
    EXPECT_FALSE(p.sufficientlynear(Pair(0, 0.0151, 5, 0)));
    EXPECT_FALSE(p.sufficientlynear(Pair(0, 0, 5, 0.0151)));
    EXPECT_FALSE(p.sufficientlynear(p.returned()));
    EXPECT_TRUE(p.sufficientlynear(p.returned().returned()));
    EXPECT_TRUE(Pair(0, 0, 0.01, 0).sufficientlynear(Pair(0.01, 0, 0, 0)));
}

TEST(BiBPoint, PositionOnCircle)
{
    const BiBPoint c = Pair(0, 0, 2, 0);
    // The fraction of a turn is counted from the second point about the first. Sense 1 is
    // counterclockwise and -1 clockwise; 0 and 2 give no point.
    ExpectPoint(*c.PositionOnCircle(0.25, 1), 0, 2);
    ExpectPoint(*c.PositionOnCircle(0.25, -1), 0, -2);
    ExpectPoint(*c.PositionOnCircle(0, 1), 2, 0);
    ExpectPoint(*c.PositionOnCircle(1, 1), 2, 0);
    ExpectPoint(*Pair(1, 1, 1, 4).PositionOnCircle(0.5, 1), 1, -2);
    EXPECT_FALSE(c.PositionOnCircle(0.25, 0).has_value());
    EXPECT_FALSE(c.PositionOnCircle(0.25, 2).has_value());
}
