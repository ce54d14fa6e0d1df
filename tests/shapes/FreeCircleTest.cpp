// Free circles: their constructors and codes, the placing steps of their
// construction, the ellipse they become under a stretch or a shear, the
// copy and the duplicate, and their element.
#include <gtest/gtest.h>

#include "app/Dictionnaires.h"
#include "geometry/Matrix.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "render/NSkull.h"
#include "shapes/CircleFixtures.h"
#include "shapes/FreeCircle.h"
#include "support/GeometryExpect.h"
#include "transform/Transformation.h"

namespace {

using testgeo::ExpectPoint;

// Free circles are made in each way the program offers here: by codes, by steps, on two points, by
// paste, by duplicate and from an element. Points[0] is the centre and Points[1] the radius point,
// and the radius is their distance. The outline in coord is built from them, and Ori gives its
// direction. Whether the shape counts as a circle or an ellipse is read from its construction
// record and the type of the transformation kept there.
class FreeCircleTest : public CircleWorld {
protected:
    FreeCircle* OnPoints(BasicPoint c, BasicPoint r) { return list().make<FreeCircle>(Pt(c.x, c.y), Pt(r.x, r.y)); }
};

TEST_F(FreeCircleTest, TheFactoryMakesAnEmptyFreeCircleWithItsCentre) {
    auto* c = dynamic_cast<FreeCircle*>(list().CreateShape(5, 0));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->fam, 5);
    EXPECT_EQ(c->forme, 0);
    // Both counts are already 2 although Points holds the centre alone: they describe the finished
    // circle, not the points present so far.
    EXPECT_EQ(c->ncpts, 2);
    EXPECT_EQ(c->npts, 2);
    EXPECT_EQ(c->Ori, 1);
    ASSERT_EQ(c->Points.size(), 1u);
    ExpectPoint(c->Points[0]->Bpt, 0, 0);
    EXPECT_DOUBLE_EQ(c->ArcAngle, TwoPi);
    ASSERT_TRUE(c->nsk);
    EXPECT_EQ(c->nsk->skullof, c);
}

TEST_F(FreeCircleTest, ItsConstructionPlacesTheCentreThenTheRadiusPoint) {
    FreeCircle* c = list().make<FreeCircle>(BasicPoint(3, 4));
    // Adds the radius point, so both points exist before the first placing step.
    c->InitConstruction();
    ASSERT_EQ(c->Points.size(), 2u);
    // Step 0 carries both points to the same place, which keeps the radius at 0 until step 1 moves
    // the radius point alone.
    c->Fixecoord(BasicPoint(1, 1), 0);
    ExpectPoint(c->Points[0]->Bpt, 1, 1);
    ExpectPoint(c->Points[1]->Bpt, 1, 1);
    EXPECT_DOUBLE_EQ(c->GetRadius(), 0);
    // From (1, 1) to (4, 5) is 3 across and 4 up, hence the radius 5. The centre must have been
    // placed first.
    c->Fixecoord(BasicPoint(4, 5), 1);
    EXPECT_DOUBLE_EQ(c->GetRadius(), 5);
    EXPECT_EQ(c->coord->curved[0], 1);
    ExpectPoint(*c->coord->centres[0], 1, 1);
    // The Bezier pieces start a third of a turn on from the radius point.
    ASSERT_TRUE(c->coord->extre[0]);
    EXPECT_NEAR(c->coord->extre[0]->Distance(BasicPoint(1, 1)), 5, 1e-9);
    EXPECT_EQ(c->GetPointOnCircle(), c->Points[1]);
}

TEST_F(FreeCircleTest, OnTwoPointsItEndsItsConstruction) {
    FreeCircle* c = OnPoints({0, 0}, {3, 0});
    EXPECT_EQ(c->fam, 5);
    EXPECT_EQ(c->forme, 0);
    // The constructor on two points does the whole ending itself: the circle is in the list and is
    // recorded as a parent of its centre without a further call.
    EXPECT_FALSE(c->IsInConstruction);
    EXPECT_NE(list().GetPosition(c), -1);
    EXPECT_DOUBLE_EQ(c->GetRadius(), 3);
    EXPECT_DOUBLE_EQ(c->nsk->Fill(), 0);
    EXPECT_EQ(c->Points[0]->parents, std::vector<Shape*>{c});
    EXPECT_TRUE(c->IsStandAlone());
    Point* q = Pt();
    // Asked from the centre, the circle has no border point of its own to offer and hands back the
    // point it was given.
    EXPECT_EQ(c->NextBorderPoint(c->Points[0], q), q);
}

