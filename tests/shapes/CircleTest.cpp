// The circle's geometry: area and its sign, hit tests, radius upkeep,
// sameness, the crossings of two circles, and the division points that
// follow a circle or an arc.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/Matrix.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "shapes/Arc.h"
#include "shapes/Circle.h"
#include "shapes/ShapeFixtures.h"
#include "support/GeometryExpect.h"
#include "transform/Transformation.h"

namespace {

using testgeo::ExpectPoint;

constexpr double Pi = std::numbers::pi;

class CircleTest : public ShapeWorld {
protected:
    // The second point lies on the circle, so the radius is its distance from the centre.
    Circle* Round(BasicPoint c, BasicPoint r) {
        return list().make<Circle>(std::vector<Point*>{Pt(c.x, c.y), Pt(r.x, r.y)});
    }
    // A division point of s between a and b: part k of n.
    Point* Division(Shape* s, Point* a, Point* b, std::int64_t n, std::int64_t k) {
        // The point starts far from the circles used here, so finding it in the expected place
        // shows that the update moved it.
        Point* p = Pt(100, 100);
        p->SetConstructedBy(s, ConstructionCode::DivisionPoint);
        // The order matters: first end, second end, number of parts, number of this part. The
        // casts store the ends as shapes and not as points.
        p->ConstructedBy->Data = {static_cast<Shape*>(a), static_cast<Shape*>(b), n, k};
        return p;
    }
};

TEST_F(CircleTest, TheAreaCarriesTheOrientation) {
    Circle* c = Round({1, 1}, {3, 1});
    // With radius 2 the area is 4 Pi times the orientation, so an orientation of 0 gives an area
    // of 0.
    for (auto [ori, area] : {std::pair{1, 4 * Pi}, {-1, -4 * Pi}, {0, 0.0}}) {
        c->Ori = ori;
        EXPECT_NEAR(c->aire(), area, 1e-12) << ori;
    }
}

TEST_F(CircleTest, AnImageTakesItsSourcesAreaTimesTheDeterminant) {
    Circle* source = Round({0, 0}, {2, 0});
    source->Ori = 1;
    Circle* image = Round({50, 0}, {51, 0});
    image->Ori = 1;
    Transformation t(9, nullptr);
    // The determinant is -2, so the source's 4 Pi becomes -8 Pi. The sign shows the mirroring; the
    // image's own radius of 1 would give Pi.
    t.M = Matrix(BasicPoint(-2, 0), BasicPoint(0, 1), BasicPoint(0, 0));
    image->SetConstructedBy(source, ConstructionCode::Image);
    image->ConstructedBy->Data = {&t};
    EXPECT_NEAR(image->aire(), -8 * Pi, 1e-12);
    // A record that names no transformation leaves the circle's own area.
    image->ConstructedBy->Data.clear();
    EXPECT_NEAR(image->aire(), Pi, 1e-12);
}

TEST_F(CircleTest, AnImageRecordThatComesBackToItselfEnds) {
    Circle* a = Round({0, 0}, {1, 0});
    Circle* b = Round({5, 0}, {7, 0});
    a->Ori = b->Ori = 1;
    Transformation t(9, nullptr);
    t.M = Matrix(1.0);
    // Each circle is recorded as the image of the other, so following the records without a stop
    // would never end. The result is the area of the circle asked, Pi, and not the 4 Pi of the
    // other.
    a->SetConstructedBy(b, ConstructionCode::Image);
    a->ConstructedBy->Data = {&t};
    b->SetConstructedBy(a, ConstructionCode::Image);
    b->ConstructedBy->Data = {&t};
    EXPECT_NEAR(a->aire(), Pi, 1e-12);
}

TEST_F(CircleTest, TheCircleIsHitWithinTheMagneticDistanceInsideAndOneHundredthOutside) {
    Globals::can->MagneticDist = 0.5;
    Circle* c = Round({0, 0}, {10, 0});
    // The reach differs by side. Inside it is the magnetic distance: 9.6 hits and 9.4 misses.
    // Outside it is about 0.01: 10.005 hits and 10.02 misses.
    for (auto [d, side] : {std::pair{9.6, 0}, {10.005, 0}, {10.02, -1}, {9.4, -1}, {10.0, 0}})
        EXPECT_EQ(c->PointOnSide(BasicPoint(0, d)), side) << d;
    // This test takes the whole disk with its edge, and allows nothing beyond: 10.001 is already
    // out.
    EXPECT_TRUE(c->pInShape(BasicPoint(0, 10)));
    EXPECT_TRUE(c->pInShape(BasicPoint(3, 3)));
    EXPECT_FALSE(c->pInShape(BasicPoint(0, 10.001)));
    EXPECT_DOUBLE_EQ(c->GetBoundingRadius(), 10);
}

TEST_F(CircleTest, SetRadiusMovesTheRadiusPointAlongItsDirection) {
    Circle* c = Round({1, 1}, {4, 5});
    // The radius point is offset (3, 4) from the centre, a length of 5, so this call leaves it in
    // place. Radius 10 doubles the offset to (6, 8), giving (7, 9).
    c->SetRadius(5);
    ExpectPoint(c->Points[1]->Bpt, 4, 5);
    EXPECT_DOUBLE_EQ(c->Radius, 5);
    c->SetRadius(10);
    ExpectPoint(c->Points[1]->Bpt, 7, 9);
    EXPECT_DOUBLE_EQ(c->GetRadius(), 10);
}

TEST_F(CircleTest, SamenessComparesTheCentrePointAndTheStoredRadius) {
    Circle* a = Round({0, 0}, {3, 0});
    Circle* b = Round({20, 0}, {23, 0});
    // The comparison reads the stored radius, so both are brought up to date first. The circles
    // lie 20 apart and still count as the same; only the change of radius to 4 parts them.
    a->GetRadius();
    b->GetRadius();
    EXPECT_TRUE(a->IsSame(b));
    b->SetRadius(4);
    EXPECT_FALSE(a->IsSame(b));
    EXPECT_FALSE(a->IsSame(Regular(4)));
    Point* p = Pt();
    Point* q = Pt();
    // On a circle the next border point is simply the second one given.
    EXPECT_EQ(a->NextBorderPoint(p, q), q);
}

TEST_F(CircleTest, TwoCirclesMeet) {
    struct Case {
        BasicPoint c1;
        double r1;
        BasicPoint c2;
        double r2;
        std::int64_t result;
        std::vector<std::optional<BasicPoint>> pts;
    };
    const std::optional<BasicPoint> none;
    // Radius 5 and centres 6 apart give crossings 3 along and 4 to either side; swapping the
    // circles swaps their order. Touching circles return 1 but list the point twice. Circles too
    // far apart give two empty entries, concentric ones an empty list. Nearly identical circles
    // return 3, also with an empty list.
    const Case cases[] = {
        {{0, 0}, 5, {6, 0}, 5, 2, {BasicPoint(3, -4), BasicPoint(3, 4)}},
        {{6, 0}, 5, {0, 0}, 5, 2, {BasicPoint(3, 4), BasicPoint(3, -4)}},
        {{0, 0}, 3, {6, 0}, 3, 1, {BasicPoint(3, 0), BasicPoint(3, 0)}},
        {{0, 0}, 3, {7, 0}, 3, 0, {none, none}},
        {{0, 0}, 3, {0.005, 0}, 3.005, 3, {}},
        {{0, 0}, 2, {0, 0}, 3, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c2.x);
        Circle* a = Round(k.c1, k.c1 + BasicPoint(k.r1, 0));
        Circle* b = Round(k.c2, k.c2 + BasicPoint(0, k.r2));
        // Starts with an unrelated entry, so the size and value checks show that the call replaces
        // what the list held.
        std::vector<std::optional<BasicPoint>> pts{BasicPoint(99, 99)};
        EXPECT_EQ(a->Inter(b, pts), k.result);
        ASSERT_EQ(pts.size(), k.pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            ASSERT_EQ(pts[i].has_value(), k.pts[i].has_value());
            if (pts[i]) ExpectPoint(*pts[i], k.pts[i]->x, k.pts[i]->y);
        }
    }
}

TEST_F(CircleTest, UserUnitsScaleTheRadius) {
    Circle* c = Round({1, 0}, {3, 0});
    // The stored radius 2 is multiplied by the factor 3.
    c->UpdateUserCoord(HomothetyMatrix(BasicPoint(0, 0), 3));
    EXPECT_DOUBLE_EQ(c->Radius, 6);
}

// --- Division points.

TEST_F(CircleTest, DivisionPointsOfTheWholeCircleIgnoreTheOrientation) {
    Circle* c = Round({0, 0}, {2, 0});
    Point* A = Pt(2, 0);
    // The same point object as both ends means the whole circle: part 1 of 4 is a quarter turn on,
    // at (0, 2), and part 2 is half way round.
    Point* q1 = Division(c, A, A, 4, 1);
    Point* q2 = Division(c, A, A, 4, 2);
    for (std::int64_t ori : {1, -1}) {
        c->Ori = ori;
        c->UpdatePtsConsted();
        ExpectPoint(q1->Bpt, 0, 2);
        ExpectPoint(q2->Bpt, -2, 0);
        EXPECT_TRUE(q1->Modified);
    }
}

TEST_F(CircleTest, DivisionPointsBetweenTwoEndsFollowTheOrientation) {
    Circle* c = Round({0, 0}, {2, 0});
    Point* A = Pt(2, 0);
    Point* B = Pt(0, 2);
    Point* mid = Division(c, A, B, 2, 1);
    Point* first = Division(c, A, B, 2, 0);
    Point* last = Division(c, A, B, 2, 2);
    c->Ori = 1;
    c->UpdatePtsConsted();
    // Counterclockwise from A to B is 90 degrees, so the middle is at 45. With orientation -1 the
    // way is 270 degrees clockwise and the middle falls at -135. Parts 0 and n are the ends
    // themselves.
    ExpectPoint(mid->Bpt, std::sqrt(2.0), std::sqrt(2.0));
    ExpectPoint(first->Bpt, 2, 0);
    ExpectPoint(last->Bpt, 0, 2);
    c->Ori = -1;
    c->UpdatePtsConsted();
    ExpectPoint(mid->Bpt, -std::sqrt(2.0), -std::sqrt(2.0));
}

TEST_F(CircleTest, DivisionPointsTakeTheirRadiusFromTheFirstEnd) {
    Circle* c = Round({0, 0}, {2, 0});
    c->Ori = 1;
    // The ends are off the circle, at distances 5 and 1 from the centre. The middle takes its
    // angle from both but its distance from the first, so it is neither 2 nor an average.
    Point* A = Pt(5, 0);
    Point* B = Pt(0, 1);
    Point* mid = Division(c, A, B, 2, 1);
    // Distinct ends at one place: no span.
    Point* C = Pt(0, 3);
    Point* D = Pt(0, 3);
    // Unlike one point used twice, two points in one place span nothing, so part 2 of 3 stays at
    // that place.
    Point* flat = Division(c, C, D, 3, 2);
    c->UpdatePtsConsted();
    ExpectPoint(mid->Bpt, 5 / std::sqrt(2.0), 5 / std::sqrt(2.0));
    ExpectPoint(flat->Bpt, 0, 3);
}

TEST_F(CircleTest, OnlyDivisionPointsMove) {
    Circle* c = Round({0, 0}, {2, 0});
    Point* centre = Pt(7, 7);
    // Tied to the circle by another construction code, this point stays where it is, even though
    // the circle's centre is elsewhere.
    centre->SetConstructedBy(c, ConstructionCode::Centre);
    Point* A = Pt(2, 0);
    // Zero parts must not lead to a division by zero.
    Point* none = Division(c, A, A, 0, 1);
    c->UpdatePtsConsted();
    ExpectPoint(centre->Bpt, 7, 7);
    // No parts: the first end's direction.
    ExpectPoint(none->Bpt, 2, 0);
}

TEST_F(CircleTest, AnArcPlacesItsDivisionPointsTheSameWay) {
    Arc* arc = list().make<Arc>(Pt(0, 0), Pt(2, 0), Pt(0, 2));
    // Asserted first because the midpoint depends on it: the other sense would put it on the far
    // side of the circle.
    ASSERT_EQ(arc->Ori, 1);
    Point* mid = Division(arc, arc->Points[1], arc->Points[2], 2, 1);
    arc->UpdatePtsConsted();
    ExpectPoint(mid->Bpt, std::sqrt(2.0), std::sqrt(2.0));
}

}  // namespace
