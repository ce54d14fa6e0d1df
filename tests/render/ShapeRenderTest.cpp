// What a shape draws and when, its highlight and selection with what goes
// with them, its visibility with that of its points, its drawing order,
// and its labels as a whole.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/LabList.h"
#include "operations/Copier.h"
#include "operations/Delete.h"
#include "operations/Modifier.h"
#include "operations/SelectAndDragOperation.h"
#include "render/Etiq.h"
#include "render/OvalSkull.h"
#include "render/RenderFixtures.h"
#include "render/SegSkull.h"
#include "render/Tip.h"
#include "support/FakeShapes.h"

namespace {

// Adds label and group builders to those of RenderWorld. The tests paint onto g, the inherited
// raster, and count its records by prefix. Records pile up from one painting to the next, so a
// test that paints twice clears them in between.
class ShapeRenderTest : public RenderWorld {
protected:
  Etiq* Label(Shape& s, const std::string& text, double size = 18) {
    // A shape may have no label list yet, so the first label makes one. The list then shares
    // ownership of the label, which is why the raw pointer returned stays usable for as long as
    // the list keeps it.
    if (!s.Labs()) s.EditRare().Labs = std::make_unique<LabList>();
    auto e = std::make_shared<Etiq>(&s);
    e->SetText(text);
    e->SetSize(size);
    s.EditRare().Labs.edit().AddObject(e);
    return e.get();
  }
  // Puts s in a new group of the document with the given members.
  void Group(const std::vector<Shape*>& members) {
    auto group = std::make_unique<ObjectsList>(false);
    // Taken before the group is appended, so the number is the index the group will have: with two
    // groups present, the new one is number 2 and lands at index 2. Each member carries that
    // number as its IDGroupe, so appending first would put it off by one.
    const auto id = static_cast<std::int64_t>(list().Groupes().size());
    for (Shape* m : members) {
      group->addShape(m);
      m->IDGroupe = id;
    }
    list().Groupes().push_back(std::move(group));
  }
};

TEST_F(ShapeRenderTest, HiddenInvalidAndDeletedShapesLeaveTheirPointsDrawn) {
  Polygon* p = Poly({{0, 0}, {40, 0}, {40, 30}});
  Label(*p, "P");
  struct Case {
    bool hidden, invalid, deleted;
  };
  // Each case sets all three flags, so one alone is on at a time and nothing carries over from the
  // case before.
  for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
    p->Hidden = c.hidden;
    p->Invalid = c.invalid;
    p->deleted = c.deleted;
    g.ClearRecords();
    p->PaintAll(g);
    EXPECT_EQ(CountRecords(g, "DrawObject CurveShape"), 0u);
    EXPECT_EQ(CountRecords(g, "Text \""), 0u);
    EXPECT_EQ(CountRecords(g, "DrawObject OvalShape"), 3u);
  }
  // The last case leaves deleted on; the flags must be cleared for the ordinary painting that
  // follows, the control for the zeros above.
  p->Hidden = p->Invalid = p->deleted = false;
  g.ClearRecords();
  p->PaintAll(g);
  EXPECT_EQ(CountRecords(g, "DrawObject CurveShape"), 3u);
  EXPECT_EQ(CountRecords(g, "Text \"P\""), 1u);
  // The points come over the shape.
  std::string last;
  // Only DrawObject records are kept, since a label's text may be recorded among them; the last
  // one tells what was drawn on top.
  for (const std::string& r : g.Records())
    if (r.rfind("DrawObject", 0) == 0) last = r;
  EXPECT_EQ(last.rfind("DrawObject OvalShape", 0), 0u);

  p->Points[1]->Invalid = true;  // nothing at all, labels included
  g.ClearRecords();
  p->paint(g);
  EXPECT_TRUE(g.Records().empty());
}