TEST_F(FreeCircleTest, AStretchOrAShearMakesAnEllipse) {
    FreeCircle* source = OnPoints({0, 0}, {3, 0});
    // Of the four types tried, 9 and 11 make an ellipse while 2 and 6 leave a circle.
    for (auto [type, ellipse] : {std::pair{9, true}, {11, true}, {2, false}, {6, false}}) {
        FreeCircle* image = OnPoints({10, 0}, {13, 0});
        Transformation t(type, nullptr);
        image->SetConstructedBy(source, ConstructionCode::Image);
        image->ConstructedBy->Data = {&t};
        EXPECT_EQ(image->GetType(), ellipse ? "Ellipse" : "FreeCircle") << type;
        EXPECT_EQ(image->isaellipse(), ellipse) << type;
        // The record holds the address of t, which ends with this pass of the loop, so the record
        // is dropped first.
        image->ConstructedBy.reset();
    }
    EXPECT_EQ(source->GetType(), "FreeCircle");
    FreeCircle* dup = OnPoints({20, 0}, {21, 0});
    // A duplicate is not an image, so it keeps the plain name and needs no transformation in its
    // record.
    dup->SetConstructedBy(source, ConstructionCode::Duplicate);
    EXPECT_EQ(dup->GetType(), "FreeCircle");
    // The names follow the dictionary in force.
    Dico().Set("Ellipse", "Ellipse FR");
    Transformation t(9, nullptr);
    dup->SetConstructedBy(source, ConstructionCode::Image);
    dup->ConstructedBy->Data = {&t};
    EXPECT_EQ(dup->GetType(), "Ellipse FR");
    EXPECT_TRUE(dup->isaellipse());
}

TEST_F(FreeCircleTest, APasteCopiesTheOutlineAndTheOrientation) {
    FreeCircle* source = OnPoints({0, 0}, {3, 0});
    source->Ori = -1;
    // Writing Ori does not rebuild the outline, so the points of the Bezier pieces are made again
    // for the reversed direction before the paste copies them.
    source->coord->CreateExtreAndCtrlPoints(-1);
    auto* copy = dynamic_cast<FreeCircle*>(source->Paste(list(), BasicPoint(10, 0)));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->Ori, -1);
    EXPECT_EQ(copy->ncpts, 2);
    EXPECT_EQ(copy->fam, 5);
    ASSERT_EQ(copy->Points.size(), 2u);
    EXPECT_NE(copy->Points[0], source->Points[0]);
    ExpectPoint(copy->Points[0]->Bpt, 10, 0);
    ExpectPoint(copy->Points[1]->Bpt, 13, 0);
    ExpectPoint(source->Points[0]->Bpt, 0, 0);
    // The outline has three Bezier pieces: two extreme points besides the radius point, and two
    // control points for each piece, six in all. The paste shifts each of them by (10, 0).
    for (int i = 0; i < 2; ++i)
        ExpectPoint(*copy->coord->extre[i], source->coord->extre[i]->x + 10, source->coord->extre[i]->y);
    for (int i = 0; i < 6; ++i)
        ExpectPoint(*copy->coord->ctrl[i], source->coord->ctrl[i]->x + 10, source->coord->ctrl[i]->y);
}

TEST_F(FreeCircleTest, ADuplicateKeepsItsIdentifierOnFreshCopiesOfThePoints) {
    FreeCircle* source = OnPoints({0, 0}, {3, 0});
    source->Ori = -1;
    // Read before the duplicate is made, since its two points then take the next ids from the
    // list; only the circle itself gets the given 40.
    const std::int64_t before = list().PrevId();
    FreeCircle* dup = list().make<FreeCircle>(source, std::int64_t{40});
    EXPECT_EQ(dup->id, 40);
    ASSERT_EQ(dup->Points.size(), 2u);
    EXPECT_NE(dup->Points[0], source->Points[0]);
    EXPECT_GT(dup->Points[0]->id, before);
    EXPECT_GT(dup->Points[1]->id, dup->Points[0]->id);
    ExpectPoint(dup->Points[1]->Bpt, 3, 0);
    EXPECT_EQ(dup->Ori, -1);
    EXPECT_EQ(dup->objects, &list());
}

TEST_F(FreeCircleTest, TheElementGivesTheAngle) {
    auto* c = dynamic_cast<FreeCircle*>(list().CreateShape(Element(5, 0, {{1, 2}, {4, 6}}, "Angle=\"0.75\"")));
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->angle, 0.75);
    EXPECT_EQ(c->ncpts, 2);
    EXPECT_DOUBLE_EQ(c->GetRadius(), 5);
    ASSERT_TRUE(c->nsk);
    EXPECT_EQ(c->nsk->skullof, c);
    // Without an Angle attribute the angle is 0.
    auto* plain = dynamic_cast<FreeCircle*>(list().CreateShape(Element(5, 0, {{1, 2}, {4, 6}})));
    ASSERT_NE(plain, nullptr);
    EXPECT_DOUBLE_EQ(plain->angle, 0);
}

}  // namespace
