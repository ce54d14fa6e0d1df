// Shapes painted through their drawings into a picture of the Qt side:
// what the user sees of a highlighted triangle, a hidden circle, a cube and
// a polygon with an arrow tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/Retourner.h"
#include "platform/Picture.h"
#include "qt/QtGraphics.h"
#include "qt/QtPaintBands.h"
#include "render/ArcSkull.h"
#include "render/CubeSkull.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "render/LSkull.h"
#include "render/PaintCache.h"
#include "render/Tip.h"
#include "shapes/Circle.h"
#include "shapes/Lacet.h"
#include "shapes/Polygon.h"
#include "QtPaintFixture.h"
#include "support/TestWorld.h"
#include "transform/RetTimer.h"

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

// A filled half disc as a chain: its diameter straight, its arc a side.
// The arc is stroked along its circle, the fill reaches it, and nothing is
// drawn beyond it or below the diameter.
TEST_F(ShapePaintGuiTest, AChainWithAnArcSideIsFilledUpToItsArc) {
  Lacet* c = HalfDisc({-6, 0}, {6, 0}, {0, 0}, Couleur(0, 0, 0), Couleur(255, 0, 0), 100);
  c->paint(G());
  const Color red(0xFF0000u);
  // The stroke is smoothed: dark, if not quite black.
  auto dark = [this](int x, int y) {
    const Color p = At(x, y);
    return p.Red() < 64 && p.Green() < 64 && p.Blue() < 64;
  };
  // The centre at (100, 100), the radius 60 pixels.
  EXPECT_TRUE(dark(100, 40));      // the arc's top
  EXPECT_TRUE(dark(57, 57));       // half way down on either side
  EXPECT_TRUE(dark(142, 57));
  EXPECT_TRUE(dark(40, 99));       // its ends on the diameter
  EXPECT_TRUE(dark(159, 99));
  EXPECT_EQ(At(100, 45), red);     // the fill just inside the arc
  EXPECT_EQ(At(140, 70), red);
  EXPECT_EQ(At(30, 70), kWhite);   // beside it
  EXPECT_EQ(At(100, 35), kWhite);  // beyond the arc
  EXPECT_EQ(At(150, 45), kWhite);
  EXPECT_EQ(At(100, 110), kWhite); // below the diameter
}

// The pixels where two pictures differ: their count and the first one.
std::string Differences(const Picture& a, const Picture& b) {
  const QImage x = QtGraphics::ToImage(a), y = QtGraphics::ToImage(b);
  if (x.size() != y.size()) return "sizes differ";
  int count = 0;
  std::string first;
  for (int j = 0; j < x.height(); ++j)
    for (int i = 0; i < x.width(); ++i)
      if (x.pixel(i, j) != y.pixel(i, j) && count++ == 0) first = " first at " + std::to_string(i) + "," + std::to_string(j);
  return count == 0 ? std::string() : std::to_string(count) + " pixels" + first;
}

// Paintings as the canvas makes them: each mended from the kept frame, or
// painted in full and kept when the cache declines.
class Frames {
public:
  explicit Frames(ObjectsList& list) : list_(list) {}
  void Step() {
    if (cache.Repaint(frame, list_, base)) return;
    ++fullPaints;
    cache.Record(frame, list_, base);
  }
  static void Background(Graphics& g, Color colour = Color(0xF7F7E5u)) {
    g.ForeColor(colour);
    g.FillRect(0, 0, g.Width(), g.Height());
  }
  PaintCache cache;
  PaintCache::Base base = [](Graphics& g) { Background(g); };
  Picture frame{200, 200};
  int fullPaints = 0;

private:
  ObjectsList& list_;
};

