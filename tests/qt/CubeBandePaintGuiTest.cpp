// A cube and a band painted as the user sees them, into a picture of the Qt
// side.
#include <gtest/gtest.h>

#include <memory>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/Picture.h"
#include "qt/QtGraphics.h"
#include "shapes/Bande.h"
#include "shapes/Cube.h"
#include "QtPaintFixture.h"
#include "support/TestWorld.h"

namespace {

const Color kWhite(0xFFFFFFu);

class CubeBandePaintGuiTest : public QtPaintFixture {};

TEST_F(CubeBandePaintGuiTest, ACubeShowsItsFilledFaceAndEdges) {
  Globals::Config->StdSize = 6;  // 60 pixels an edge
  auto* c = doc->TheObjects.make<Cube>(BasicPoint(-4, -4), 0);
  c->InitConstruction();
  c->Fixecoord({-4, -4}, 0);
  c->ConstructShape();
  c->EndConstruction();
  doc->Addshape(c);
  c->nonpointed = true;
  c->FixeCouleurFond(Couleur(0, 192, 0), 100);
  c->FixeCouleurtrait(Couleur(0, 0, 128), 100);
  c->colcotes.assign(12, Couleur(128, 0, 0));
  c->Borderwidth = 3.0 / 60;
  c->PaintAll(pic->Graphics());
  // Vertex 0 at pixel (60, 140); the front face up to (120, 80).
  EXPECT_EQ(At(90, 110), Color(0x00C000u));   // the front face
  EXPECT_EQ(At(60, 110), Color(0x000080u));   // its left edge, the outline
  EXPECT_EQ(At(120, 110), Color(0x800000u));  // the inner vertical edge in its own colour
  EXPECT_EQ(At(125, 90), Color(0x00C000u));   // the side face
  EXPECT_EQ(At(40, 110), kWhite);
  EXPECT_EQ(At(160, 40), kWhite);
}

TEST_F(CubeBandePaintGuiTest, ABandShowsItsTwoLinesAcrossTheView) {
  auto* b = doc->TheObjects.make<Bande>(BasicPoint(0, 0));
  b->InitConstruction();
  b->Fixecoord({0, 0}, 0);
  b->Fixecoord({1, 0}, 1);
  b->Fixecoord({0, 5}, 2);
  b->EndConstruction();
  doc->Addshape(b);
  b->nonpointed = true;
  b->Borderwidth = 3;
  b->FixeCouleurtrait(Couleur(0, 0, 200), 100);
  b->PaintAll(pic->Graphics());
  for (int x : {3, 100, 196}) {
    EXPECT_EQ(At(x, 100), Color(0x0000C8u)) << x;  // the first line, y = 0
    EXPECT_EQ(At(x, 50), Color(0x0000C8u)) << x;   // the second, y = 5
    EXPECT_EQ(At(x, 150), kWhite) << x;
  }
}

}  // namespace
