// The retained drawings of shapes: the skull base through the segment
// skull, the arrow tip, the polygon drawing and the arc drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "operations/Retourner.h"
#include "platform/Timer.h"
#include "render/RenderFixtures.h"
#include "render/OvalSkull.h"
#include "render/SegSkull.h"
#include "render/Tip.h"

namespace {

// Checks what the retained drawings of shapes hold and what they record when painted. A typical
// test builds a shape, sets its state fields, has the drawing refresh its places, colours or
// widths from the shape, then reads the curves back. Curve ends are offsets from the drawing's own
// X and Y, and canvas y grows downward, so a plane offset of (0, 10) reads back as (0, -10).
// Painting leaves text records on g, cleared where a count must concern a single call.
// Globals::dret and doc->CurrentOperation are shared state that changes how drawings behave, so a
// test that sets them puts them back to null.
constexpr double Pi = std::numbers::pi;

class SkullTest : public RenderWorld {};

// The outline runs from the point (0, 0) to one barb, into the notch at (-8, 0), out to the other
// barb and back, so four curves close it. The direction (0, -10) is expected as 3π/2 and not as
// -π/2: the angles compared here lie from 0 up to 2π.
TEST_F(SkullTest, TheTipIsANotchedHeadTurnedToItsDirection) {
  Tip t;
  ASSERT_EQ(t.Count(), 4);
  const BasicPoint corners[5] = {{0, 0}, {-20, -10}, {-8, 0}, {-20, 10}, {0, 0}};
  for (int i = 0; i < 4; ++i) ExpectCurve(t.Item(i), corners[i], corners[i + 1]);
  EXPECT_EQ(t.Border(), 100);
  EXPECT_EQ(t.Fill(), 100);
  struct Case {
    BasicPoint to;
    double rotation;
  };
  for (const Case& c : {Case{{10, 0}, 0}, Case{{0, 10}, Pi / 2}, Case{{-10, 0}, Pi}, Case{{0, -10}, 3 * Pi / 2}}) {
    t.updatetip({0, 0}, c.to, Color(0x123456u));
    EXPECT_NEAR(t.Rotation(), c.rotation, 1e-12) << c.to.x << "," << c.to.y;
  }
  EXPECT_EQ(t.BorderColor(), Color(0x123456u));
  EXPECT_EQ(t.FillColor(), Color(0x123456u));
  EXPECT_EQ(t.Count(), 4);
}

// The state colours and widths of the base rule, through a segment.
TEST_F(SkullTest, StateColoursAndWidthsOfTheBaseRule) {
  // The rows set several flags at once to fix which one wins. Hidden beats highlighted,
  // highlighted beats construction, construction beats trace, and trace beats selection. The width
  // grows from 2 to 3 for a highlighted or a selected segment, but not when it is hidden or
  // traced.
  Droite* s = Seg({0, 0}, {2, 0});
  s->Borderwidth = 2;
  s->Bordercolor = Couleur(10, 20, 30);
  CurveShape* c = s->nsk->Item(0);
  struct Case {
    bool hidden, highlighted, building, traced, selected;
    Color colour;
    double width;
  };
  const Case cases[] = {
      {false, false, false, false, false, Color(0x0A141Eu), 2},
      {true, true, false, false, false, Config().Hidecolor.col, 2},
      {false, true, true, false, false, Config().HighlightColor.col, 3},
      {false, false, true, true, false, Config().Weightlesscolor.col, 2},
      {false, false, false, false, true, Color(0x0A141Eu), 3},
      {false, false, false, true, true, Color(0x0000FFu), 2},
  };
  // Every row writes all five flags, so nothing is left over from the row before.
  for (const Case& k : cases) {
    s->Hidden = k.hidden;
    s->Highlighted = k.highlighted;
    s->IsInConstruction = k.building;
    s->TracePt = k.traced;
    s->selected = k.selected;
    s->nsk->fixecouleurs(*s);
    s->nsk->fixeepaisseurs(*s);
    EXPECT_EQ(c->BorderColor(), k.colour);
    EXPECT_DOUBLE_EQ(c->BorderWidth(), k.width);
  }
}

TEST_F(SkullTest, PaintInOneColourRefreshesExceptDuringAnAnimatedFlip) {
  Droite* s = Seg({0, 0}, {2, 0});
  NSkull& k = *s->nsk;
  k.update(*s);
  // 401 is 400 + 1: the middle of the segment is at x = 1, drawn at one pixel a unit with x = 0 at
  // 400.
  EXPECT_DOUBLE_EQ(k.X(), 401);
  const BasicPoint ref = k.ref;
  k.update(BasicPoint(5, 6));  // moves the drawing, keeps ref
  EXPECT_EQ(k.X(), 5);
  EXPECT_EQ(k.ref, ref);

  Retourner flip;
  // The document holds a plain pointer to a local object, so it has to be set back to null before
  // flip goes out of scope.
  doc->CurrentOperation = &flip;
  k.paint(g, Couleur(255, 0, 0));  // no timer: refreshed first
  EXPECT_DOUBLE_EQ(k.X(), 401);
  EXPECT_EQ(k.Item(0)->BorderColor(), Color(0xFF0000u));

  // With a timer present the same call no longer refreshes. The drawing is first moved away to (5,
  // 6), so that a refresh would show as a return to 401.
  Globals::dret = std::make_unique<Timer>();
  k.update(BasicPoint(5, 6));
  g.ClearRecords();
  k.paint(g, Couleur(0, 255, 0));
  EXPECT_EQ(k.X(), 5);  // drawn where it stood
  EXPECT_EQ(CountRecords(g, "DrawObject CurveShape 5 6"), 1u);
  EXPECT_EQ(k.Item(0)->BorderColor(), Color(0x00FF00u));
  // Dropping the timer ends the simulated animation; left in place, it would keep later drawings
  // from refreshing.
  Globals::dret = nullptr;
  doc->CurrentOperation = nullptr;
}

// --- The polygon drawing

// A four-sided chain whose sides 1 and 3 are quarter arcs about the centres
// given, drawn by 4 + 2 * 2 curves.
class ChainTest : public RenderWorld {
protected:
  // The flags, the centres and Ori are set before the drawing is made. Eight curves are two
  // straight sides of one curve each plus two arcs of three.
  void SetUp() override {
    RenderWorld::SetUp();
    chain = list().make<Polygon>(nBpoint(std::vector<BasicPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    doc->Addshape(chain);
    nBpoint& k = *chain->coord;
    k.curved = {0, 1, 0, 1};
    k.centres.assign(4, std::nullopt);
    // This centre is midway between (10, 0) and (10, 10), so the side is an arc of radius 5 whose
    // ends are opposite each other. Side 3 mirrors it about (0, 5).
    k.centres[1] = BasicPoint(10, 5);
    k.centres[3] = BasicPoint(0, 5);
    chain->Ori = 1;
    Drawing(*chain, 8);
  }
  Polygon* chain = nullptr;
};

// A side's first curve is the sum of the curves before it, one for a straight side and three for
// an arc: side 2 starts at 0 + 1 + 3 = 4 and side 3 at 5. The arcs' data is packed instead by arc,
// with two inner points and six controls each, so side 3 reads extre from 2 and ctrl from 6.
TEST_F(ChainTest, SidesMapToCurvesAndArcsToTheirThirds) {
  LSkull& k = L(*chain);
  EXPECT_EQ(k.GetSide(0), 0);
  EXPECT_EQ(k.GetSide(1), 1);
  EXPECT_EQ(k.GetSide(2), 4);
  EXPECT_EQ(k.GetSide(3), 5);
  k.PositionnerCotesCourbes();
  // Order 2 gives an arc's curve its two control points; the straight sides, at curves 0 and 4,
  // have none.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(k.Item(i)->Order(), (i == 0 || i == 4) ? 0 : 2) << i;

  k.update(*chain);
  const nBpoint& sk = *chain->coord;
  ASSERT_GE(sk.extre.size(), 4u);
  ASSERT_GE(sk.ctrl.size(), 12u);
  const BasicPoint g0 = *chain->GetGravityCenter();
  EXPECT_EQ(BasicPoint(k.X(), k.Y()), Px(g0));
  EXPECT_EQ(k.ref, Px(g0));
  // Turns a plane point into the offset expected on the canvas: relative to the centre of gravity,
  // y reversed, one pixel a unit.
  auto off = [&](BasicPoint p) { return BasicPoint(p.x - g0.x, -(p.y - g0.y)); };
  // The straight side 2 lies between the arcs and does not advance them.
  ExpectCurve(k.Item(4), off({10, 10}), off({0, 10}));
  ExpectCurve(k.Item(5), off({0, 10}), off(*sk.extre[2]));
  ExpectCurve(k.Item(6), off(*sk.extre[2]), off(*sk.extre[3]));
  ExpectCurve(k.Item(7), off(*sk.extre[3]), off({0, 0}));  // the last side ends at vertex 0
  EXPECT_NEAR(k.Item(7)->ControlX(1), off(*sk.ctrl[11]).x, 1e-3);
  EXPECT_NEAR(k.Item(5)->ControlY(0), off(*sk.ctrl[6]).y, 1e-3);
  // The first arc's thirds lie on its circle.
  EXPECT_NEAR(sk.extre[0]->Distance(BasicPoint(10, 5)), 5, 1e-9);
}

TEST_F(ChainTest, AnAnimationLeavesTheArcDataAndAStraightSideItsControls) {
  LSkull& k = L(*chain);
  // 77 is a marker. It survives both calls below because a straight side has its ends placed and
  // its controls left alone.
  k.Item(0)->ControlX(0, 77);
  k.ComputeExtreCtrl(0, *chain->coord);  // straight: nothing
  EXPECT_TRUE(chain->coord->extre.empty() || !chain->coord->extre[0]);
  k.update(*chain);
  EXPECT_EQ(k.Item(0)->ControlX(0), 77);
  // Taken by value, so the comparison after the second update is with the old point and not with
  // whatever the chain then holds.
  const BasicPoint kept = *chain->coord->extre[0];
  Globals::dret = std::make_unique<Timer>();
  // Vertex 2 ends the first arc, so recomputing the arc data would move extre[0]. With a timer
  // present the update has to leave it as it was.
  chain->Points[2]->MoveTo(BasicPoint(12, 10));
  k.update(*chain);
  EXPECT_EQ(*chain->coord->extre[0], kept);
  Globals::dret = nullptr;
}


// Each side is placed by the canvas image of the vector from the reference
// to the point, which the canvas takes to a thousandth of a unit: at a
// thousand pixels a unit, a vector of -1.0004 units is 1000 pixels, not
// 1000.4.
TEST_F(SkullTest, SideOffsetsAreTheCanvasImagesOfTheVectorsFromTheReference) {
  testworld::InstallCanvas(800, 600, 1000);
  const nBpoint outline(std::vector<BasicPoint>{{0, 0}, {3.0012, 0}, {3.0012, 3}, {0, 3}});
  const BasicPoint r(1.0004, 1);
  // The rounding goes to the nearest thousandth, not downward: 3.0012 - 1.0004 = 2.0008 becomes
  // 2.001, hence 2001 pixels, while -1.0004 becomes -1, hence -1000. Heights change sign, so 3 - 1
  // = 2 gives -2000.
  const BasicPoint p0(-1000, 1000), p1(2001, 1000), p2(2001, -2000), p3(-1000, -2000);
  struct Case {
    const char* name;
    std::function<void(LSkull&)> place;
    // One pair of ends per curve. The sector has five: a half-line, three curves for its arc and
    // the closing half-line, which side 2 places at index 4.
    std::vector<std::pair<BasicPoint, BasicPoint>> curves;
  };
  const Case cases[] = {
      {"polygon sides", [&](LSkull& k) { for (int n = 0; n < 4; ++n) k.updateside(n, outline, r); },
       {{p0, p1}, {p1, p2}, {p2, p3}, {p3, p0}}},
      {"band sides", [&](LSkull& k) { for (int n = 0; n < 4; ++n) k.updatesideBande(n, outline, r); },
       {{p0, p1}, {p1, p2}, {p2, p3}, {p3, p0}}},
      {"sector half-lines", [&](LSkull& k) { k.UpdateSideSecteur(0, outline, r); k.UpdateSideSecteur(2, outline, r); },
       {{p0, p1}, {}, {}, {}, {p2, p0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new drawing sized by its list, so ends placed by one method cannot pass for
    // another's.
    LSkull k(static_cast<std::int64_t>(c.curves.size()), BasicPoint(0, 0));
    c.place(k);
    for (std::size_t i = 0; i < c.curves.size(); ++i) {
      // A pair left empty holds two equal points and marks a curve the case does not place, here
      // the sector's arc.
      if (c.curves[i].first == c.curves[i].second) continue;
      SCOPED_TRACE(i);
      ExpectCurve(k.Item(static_cast<int>(i)), c.curves[i].first, c.curves[i].second);
    }
  }
}
TEST_F(SkullTest, AnOutlineDrawnWithTheMouseGrowsSideBySide) {
  LSkull k(0, BasicPoint(0, 0));
  // The first point already lays down a curve of no length. The next point ends that curve and
  // starts another, so there are as many curves as points and the last one is the side still being
  // drawn.
  k.addpoint({0, 0});
  ASSERT_EQ(k.Count(), 1);
  ExpectCurve(k.Item(0), {0, 0}, {0, 0});
  k.addpoint({30, 5});
  ASSERT_EQ(k.Count(), 2);
  ExpectCurve(k.Item(0), {0, 0}, {30, 5});
  EXPECT_EQ(k.Item(1)->Border(), 100);
}

TEST_F(SkullTest, PolygonColoursOpacitiesAndWidthsByState) {
  Polygon* p = Poly({{0, 0}, {40, 0}, {40, 30}});
  p->Borderwidth = 2;
  p->Border = 0;
  p->Fill = 60;
  p->Fillcolor = Couleur(0, 200, 0);
  p->colcotes = {Couleur(1, 0, 0), Couleur(2, 0, 0), Couleur(3, 0, 0)};
  LSkull& k = L(*p);
  // Colours and widths are set by separate methods, and both must run after a change of state
  // before the curves are read.
  auto style = [&] {
    k.fixecouleurs(*p);
    k.fixeepaisseurs(*p);
  };
  style();  // each side its own colour, border 0 drawn as 100
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(k.Item(i)->BorderColor(), p->colcotes[i].col);
    EXPECT_EQ(k.Item(i)->Border(), 100);
    EXPECT_EQ(k.Item(i)->BorderWidth(), 2);
  }
  EXPECT_EQ(k.Fill(), 60);

  // Hiding also removes the fill, although the polygon's own Fill is still 60.
  p->Hidden = true;
  style();
  EXPECT_EQ(k.Item(1)->BorderColor(), Config().Hidecolor.col);
  EXPECT_EQ(k.Fill(), 0);
  // Hidden is still true here, and the highlight colour wins. This is the reverse of the base rule
  // tested above on a segment, where hidden wins.
  p->Highlighted = true;
  style();
  EXPECT_EQ(k.Item(1)->BorderColor(), Config().HighlightColor.col);
  p->Hidden = p->Highlighted = false;

  // During construction the outline is drawn at opacity 100 whatever Border says, one unit wider
  // than its own 2, and without fill.
  p->Border = 40;
  p->IsInConstruction = true;
  style();
  EXPECT_EQ(k.Item(0)->BorderColor(), Config().Weightlesscolor.col);
  EXPECT_EQ(k.Item(0)->Border(), 100);
  EXPECT_EQ(k.Item(0)->BorderWidth(), 3);
  EXPECT_EQ(k.Fill(), 0);
  p->IsInConstruction = false;

  // Trace suppresses the widening that selection brings. Once TracePt is cleared, the width goes
  // from 2 to 3 and the polygon's own opacity of 40 applies.
  p->TracePt = p->selected = true;
  style();
  EXPECT_EQ(k.Item(2)->BorderColor(), Color(0x0000FFu));
  EXPECT_EQ(k.Item(2)->BorderWidth(), 2);
  p->TracePt = false;
  style();
  EXPECT_EQ(k.Item(2)->BorderWidth(), 3);
  EXPECT_EQ(k.Item(2)->Border(), 40);
  p->selected = false;

  p->tsp = true;  // a candidate under the mouse: no fill, same outline
  style();
  EXPECT_EQ(k.Fill(), 0);
  EXPECT_EQ(k.Item(2)->BorderColor(), p->colcotes[2].col);
}

TEST_F(SkullTest, AHighlightedSideAloneUnderAnOperationThatSeparatesSides) {
  Polygon* p = Poly({{0, 0}, {40, 0}, {40, 30}, {0, 30}});
  p->colcotes.assign(4, Couleur(9, 9, 9));
  p->Highlighted = true;
  p->side = 2;
  Operation op;
  // colsep decides whether side counts: when it is set, side 2 alone takes the highlight colour
  // and the others keep their own; when it is cleared, the whole outline is highlighted although
  // side is still 2.
  op.colsep = true;
  doc->CurrentOperation = &op;
  LSkull& k = L(*p);
  k.fixecouleurs(*p);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(k.Item(i)->BorderColor(), i == 2 ? Config().HighlightColor.col : Color(0x090909u)) << i;
  op.colsep = false;
  k.fixecouleurs(*p);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(k.Item(i)->BorderColor(), Config().HighlightColor.col) << i;
  doc->CurrentOperation = nullptr;
  // With no current operation and no side chosen, fixecouleurs must still work and highlights the
  // whole outline.
  p->side = -1;
  k.fixecouleurs(*p);
  EXPECT_EQ(k.Item(3)->BorderColor(), Config().HighlightColor.col);
}

TEST_F(SkullTest, PolygonPaintDrawsTheFillUnstrokedThenEachCurve) {
  Polygon* p = Poly({{0, 0}, {40, 0}, {40, 30}});
  LSkull& k = L(*p);
  p->Fill = 0;
  k.BorderWidth(2);
  k.update(*p);
  k.fixecouleurs(*p);
  // 70 is a marker on the figure itself. A paint that draws the fill sets the figure's border to
  // 0, so finding 70 afterwards shows that this step was skipped.
  k.Border(70);
  k.paint(g);
  EXPECT_EQ(CountRecords(g, "DrawObject FigureShape"), 0u);
  EXPECT_EQ(CountRecords(g, "DrawObject CurveShape"), 3u);
  EXPECT_EQ(k.Border(), 70);  // no fill: the figure's border stays

  p->Fill = 50;
  k.fixecouleurs(*p);
  g.ClearRecords();
  k.paint(g);
  // Guards the two indexed reads below. The figure has to come first, or its fill would cover the
  // curves.
  ASSERT_GE(g.Records().size(), 2u);
  EXPECT_EQ(g.Records()[0].rfind("DrawObject FigureShape", 0), 0u);
  EXPECT_EQ(k.Border(), 0);
  EXPECT_EQ(g.Records()[1].find("stroke"), std::string::npos);  // the fill alone

  // The support of a transformation and one side alone.
  g.ClearRecords();
  // An index of -1 draws nothing. The index 2 below does not pick out one curve: all three are
  // drawn, in the colour given. A drawing with a single curve records nothing by this call.
  k.paint(g, -1, Couleur(255, 0, 0), 3);
  EXPECT_TRUE(g.Records().empty());
  k.paint(g, 2, Couleur(255, 0, 0), 8);
  EXPECT_EQ(CountRecords(g, "DrawObject CurveShape"), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(k.Item(i)->BorderWidth(), 3);
    EXPECT_EQ(k.Item(i)->BorderColor(), Color(0xFF0000u));
  }
  LSkull one(1, BasicPoint(0, 0));
  g.ClearRecords();
  one.paint(g, 0, Couleur(255, 0, 0), 8);
  EXPECT_TRUE(g.Records().empty());
}

TEST_F(ChainTest, OneArcSideAloneIsItsThreeCurvesWidened) {
  LSkull& k = L(*chain);
  k.BorderWidth(1.5);
  k.update(*chain);
  // Setting all curves to width 1 makes the change visible: side 3 starts at curve 5, so 5 to 7
  // are widened and 0 to 4 must stay at 1.
  for (int i = 0; i < 8; ++i) k.Item(i)->BorderWidth(1);
  k.paintside(g, 3, 2, Couleur(255, 0, 0));
  EXPECT_EQ(CountRecords(g, "DrawObject CurveShape"), 3u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(k.Item(i)->BorderWidth(), i >= 5 ? 3 : 1) << i;
}

// --- The arc drawing

TEST_F(SkullTest, ACircleClosesOnItselfAndAnArcEndsAtItsEnd) {
  Circle* c = Circ({0, 0}, {10, 0});
  ArcSkull& k = static_cast<ArcSkull&>(*c->nsk);
  k.update(*c);
  EXPECT_EQ(BasicPoint(k.X(), k.Y()), Px({0, 0}));
  EXPECT_NEAR(k.Item(0)->X(), 10, 1e-3);
  // The third curve has to end where the first begins, or the circle would show a gap.
  EXPECT_NEAR(k.Item(2)->X2(), k.Item(0)->X(), 1e-3);
  EXPECT_NEAR(k.Item(2)->Y2(), k.Item(0)->Y(), 1e-3);
  EXPECT_NEAR(k.Item(0)->X2(), k.Item(1)->X(), 1e-3);

  Arc* a = MakeArc({0, 0}, {10, 0}, {0, 10});
  ArcSkull& ka = static_cast<ArcSkull&>(*a->nsk);
  ka.update(*a);
  // The start is compared with itself, so what is tested is the end: the plane point (0, 10)
  // becomes (0, -10) on the canvas.
  ExpectCurve(ka.Item(2), {ka.Item(2)->X(), ka.Item(2)->Y()}, {0, -10});
  g.ClearRecords();
  ka.paint(g);  // three strokes, never the whole figure
  EXPECT_EQ(CountRecords(g, "DrawObject"), 3u);
  EXPECT_EQ(CountRecords(g, "DrawObject FigureShape"), 0u);

  // Controls are numbered through the whole arc, two to a curve: 5 is curve 2, control 1, and 2 is
  // curve 1, control 0.
  ka.updatectrl(5, {1, 2});
  EXPECT_EQ(ka.Item(2)->ControlX(1), 1);
  ka.updatectrl(2, {3, 4});
  EXPECT_EQ(ka.Item(1)->ControlY(0), 4);

  // The colour update reaches the three curves and leaves the figure's own border colour alone.
  const Color own = ka.BorderColor();
  ka.updatebordercolor(Color(0xFF0000u), 40);
  ka.updateborderwidth(5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ka.Item(i)->BorderColor(), Color(0xFF0000u));
    EXPECT_EQ(ka.Item(i)->Border(), 40);
    EXPECT_EQ(ka.Item(i)->BorderWidth(), 5);
  }
  EXPECT_EQ(ka.BorderColor(), own);
}

TEST_F(SkullTest, AScaledArcDrawingDoublesEverythingButItsReference) {
  Arc* a = MakeArc({3, 4}, {13, 4}, {3, 14});
  ArcSkull& k = static_cast<ArcSkull&>(*a->nsk);
  k.scale(*a, 1);
  // Read at scale 1 and kept as copies, because the next call overwrites the drawing.
  const double x = k.X(), y = k.Y(), ex = k.Item(1)->X2(), cy = k.Item(0)->ControlY(1);
  const BasicPoint ref = k.ref;
  k.scale(*a, 2);
  EXPECT_DOUBLE_EQ(k.X(), 2 * x);
  EXPECT_DOUBLE_EQ(k.Y(), 2 * y);
  EXPECT_NEAR(k.Item(1)->X2(), 2 * ex, 1e-3);
  EXPECT_NEAR(k.Item(0)->ControlY(1), 2 * cy, 1e-3);
  EXPECT_EQ(k.ref, ref);
}

// A full circle of a class that fills itself: its figure, then each piece.
class FilledCircle : public Circle {
public:
  using Circle::Circle;
  // Answers yes to one more kind and leaves the rest to Circle, so code that asks for a circle
  // still recognises it.
  bool IsKindOf(ShapeKind k) const override { return k == ShapeKind::FreeCircle || Circle::IsKindOf(k); }
};

TEST_F(SkullTest, AFilledCircleIsDrawnFourTimes) {
  auto* c = list().make<FilledCircle>(std::vector<Point*>{Pt(0, 0), Pt(20, 0)});
  ArcDrawing(*c);
  c->nsk->Fill(100);
  c->nsk->paint(g);
  ASSERT_EQ(g.Records().size() >= 4, true);
  EXPECT_EQ(CountRecords(g, "DrawObject FigureShape"), 1u);
  EXPECT_EQ(CountRecords(g, "DrawObject CurveShape"), 3u);
  EXPECT_EQ(g.Pixel(400, 300), Color(0x000000u));  // filled in its (default) colour
}

}  // namespace

namespace {

// A drawing that records the vertex changes its shape tells it of.
struct VertexLog : NSkull {
  // The log keeps the order of the calls, which the test compares as a whole.
  std::vector<std::string> log;
  void InsertPoint(const BasicPoint& p, std::int64_t i) override {
    // The cast to int gives "20"; to_string on a double would write decimals.
    log.push_back("insert " + std::to_string(i) + " at " + std::to_string(static_cast<int>(p.x)));
  }
  void removepoint(std::int64_t i) override { log.push_back("remove " + std::to_string(i)); }
};

TEST_F(SkullTest, AShapeTellsItsDrawingOfInsertedAndRemovedVertices) {
  Polygon* p = Poly({{0, 0}, {40, 0}, {40, 30}});
  // The test keeps its own typed pointer, since the shape sees the drawing as a plain NSkull and
  // could not give back the log.
  auto k = std::make_shared<VertexLog>();
  p->nsk = k;
  p->InsertPoint(1, Pt(20, -5));
  // After the insertion the vertices are numbered 0 to 3, so index 3 is the former last corner
  // (40, 30), and the count returns to 3.
  p->RemovePoint(std::int64_t{3});
  EXPECT_EQ(k->log, (std::vector<std::string>{"insert 1 at 20", "remove 3"}));
  EXPECT_EQ(p->npts, 3);
}

}  // namespace

namespace {

// The width is twice the radius given. A new marker stands at (0, 0) and keeps the point passed to
// it in ref until the first Update places it.
TEST_F(SkullTest, APointMarkerKeepsItsSizeInTraceMode) {
  OvalSkull k(2, BasicPoint(7, 8));
  EXPECT_EQ(k.Width(), 4);
  EXPECT_EQ(BasicPoint(k.X(), k.Y()), BasicPoint(0, 0));
  EXPECT_EQ(k.ref, BasicPoint(7, 8));
  k.Update({3, 4}, 1);
  EXPECT_EQ(k.Width(), 2);
  EXPECT_EQ(BasicPoint(k.X(), k.Y()), Px({3, 4}));
  // The third argument switches trace mode, and calls without it leave the mode as it is. The next
  // Update asks for radius 1: radius and ref follow, but the size stays 6, until a call with false
  // lets it change again.
  k.Update({0, 0}, 3, true);
  k.Update({5, 5}, 1);
  EXPECT_EQ(k.Width(), 6);
  EXPECT_EQ(k.Height(), 6);
  EXPECT_EQ(k.radius, 1);
  EXPECT_EQ(k.ref, Px({5, 5}));
  k.updatecolor(Color(0x00FF00u), 100);
  EXPECT_EQ(k.FillColor(), Color(0x00FF00u));
  EXPECT_EQ(k.BorderColor(), Color(0x00FF00u));
  EXPECT_EQ(k.Fill(), 100);
  k.Update({0, 0}, 3, false);
  k.Update({5, 5}, 2);
  EXPECT_EQ(k.Width(), 4);
}

}  // namespace