TEST_F(ShapeRenderTest, AHiddenSegmentPaintedDirectlyShowsInTheHiddenColourWithoutLabels) {
  // Calls paint and not PaintAll: the flag that makes PaintAll leave the sides out does not stop
  // paint, which draws the curve in the configured hidden colour. The label stays out either way.
  Droite* s = Seg({0, 0}, {2, 0});
  Label(*s, "s");
  s->Hidden = true;
  s->paint(g);
  EXPECT_EQ(s->nsk->Item(0)->BorderColor(), Config().Hidecolor.col);
  EXPECT_EQ(CountRecords(g, "DrawObject CurveShape"), 1u);
  EXPECT_EQ(CountRecords(g, "Text \""), 0u);
}

TEST_F(ShapeRenderTest, AnUnpointedTriangleDrawsOnlyThePointsPlacedOnIt) {
  Polygon* p = Poly({{0, 0}, {40, 0}, {40, 30}});
  p->nonpointed = true;
  Point* on = Pt(20, 0);
  // Childs already holds the three vertices, so this is a fourth entry. A count of one shows the
  // vertices were passed over, and the pixel reference, (420, 300) on this canvas, shows that the
  // point drawn is the added one.
  p->Childs.push_back(on);
  p->PaintAll(g);
  EXPECT_EQ(CountRecords(g, "DrawObject OvalShape"), 1u);
  EXPECT_EQ(on->rsk->ref, Px({20, 0}));
}

// Calls nskupdate with no painting at all and reads the result off the segment's curve, first
// traced, then not.
TEST_F(ShapeRenderTest, RefreshOutsidePaintingAndATracedShape) {
  Droite* s = Seg({0, 0}, {2, 0});
  s->Borderwidth = 1.5;
  s->selected = true;
  s->TracePt = true;
  s->nskupdate();
  EXPECT_EQ(s->nsk->Item(0)->BorderWidth(), 1.5);
  EXPECT_EQ(s->nsk->Item(0)->BorderColor(), Color(0x0000FFu));
  EXPECT_EQ(s->nsk->Item(0)->Border(), 100);
  s->TracePt = false;  // only the refresh: its width stays
  // A width the refresh could not produce by itself, planted so that the update shows. The
  // untraced selected segment comes back at 2.25, where the traced one had its plain Borderwidth
  // of 1.5.
  s->nsk->Item(0)->BorderWidth(7);
  s->nskupdate();
  EXPECT_EQ(s->nsk->Item(0)->BorderWidth(), 2.25);
  EXPECT_NEAR(s->nsk->Item(0)->X2(), 1, 1e-3);
}

TEST_F(ShapeRenderTest, AnArrowTipPointsAtItsEnd) {
  Droite* s = Seg({-50, 0}, {0, 0});
  s->Ti = std::make_shared<Tip>();
  s->PaintTip({-50, 0}, {0, 0}, Couleur(255, 0, 0), 0.5, g);
  EXPECT_EQ(CountRecords(g, "DrawObject FigureShape 400 300"), 1u);
  const Color red(0xFF0000u), white(0xFFFFFFu);
  // The pixels are read against the apex at (400, 300), the canvas centre. Column 392 is white on
  // the axis while column 393 is red two rows lower: that difference is the notch between the
  // barbs.
  EXPECT_EQ(g.Pixel(397, 299), red);    // just behind the apex
  EXPECT_EQ(g.Pixel(392, 299), white);  // behind the notch, on the axis
  EXPECT_EQ(g.Pixel(394, 297), red);    // an upper barb
  EXPECT_EQ(g.Pixel(393, 302), red);    // the lower barb
  EXPECT_EQ(g.Pixel(389, 300), white);  // past the barbs' ends
  EXPECT_EQ(g.Pixel(401, 300), white);  // beyond the apex
}