class PaintCacheGuiTest : public ShapePaintGuiTest {
protected:
  // Twelve triangles of mixed widths, filled at half opacity so that a
  // shape drawn twice or not at all shows, each overlapping its neighbours
  // above and below in the drawing order.
  void SetUp() override {
    ShapePaintGuiTest::SetUp();
    for (int i = 0; i < 12; ++i) {
      const double x = -9 + i * 1.2, y = -6 + (i % 4) * 2.5;
      Polygon* p = Poly({{x, y}, {x + 5, y}, {x + 2, y + 5}});
      p->Borderwidth = 1 + i % 3;
      p->Fill = 50;
      p->Fillcolor = Couleur(20 * i, 100, 200);
      shapes.push_back(p);
    }
  }
  // The full painting of the figure as it is now.
  std::unique_ptr<Picture> FullPaint(Color background = Color(0xF7F7E5u)) {
    auto p = std::make_unique<Picture>(200, 200);
    Frames::Background(p->Graphics(), background);
    doc->TheObjects.Paint(p->Graphics());
    return p;
  }
  // The still shapes in drawing order, then the moving ones in it.
  std::unique_ptr<Picture> MovedOver(const std::vector<Polygon*>& moving) {
    auto p = std::make_unique<Picture>(200, 200);
    Frames::Background(p->Graphics());
    const auto in = [&](const Shape* s) { return std::find(moving.begin(), moving.end(), s) != moving.end(); };
    for (bool over : {false, true})
      for (Shape* s : doc->TheObjects.PlanShapes())
        if (s && in(s) == over) s->PaintAll(p->Graphics());
    return p;
  }
  // A page of hundreds of calls, as the still layer is kept for: 150 small
  // triangles after the large ones in the drawing order.
  std::vector<Polygon*> AddSmallTriangles() {
    std::vector<Polygon*> added;
    for (int i = 0; i < 150; ++i) {
      const double x = -9 + (i % 15) * 1.2, y = -9 + (i / 15) * 1.8;
      Polygon* p = Poly({{x, y}, {x + 1, y}, {x + 0.5, y + 1}});
      p->Borderwidth = 1;
      p->Fill = 60;
      p->Fillcolor = Couleur(0, 10 * (i % 20), 100);
      shapes.push_back(p);
      added.push_back(p);
    }
    return added;
  }
  std::vector<Polygon*> shapes;
};

