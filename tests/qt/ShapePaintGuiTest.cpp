// Shapes painted through their drawings into a picture of the Qt side:
// what the user sees of a highlighted triangle, a hidden circle, a cube and
// a polygon with an arrow tip.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/Picture.h"
#include "qt/QtGraphics.h"
#include "render/ArcSkull.h"
#include "render/CubeSkull.h"
#include "render/LSkull.h"
#include "render/PaintCache.h"
#include "render/Tip.h"
#include "shapes/Circle.h"
#include "shapes/Polygon.h"
#include "QtPaintFixture.h"
#include "support/TestWorld.h"

namespace {

const Color kWhite(0xFFFFFFu);

class ShapePaintGuiTest : public QtPaintFixture {
protected:
  Point* Pt(double x, double y) { return doc->TheObjects.make<Point>(BasicPoint(x, y)); }
  Polygon* Poly(const std::vector<BasicPoint>& v) {
    auto* p = doc->TheObjects.make<Polygon>(nBpoint(v));
    doc->Addshape(p);
    auto k = std::make_shared<LSkull>(p->npts, v[0]);
    k->skullof = p;
    p->nsk = k;
    p->Borderwidth = 4;
    p->Bordercolor = Couleur(0, 0, 0);
    p->colcotes.assign(static_cast<std::size_t>(p->npts), Couleur(0, 0, 0));
    return p;
  }
  Graphics& G() { return pic->Graphics(); }
};

TEST_F(ShapePaintGuiTest, AHighlightedTriangleShowsInTheHighlightColour) {
  Polygon* t = Poly({{-5, -5}, {5, -5}, {0, 5}});
  t->nonpointed = true;
  t->PaintAll(G());
  EXPECT_EQ(At(100, 150), Color(0x000000u));  // the bottom side, pixel (100, 150)
  t->HighLight();
  t->PaintAll(G());
  t->UnHighLight();
  EXPECT_EQ(At(100, 150), Globals::Config->HighlightColor.col);
  EXPECT_EQ(At(75, 100), Globals::Config->HighlightColor.col);   // every side of it
  EXPECT_EQ(At(125, 100), Globals::Config->HighlightColor.col);
  EXPECT_EQ(At(100, 120), kWhite);  // inside, no fill
  EXPECT_EQ(At(100, 170), kWhite);
}

TEST_F(ShapePaintGuiTest, AHiddenCircleIsNotDrawnAndAShownOneIs) {
  auto* c = doc->TheObjects.make<Circle>(std::vector<Point*>{Pt(0, 0), Pt(5, 0)});
  doc->Addshape(c);
  auto k = std::make_shared<ArcSkull>(BasicPoint(0, 0));
  k->skullof = c;
  c->nsk = k;
  c->Borderwidth = 4;
  c->Bordercolor = Couleur(200, 0, 0);
  c->coord->CreateExtreAndCtrlPoints(c->Ori);
  c->Swap();
  c->PaintAll(G());
  for (auto [x, y] : {std::pair{150, 100}, {100, 50}, {50, 100}, {100, 100}}) EXPECT_EQ(At(x, y), kWhite) << x << "," << y;
  c->Swap();
  c->PaintAll(G());
  EXPECT_EQ(At(100, 50), Color(0xC80000u));  // the top of the circle
  EXPECT_EQ(At(50, 100), Color(0xC80000u));
  EXPECT_EQ(At(115, 115), kWhite);  // inside, strokes only
}

TEST_F(ShapePaintGuiTest, ACubeShowsItsFaceAndEdges) {
  CubeSkull k(BasicPoint(0, 0), 0, 1);
  k.ref = BasicPoint(60, 140);
  k.updatesize(60);
  k.updatefillcolor(Color(0x00C000u), 100);
  k.updatebordercolor(Color(0x000080u), 100);
  k.UpdateBorderwidth(3);
  k.Paint(G());
  EXPECT_EQ(At(75, 125), Color(0x00C000u));   // the front face
  EXPECT_EQ(At(60, 110), Color(0x000080u));   // its left edge
  EXPECT_EQ(At(120, 110), Color(0x000000u));  // the inner vertical edge, in its own colour
  EXPECT_EQ(At(30, 110), kWhite);
  EXPECT_EQ(At(160, 40), kWhite);
}

TEST_F(ShapePaintGuiTest, APolygonWithAnArrowTip) {
  Polygon* t = Poly({{-8, -5}, {5, -5}, {5, 5}});
  t->nonpointed = true;
  t->Ti = std::make_shared<Tip>();
  t->PaintAll(G());
  t->PaintTip({-8, -5}, {5, -5}, Couleur(0, 0, 255), 1, G());  // the bottom side's tip, 20 pixels long
  EXPECT_EQ(At(144, 150), Color(0x0000FFu));  // behind the apex at (150, 150)
  EXPECT_EQ(At(135, 143), Color(0x0000FFu));  // the upper barb
  EXPECT_EQ(At(135, 156), Color(0x0000FFu));  // the lower barb
  EXPECT_EQ(At(125, 150), Color(0x000000u));  // the side, past the tip
  EXPECT_EQ(At(138, 140), kWhite);
}

TEST_F(ShapePaintGuiTest, ARepaintOverTheCachedStillPartGivesTheFullPaintsPixels) {
  std::vector<Polygon*> shapes;
  for (int i = 0; i < 12; ++i) {
    const double x = -9 + i * 1.2, y = -6 + (i % 4) * 2.5;
    Polygon* p = Poly({{x, y}, {x + 5, y}, {x + 2, y + 5}});
    p->Borderwidth = 1 + i % 3;
    p->Fill = 50;
    p->Fillcolor = Couleur(20 * i, 100, 200);
    shapes.push_back(p);
  }
  Point* v = shapes[7]->Points[2];
  PaintCache cache;
  Picture cached(200, 200), full(200, 200);
  // Each frame starts from the background, as the canvas paints it.
  auto frame = [&](Point* moved) {
    cached.Graphics().ForeColor(kWhite);
    cached.Graphics().FillRect(0, 0, 200, 200);
    cache.Paint(cached, doc->TheObjects, {moved});
  };
  frame(v);
  for (double dx : {0.3, 1.1, -0.7}) {
    v->MoveTo(v->Bpt + BasicPoint(dx, 0.2));
    frame(v);
    Picture fresh(200, 200);
    doc->TheObjects.Paint(fresh.Graphics());
    EXPECT_TRUE(QtGraphics::ToImage(cached) == QtGraphics::ToImage(fresh)) << dx;
  }
  // A shape lower in the order moves: the cache is rebuilt below it.
  Point* w = shapes[2]->Points[0];
  w->MoveTo(w->Bpt + BasicPoint(0.5, 0.5));
  frame(w);
  doc->TheObjects.Paint(full.Graphics());
  EXPECT_TRUE(QtGraphics::ToImage(cached) == QtGraphics::ToImage(full));
  EXPECT_EQ(PaintCache::FirstMoving({w}), shapes[2]->plan);
}

}  // namespace
