// Standard circles: the circle of a family form, its placing, its stored
// radius, its reading (a one-point element included), its element and its
// paste copy.
#include <gtest/gtest.h>

#include <numbers>
#include <stdexcept>

#include "model/ShapeFactory.h"
#include "platform/Raster.h"
#include "platform/XmlDocument.h"
#include "render/NSkull.h"
#include "shapes/CircleFixtures.h"
#include "shapes/StdCircle.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

// Checks a standard circle along the two ways it comes into being: built from a family form, or
// read back from a stored element. SetUp registers one form as family 11, form 2, which both ways
// use. Built circles go through InitConstruction, Fixecoord, ConstructShape and EndConstruction
// before they are painted, while Read returns a circle ready to measure or paste. Throughout, the
// radius is a value of its own, and the second point is placed from it.
class StdCircleTest : public CircleWorld {
protected:
    void SetUp() override {
        CircleWorld::SetUp();
        StdPolygonSpecifications spec;
        // The radius is the form's distance times StdSize: 1.5 * 2 = 3, the value the tests below
        // expect.
        spec.Distances = {1.5};
        spec.Angles = {0.25};
        spec.Coul = Couleur(1, 2, 3);
        Config().StdFamilies[1][2] = spec;
        // Family 11 takes its entry at index 1. This colour differs from the form's own Coul, so a
        // fill taken from the wrong one shows up.
        Config().Stdcolor[1] = Couleur(200, 100, 50);
        Config().StdSize = 2;
    }
    // Gives null when the reader builds something other than a StdCircle.
    StdCircle* Read(std::initializer_list<BasicPoint> vertices, const std::string& attrs) {
        const ShapeFactory::Reader* reader = ShapeFactory::FindReader("StdCircle");
        EXPECT_NE(reader, nullptr);
        return dynamic_cast<StdCircle*>((*reader)(list(), Element(11, 2, vertices, "Type=\"CercleStd\" " + attrs)));
    }
};

TEST_F(StdCircleTest, AFamilyFormGivesTheRadiusAngleAndTheFamilysColour) {
    StdCircle* c = list().make<StdCircle>(std::int64_t{11}, std::int64_t{2}, BasicPoint(5, 5));
    EXPECT_TRUE(c->std);
    EXPECT_EQ(c->fam, 11);
    EXPECT_EQ(c->forme, 2);
    EXPECT_EQ(c->npts, 2);
    EXPECT_EQ(c->Ori, 1);
    EXPECT_DOUBLE_EQ(c->GetRadius(), 3);
    EXPECT_EQ(c->angles, std::vector<double>{0.25});
    EXPECT_EQ(c->file, Config().stdfile);
    ASSERT_TRUE(c->Fillcolor && c->Bordercolor);
    EXPECT_TRUE(c->Fillcolor->equal(Couleur(200, 100, 50)));
    EXPECT_TRUE(c->Bordercolor->equal(Config().Bordercolor));
    EXPECT_EQ(c->Fill, 100);
    EXPECT_EQ(c->Border, 100);
    EXPECT_EQ(c->GetType(), "CercleStd");
    // Family 11 has no form 9 here, and 3 is no standard family: both are refused by an exception.
    EXPECT_THROW(list().make<StdCircle>(std::int64_t{11}, std::int64_t{9}, BasicPoint(0, 0)), std::invalid_argument);
    EXPECT_THROW(list().make<StdCircle>(std::int64_t{3}, std::int64_t{0}, BasicPoint(0, 0)), std::invalid_argument);
}

TEST_F(StdCircleTest, PlacingMovesTheCentreAndPutsTheRadiusPointToItsRight) {
    StdCircle* c = list().make<StdCircle>(std::int64_t{11}, std::int64_t{2}, BasicPoint(0, 0));
    c->InitConstruction();
    ASSERT_EQ(c->Points.size(), 2u);
    // Thrown off on purpose: ConstructShape must put it back at centre plus radius, (1 + 3, 2) =
    // (4, 2).
    c->Points[1]->MoveTo(BasicPoint(-7, 9));
    c->Fixecoord(BasicPoint(1, 2), 1);
    ExpectPoint(c->Points[0]->Bpt, 1, 2);
    c->ConstructShape();
    ExpectPoint(c->Points[1]->Bpt, 4, 2);
    ASSERT_TRUE(c->nsk);
    c->EndConstruction();
    EXPECT_TRUE(c->Points[0]->Hidden && c->Points[1]->Hidden);
}