TEST_F(PaintCacheGuiTest, EveryStepGivesTheFullPaintsPixels) {
  // A point of the figure drawn in the middle of the order, with a label
  // that follows it, and sides far longer than the canvas across it all.
  Point* free = Pt(-1, 1);
  doc->Addshape(free);
  auto label = std::make_shared<Etiq>(free);
  label->SetText("M");
  label->SetSize(18);
  label->Position = free->Bpt + BasicPoint(0.3, 0.3);
  free->EditRare().Labs.edit().AddObject(label);
  for (int i = 0; i < 3; ++i) {
    const double x = -2 + i * 2;
    Polygon* p = Poly({{x, -1}, {x + 4, -1}, {x + 2, 4}});
    p->Fill = 40;
    p->Fillcolor = Couleur(200, 60 * i, 0);
  }
  Polygon* sliver = Poly({{-900.3, -7.1}, {850.6, 8.3}, {0, 8.6}});
  sliver->Borderwidth = 1.5;
  sliver->Fill = 30;
  auto move = [](Point* p, BasicPoint by) { p->MoveTo(p->Bpt + by); };
  auto view = [](double x, double y) { Globals::can->SetView(BasicPoint(x, y), BasicPoint(10, 0), BasicPoint(0, -10)); };
  struct Change {
    const char* name;
    std::function<void()> step;
    bool held = false;  // the mouse pressed, as in a drag, a slide, a turn or a zoom
  };
  const std::vector<Change> changes = {
      {"a vertex of a triangle in the middle of the order", [&] { move(shapes[7]->Points[2], {0.3, 0.2}); }},
      {"a vertex leaving its place", [&] { move(shapes[5]->Points[0], {8, 7}); }},
      {"and coming back", [&] { move(shapes[5]->Points[0], {-8, -7}); }},
      {"the lowest shape's vertex, under all the others", [&] { move(shapes[0]->Points[1], {2, 3}); }},
      {"a labelled point across the triangles",
       [&] {
         move(free, {3, -2});
         label->Position = free->Bpt + BasicPoint(0.3, 0.3);
       }},
      {"a long side's end, far off the canvas", [&] { move(sliver->Points[0], {0, 0.35}); }},
      {"a highlight, nothing moved", [&] { shapes[3]->HighLight(); }},
      {"a colour", [&] { shapes[9]->Fillcolor = Couleur(250, 20, 20); }},
      {"nothing at all", [] {}},
      {"the whole view moved by a fraction of a pixel", [&] { view(100.37, 100.5); }},
      {"a vertex, after a step that painted all", [&] { move(shapes[2]->Points[1], {0.4, -0.3}); }},
      {"the view moved by a held mouse", [&] { view(101.2, 99.6); }, true},
      {"and again in the same gesture", [&] { view(102.05, 98.9); }, true},
      {"and back as at its first step", [&] { view(101.2, 99.6); }, true},
      {"a vertex, the mouse still held", [&] { move(shapes[8]->Points[0], {0.5, 0.5}); }, true},
      {"a vertex, the mouse released", [&] { move(shapes[4]->Points[2], {-0.6, 0.2}); }},
      {"and the step after it", [&] { move(shapes[4]->Points[2], {0.3, 0.1}); }},
  };
  Frames frames(doc->TheObjects);
  frames.Step();
  bool held = false;
  for (const Change& c : changes) {
    if (c.held != held) frames.cache.Hold(held = c.held);
    c.step();
    frames.Step();
    EXPECT_EQ(Differences(frames.frame, *FullPaint()), "") << c.name;
  }
  // Every step was mended, not painted again, but the first after the
  // gesture that painted all, which kept nothing while it went on.
  EXPECT_EQ(frames.fullPaints, 2);
}

// A gesture that moves whole figures: while held, the shapes it changed
// show over the still ones (later ones in the order too), which show as a
// full painting shows them; after it, the frame is the full painting's.
TEST_F(PaintCacheGuiTest, AHeldWholeMoveDrawsTheMovedOverTheStillUntilReleased) {
  // Small triangles over the large ones, every other one moved with them.
  std::vector<Polygon*> moved = {shapes[1], shapes[3], shapes[5], shapes[7], shapes[9]};
  const std::vector<Polygon*> small = AddSmallTriangles();
  for (std::size_t i = 0; i < small.size(); i += 2) moved.push_back(small[i]);
  auto step = [&](BasicPoint by) {
    for (Polygon* t : moved)
      for (Point* v : t->Points) v->MoveTo(v->Bpt + by);
  };
  Frames frames(doc->TheObjects);
  frames.Step();
  frames.cache.Hold(true, true);
  for (int i = 1; i <= 4; ++i) {
    step({0.4 * i, 0.3});
    frames.Step();
    EXPECT_EQ(Differences(frames.frame, *MovedOver(moved)), "") << "step " << i;
  }
  // The moved triangles cross later still ones: a full painting differs.
  EXPECT_NE(Differences(frames.frame, *FullPaint()), "");
  // A still triangle changed joins the moved: the layer is made again.
  shapes[0]->Points[1]->MoveTo(shapes[0]->Points[1]->Bpt + BasicPoint(1, 1));
  frames.Step();
  moved.push_back(shapes[0]);
  EXPECT_EQ(Differences(frames.frame, *MovedOver(moved)), "") << "a still one's vertex";
  const int before = frames.fullPaints;
  frames.cache.Hold(false);
  frames.Step();
  EXPECT_EQ(Differences(frames.frame, *FullPaint()), "") << "released";
  EXPECT_EQ(frames.fullPaints, before + 1);
  // A gesture that changes most of the figure: a layer would spare
  // nothing, and all is painted.
  frames.cache.Hold(true, true);
  for (int i = 0; i < 3; ++i) {
    for (std::size_t k = 0; k < shapes.size(); ++k)
      if (k % 4 != 0) shapes[k]->Fillcolor = Couleur(20 * i, 250, 20);
    frames.Step();
    EXPECT_EQ(Differences(frames.frame, *FullPaint()), "") << "most of it changed " << i;
  }
}

