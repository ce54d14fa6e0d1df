// Selection, highlight and attraction marks, group captions, drawing order
// and element order, bulk updates and finishing constructions.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/Delete.h"
#include "platform/Raster.h"
#include "render/Etiq.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"
#include "shapes/Droite.h"

namespace {

// Drives the document's object list through selection, marks, captions, drawing order, labels and
// finished constructions, then compares flags and element order. Shapes are kept in the store of
// the document's list but become elements only when a test files them, so a pass may also meet a
// shape as a vertex, a constructed shape or a group member. Many tests check which of these routes
// a pass follows, and that a shape reached twice is handled once. Elements have one order and the
// document's planes another: painting goes by the planes, reordering by the elements.
class MarksTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas(800, 600, 25);
    doc = &testworld::NewDocument();
    // The record of painted identifiers outlives a single test, so what an earlier one drew has to
    // go before Paint results are compared.
    fakes::Painted().clear();
  }
  ObjectsList& Objects() { return doc->TheObjects; }
  Point* Pt(double x = 0, double y = 0) {
    // Built outside the document, so that a test files exactly what it says.
    WindContent* current = Globals::CurrentContent;
    Globals::CurrentContent = nullptr;
    Point* p = Objects().make<Point>(BasicPoint(x, y));
    Globals::CurrentContent = current;
    return p;
  }
  // Each call makes two new end points, so two segments built here lie on each other yet share no
  // vertex. Pt puts the current content back when it returns, which is why it is cleared again for
  // the segment itself.
  Droite* Seg() {
    Point* a = Pt(0, 0);
    Point* b = Pt(1, 0);
    WindContent* current = Globals::CurrentContent;
    Globals::CurrentContent = nullptr;
    Droite* d = Objects().make<Droite>(a, b, std::int64_t{2});
    Globals::CurrentContent = current;
    return d;
  }
  static std::vector<Shape*> Of(const ObjectsList& l) { return {l.Objects.begin(), l.Objects.end()}; }
  WindContent* doc = nullptr;
};

TEST_F(MarksTest, SelectingAVertexOfASelectedSegmentMarksItOnly) {
  ObjectsList& l = Objects();
  auto* seg = Seg();
  l.selectObject(nullptr);
  l.selectObject(seg);
  // The selected segment already stands for its end point, so the point gets its flag but no entry
  // of its own in the selection.
  l.selectObject(seg->Points[0]);
  EXPECT_EQ(Of(*l.selection()), (std::vector<Shape*>{seg}));
  EXPECT_TRUE(seg->Points[0]->selected);
  // Having no entry, the end point can lose its flag only through the segment that holds it.
  l.unSelectObject(seg);
  EXPECT_EQ(l.selection()->count(), 0);
  EXPECT_FALSE(seg->selected);
  EXPECT_FALSE(seg->Points[0]->selected);
}

TEST_F(MarksTest, SelectAllPassesOverTheAxesAndTakesIsolatedPointsOfDeletedShapes) {
  ObjectsList& l = Objects();
  auto* axes = l.make<fakes::Blob>();
  auto* seg = Seg();
  auto* gone = Seg();
  Point* on = Pt(0.5, 0);
  // SetPoint puts the point on the segment without making it a vertex. That is what lets it be
  // selected in its own right once the segment is deleted.
  gone->SetPoint(on);
  gone->deleted = true;
  for (Shape* s : std::vector<Shape*>{axes, seg, gone}) l.AddObject(s);
  l.selectall();
  // A second pass over shapes that are already selected must not list them twice.
  l.selectall();
  EXPECT_EQ(Of(*l.selection()), (std::vector<Shape*>{seg, on}));
  EXPECT_FALSE(axes->selected);
  l.unselectAll();
  EXPECT_EQ(l.selection()->count(), 0);
  EXPECT_FALSE(on->selected);
}