// The current operation decides how far a highlight spreads: under Delete to the shape alone,
// under Modifier to its points too, under SelectAndDragOperation also to the other members of its
// group. Each stage unhighlights before the next, so a leftover flag cannot satisfy a later check.
TEST_F(ShapeRenderTest, HighlightReachesThePointsUnlessDeletingAndTheGroupOnlyUnderMotions) {
  Polygon* p = Poly({{0, 0}, {40, 0}, {40, 30}});
  Polygon* q = Poly({{100, 0}, {140, 0}, {140, 30}});
  Group({p, q});
  Delete del;
  doc->CurrentOperation = &del;
  p->HighLight();
  EXPECT_TRUE(p->Highlighted);
  EXPECT_FALSE(p->Points[0]->Highlighted);
  EXPECT_FALSE(q->Highlighted);
  p->UnHighLight();

  Modifier drag;
  doc->CurrentOperation = &drag;
  p->HighLight();
  EXPECT_TRUE(p->Points[2]->Highlighted);
  EXPECT_FALSE(q->Highlighted);
  p->UnHighLight();

  SelectAndDragOperation slide;
  doc->CurrentOperation = &slide;
  p->HighLight();
  EXPECT_TRUE(q->Highlighted);
  EXPECT_FALSE(q->Points[0]->Highlighted);  // the flag only
  p->UnHighLight();
  EXPECT_FALSE(p->Highlighted);
  EXPECT_FALSE(p->Points[2]->Highlighted);
  EXPECT_FALSE(q->Highlighted);
  // The operations are locals of this test and the document holds only an address, so it must let
  // go before they are destroyed.
  doc->CurrentOperation = nullptr;
}

TEST_F(ShapeRenderTest, UnhighlightClearsWhatWasBuiltFromTheShape) {
  Circle* c = Circ({0, 0}, {10, 0});
  // A point apart from the circle's own centre, tied to it only through ConstructedShapes. Its
  // flag is set by hand, so the check does not depend on HighLight reaching it.
  Point* centre = Pt(0, 0);
  c->ConstructedShapes.push_back(centre);
  centre->Highlighted = true;
  c->HighLight();
  c->UnHighLight();
  EXPECT_FALSE(centre->Highlighted);
}

// A point that fails when its highlight is cleared.
class FailingPoint : public Point {
public:
  using Point::Point;
  void UnHighLight() override { throw std::runtime_error("boom"); }
};

TEST_F(ShapeRenderTest, AFailureWhileUnhighlightingCarriesItsTrace) {
  Polygon* p = list().make<Polygon>(nBpoint(std::vector<BasicPoint>{{0, 0}, {1, 0}, {0, 1}}));
  auto* bad = list().make<FailingPoint>(BasicPoint(0, 1));
  // Takes the place of the third vertex among the children, so the failure comes at index 2, the
  // $i of the trace. The bounds in the trace are counts less one: 2 for three children, -1 for no
  // constructed shapes. The original message stays in front.
  p->Childs[2] = bad;
  try {
    p->UnHighLight();
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()),
              "boom\nShape_UnHighLight\n  $i :  2\n  $Ubound(childs) :  2\n  $Ubound(constructedshapes) :  -1\n"
              "  $IdGroupe :  -1\n------\n");
  }
}

TEST_F(ShapeRenderTest, SelectionExtendsToGroupsAndUnderMotionsToFigures) {
  Polygon* p = Poly({{0, 0}, {40, 0}, {40, 30}});
  Polygon* q = Poly({{100, 0}, {140, 0}, {140, 30}});
  Polygon* r = Poly({{200, 0}, {240, 0}, {240, 30}});
  Polygon* far = Poly({{300, 0}, {340, 0}, {340, 30}});
  Group({p, q, r});
  auto fig = Figure::Constructor(far);
  ASSERT_EQ(far->Fig, fig.get());
  // q now belongs both to the group and to the figure of far, which is in no group. Whether far
  // gets selected through q therefore tells whether the figure was followed.
  q->Fig = fig.get();

  list().selectObject(p);
  p->Points[0]->selected = true;
  // p is already selected and is itself a member: a count of 3 with p still first shows it is not
  // entered twice.
  p->selectgroup();
  ASSERT_EQ(list().selection()->count(), 3);
  EXPECT_EQ(list().selection()->item(0), p);
  EXPECT_EQ(list().selection()->item(2), r);
  EXPECT_FALSE(p->Points[0]->selected);

  Copier copy;
  doc->CurrentOperation = &copy;
  list().unselectAll();
  q->SelectNeighboor();
  EXPECT_EQ(list().selection()->count(), 3);
  EXPECT_FALSE(far->selected);

  SelectAndDragOperation slide;
  doc->CurrentOperation = &slide;
  list().unselectAll();
  q->SelectNeighboor();
  EXPECT_TRUE(far->selected);
  doc->CurrentOperation = nullptr;

  p->selected = true;
  p->Points[1]->selected = true;
  // The two calls are not mirror images: doUnselect clears the points' flags as well, while
  // doSelect sets the shape's flag alone.
  p->doUnselect();
  EXPECT_FALSE(p->selected);
  EXPECT_FALSE(p->Points[1]->selected);
  p->doSelect();
  EXPECT_TRUE(p->selected);
  EXPECT_FALSE(p->Points[1]->selected);
}

