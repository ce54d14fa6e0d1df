// Cubes and rods: their model vertices, twelve edges, colours, hits,
// attraction, reading and pasting.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Configuration.h"
#include "app/Dictionnaire.h"
#include "app/Globals.h"
#include "render/CustomCanvas1.h"
#include "shapes/Cube.h"
#include "shapes/PolygonFixtures.h"

namespace {

// Tests here build cubes either with Placed, by hand as a drawing user would, or from a document
// element. Configuration and canvas values have to be set before the cube is made, because its
// size, family and border width are taken from them.
class CubeTest : public PolygonWorld {
protected:
    // A cube or rod of form v with vertex 0 at p, its vertices placed.
    Cube* Placed(std::int64_t v, BasicPoint p = {0, 0}) {
        // The three steps run in this order because ConstructShape derives the other vertices from
        // vertex 0. EndConstruction is not called, so a test must not count on what it sets up.
        auto* c = list().make<Cube>(p, v);
        c->InitConstruction();
        c->Fixecoord(p, 0);
        c->ConstructShape();
        return c;
    }
};

TEST_F(CubeTest, AnObliqueCubeTakesItsModelScaledBySize) {
    Config().StdSize = 10;
    Cube* c = Placed(0, {5, 5});
    EXPECT_EQ(c->npts, 7);
    EXPECT_EQ(c->fam, 10);
    EXPECT_EQ(c->ncpts, 1);
    EXPECT_TRUE(c->std);
    EXPECT_EQ(c->Auto, 0);
    EXPECT_EQ(c->angles.size(), 1u);
    EXPECT_EQ(c->prol.size(), 12u);
    ASSERT_EQ(c->Points.size(), 7u);
    // Model y runs down the screen, document y up.
    const std::vector<BasicPoint> expected = {{5, 5}, {15, 5}, {20, 7}, {20, 17}, {10, 17}, {5, 15}, {15, 15}};
    // Each vertex is vertex 0 plus ten times its model place: vertex 2 is (1.5, 0.2) in the model,
    // so it lands on (5 + 15, 5 + 2) = (20, 7).
    for (std::size_t i = 0; i < 7; ++i) ExpectAt(c->Points[i]->Bpt, expected[i]);
    // The border width is a fraction of an edge, and this one amounts to a single pixel.
    EXPECT_DOUBLE_EQ(c->Borderwidth, 1.0 / (Globals::can->scaling * 10));
    // Only vertex 0 is placed by hand.
    c->Fixecoord({100, 100}, 3);
    ExpectAt(c->Points[3]->Bpt, {20, 17});
}

TEST_F(CubeTest, TheIsometricCubeIsARegularHexagonAroundItsInnerCorner) {
    Cube* c = Placed(1);
    ASSERT_EQ(c->Points.size(), 7u);
    const BasicPoint centre = c->Points[6]->Bpt;
    // No size is set here, and the numbers hold for an edge of 1: the inner corner lies one edge
    // above vertex 0.
    ExpectAt(centre, {0, 1});
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(c->Points[i]->Bpt.Distance(centre), 1, 1e-9) << i;
    ExpectAt(c->Points[1]->Bpt, {std::sqrt(3.0) / 2, 0.5});
    // In this view the inner corner joins vertices 0, 2 and 4, so edge 7 ends on vertex 2. GetSide
    // also leaves a value in tr, which a refused number does not change.
    auto side = c->GetSide(7);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->Points[0], c->Points[6]);
    EXPECT_EQ(side->Points[1], c->Points[2]);
    EXPECT_EQ(c->tr, 1);
    EXPECT_EQ(c->GetSide(12), nullptr);
    EXPECT_EQ(c->tr, 1);
}

TEST_F(CubeTest, TheSeeThroughCubeHasHiddenEdgesInTheirOwnColour) {
    Cube* c = Placed(2);
    EXPECT_EQ(c->npts, 8);
    EXPECT_EQ(c->Fill, 0);
    ASSERT_EQ(c->colcotes.size(), 12u);
    // Edges 9 to 11 are the ones that meet at vertex 7, the hidden corner. Edge 8 is still a
    // visible inner edge and keeps the configured colour.
    for (std::size_t k = 9; k < 12; ++k) EXPECT_TRUE(c->colcotes[k].equal(Couleur(0, 255, 255)));
    EXPECT_TRUE(c->colcotes[8].equal(Config().Bordercolor));
    ExpectAt(c->Points[7]->Bpt, {0.5, 0.2});
    // Starting at -1 shows up an index that the call leaves unwritten.
    std::int64_t i = -1, j = -1;
    c->GetiBipjBip(10, i, j);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(j, 7);
    c->GetiBipjBip(6, i, j);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 6);
    ASSERT_NE(c->GetSide(11), nullptr);
    EXPECT_EQ(c->tr, 2);

    c->FixeCouleurtrait(Couleur(255, 0, 0), 100);
    EXPECT_TRUE(c->Bordercolor->equal(Couleur(255, 0, 0)));
    // Setting the border colour leaves the colours held edge by edge as they were.
    EXPECT_TRUE(c->colcotes[0].equal(Config().Bordercolor));
    EXPECT_TRUE(c->colcotes[11].equal(Couleur(0, 255, 255)));
}

