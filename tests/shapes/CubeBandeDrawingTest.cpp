// The drawings of cubes and bands: the cube's own drawing built with it,
// placed on its first vertex and painted in its state's colours, one edge
// alone, refits to the view; the band's four-sided drawing over its clipped
// outline.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "platform/CurveShape.h"
#include "platform/Raster.h"
#include "render/CubeSkull.h"
#include "render/CustomCanvas1.h"
#include "render/LSkull.h"
#include "shapes/Bande.h"
#include "shapes/Cube.h"
#include "shapes/StandardPolygon.h"
#include "shapes/PolygonFixtures.h"

namespace {

const Color kWhite(0xFFFFFFu);

class CubeBandeDrawingTest : public PolygonWorld {
protected:
    Cube* Placed(std::int64_t v, BasicPoint p = {0, 0}) {
        auto* c = list().make<Cube>(p, v);
        c->InitConstruction();
        c->Fixecoord(p, 0);
        c->ConstructShape();
        c->EndConstruction();
        return c;
    }
    static BasicPoint Px(const BasicPoint& p) { return *Globals::can->transform(p); }
    Raster g{800, 600};
};

TEST_F(CubeBandeDrawingTest, ACubeBuildsItsOwnDrawingOfItsViewAndSize) {
    Config().StdSize = 40;
    struct Case {
        std::int64_t form;
        int items;
    };
    for (const Case k : {Case{0, 4}, Case{1, 4}, Case{2, 7}}) {
        Cube* c = Placed(k.form, {10, 20});
        ASSERT_TRUE(c->csk) << k.form;
        EXPECT_EQ(c->csk->Count(), k.items) << k.form;
        EXPECT_EQ(c->csk->skullof, c);
        EXPECT_DOUBLE_EQ(c->csk->Scale(), Globals::can->scaling * 40);
    }
    // A rod of form 3 is an oblique box four edges long.
    Config().NamesStdFamilies[0] = "Rods";
    Cube* r = Placed(3);
    ASSERT_TRUE(r->csk);
    EXPECT_NEAR(r->csk->GetCote(1)->X(), 4, 1e-6);
    EXPECT_NEAR(r->csk->GetCote(6)->X(), 4, 1e-6);

    // Read from a document and pasted, the drawing follows the form and the
    // size read.
    const std::initializer_list<BasicPoint> at = {{0, 0}, {2, 0}, {3, 0.4}, {3, 2.4}, {1, 2.4}, {0, 2}, {2, 2}, {1, 0.4}};
    auto* d = list().makeFromElement<Cube>(Element(10, 2, at, "Taille=\"3\" Angle=\"0\" StdFile=\"x.std\""));
    ASSERT_TRUE(d->csk);
    EXPECT_EQ(d->csk->Count(), 7);
    EXPECT_DOUBLE_EQ(d->csk->Scale(), Globals::can->scaling * 3);
    auto* copy = static_cast<Cube*>(d->Paste(list(), BasicPoint(5, 0)));
    ASSERT_TRUE(copy->csk);
    EXPECT_EQ(copy->csk->Count(), 7);
    EXPECT_EQ(copy->csk->skullof, copy);
}

TEST_F(CubeBandeDrawingTest, PaintingPlacesTheDrawingOnVertexZeroInTheCubesColours) {
    Config().StdSize = 100;
    Cube* c = Placed(0, {-50, -50});
    c->angles[0] = 0;
    c->FixeCouleurFond(Couleur(0, 160, 0), 100);
    c->FixeCouleurtrait(Couleur(0, 0, 128), 100);
    c->colcotes.assign(12, Couleur(128, 0, 0));
    c->Borderwidth = 0.03;  // three pixels at a hundred pixels an edge
    c->paint(g);
    EXPECT_TRUE(c->csk->ref.x == Px({-50, -50}).x && c->csk->ref.y == Px({-50, -50}).y);
    // The front face spans pixels 350 to 450 across and 250 to 350 down.
    EXPECT_EQ(g.Pixel(400, 300), Color(0x00A000u));
    EXPECT_EQ(g.Pixel(400, 350), Color(0x000080u));  // the outline in the border colour
    EXPECT_EQ(g.Pixel(450, 300), Color(0x800000u));  // the inner vertical edge in its own
    EXPECT_EQ(g.Pixel(330, 300), kWhite);
    EXPECT_EQ(g.Pixel(400, 200), kWhite);
    // A highlighted cube is drawn in the highlight colour.
    c->Highlighted = true;
    c->paint(g);
    EXPECT_EQ(g.Pixel(400, 350), Globals::Config->HighlightColor.col);
    c->Highlighted = false;

    // Turned by a quarter turn, the front face lies below vertex 0.
    Raster turned{800, 600};
    c->angles[0] = std::acos(-1) / 2;
    c->paint(turned);
    EXPECT_DOUBLE_EQ(c->csk->Rotation(), std::acos(-1) / 2);
    EXPECT_EQ(turned.Pixel(400, 400), Color(0x00A000u));
    EXPECT_EQ(turned.Pixel(400, 300), kWhite);
}

TEST_F(CubeBandeDrawingTest, OneEdgeAloneInTheColourAndWidthAsked) {
    Config().StdSize = 100;
    Cube* c = Placed(2, {-50, -50});
    c->Borderwidth = 0.01;
    c->paint(g);
    Raster side{800, 600};
    c->Paintside(side, 0, 3, Couleur(255, 0, 0));
    EXPECT_EQ(side.Pixel(400, 350), Color(0xFF0000u));
    EXPECT_EQ(side.Pixel(400, 349), Color(0xFF0000u));  // three pixels wide
    EXPECT_EQ(side.Pixel(450, 300), kWhite);             // nothing else drawn
    EXPECT_EQ(side.Pixel(400, 300), kWhite);
    // The last hidden edge, from the hidden corner up to the back top left.
    c->Paintside(side, 11, 3, Couleur(0, 0, 255));
    EXPECT_EQ(side.Pixel(400, 300), Color(0x0000FFu));
    EXPECT_EQ(side.Pixel(420, 300), kWhite);
    // A number that is no edge draws nothing and does not fail.
    c->Paintside(side, 12, 1, Couleur(0, 0, 255));
    c->Paintside(side, -1, 1, Couleur(0, 0, 255));
}

TEST_F(CubeBandeDrawingTest, ResizeAndRefitToTheView) {
    Config().StdSize = 10;
    Cube* c = Placed(1, {3, 4});
    const double fitted = Globals::can->scaling * 10;
    list().updatecubes(0, 2);
    EXPECT_DOUBLE_EQ(c->csk->Scale(), 2 * fitted);
    c->csk->ref = BasicPoint(0, 0);
    c->Updateskull();
    EXPECT_DOUBLE_EQ(c->csk->Scale(), fitted);
    EXPECT_DOUBLE_EQ(c->csk->ref.x, Px({3, 4}).x);
    EXPECT_DOUBLE_EQ(c->csk->ref.y, Px({3, 4}).y);
    // The diagonal view's first inner edge ends on vertex 0.
    EXPECT_DOUBLE_EQ(c->csk->GetCote(6)->X2(), 0);
    EXPECT_DOUBLE_EQ(c->csk->GetCote(6)->Y2(), 0);
}

TEST_F(CubeBandeDrawingTest, ABandDrawsItsTwoLinesAcrossTheView) {
    auto* b = list().make<Bande>(BasicPoint(0, 0));
    b->InitConstruction();
    b->Fixecoord({0, 0}, 0);
    b->Fixecoord({10, 0}, 1);
    b->Fixecoord({0, 100}, 2);
    b->EndConstruction();
    auto* skull = dynamic_cast<LSkull*>(b->nsk.get());
    ASSERT_TRUE(skull);
    EXPECT_EQ(skull->Count(), 4);
    // The clipped outline, computed on demand, is the one the band keeps.
    b->skullcoord.reset();
    nBpoint* outline = b->ClippedOutline();
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline, b->skullcoord.get());
    EXPECT_EQ(outline->Tab.size(), 4u);