TEST_F(MarksTest, ReselectTakesTheUsableShapesOfTheOldSelection) {
  ObjectsList& l = Objects();
  auto *visible = Seg(), *hidden = Seg(), *current = Seg();
  hidden->Hidden = true;
  // The old selection is a separate list held by shared pointer. The hidden segment goes in first,
  // so the test also shows that an unusable entry is passed over and does not end the walk.
  l.OldSelection() = std::make_shared<ObjectsList>();
  l.OldSelection()->AddObject(hidden);
  l.OldSelection()->AddObject(visible);
  l.selectObject(current);
  // The old selection replaces the current one: the segment selected just before loses both its
  // entry and its flag.
  l.Reselect();
  EXPECT_EQ(Of(*l.selection()), (std::vector<Shape*>{visible}));
  EXPECT_FALSE(current->selected);
  EXPECT_TRUE(visible->selected);
}

TEST_F(MarksTest, SelectFigureSelectsItsShapes) {
  auto F = Figure::Constructor();
  auto *a = Seg(), *b = Seg();
  F->Shapes.AddObject(a);
  F->Shapes.AddObject(b);
  Objects().selectfigure(*F);
  EXPECT_EQ(Of(*Objects().selection()), (std::vector<Shape*>{a, b}));
}

TEST_F(MarksTest, MarksAreClearedOnEveryElementAndItsPoints) {
  ObjectsList& l = Objects();
  auto* seg = Seg();
  l.AddObject(seg);
  // Each mark is set to the opposite of what its pass leaves, on the segment and on one of its
  // points, to show how deep the pass goes. Highlighting and attraction are reset on the points
  // too; the candidate mark and Hidden are reset on the element alone.
  seg->Highlighted = seg->Points[1]->Highlighted = true;
  seg->tsp = seg->Points[0]->tsp = true;
  seg->Attracting = seg->Points[0]->Attracting = false;
  seg->Hidden = seg->Points[0]->Hidden = true;
  l.unhighlightall();
  l.tspfalse();
  l.ReAttractingAll();
  l.ShowAll();
  EXPECT_FALSE(seg->Highlighted || seg->Points[1]->Highlighted);
  EXPECT_FALSE(seg->tsp);
  EXPECT_TRUE(seg->Points[0]->tsp);  // child points keep their candidate mark
  EXPECT_TRUE(seg->Attracting && seg->Points[0]->Attracting);
  EXPECT_FALSE(seg->Hidden);
  EXPECT_TRUE(seg->Points[0]->Hidden);
  // The four passes must also accept a list with no first element.
  ObjectsList empty;
  empty.unhighlightall();
  empty.tspfalse();
  empty.ReAttractingAll();
  empty.ShowAll();
}