TEST_F(CubeTest, ARodWhenTheFirstFamilyIsRods) {
    // The name has to be in place before the shape is made, since it turns form 3 into a rod. The
    // fill colour then comes from entry 3 of that family.
    Config().NamesStdFamilies[0] = "Rods";
    Config().StdFamilies[0][3]->Coul = Couleur(10, 20, 30);
    Cube* r = Placed(3);
    EXPECT_TRUE(r->rod);
    EXPECT_EQ(r->mode, 0);
    EXPECT_EQ(r->npts, 7);
    EXPECT_DOUBLE_EQ(r->Length(), 4);
    ExpectAt(r->Points[1]->Bpt, {4, 0});
    ASSERT_TRUE(r->Fillcolor);
    EXPECT_TRUE(r->Fillcolor->equal(Couleur(10, 20, 30)));
    EXPECT_EQ(r->Fill, 100);
}

TEST_F(CubeTest, EdgeHitsStartFromTheDistanceToEdgeZerosLine) {
    Config().StdSize = 20;
    Globals::can->MagneticDist = 8;
    // Outline (0,0) (20,0) (30,4) (30,24) (10,24) (0,20), inner corner (20,20).
    Cube* c = Placed(0);
    // 3 from edge 1's line within its ends, but edge 0's line is nearer.
    EXPECT_EQ(c->PointOnSide({22.5, -2}), -1);
    // Near the inner edge 6 (vertex 1 to 6) and farther from edge 0's line.
    EXPECT_EQ(c->PointOnSide({19, 10}), 6);
    EXPECT_EQ(c->PointOnSide({10, 1}), 0);
    // The line of edge 6, x = 20, is only 5 away and within the reach of 8, but the point is far
    // beyond the edge's end at y = 20.
    EXPECT_EQ(c->PointOnSide({15, 100}), -1);
    EXPECT_TRUE(c->pInShape({10, 10}));
    EXPECT_FALSE(c->pInShape({40, 10}));
}

TEST_F(CubeTest, OnlyCubesAttractCubes) {
    Globals::can->MagneticDist = 1;
    Cube* a = Placed(0);
    Cube* b = Placed(0, {0.5, 0.5});
    Cube* far = Placed(0, {50, 50});
    EXPECT_TRUE(a->PossibleAttractionWith(b));
    EXPECT_FALSE(a->PossibleAttractionWith(far));
    // These are the first three vertices of cube a itself, so only the kind of shape can cause the
    // refusal, not the distance.
    Polygon* g = Poly({{0, 0}, {1, 0}, {1.5, 0.2}});
    EXPECT_FALSE(a->PossibleAttractionWith(g));
}

TEST_F(CubeTest, ReadingFromADocument) {
    Dico().Set("Cube", "cube");
    const std::initializer_list<BasicPoint> at = {{0, 0}, {2, 0}, {3, 0.4}, {3, 2.4}, {1, 2.4}, {0, 2}, {2, 2}};
    Shape* s = list().CreateShape(Element(10, 1, at, "Type=\"cube\" Taille=\"2\" Angle=\"0.5\" StdFile=\"x.std\""));
    ASSERT_TRUE(s && s->IsKindOf(ShapeKind::Cube));
    auto* c = static_cast<Cube*>(s);
    EXPECT_FALSE(c->rod);
    // The mode follows the form number 1, although the points listed are those of an oblique cube.
    EXPECT_EQ(c->mode, 1);
    EXPECT_DOUBLE_EQ(c->stdsize, 2);
    ASSERT_EQ(c->angles.size(), 1u);
    EXPECT_DOUBLE_EQ(c->angles[0], 0.5);
    EXPECT_TRUE(c->distances.empty());
    EXPECT_EQ(c->Border, 100);
    EXPECT_EQ(c->GetType(), "cube");
    std::int64_t i = -1, j = -1;
    c->GetiBipjBip(8, i, j);
    EXPECT_EQ(i, 4);

    // The file name alone makes this a rod, with no family renamed. Form 2 gives three edges of
    // length, as form 3 gives four.
    auto* r = list().makeFromElement<Cube>(Element(10, 2, at, "Taille=\"1\" StdFile=\"Reglettes.std\""));
    EXPECT_TRUE(r->rod);
    EXPECT_EQ(r->mode, 0);
    EXPECT_DOUBLE_EQ(r->Length(), 3);
}

TEST_F(CubeTest, APastedCubeKeepsItsFractionalSize) {
    Config().StdSize = 2;
    Cube* c = Placed(2);
    c->stdsize = 2.5;
    c->colcotes[4] = Couleur(1, 2, 3);
    Shape* s = c->Paste(list(), BasicPoint(10, 0));
    ASSERT_TRUE(s && s->IsKindOf(ShapeKind::Cube));
    auto* copy = static_cast<Cube*>(s);
    EXPECT_NE(list().GetPosition(copy), -1);
    EXPECT_DOUBLE_EQ(copy->stdsize, 2.5);
    // getSize drops the fraction, so a copy made through it would come out at 2 instead of 2.5.
    EXPECT_EQ(c->getSize(), 2);
    EXPECT_EQ(copy->mode, 2);
    EXPECT_EQ(copy->npts, 8);
    EXPECT_EQ(copy->angles.size(), 1u);
    ASSERT_EQ(copy->colcotes.size(), 12u);
    EXPECT_TRUE(copy->colcotes[4].equal(Couleur(1, 2, 3)));
    ExpectAt(copy->Points[3]->Bpt, c->Points[3]->Bpt + BasicPoint(10, 0));
}

}  // namespace
