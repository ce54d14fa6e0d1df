// The drawing planes after every kind of change, and the clean-up of the
// object list.
#include <gtest/gtest.h>

#include "document/DocumentFixtures.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "render/CustomCanvas1.h"
#include "transform/Transformation.h"

namespace {

// Index 0 of doc->plans is the back plane and the last index the top one. A shape's plan field
// repeats its index there, so most changes must keep the two in step.
class PlansTest : public DocumentWorld {
protected:
  // Every object's plan is the place of its entry, or -1 without one.
  void ExpectPlansMatch() {
    // The walk starts from the objects, so an entry left behind by a removed shape, or a second
    // entry for the same one, goes unnoticed here. The tests therefore also compare the whole of
    // doc->plans.
    for (std::int64_t i = 0; i < list().count(); ++i) {
      Shape* s = list().item(i);
      auto it = std::find(doc->plans.begin(), doc->plans.end(), s->id);
      const std::int64_t at = it == doc->plans.end() ? -1 : it - doc->plans.begin();
      EXPECT_EQ(s->plan, at) << "shape " << s->id;
    }
  }
};

TEST_F(PlansTest, NewShapesGoOnTopPointsOnShapesGetNoEntry) {
  Repere* r = Axes();
  Droite* s = Segment({0, 0}, {10, 0});
  Point* p = Pt(5, 5);
  doc->Optimize();
  EXPECT_EQ(doc->plans, Ids({r, s, p}));
  EXPECT_EQ(s->plan, 1);
  EXPECT_EQ(p->plan, 2);
  Point* on = Pt(3, 0);
  // Pt files a free point, which takes an entry. It is taken out before PutOn so that Addshape
  // meets it as a point already on a shape.
  doc->removeobject(on);
  on->PutOn(s);
  doc->Addshape(on);
  EXPECT_EQ(on->plan, -1);
  EXPECT_EQ(doc->plans, Ids({r, s, p}));
  doc->AddPlan(s);
  doc->AddPlan(s);
  EXPECT_EQ(doc->plans, Ids({r, s, p}));
  // A plan that no longer names the entry's place: the entry is still found.
  s->plan = 2;
  doc->AddPlan(s);
  s->plan = -1;
  doc->AddPlan(s);
  EXPECT_EQ(doc->plans, Ids({r, s, p}));
}

TEST_F(PlansTest, AddshapeHonoursAGivenPlane) {
  Axes();
  Point* a = Pt(1, 1);
  Point* b = list().make<Point>(BasicPoint(2, 2));
  // The axes hold entry 0 and a holds entry 1, so b's identifier overwrites a's. The object a
  // stays in the list without an entry.
  b->plan = 1;  // a read plane: replaces the entry
  doc->Addshape(b);
  EXPECT_EQ(doc->plans[1], b->id);
  Point* c = list().make<Point>(BasicPoint(3, 3));
  // With two entries present, c lands at index 2 while its plan still says 9, so ExpectPlansMatch
  // would fail here.
  c->plan = 9;  // beyond the end: appended, plan kept
  doc->Addshape(c);
  EXPECT_EQ(doc->plans.back(), c->id);
  EXPECT_EQ(c->plan, 9);
  (void)a;
}

TEST_F(PlansTest, FrontBackAndRestore) {
  Repere* r = Axes();
  Point* a = Pt(1, 1);
  Point* b = Pt(2, 2);
  Point* c = Pt(3, 3);
  // The back stops short of the axes: c goes to index 1 and r keeps index 0.
  doc->MoveBack(c->id);
  EXPECT_EQ(doc->plans, Ids({r, c, a, b}));
  doc->MoveFront(a->id);
  EXPECT_EQ(doc->plans, Ids({r, c, b, a}));
  ExpectPlansMatch();
  // An identifier without entry changes nothing.
  doc->MoveFront(999);
  doc->MoveBack(999);
  EXPECT_EQ(doc->plans, Ids({r, c, b, a}));
  // Undoing the two moves, the last moved first.
  doc->SetPosition(a, 1);
  doc->SetPosition(c, 3);
  EXPECT_EQ(doc->plans, Ids({r, a, b, c}));
  // A position of -1 means the top.
  doc->SetPosition(a, -1);
  EXPECT_EQ(doc->plans, Ids({r, b, c, a}));
  // The 3 was already set by MoveFront above, and happens to equal the new index.
  EXPECT_EQ(a->plan, 3);  // not renumbered
}

TEST_F(PlansTest, RemovingTakesTheEntryOutAndRenumbers) {
  Repere* r = Axes();
  Point* a = Pt(1, 1);
  Point* b = Pt(2, 2);
  doc->removeobject(a);
  EXPECT_EQ(doc->plans, Ids({r, b}));
  EXPECT_EQ(b->plan, 1);
  // The reset to -1 matters: with its old plan of 1, a would overwrite b's entry when added again.
  EXPECT_EQ(a->plan, -1);
  // Back in the document, it goes on top instead of over another's entry.
  doc->Addshape(a);
  EXPECT_EQ(doc->plans, Ids({r, b, a}));
  ExpectPlansMatch();
}

TEST_F(PlansTest, ManyRemovalsAtOnce) {
  Repere* r = Axes();
  std::vector<Point*> pts;
  for (int i = 0; i < 6; ++i) pts.push_back(Pt(i, i));
  doc->removeobjects({pts[1], pts[3], pts[4]});
  EXPECT_EQ(doc->plans, Ids({r, pts[0], pts[2], pts[5]}));
  ExpectPlansMatch();
  // A shape taken out and put back within one batch keeps one entry, on top.
  {
    // The batch ends with this block, so the checks stand after it. From r, 0, 2, 5 the batch
    // drops 0 and 2 and puts 0 back on top, leaving r, 5, 0.
    WindContent::RemovalBatch batch(*doc);
    doc->removeobject(pts[0]);
    doc->Addshape(pts[0]);
    doc->removeobject(pts[2]);
  }
  EXPECT_EQ(doc->plans, Ids({r, pts[5], pts[0]}));
  ExpectPlansMatch();
}

TEST_F(PlansTest, RebuiltFromSavedPlanes) {
  Repere* r = Axes();
  Point* a = Pt(1, 1);
  Point* b = Pt(2, 2);
  Point* p = Pt(3, 3);
  // The saved planes win over the order of the list: b at 1 comes before a at 2, and p, without a
  // plane, goes last.
  a->plan = 2;
  b->plan = 1;
  p->plan = -1;
  doc->CreatePlans();
  EXPECT_EQ(doc->plans, Ids({r, b, a, p}));
  ExpectPlansMatch();
}

TEST_F(PlansTest, ARepeatedSavedPlaneKeepsBothShapes) {
  Repere* r = Axes();
  Point* a = Pt(1, 1);
  Point* b = Pt(2, 2);
  Point* c = Pt(3, 3);
  Point* d = Pt(4, 4);
  a->plan = 1;
  b->plan = 1;  // repeats a's
  c->plan = 0;  // appended at the front, entry 5
  d->plan = 5;  // repeats the place c was appended at
  // Five shapes claim places 0, 1, 1, 0 and 5. Each keeps one entry, and the result is numbered 0
  // to 4 without gaps.
  doc->CreatePlans();
  EXPECT_EQ(doc->plans, Ids({r, a, b, c, d}));
  ExpectPlansMatch();
  doc->removeall();
  doc->CreatePlans();
  EXPECT_TRUE(doc->plans.empty());
}

TEST_F(PlansTest, TransformationSupportsComeToTheFront) {
  Repere* r = Axes();
  Polygon* t = Poly({{0, 0}, {10, 0}, {0, 10}});
  Droite* s = Segment({20, 0}, {30, 0});
  Point* q = Pt(50, 50);
  doc->Optimize();
  EXPECT_EQ(doc->plans, Ids({r, t, s, q}));
  // A vertex has no entry of its own, so the polygon holding it is what moves. Both supports pass
  // over q and keep their order, t before s.
  auto byVertex = std::make_shared<Transformation>(1, t->Points[0]);
  auto bySegment = std::make_shared<Transformation>(1, s);
  doc->TheTransfos.AddObject(byVertex);
  doc->TheTransfos.AddObject(bySegment);
  doc->RemettreTsfAvantPlan();
  EXPECT_EQ(doc->plans, Ids({r, q, t, s}));
}

TEST_F(PlansTest, CleanUpKeepsTopLevelObjects) {
  Repere* r = Axes();
  Point* free = Pt(40, 40);
  Droite* s = Segment({0, 0}, {10, 0});
  // Vertices entered before the shape holding them.
  auto* g = list().make<Polygon>(nBpoint({{0, 0}, {10, 0}, {0, 10}}));
  for (Point* v : g->Points) doc->Addshape(v);
  doc->Addshape(g);
  Point* onPlain = Pt(5, 0);
  onPlain->PutOn(s);
  Point* div = Pt(2, 0);
  div->PutOn(s);
  // This record is what sets div apart from onPlain: both lie on s, but only div survives the
  // clean-up.
  div->SetConstructedBy(s, ConstructionCode::DivisionPoint);
  Point* dup = Pt(0, 5);
  g->SetPoint(dup);
  // A construction record alone does not save a point: dup, handed to g and recorded as a
  // duplicate, goes.
  dup->SetConstructedBy(free, ConstructionCode::DuplicatedPoint);
  doc->Optimize();
  std::vector<Shape*> left;
  for (std::int64_t i = 0; i < list().count(); ++i) left.push_back(list().item(i));
  EXPECT_EQ(left, (std::vector<Shape*>{r, free, s, g, div}));
  EXPECT_EQ(doc->plans, Ids({r, free, s, g, div}));
  ExpectPlansMatch();
}

}  // namespace