TEST_F(MarksTest, UnhighlightingTheListClearsWhatEveryElementsUnhighlightWould) {
  // Shared vertices, shapes built on points and segments outside the list
  // (in a loop), a group with a member outside the list, a deleted element.
  ObjectsList& l = Objects();
  std::vector<Point*> p;
  for (int i = 0; i < 6; ++i) p.push_back(Pt(i, 0));
  auto Segment = [&](Point* a, Point* b) {
    WindContent* current = Globals::CurrentContent;
    Globals::CurrentContent = nullptr;
    Droite* d = l.make<Droite>(a, b, std::int64_t{2});
    Globals::CurrentContent = current;
    return d;
  };
  // Neighbouring segments share p1, so that point is reached from two elements. Neither p1, p2 nor
  // p4 is filed as an element below; a pass meets them through their segments.
  Droite *s01 = Segment(p[0], p[1]), *s12 = Segment(p[1], p[2]), *s34 = Segment(p[3], p[4]);
  Droite* gone = Seg();
  gone->deleted = true;
  Point *m = Pt(), *n = Pt(), *k = Pt(), *outsider = Pt(), *outsider2 = Pt();
  // The links form the hard cases: p0 leads to s34, and s01 leads to m, n and back to s01, so a
  // walk that does not remember where it has been would never end.
  p[0]->ConstructedShapes.push_back(s34);
  s01->ConstructedShapes.push_back(m);
  m->ConstructedShapes.push_back(n);
  n->ConstructedShapes.push_back(s01);
  p[4]->ConstructedShapes.push_back(k);  // p4 is only a vertex of s34
  // A member's IDGroupe must equal the index of its group in Groupes, hence the size minus one
  // after the push. The first call below makes group 0 and the second group 1.
  auto Group = [&l](std::vector<Shape*> members) {
    l.Groupes().push_back(std::make_unique<ObjectsList>(false));
    for (Shape* member : members) {
      l.Groupes().back()->addShape(member);
      member->IDGroupe = static_cast<std::int64_t>(l.Groupes().size()) - 1;
    }
  };
  Group({s12, p[5], outsider});
  Group({p[4], outsider2});
  for (Shape* s : std::vector<Shape*>{p[0], p[3], p[5], s01, s12, gone, s34}) l.AddObject(s);
  Delete op;
  doc->CurrentOperation = &op;

  // Flags are read from the store, not from the elements, so a mark wrongly left on or wrongly
  // cleared on a shape outside the list shows up as well.
  auto Flags = [&l] {
    std::vector<bool> on;
    for (const auto& s : l.Store()) on.push_back(s->Highlighted);
    return on;
  };
  auto Set = [&l](const std::vector<bool>& on) {
    for (std::size_t i = 0; i < on.size(); ++i) l.Store()[i]->Highlighted = on[i];
  };
  // A fixed seed gives the same 400 starting patterns on each run, so a reported trial number can
  // be reproduced. About one shape in three starts highlighted.
  std::mt19937 rng(7);
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<bool> start;
    for (std::size_t i = 0; i < l.Store().size(); ++i) start.push_back(rng() % 3 == 0);
    Set(start);
    // The reference result comes from calling UnHighLight on the elements one by one, last to
    // first. The same starting marks are then restored and the single pass over the list has to
    // leave identical flags.
    for (std::int64_t i = l.count() - 1; i >= 0; --i) l.item(i)->UnHighLight();
    const std::vector<bool> full = Flags();
    Set(start);
    l.unhighlightall();
    ASSERT_EQ(Flags(), full) << "trial " << trial;
  }
  // What a hover marks is cleared, and nothing else is touched.
  Set(std::vector<bool>(l.Store().size(), false));
  // Nothing links this point to the list, so its mark has to survive the pass.
  Point* elsewhere = Pt();
  elsewhere->Highlighted = true;
  // Hovering over p0 marks s34, which is built on it, and s01, which ends there. This is asserted
  // first so that the clearing has something to clear.
  op.Highlight(p[0]);
  ASSERT_TRUE(s01->Highlighted && s34->Highlighted);
  l.unhighlightall();
  for (const auto& s : l.Store()) EXPECT_EQ(s->Highlighted, s.get() == elsewhere) << "id " << s->id;
  // The operation is a local of this test, so the document must not keep a pointer to it.
  doc->CurrentOperation = nullptr;
}