    b->Borderwidth = 3;
    b->FixeCouleurtrait(Couleur(0, 0, 200), 100);
    b->paint(g);
    // Both lines run across the whole view; the closing sides lie outside.
    for (int x : {2, 400, 797}) {
        EXPECT_EQ(g.Pixel(x, 300), Color(0x0000C8u)) << x;
        EXPECT_EQ(g.Pixel(x, 200), Color(0x0000C8u)) << x;
        EXPECT_EQ(g.Pixel(x, 250), kWhite) << x;
    }
    // Line 2 alone, as a preview, one pixel wide: its offsets are taken to a
    // thousandth of a unit, so it may lie on either row beside y = 200.
    Raster side{800, 600};
    b->Paintside(side, 2, 1, Couleur(255, 0, 0));
    EXPECT_TRUE(side.Pixel(400, 199) != kWhite || side.Pixel(400, 200) != kWhite);
    EXPECT_EQ(side.Pixel(400, 300), kWhite);
}

TEST_F(CubeBandeDrawingTest, AnAssembledPieceIsDrawnSideBySide) {
    const std::initializer_list<BasicPoint> L = {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}};
    auto* s = list().makeFromElement<StandardPolygon>(Element(14, 3, L, "Taille=\"1\" Ori=\"1\""));
    s->ConstructShape();
    ASSERT_TRUE(dynamic_cast<LSkull*>(s->nsk.get()));
    s->Borderwidth = 3;
    s->FixeCouleurtrait(Couleur(0, 0, 200), 100);
    s->paint(g);
    // The middle of each of the six sides.
    for (const BasicPoint& m : {BasicPoint(100, 0), BasicPoint(200, 50), BasicPoint(150, 100), BasicPoint(100, 150),
                                BasicPoint(50, 200), BasicPoint(0, 100)}) {
        const BasicPoint p = Px(m);
        EXPECT_EQ(g.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)), Color(0x0000C8u)) << m.x << "," << m.y;
    }
}

}  // namespace