TEST_F(ShapeRenderTest, SwapDecidesThePointsByAllTheirShapes) {
  Polygon* t = Poly({{0, 0}, {40, 0}, {40, 30}});
  t->Swap();
  EXPECT_TRUE(t->Hidden);
  for (Point* v : t->Points) EXPECT_TRUE(v->Hidden);
  t->Swap();
  EXPECT_FALSE(t->Hidden);
  for (Point* v : t->Points) EXPECT_FALSE(v->Hidden);

  // A vertex shared with a visible segment stays visible.
  auto* s = list().make<Droite>(t->Points[0], Pt(-20, 0), std::int64_t{2});
  // The segment was never added to the document; being made on the vertex is enough for it to
  // count among that vertex's shapes. The triangle goes hidden here, and only the vertices it does
  // not share follow it.
  t->Swap();
  EXPECT_FALSE(t->Points[0]->Hidden);
  EXPECT_TRUE(t->Points[1]->Hidden);
  s->Hide();
  // The triangle is hidden at this point, so one swap shows it and the next hides it again, this
  // time with the segment hidden too. The shared vertex then has no visible shape left.
  t->Swap();
  t->Swap();
  EXPECT_TRUE(t->Points[0]->Hidden);
  t->Swap();

  // A shape something was built from keeps its vertices shown.
  t->ConstructedShapes.push_back(Pt(5, 5));
  t->Swap();
  EXPECT_FALSE(t->Points[1]->Hidden);

  // The last swap left the triangle hidden already. Hiding it twice more and showing it once tells
  // Hide and Show apart from a toggle: a single Show is enough.
  t->Hide();
  t->Hide();
  EXPECT_TRUE(t->Hidden);
  t->Show();
  EXPECT_FALSE(t->Hidden);
}

TEST_F(ShapeRenderTest, DrawingOrderKeepsTheAxesAtTheBack) {
  Polygon* a = Poly({{0, 0}, {1, 0}, {0, 1}});
  Polygon* b = Poly({{0, 0}, {2, 0}, {0, 2}});
  Polygon* c = Poly({{0, 0}, {3, 0}, {0, 3}});
  // plans lists ids from the back of the drawing to the front. Its first entry keeps index 0 even
  // when a shape is sent to the back, so that shape lands at index 1, and its plan field must
  // agree.
  const std::int64_t first = doc->plans.front();
  c->MoveToBack();
  EXPECT_EQ(doc->plans[0], first);
  EXPECT_EQ(doc->plans[1], c->id);
  EXPECT_EQ(c->plan, 1);
  a->MoveToFront();
  EXPECT_EQ(doc->plans.back(), a->id);
  const auto order = doc->plans;
  a->MoveToFront();
  EXPECT_EQ(doc->plans, order);
  // Not in the order: nothing changes.
  doc->plans.erase(std::find(doc->plans.begin(), doc->plans.end(), b->id));
  const auto without = doc->plans;
  b->MoveToBack();
  EXPECT_EQ(doc->plans, without);
}

TEST_F(ShapeRenderTest, TracesAreCancelledOnTheShapeAndItsPoints) {
  Polygon* t = Poly({{0, 0}, {40, 0}, {40, 30}});
  t->TracePt = true;
  t->Points[1]->TracePt = true;
  t->Canceltrace();
  EXPECT_FALSE(t->TracePt);
  EXPECT_FALSE(t->Points[1]->TracePt);
}