TEST_F(MarksTest, GroupCaptionsBesideEachMembersCentre) {
  ObjectsList& l = Objects();
  // Resizing leaves entries 0 and 1 null; only group 2 gets a list.
  l.Groupes().resize(3);
  l.Groupes()[2] = std::make_unique<ObjectsList>();
  l.Groupes()[2]->AddObject(Seg());  // centre (0.5, 0) -> (412.5, 300)
  l.Groupes()[2]->AddObject(Pt(2, 2));
  Raster g(10, 10);
  l.affichergroupe(2, Couleur(255, 0, 0), g);
  ASSERT_EQ(g.Records().size(), 2u);
  // The caption stands 20 pixels left of the centre and 5 below it: 412.5 - 20 = 392.5 and 300 + 5
  // = 305. The point at (2, 2) falls on pixel (450, 250), which gives (430, 255). Only the start
  // of each record is compared.
  EXPECT_EQ(g.Records()[0].rfind("DrawString \"Groupe 2\" 392.5 305 #FF0000", 0), 0u) << g.Records()[0];
  EXPECT_EQ(g.Records()[1].rfind("DrawString \"Groupe 2\" 430 255 ", 0), 0u) << g.Records()[1];
  g.ClearRecords();
  // The colour is reset first, so the blue found at the end must come from the calls that follow.
  // They draw nothing, for a null group, an index past the end and a negative one, yet still set
  // the colour.
  g.ForeColor(Color(0));
  l.affichergroupe(0, Couleur(0, 0, 255), g);
  l.affichergroupe(7, Couleur(0, 0, 255), g);
  l.affichergroupe(-1, Couleur(0, 0, 255), g);
  EXPECT_TRUE(g.Records().empty());
  EXPECT_EQ(g.ForeColor().value, Couleur(0, 0, 255).col.value);
}

TEST_F(MarksTest, PaintFollowsThePlanesForAsManyPlanesAsElements) {
  ObjectsList& l = Objects();
  std::vector<fakes::Blob*> s;
  for (int i = 0; i < 5; ++i) s.push_back(l.make<fakes::Blob>());  // ids 0..4
  for (int i = 0; i < 4; ++i) l.AddObject(s[i]);
  // With four elements only the first four planes are read, so the plane naming 4 is never reached
  // by Paint.
  doc->plans = {0, 3, 1, 2, 4};
  Raster g(10, 10);
  l.Paint(g);
  EXPECT_EQ(fakes::Painted(), (std::vector<std::int64_t>{0, 3, 1, 2}));
  EXPECT_EQ(l.GetPlan(1), s[3]);
  EXPECT_EQ(l.GetPlan(4), nullptr);  // shape 4 is no element
  EXPECT_EQ(l.GetPlan(5), nullptr);
  EXPECT_EQ(l.GetPlan(-1), nullptr);
  fakes::Painted().clear();
  // Fewer planes than elements: painting stops with the planes, and shapes 2 and 3 are not drawn.
  doc->plans = {0, 1};
  l.Paint(g);
  EXPECT_EQ(fakes::Painted(), (std::vector<std::int64_t>{0, 1}));
}

TEST_F(MarksTest, PaintFindsThePlanesIdentifiersHoweverTheyAreNumbered) {
  struct Case {
    const char* what;
    std::vector<std::int64_t> ids, plans, painted;
  };
  // In the last case three elements allow three planes to be read: 0 is painted, 9 names no
  // element and is passed over, 1 is painted. Shape 2 is an element but no plane names it, so it
  // stays undrawn.
  const Case cases[] = {
      {"numbered from 0", {0, 1, 2, 3}, {2, 0, 3, 1}, {2, 0, 3, 1}},
      {"a huge identifier read from a file", {0, 1, 5000000000, 2}, {5000000000, 2, 0, 1}, {5000000000, 2, 0, 1}},
      {"a negative identifier", {0, -7, 1}, {-7, 1, 0}, {-7, 1, 0}},
      {"a plane of no element", {0, 1, 2}, {0, 9, 1}, {0, 1}},
  };
  for (const Case& c : cases) {
    ObjectsList& l = Objects();
    while (l.count() > 0) l.RemoveObject(l.item(0));
    for (std::int64_t id : c.ids) {
      Shape* s = l.make<fakes::Blob>();
      // The identifier given at creation is overwritten before the shape is filed.
      s->id = id;
      l.AddObject(s);
    }
    doc->plans = c.plans;
    fakes::Painted().clear();
    Raster g(10, 10);
    l.Paint(g);
    EXPECT_EQ(fakes::Painted(), c.painted) << c.what;
  }
}

