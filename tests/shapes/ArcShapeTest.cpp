// The arc's own answers: area, hit tests, the placing of points on it, its
// validity rule, its centre on the bisector, its interactive construction,
// its paste copy and its element.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/ObjectsList.h"
#include "render/NSkull.h"
#include "shapes/Arc.h"
#include "shapes/CircleFixtures.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

constexpr double Pi = std::numbers::pi;

class ArcShapeTest : public CircleWorld {
protected:
    // Vertices go in the order centre, start, end, so in every test Points[0] is the centre,
    // Points[1] the start and Points[2] the end. The radius comes from the start point.
    Arc* MakeArc(BasicPoint c, BasicPoint a, BasicPoint b) { return list().make<Arc>(Pt(c.x, c.y), Pt(a.x, a.y), Pt(b.x, b.y)); }
    // p lies on s with a known parameter.
    static void On(Point* p, Shape* s, double location) {
        // The position is noted before PutOn and given back after it, so the point stands where
        // the test made it, whatever PutOn does to it.
        const BasicPoint at = p->Bpt;
        p->PutOn(s);
        p->MoveTo(at);
        // Overwrites each parameter already there and keeps their number, so it has to come after
        // PutOn.
        p->EditRare().location.assign(p->location().size(), location);
    }
};

// The area is half the radius squared times the signed angle: 4 * (Pi / 2) / 2 = Pi for the
// quarter turned counterclockwise, and -Pi for the one turned clockwise.
TEST_F(ArcShapeTest, TheAreaOfTheSectorCarriesTheOrientation) {
    Arc* up = MakeArc({0, 0}, {2, 0}, {0, 2});
    EXPECT_NEAR(up->aire(), Pi, 1e-12);
    Arc* down = MakeArc({0, 0}, {2, 0}, {0, -2});
    EXPECT_EQ(down->Ori, -1);
    EXPECT_NEAR(down->ArcAngle, -Pi / 2, 1e-12);
    EXPECT_NEAR(down->aire(), -Pi, 1e-12);
}

TEST_F(ArcShapeTest, OnlyTheCurveIsHitItsBoundingRaysIncluded) {
    Arc* a = MakeArc({0, 0}, {20, 0}, {0, 20});
    // Inside accepts points lying exactly on the start ray and the end ray; (-1, -1), at 225
    // degrees, is outside the quarter turn.
    EXPECT_TRUE(a->Inside(BasicPoint(5, 0)));
    EXPECT_TRUE(a->Inside(BasicPoint(0, 5)));
    EXPECT_FALSE(a->Inside(BasicPoint(-1, -1)));
    EXPECT_TRUE(a->pInShape(BasicPoint(0, 20)));
    EXPECT_TRUE(a->pInShape(BasicPoint(20 * std::cos(1.0), 20 * std::sin(1.0))));
    // (5, 5) is within the angle but about 7.07 from the centre, far from the radius of 20; (-20,
    // 0) is on the circle but outside the angle. Each fails one of the two conditions.
    EXPECT_FALSE(a->pInShape(BasicPoint(5, 5)));
    EXPECT_FALSE(a->pInShape(BasicPoint(-20, 0)));
    EXPECT_EQ(a->PointOnSide(BasicPoint(-20, 0)), -1);
}