namespace {

// Axes whose label box the test gives.
class BoxedAxes : public Repere {
public:
  using Repere::Repere;
  // The corners are inverted, an empty box: taking minima and maxima with any figure inside that
  // range yields the figure's own box.
  BiBPoint box{BasicPoint(10000, 10000), BasicPoint(-10000, -10000)};
  BiBPoint ComputeBoundingBox() override { return box; }
};

class BoundingBoxTest : public DocumentWorld {};

TEST_F(BoundingBoxTest, AxesAndEveryFigure) {
  // Nothing without installed axes.
  doc->ComputeBoundingBox();
  doc->ComputeBBRe();
  EXPECT_FALSE(doc->BB);
  EXPECT_FALSE(doc->BBRe);

  auto* axes = list().make<BoxedAxes>();
  Globals::can->Rep = axes;
  doc->ComputeBoundingBox();
  doc->ComputeBBRe();
  ASSERT_TRUE(doc->BB && doc->BBRe);
  // The width keeps its sign, -10000 - 10000 = -20000, while the height is expected without one.
  EXPECT_DOUBLE_EQ(doc->BBRe->Width(), -20000);
  EXPECT_DOUBLE_EQ(doc->BBRe->Height(), 20000);

  Polygon* g = Poly({{0, 0}, {10, 0}, {0, 10}});
  g->AddToFigure();
  ASSERT_EQ(doc->TheFigs.count(), 1);
  const BiBPoint f = doc->TheFigs.item(0)->ComputeBoundingBox();
  // Each box wins two sides of the union: the axes give the smaller first y and the larger second
  // x, the figure the other two.
  axes->box = BiBPoint(BasicPoint(f.First().x + 1, f.First().y - 5), BasicPoint(f.Second().x + 7, f.Second().y - 1));
  doc->ComputeBoundingBox();
  doc->ComputeBBRe();
  EXPECT_DOUBLE_EQ(doc->BB->First().x, f.First().x);
  EXPECT_DOUBLE_EQ(doc->BB->First().y, f.First().y - 5);
  EXPECT_DOUBLE_EQ(doc->BB->Second().x, f.Second().x + 7);
  EXPECT_DOUBLE_EQ(doc->BB->Second().y, f.Second().y);
  EXPECT_DOUBLE_EQ(doc->BBRe->Width(), f.Second().x - f.First().x + 7);
  EXPECT_DOUBLE_EQ(doc->BBRe->Height(), f.Second().y - f.First().y + 5);
  // X and Y are the centre of the box. Were the figure to span 0 to 10 in x, the union would run
  // from 0 to 17, with width 17 and centre 8.5.
  EXPECT_DOUBLE_EQ(doc->BBRe->X(), (f.First().x + f.Second().x + 7) / 2);
  EXPECT_DOUBLE_EQ(doc->BBRe->Y(), (f.First().y - 5 + f.Second().y) / 2);
  EXPECT_DOUBLE_EQ(doc->BBRe->Border(), 100);
  EXPECT_DOUBLE_EQ(doc->BBRe->Fill(), 0);
  EXPECT_EQ(doc->BBRe->BorderColor(), Color(0));
  // The canvas is reached through a global, so it must not go on pointing at axes made in this
  // test's document.
  Globals::can->Rep = nullptr;
}

}  // namespace