// A flip's frames come from its timer, not a held mouse: the flipped shape
// shows over the still ones as in a held move, and its end paints in full.
TEST_F(PaintCacheGuiTest, AFlipsFramesDrawTheFlippedOverTheStillAndItsEndInFull) {
  // A triangle over most of the canvas, under the small ones in the order.
  Polygon* big = Poly({{-15, -12}, {15, -12}, {3, 25}});
  big->Fill = 50;
  big->Fillcolor = Couleur(200, 40, 40);
  AddSmallTriangles();
  CustomCanvas1& can = *Globals::can;
  can.BackgroundPicture = std::make_unique<Picture>(200, 200);
  can.PaintFkw();
  auto flip = Operation::Make<Retourner>();
  flip->C = BasicPoint(0, 0);
  flip->P = BasicPoint(0, 2);
  flip->angle = M_PI / 2;
  ObjectsList flipped(false);
  flipped.AddObject(big);
  Globals::dret = std::make_unique<RetTimer>(flipped, flip.get());
  for (int tick = 1; tick < 60; ++tick) {
    Globals::dret->Fire();
    ASSERT_TRUE(Globals::dret) << tick;
    EXPECT_EQ(Differences(*can.BackgroundPicture, *MovedOver({big})), "") << "tick " << tick;
    if (tick == 1) {
      EXPECT_NE(Differences(*can.BackgroundPicture, *FullPaint()), "") << "over later small ones";
    }
  }
  Globals::dret->Fire();
  ASSERT_FALSE(Globals::dret);
  EXPECT_EQ(Differences(*can.BackgroundPicture, *FullPaint()), "") << "the last frame";
  // Nothing holds the frame once the flip is over: a step that changes
  // most of the page is painted as a full painting.
  big->Points[2]->MoveTo(big->Points[2]->Bpt + BasicPoint(-4, 0));
  can.PaintFkw();
  EXPECT_EQ(Differences(*can.BackgroundPicture, *FullPaint()), "") << "after the flip";
}

TEST_F(PaintCacheGuiTest, WhatTheCacheCannotCompareIsPaintedInFull) {
  Point* v = shapes[6]->Points[1];
  Frames frames(doc->TheObjects);
  frames.Step();
  {
    // Another background: the kept frame is not used and the target stays
    // as it was.
    v->MoveTo(v->Bpt + BasicPoint(0.5, 0));
    const QImage before = QtGraphics::ToImage(frames.frame);
    const PaintCache::Base other = [](Graphics& g) { Frames::Background(g, Color(0x202020u)); };
    EXPECT_FALSE(frames.cache.Repaint(frames.frame, doc->TheObjects, other));
    EXPECT_TRUE(QtGraphics::ToImage(frames.frame) == before);
    frames.base = other;
    frames.Step();
    EXPECT_EQ(frames.fullPaints, 2);
    EXPECT_EQ(Differences(frames.frame, *FullPaint(Color(0x202020u))), "");
    frames.base = [](Graphics& g) { Frames::Background(g); };
  }
  {
    // Another target of another size.
    Picture other(150, 150);
    EXPECT_FALSE(frames.cache.Repaint(other, doc->TheObjects, frames.base));
  }
  {
    // The drawing order changes.
    std::swap(doc->plans[3], doc->plans[9]);
    v->MoveTo(v->Bpt + BasicPoint(0, 0.5));
    const int before = frames.fullPaints;
    frames.Step();
    EXPECT_EQ(frames.fullPaints, before + 1);
    EXPECT_EQ(Differences(frames.frame, *FullPaint()), "");
  }
}

}  // namespace