TEST_F(ShapeRenderTest, AFontKeyChangesEachLabelOncePerPress) {
  Polygon* t = Poly({{0, 0}, {40, 0}, {40, 30}});
  Point* shared = t->Points[0];
  Point* outside = t->Points[1];
  auto* s = list().make<Droite>(shared, outside, std::int64_t{2});
  doc->Addshape(s);
  // The triangle and the segment still refer to the point, so its label can be reached twice but
  // never from the list itself.
  list().RemoveObject(outside);  // reached only through its shapes
  ASSERT_EQ(list().GetPosition(outside), -1);
  Etiq* own = Label(*t, "T", 11);
  Etiq* a = Label(*shared, "A", 10);
  Etiq* b = Label(*outside, "B", 12);
  // The keys run over every shape of the list.
  auto press = [&](bool larger) {
    for (std::int64_t i = 0; i < list().count(); ++i)
      if (Shape* k = list().item(i)) larger ? k->AugmenteFont() : k->DiminueFont();
  };
  // A press adds 2. The shared vertex is reachable from the list, the triangle and the segment, so
  // 10 must become 12 and not 16; the removed point must go from 12 to 14 although two shapes lead
  // to it.
  press(true);
  EXPECT_EQ(own->TextSize(), 13);
  EXPECT_EQ(a->TextSize(), 12);
  EXPECT_EQ(b->TextSize(), 14);
  press(false);
  press(false);
  // The limit looks at the size before the step: 13 goes to 11 and then, being above 10, to 9. The
  // vertex label goes from 12 to 10 and stays there at the second press.
  EXPECT_EQ(own->TextSize(), 9);
  EXPECT_EQ(a->TextSize(), 10);  // 10 is the least a key leaves
  EXPECT_EQ(b->TextSize(), 10);
  // A polygon alone, outside any list, changes its vertices' labels too.
  Polygon* lone = Poly({{0, 50}, {40, 50}, {40, 80}});
  Etiq* v = Label(*lone->Points[2], "V", 11);
  lone->objects = nullptr;
  lone->DiminueFont();
  EXPECT_EQ(v->TextSize(), 9);
}

TEST_F(ShapeRenderTest, LabelsAreMadeAndCopiedOntoAPastedShape) {
  Polygon* t = Poly({{0, 0}, {40, 0}, {40, 30}});
  t->Labelliser("", false, false, "Helvetica", 20, {1, 1}, Color(0xFF0000u));
  // An empty text makes no label; a list left unmade and a list left empty are both accepted.
  EXPECT_TRUE(!t->Labs() || t->Labs()->count() == 0);
  t->Labelliser("abc", true, true, "Helvetica", 20, {5, 6}, Color(0xFF0000u));
  ASSERT_EQ(t->Labs()->count(), 1);
  const Etiq* e = t->Labs()->item(0);
  EXPECT_EQ(e->Text(), "abc");
  EXPECT_TRUE(e->Bold());
  EXPECT_EQ(e->TextSize(), 20);
  ASSERT_TRUE(e->Position);
  // A label's place is its anchor plus an offset, and the sum must give the point asked for. The
  // copy below lies 10 higher than the triangle, so the same offset puts its label at (5, 16).
  EXPECT_EQ(*e->Position + e->correction, BasicPoint(5, 6));
  EXPECT_EQ(e->FillColor(), Color(0xFF0000u));
  Label(*t->Points[2], "C");

  Polygon* copy = Poly({{0, 10}, {40, 10}, {40, 40}});
  copy->pastelabs(t);
  ASSERT_TRUE(copy->Labs());
  ASSERT_EQ(copy->Labs()->count(), 1);
  // A pasted label is placed on the copy with the same offset, and keeps
  // its source's text, font, size and colour.
  const Etiq* pasted = copy->Labs()->item(0);
  EXPECT_NE(pasted, e);
  EXPECT_EQ(pasted->chape, copy);
  EXPECT_EQ(pasted->loc, e->loc);
  ASSERT_TRUE(pasted->Position);
  EXPECT_EQ(*pasted->Position + pasted->correction, BasicPoint(5, 16));
  EXPECT_EQ(pasted->Text(), "abc");
  EXPECT_EQ(pasted->TextFont(), "Helvetica");
  EXPECT_EQ(pasted->TextSize(), 20);
  EXPECT_EQ(pasted->FillColor(), Color(0xFF0000u));
  // Pasting goes down to the vertices by index: the label of the third vertex arrives on the
  // copy's third vertex, is owned by it and sits at that vertex's own position.
  ASSERT_TRUE(copy->Points[2]->Labs());
  const Etiq* vertex = copy->Points[2]->Labs()->item(0);
  EXPECT_EQ(vertex->chape, copy->Points[2]);
  ASSERT_TRUE(vertex->Position);
  EXPECT_EQ(*vertex->Position, BasicPoint(40, 40));
}