TEST_F(ArcShapeTest, APointOnTheArcGoesToItsCurveOrToTheNearerEnd) {
    Arc* a = MakeArc({0, 0}, {10, 0}, {0, 10});
    Point* in = Pt(5, 5);
    // The 0.9 is deliberately not the answer: (3, 3) lies at 45 degrees of a 90 degree arc, so
    // Positionner must replace it with 0.5.
    On(in, a, 0.9);
    in->MoveTo(BasicPoint(3, 3));
    a->Positionner(in);
    ExpectPoint(in->Bpt, 10 / std::sqrt(2.0), 10 / std::sqrt(2.0));
    EXPECT_NEAR(in->location()[0], 0.5, 1e-12);
    EXPECT_EQ(in->Numside()[0], 0);

    // Outside the angle, as far from both ends: the end, and the parameter
    // of the end, so that placing the point by it keeps it there.
    Point* out = Pt(5, 5);
    On(out, a, 0.25);
    // (-3, -3) is at 225 degrees, 135 from the start and 135 from the end; the tie goes to the end
    // point.
    out->MoveTo(BasicPoint(-3, -3));
    a->Positionner(out);
    ExpectPoint(out->Bpt, 0, 10);
    EXPECT_DOUBLE_EQ(out->location()[0], 1);
    ExpectPoint(*a->PositionAtLocation(0, out->location()[0]), 0, 10);
    Point* nearStart = Pt(5, 5);
    On(nearStart, a, 0.25);
    // (3, -1) is about 18 degrees before the start ray and 108 from the end ray, so the start wins
    // and the parameter becomes 0.
    nearStart->MoveTo(BasicPoint(3, -1));
    a->Positionner(nearStart);
    ExpectPoint(nearStart->Bpt, 10, 0);
    EXPECT_DOUBLE_EQ(nearStart->location()[0], 0);

    // At the centre nothing happens.
    Point* centre = Pt(5, 5);
    On(centre, a, 0.3);
    centre->MoveTo(BasicPoint(0.005, 0));
    a->Positionner(centre);
    ExpectPoint(centre->Bpt, 0.005, 0);
    EXPECT_DOUBLE_EQ(centre->location()[0], 0.3);
}

// With an angle of 0 there is no opening to take a fraction of, so the parameter must come out as
// exactly 0 instead of keeping 0.7.
TEST_F(ArcShapeTest, OnAnArcOfNoOpeningAPointIsAtTheStart) {
    Arc* a = MakeArc({0, 0}, {10, 0}, {10, 0});
    EXPECT_EQ(a->ArcAngle, 0);
    Point* p = Pt(10, 0);
    On(p, a, 0.7);
    a->Positionner(p);
    EXPECT_EQ(p->location()[0], 0);
    ExpectPoint(p->Bpt, 10, 0);
}

TEST_F(ArcShapeTest, CheckPutsTheEndPointOnTheCircle) {
    Arc* a = MakeArc({0, 0}, {5, 0}, {0, 5});
    a->Points[2]->MoveTo(BasicPoint(0, 9));
    EXPECT_TRUE(a->check());
    ExpectPoint(a->Points[2]->Bpt, 0, 5);
    a->Points[2]->MoveTo(BasicPoint(0, 9));
    // On an arc marked Invalid, check still answers true but leaves the end point off the circle.
    a->Invalid = true;
    EXPECT_TRUE(a->check());
    ExpectPoint(a->Points[2]->Bpt, 0, 9);
}

TEST_F(ArcShapeTest, TheCentreGoesOnTheBisectorOfTheChord) {
    Arc* a = MakeArc({1, 1}, {10, 0}, {0, 10});
    // The chord from (10, 0) to (0, 10) has the line y = x as its bisector, and (4, 0) projects
    // onto it at (2, 2).
    a->updatecenter(a->Points[0], BasicPoint(4, 0));
    ExpectPoint(a->Points[0]->Bpt, 2, 2);
    EXPECT_NEAR(a->Radius, std::hypot(8.0, 2.0), 1e-12);
    // The start now lies below the new centre, so atan2 gives about -0.245; the stored angle is
    // that plus a full turn, about 6.038.
    EXPECT_NEAR(a->startangle, std::atan2(-2.0, 8.0) + 2 * Pi, 1e-12);
}

TEST_F(ArcShapeTest, InteractiveConstructionPlacesTheThreePointsInTurn) {
    Arc* a = dynamic_cast<Arc*>(list().CreateShape(5, 1));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ncpts, 3);
    EXPECT_EQ(a->Liberte, 5);
    EXPECT_EQ(a->narcs, 1);
    EXPECT_DOUBLE_EQ(a->ArcAngle, TwoPi);
    ASSERT_TRUE(a->nsk);
    EXPECT_EQ(a->nsk->skullof, a);
    a->InitConstruction();
    ASSERT_EQ(a->Points.size(), 3u);
    // The first click puts all three vertices on one spot, which brings the angle from a full turn
    // down to 0.
    a->Fixecoord(BasicPoint(1, 1), 0);
    EXPECT_EQ(a->ArcAngle, 0);
    for (Point* p : a->Points) ExpectPoint(p->Bpt, 1, 1);
    // The second click fixes the start and with it the radius, 5 - 1 = 4; the end point follows
    // the start until it is placed itself.
    a->Fixecoord(BasicPoint(5, 1), 1);
    EXPECT_DOUBLE_EQ(a->Radius, 4);
    ExpectPoint(a->Points[2]->Bpt, 5, 1);
    EXPECT_EQ(a->coord->curved[1], 1);
    a->Fixecoord(BasicPoint(1, 9), 2);
    // The end point goes onto the circle in its own direction.
    ExpectPoint(a->Points[2]->Bpt, 1, 5);
    EXPECT_EQ(a->Ori, 1);
    EXPECT_NEAR(a->ArcAngle, Pi / 2, 1e-12);
    a->EndConstruction();
    EXPECT_TRUE(a->drapori);
    EXPECT_FALSE(a->IsInConstruction);
}