// A frame large enough to be shared between threads is drawn by bands of
// rows, each band drawing every call clipped to its rows: it must give the
// pixels one thread gives, wherever a shape crosses a band's edge.  Sharing
// is forced here on the small page: a frame of a pupil's page is drawn by
// one thread.
TEST_F(PaintCacheGuiTest, ASharedFrameGivesTheOneThreadsPixels) {
  struct Sharing {
    explicit Sharing(std::size_t from) : kept(QtGraphics::ShareFrom()) { QtGraphics::ShareFrom(from); }
    ~Sharing() { QtGraphics::ShareFrom(kept); }
    std::size_t kept;
  };
  // Every kind of call the shapes draw, across the canvas's rows: faces and
  // sides (the triangles), long sides cut to the image, markers, a label,
  // a circle and a chain's arc with their round pens.
  const std::vector<Polygon*> small = AddSmallTriangles();
  Polygon* sliver = Poly({{-900.3, -7.1}, {850.6, 8.3}, {0, 8.6}});
  sliver->Fill = 30;
  std::vector<Point*> points;
  for (int i = 0; i < 24; ++i) {
    points.push_back(Pt(-9.3 + i * 0.8, 9.1 - i * 0.77));
    doc->Addshape(points.back());
  }
  auto label = std::make_shared<Etiq>(points[5]);
  label->SetText("Mélanie");
  label->SetSize(18);
  label->Position = points[5]->Bpt + BasicPoint(0.3, 0.3);
  points[5]->EditRare().Labs.edit().AddObject(label);
  auto* circle = doc->TheObjects.make<Circle>(std::vector<Point*>{Pt(1.3, -0.6), Pt(7.4, 0)});
  doc->Addshape(circle);
  auto k = std::make_shared<ArcSkull>(BasicPoint(1.3, -0.6));
  k->skullof = circle;
  circle->nsk = k;
  circle->Borderwidth = 3;
  circle->Bordercolor = Couleur(200, 0, 90);
  circle->coord->CreateExtreAndCtrlPoints(circle->Ori);
  HalfDisc({-8, -3.3}, {3, -3.3}, {-2.5, -3.3}, Couleur(0, 0, 200), Couleur(255, 200, 0), 60);

  Frames one(doc->TheObjects), shared(doc->TheObjects);
  auto step = [&](const char* name) {
    {
      Sharing off(SIZE_MAX);
      one.Step();
    }
    {
      Sharing on(1);
      shared.Step();
    }
    EXPECT_EQ(Differences(shared.frame, one.frame), "") << name;
  };
  auto move = [](Point* p, BasicPoint by) { p->MoveTo(p->Bpt + by); };
  step("recorded");
  move(shapes[6]->Points[1], {0.37, -0.21});
  step("a vertex moved: its dirty rectangles");
  move(points[9], {1.1, 2.3});
  label->Position = points[5]->Bpt + BasicPoint(0.4, 0.2);
  step("a point and a label moved");
  Globals::can->SetView(BasicPoint(100.37, 100.5), BasicPoint(10, 0), BasicPoint(0, -10));
  step("the view moved: all drawn again");
  one.cache.Hold(true, true);
  shared.cache.Hold(true, true);
  for (int i = 1; i <= 3; ++i) {
    for (std::size_t s = 0; s < small.size(); s += 3)
      for (Point* v : small[s]->Points) move(v, {0.31 * i, 0.47});
    move(shapes[2]->Points[0], {0.2, 0.9});
    step("a whole move held: the moved over the still layer");
  }
  one.cache.Hold(false);
  shared.cache.Hold(false);
  step("released");
  // A machine that gives the process one core has one paint thread: each
  // frame above was drawn whole, and the sharing went unchecked.
  if (QtPaintBands::Shared().Threads() < 2)
    std::printf("[ one paint thread on this machine: no frame was shared, the sharing is not checked ]\n");
}