TEST_F(MarksTest, ElementOrderOperations) {
  ObjectsList& l = Objects();
  std::vector<Shape*> s;
  for (int i = 0; i < 5; ++i) s.push_back(Pt());
  auto [A, B, C, D, E] = std::tie(s[0], s[1], s[2], s[3], s[4]);
  for (Shape* x : {A, B, C, D}) l.AddObject(x);
  // Inserting a shape that is already an element does not move it.
  l.InsertShape(B, 0);
  EXPECT_EQ(Of(l), (std::vector<Shape*>{A, B, C, D}));
  l.InsertShape(E, 0);
  EXPECT_EQ(Of(l), (std::vector<Shape*>{E, A, B, C, D}));
  // A swap needs both shapes in the list; with a stranger the order stays as it is.
  l.SwapObjects(E, Pt());
  EXPECT_EQ(Of(l), (std::vector<Shape*>{E, A, B, C, D}));
  l.SwapObjects(E, D);
  EXPECT_EQ(Of(l), (std::vector<Shape*>{D, A, B, C, E}));
  l.RemoveObject(E);
  l.SwapObjects(D, A);
  // Now the document's list is [A, D, B, C]; reversing [D, C] there:
  ObjectsList pair;
  pair.AddObject(D);
  pair.AddObject(C);
  // Reversing a partial list acts on the document's list: D at 1 and C at 3 trade places around B,
  // while the partial list keeps its own order.
  pair.inverserordre();
  EXPECT_EQ(Of(l), (std::vector<Shape*>{A, C, B, D}));
  EXPECT_EQ(Of(pair), (std::vector<Shape*>{D, C}));
  l.AddObject(E);
  l.inverserordre();
  EXPECT_EQ(Of(l), (std::vector<Shape*>{E, D, B, C, A}));
  ObjectsList one;
  one.AddObject(A);
  one.inverserordre();
  EXPECT_EQ(Of(l), (std::vector<Shape*>{E, D, B, C, A}));
}

TEST_F(MarksTest, UserCoordinatesPassOverTheFirstElement) {
  struct Counting : fakes::Blob {
    using fakes::Blob::Blob;
    int calls = 0;
    void UpdateUserCoord(const Matrix&) override { ++calls; }
  };
  ObjectsList& l = Objects();
  auto* first = l.make<Counting>();
  auto* second = l.make<Counting>();
  l.AddObject(first);
  // A list holding just the first element has nothing to update.
  l.UpdateUserCoord(Matrix(2.0));
  EXPECT_EQ(first->calls, 0);
  l.AddObject(second);
  l.UpdateUserCoord(Matrix(2.0));
  EXPECT_EQ(first->calls, 0);
  EXPECT_EQ(second->calls, 1);
}

TEST_F(MarksTest, AnglesAndCubesGoToTheirClassesOnly) {
  struct Standard : fakes::Blob {
    using fakes::Blob::Blob;
    std::vector<double> angles;
    double scale = 1;
    // Handing out the shape's own vector lets the test read what the list changed in it.
    std::vector<double>* StdAngles() override { return &angles; }
    void UpdateCube(std::int64_t mode, double x) override {
      if (mode == 0) scale *= x;
    }
  };
  ObjectsList& l = Objects();
  auto* poly = l.make<Standard>();
  poly->angles = {1.0, 2.0};
  auto* cube = l.make<Standard>();
  cube->angles = {0.2};
  // Its vector of angles is empty, so the pass must check for a first angle before changing it.
  auto* none = l.make<Standard>();
  auto* plain = Seg();
  for (Shape* s : std::vector<Shape*>{poly, cube, none, plain}) l.AddObject(s);
  // The amount is subtracted from the first angle only: 1.0 - 0.5 = 0.5 and 0.2 - 0.5 = -0.3. The
  // later call with -0.25 therefore raises 0.5 to 0.75.
  l.updateangles(0.5);
  EXPECT_DOUBLE_EQ(poly->angles[0], 0.5);
  EXPECT_DOUBLE_EQ(poly->angles[1], 2.0);
  EXPECT_DOUBLE_EQ(cube->angles[0], -0.3);
  l.updateangles(-0.25);
  EXPECT_DOUBLE_EQ(poly->angles[0], 0.75);
  l.updatecubes(0, 2);
  EXPECT_DOUBLE_EQ(cube->scale, 2);
  EXPECT_DOUBLE_EQ(poly->scale, 2);
}