TEST_F(ArcShapeTest, APasteIsMovedByTheVectorAndKeepsTheAngles) {
    Arc* a = MakeArc({0, 0}, {2, 0}, {0, -2});
    auto* copy = dynamic_cast<Arc*>(a->Paste(list(), BasicPoint(10, 5)));
    ASSERT_NE(copy, nullptr);
    // Its three vertices given, as the copy saved reads back.
    EXPECT_EQ(copy->ncpts, 3);
    EXPECT_EQ(copy->narcs, 1);
    EXPECT_EQ(copy->Liberte, 5);
    EXPECT_EQ(copy->Ori, -1);
    EXPECT_TRUE(copy->drapori);
    EXPECT_DOUBLE_EQ(copy->ArcAngle, a->ArcAngle);
    EXPECT_DOUBLE_EQ(copy->startangle, a->startangle);
    // Each vertex is shifted by (10, 5), so the end goes from (0, -2) to (10, 3), while the source
    // arc stays in place.
    ExpectPoint(copy->Points[0]->Bpt, 10, 5);
    ExpectPoint(copy->Points[2]->Bpt, 10, 3);
    ExpectPoint(a->Points[0]->Bpt, 0, 0);
}

TEST_F(ArcShapeTest, ReadingKeepsTheStoredOrientationAndIgnoresTheSavedAngles) {
    // Points that turn the positive way, stored as turning the other way.
    auto* a = dynamic_cast<Arc*>(list().CreateShape(
        Element(5, 1, {{0, 0}, {3, 0}, {0, 3}}, "Ori=\"-1\" StartAngle=\"1\" EndAngle=\"2\"")));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Ori, -1);
    EXPECT_TRUE(a->drapori);
    EXPECT_EQ(a->ncpts, 3);
    EXPECT_EQ(a->Liberte, 5);
    // The vertices alone would give a quarter turn of Pi / 2; with the stored orientation of -1
    // the arc covers the rest of the circle the other way, Pi / 2 - 2 * Pi = -3 * Pi / 2.
    EXPECT_NEAR(a->ArcAngle, Pi / 2 - 2 * Pi, 1e-12);
    // The ends' polar angles come from the vertices, not from the element.
    EXPECT_NEAR(a->startangle, 0, 1e-12);
    EXPECT_NEAR(a->endangle, Pi / 2, 1e-12);
    ASSERT_TRUE(a->nsk);
    EXPECT_EQ(a->nsk->skullof, a);
    ASSERT_TRUE(a->coord->extre[0]);
    // An update must not work the orientation out again from the vertices, which would turn it to
    // 1 and swap the arc for its complement.
    a->UpdateShape();
    EXPECT_EQ(a->Ori, -1);
    EXPECT_NEAR(a->endangle, Pi / 2, 1e-12);
    // An element with only two vertices is refused with an exception.
    EXPECT_THROW(list().CreateShape(Element(5, 1, {{0, 0}, {3, 0}})), std::invalid_argument);
}

TEST_F(ArcShapeTest, NamesAndColours) {
    Arc* a = MakeArc({0, 0}, {2, 0}, {0, 2});
    EXPECT_EQ(a->GetType(), "Arc");
    a->FixeCouleurtrait(7, Couleur(1, 2, 3));
    ASSERT_TRUE(a->Bordercolor);
    EXPECT_TRUE(a->Bordercolor->equal(Couleur(1, 2, 3)));
    ExpectPoint(a->EndP(), 0, 2);
    ExpectPoint(a->StartP(), 2, 0);
    // EndP hands out the vertex's own coordinates, not a copy, hence the comparison of addresses.
    EXPECT_EQ(&a->EndP(), &a->Points[2]->Bpt);
}

}  // namespace