TEST_F(ShapeRenderTest, PuttingLabelsBackAndTheUnitOfLength) {
  Polygon* t = Poly({{0, 0}, {3, 0}, {3, 4}});
  t->EditRare().Labs = std::make_unique<LabList>();
  auto moving = std::make_shared<Etiq>(std::int64_t{0});
  moving->chape = t;
  auto fixed = std::make_shared<Etiq>(std::int64_t{0});
  fixed->chape = t;
  fixed->fixe = true;
  fixed->Position = BasicPoint(7, 7);  // a fixed label is not placed again
  t->EditRare().Labs.edit().AddObject(moving);
  t->EditRare().Labs.edit().AddObject(fixed);
  // The first side now runs from (0, 0) to (5, 0), so a label put back at its middle must be at
  // (2.5, 0).
  t->Points[1]->MoveTo(BasicPoint(5, 0));
  doc->SHUL = t;
  doc->IcotUL = 1;
  t->Modified = true;
  Modifier drag;
  doc->CurrentOperation = &drag;
  t->updatelab();
  EXPECT_EQ(moving->Position, BasicPoint(2.5, 0));
  EXPECT_EQ(fixed->Position, BasicPoint(7, 7));
  EXPECT_EQ(doc->UL, 1);  // the drag's test has not finished
  // The unit of length follows the side only once the operation reports its test finished; until
  // then the labels move but UL keeps its value of 1.
  drag.testfinished = true;
  t->updatelab();
  EXPECT_DOUBLE_EQ(doc->UL, t->longueur(1));
  doc->CurrentOperation = nullptr;
}

TEST_F(ShapeRenderTest, ASideAloneOrALinePreviewedHighlighted) {
  Droite* s = Seg({0, 0}, {2, 0});
  s->PaintSegment(g, 0);
  EXPECT_TRUE(s->Highlighted);
  EXPECT_EQ(s->nsk->Item(0)->BorderColor(), Config().HighlightColor.col);
  Polygon* p = Poly({{0, 0}, {40, 0}, {40, 30}});
  g.ClearRecords();
  // An index of -1 names no side, so nothing may be drawn, not even the polygon's other sides.
  p->PaintSegment(g, -1);
  EXPECT_TRUE(g.Records().empty());
}

TEST_F(ShapeRenderTest, HitTestPrefersThePointsAndSkipsHiddenOnes) {
  // A polygon hit along its sides.
  auto* p = list().make<fakes::Polygon>(std::vector<Point*>{Pt(0, 0), Pt(40, 0), Pt(40, 30)});
  // The click is about 0.7 from the vertex and also within reach of the sides; the vertex wins.
  // Once it is hidden, a click 1 away from both sides gives the polygon, although the vertex is
  // only about 1.4 away.
  EXPECT_EQ(p->SelectShape({40.5, 0.5}), p->Points[1]);
  p->Points[1]->Hidden = true;
  EXPECT_EQ(p->SelectShape({39, 1}), p);
  EXPECT_EQ(p->SelectShape({-30, 50}), nullptr);
}

}  // namespace