TEST_F(MarksTest, LabelsAreRescaledOncePerPassAndExportMarksCleared) {
  ObjectsList& l = Objects();
  auto* seg = Seg();
  Point* p = seg->Points[0];
  auto lab = std::make_shared<Etiq>();
  lab->SetSize(10);
  lab->correction = BasicPoint(1, 1);
  p->EditRare().Labs.edit().AddObject(lab);
  p->dejaexporte = true;
  l.AddObject(seg);
  // The point is now reachable twice, as an element and as an end of the segment. Its label must
  // still go from 10 to 20, not to 40.
  l.AddObject(p);
  l.updatelabels(2);
  EXPECT_DOUBLE_EQ(lab->TextSize(), 20);
  EXPECT_EQ(lab->correction, BasicPoint(2, 2));
  // The label counts as done until enabletoupdatelabels lifts the mark, so a repeated pass changes
  // nothing. After that the factor 0.5 takes 20 back to 10.
  l.updatelabels(2);
  EXPECT_DOUBLE_EQ(lab->TextSize(), 20);
  l.enabletoupdatelabels();
  l.updatelabels(0.5);
  EXPECT_DOUBLE_EQ(lab->TextSize(), 10);
  l.AugmenteFont();
  EXPECT_DOUBLE_EQ(lab->TextSize(), 12);  // once a press, though the segment holds the point
  l.canceldejaexporte();
  EXPECT_FALSE(p->dejaexporte);
}

// A point's pass reaches what is built from it, though not the points it
// holds: a centre built on a free point is resized with it.
TEST_F(MarksTest, ALabelBuiltFromAPointIsRescaledWithIt) {
  ObjectsList& l = Objects();
  Point* source = Pt(0, 0);
  Point* centre = Pt(1, 1);
  centre->SetConstructedBy(source, ConstructionCode::Centre);
  ASSERT_EQ(source->ConstructedShapes.size(), 1u);
  auto lab = std::make_shared<Etiq>();
  lab->SetSize(18);
  centre->EditRare().Labs.edit().AddObject(lab);
  // Only the source is filed; the centre is reached through the source's constructed shapes.
  l.AddObject(source);
  l.updatelabels(2);
  EXPECT_DOUBLE_EQ(lab->TextSize(), 36);
  EXPECT_TRUE(centre->labupdated);
}