TEST_F(StdCircleTest, ItIsDrawnAsOneFigureFilledInTheFamilysColour) {
    StdCircle* c = list().make<StdCircle>(std::int64_t{11}, std::int64_t{2}, BasicPoint(0, 0));
    c->InitConstruction();
    c->Fixecoord(BasicPoint(10, 10), 0);
    c->ConstructShape();
    c->EndConstruction();
    auto g = Surface();
    auto& raster = static_cast<Raster&>(*g);
    c->paint(*g);
    int filled = 0, paths = 0;
    for (const std::string& r : raster.Records()) {
        // rfind with position 0 matches only at the start of the record, so this keeps the path
        // records.
        if (r.rfind("Path", 0) != 0) continue;
        ++paths;
        // C86432 is the family colour 200, 100, 50 in hexadecimal, followed by the fill of 100.
        if (r.find("fill #C86432 100") != std::string::npos) ++filled;
    }
    EXPECT_EQ(paths, 1);
    EXPECT_EQ(filled, 1);
}

TEST_F(StdCircleTest, TheStoredRadiusIsNotMeasured) {
    // The points lie 10 apart but the element stores 2.5: the stored value wins, for the area too.
    StdCircle* c = Read({{0, 0}, {10, 0}}, "Ori=\"1\" Rayon=\"2.5\" Angle=\"0.5\"");
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->GetRadius(), 2.5);
    EXPECT_EQ(c->angles, std::vector<double>{0.5});
    EXPECT_TRUE(c->std);
    EXPECT_EQ(c->npts, 2);
    EXPECT_TRUE(c->Points[0]->Hidden && c->Points[1]->Hidden);
    EXPECT_NEAR(c->aire(), std::numbers::pi * 2.5 * 2.5, 1e-12);
}

TEST_F(StdCircleTest, AOnePointElementGetsItsRadiusPointBackAtTheStoredRadius) {
    // With the centre at (3, 4) and a radius of 2, the missing point comes back at (5, 4).
    StdCircle* c = Read({{3, 4}}, "Rayon=\"2\"");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Points.size(), 2u);
    EXPECT_EQ(c->npts, 2);
    ExpectPoint(c->Points[1]->Bpt, 5, 4);
    EXPECT_DOUBLE_EQ(c->GetRadius(), 2);
    // The painting measures the radius between the points: it stays.
    c->computeradius();
    EXPECT_DOUBLE_EQ(c->GetRadius(), 2);
}

TEST_F(StdCircleTest, MissingNumbersReadAsZero) {
    // The points are 1 apart, yet without Rayon the radius is 0 and not that distance.
    StdCircle* c = Read({{0, 0}, {1, 0}}, "");
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->GetRadius(), 0);
    EXPECT_EQ(c->angles, std::vector<double>{0});
    StdCircle* none = Read({{0, 0}, {1, 0}}, "Ori=\"1\" Rayon=\"-1\"");
    // A radius of -1 gives the marker -10000 instead of pi * r * r, which would hide the sign.
    EXPECT_DOUBLE_EQ(none->aire(), -10000);
}

TEST_F(StdCircleTest, APasteIsAVisibleCopyAtTheMovedCentre) {
    StdCircle* c = Read({{0, 0}, {3, 0}}, "Rayon=\"3\" Angle=\"0.5\"");
    c->FixeCouleurFond(Couleur(9, 9, 9), 20);
    auto* copy = dynamic_cast<StdCircle*>(c->Paste(list(), BasicPoint(10, 1)));
    ASSERT_NE(copy, nullptr);
    // Not filed: the caller files it.
    EXPECT_EQ(list().GetPosition(copy), -1);
    EXPECT_FALSE(copy->Hidden);
    // The source was filled at 20: the copy keeps its colour but returns to 100.
    EXPECT_EQ(copy->Fill, 100);
    EXPECT_TRUE(copy->Fillcolor->equal(Couleur(9, 9, 9)));
    EXPECT_TRUE(copy->Points[0]->Hidden);
    EXPECT_DOUBLE_EQ(copy->GetRadius(), 3);
    EXPECT_EQ(copy->angles, std::vector<double>{0.5});
    ExpectPoint(copy->Points[0]->Bpt, 10, 1);
    ExpectPoint(c->Points[0]->Bpt, 0, 0);
}

}  // namespace