TEST_F(MarksTest, EndConstructionFilesPointsAndTheirSourcesFigure) {
  // The sub-figure lookup of figure membership, for the source segment.
  struct Sourced : Droite {
    using Droite::Droite;
    Figure* GetSousFigure(Figure* f) override {
      for (std::int64_t i = 0; i < f->Subs.count(); ++i)
        if (f->Subs.item(i)->Shapes.GetPosition(this) != -1) return f->Subs.item(i);
      return nullptr;
    }
  };
  auto* seg = Objects().make<Sourced>(Pt(0, 0), Pt(1, 0));
  doc->Addshape(seg);
  auto F = Figure::Constructor();
  auto S = Figure::Constructor();
  S->Supfig = F.get();
  // The segment belongs to both the figure and its sub-figure, so points built on it have to be
  // filed in both.
  S->Shapes.AddObject(seg);
  F->Subs.AddObject(S);
  F->Shapes.AddObject(seg);
  seg->Fig = F.get();
  doc->TheFigs.AddObject(F.get());
  // With a second figure behind it, a move of F to the end of the list becomes visible.
  auto other = Figure::Constructor();
  doc->TheFigs.AddObject(other.get());
  ASSERT_EQ(doc->TheFigs.count(), 2);
  ASSERT_EQ(F->idfig, 1);  // a document's figures are numbered from 1

  ObjectsList points;
  Point *m1 = Pt(0.25, 0), *m2 = Pt(0.75, 0);
  for (Point* m : {m1, m2}) {
    m->ConstructedBy = std::make_unique<ConstructionInfo>(seg, 4);
    points.AddObject(m);
  }
  // The selection belongs to the local list, and finishing the construction has to empty it.
  points.selectObject(m1);
  points.EndConstruction();
  // The segment holds position 0, so the two points follow at 1 and 2 in the order of the local
  // list.
  EXPECT_EQ(doc->TheObjects.GetPosition(m1), 1);
  EXPECT_EQ(doc->TheObjects.GetPosition(m2), 2);
  EXPECT_EQ(doc->plans.back(), m2->id);
  EXPECT_EQ(Of(F->PtsConsted()), (std::vector<Shape*>{m1, m2}));
  EXPECT_EQ(Of(S->PtsConsted()), (std::vector<Shape*>{m1, m2}));
  EXPECT_EQ(m1->Fig, F.get());
  // F has moved from first to last and taken a new number, 3, after the 1 and 2 already given.
  EXPECT_EQ(doc->TheFigs.item(1), F.get());
  EXPECT_EQ(F->idfig, 3);
  EXPECT_EQ(points.selection()->count(), 0);
}

TEST_F(MarksTest, EndConstructionDuringUndoLeavesTheFigures) {
  auto* seg = Seg();
  auto F = Figure::Constructor();
  seg->Fig = F.get();
  doc->TheFigs.AddObject(F.get());
  doc->isaundoredo = true;
  ObjectsList points;
  Point* m = Pt();
  m->ConstructedBy = std::make_unique<ConstructionInfo>(seg, 4);
  points.AddObject(m);
  // During an undo the point still enters the document, but the figure gets neither the point nor
  // a new number.
  points.EndConstruction();
  EXPECT_EQ(doc->TheObjects.GetPosition(m), 0);
  EXPECT_EQ(F->PtsConsted().count(), 0);
  EXPECT_EQ(F->idfig, 1);
  // Without a source record nothing is filed in a figure.
  doc->isaundoredo = false;
  ObjectsList free;
  free.AddObject(Pt());
  free.addtofigure();
  EXPECT_EQ(F->PtsConsted().count(), 0);
}

TEST_F(MarksTest, EnableModifyAllLiftsTheMarksOfEachShapeAndItsConstructedShapes) {
  struct Marked : fakes::Blob {
    using fakes::Blob::Blob;
    int lifted = 0;
    // The override counts calls and leaves Modified alone, so a cleared Modified on a and b can
    // only be the list's own work.
    void enablemodify() override { ++lifted; }
  };
  ObjectsList& l = Objects();
  auto* a = l.make<Marked>();
  auto* built = l.make<Marked>();
  auto* b = l.make<Marked>();
  a->ConstructedShapes.push_back(built);
  a->Modified = b->Modified = built->Modified = true;
  ObjectsList list;
  list.AddObject(a);
  list.AddObject(b);
  list.EnableModifyAll();
  EXPECT_EQ(a->lifted, 1);
  EXPECT_EQ(built->lifted, 1);
  EXPECT_EQ(b->lifted, 1);
  EXPECT_FALSE(a->Modified || b->Modified);
  // A constructed shape's own mark is the shape's business, not the list's.
  EXPECT_TRUE(built->Modified);
  list.addconstruction(nullptr);
  EXPECT_EQ(list.count(), 2);
}

}  // namespace
