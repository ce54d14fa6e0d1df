// The delete operation: the candidates under the mouse, what a deletion
// takes with a shape, the order it deletes in, the help line, and the undo
// and redo of a step through the history.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Dictionnaires.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "operations/EditingFixtures.h"
#include "operations/Delete.h"
#include "operations/Duplicate.h"
#include "operations/Identifier.h"
#include "operations/Lier.h"
#include "operations/Ouvrir.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/HeadlessPlatform.h"

namespace {

class DeleteTest : public EditingWorld {
protected:
  // The identifiers marked for deletion, in increasing order.
  static std::set<std::int64_t> Marked(const Delete& op) {
    std::set<std::int64_t> out;
    for (const Shape* s : op.todelete) out.insert(s->id);
    return out;
  }
  std::string HelpLine(Delete& op) {
    op.Paint(*Headless().NewSurface(8, 8));
    return op.display;
  }
  bool Gone(std::int64_t id) { return Get(id) == nullptr; }
  // A click at `at` deletes what it marks; the undo and the redo give the
  // documents back, without a message.
  void ExpectDeletionUndoneAndRedone(BasicPoint at) {
    const std::size_t messages = Headless().Messages().size();
    ExpectUndoRedo([&] {
      Click(Install<Delete>(), at);
      doc->CurrentOperation = nullptr;
    });
    EXPECT_EQ(Headless().Messages().size(), messages);
  }

  // A document read from text, made the current one.
  void OpenText(const std::string& text) {
    const auto path = testworld::DocumentsFolder() / "edited.fkw";
    std::ofstream(path, std::ios::binary) << text;
    if (doc) doc->CurrentOperation = nullptr;
    read_ = std::make_unique<WindContent>();
    doc = read_.get();
    Globals::CurrentContent = doc;
    Ouvrir open{FolderItem(path)};
    ASSERT_TRUE(open.Opened) << open.Reason;
  }
  std::unique_ptr<WindContent> read_;
};

// A small construction: triangle ABC made with its vertices, a segment AB
// drawn later on two of them, a segment DE between points made before it,
// a point F on DE and the centre G of the triangle.
struct Construction {
  std::int64_t A, B, C, T, AB, D, E, DE, F, G;
};

TEST_F(DeleteTest, WhatADeletionTakesWithAShape) {
  Construction k{};
  auto build = [&] {
    StartBuilding();
    Polygon* t = Newer({{0, 0}, {4, 0}, {0, 4}});
    ASSERT_LT(t->id, t->Points[0]->id);
    k.T = t->id;
    k.A = t->Points[0]->id;
    k.B = t->Points[1]->id;
    k.C = t->Points[2]->id;
    k.AB = LineOn(t->Points[0], t->Points[1])->id;
    Point* d = Pt(8, 0);
    Point* e = Pt(12, 0);
    k.D = d->id;
    k.E = e->id;
    Droite* de = LineOn(d, e);
    k.DE = de->id;
    Point* f = On(Pt(10, 0), de);
    k.F = f->id;
    Point* g = Pt(4.0 / 3, 4.0 / 3);
    g->SetConstructedBy(t, ConstructionCode::Centre);
    g->AddToFigure();
    doc->Optimize();
    k.G = g->id;
    Reopen();
  };
  struct Case {
    const char* what;
    BasicPoint at;
    std::function<std::set<std::int64_t>()> expected;
  };
  const std::vector<Case> cases = {
      {"the triangle, its newer vertices, the segment on two of them and its centre", {2, 0.5},
       [&] { return std::set<std::int64_t>{k.T, k.A, k.B, k.C, k.AB, k.G}; }},
      {"a segment between older points: alone, with the point put on it later", {9, 0},
       [&] { return std::set<std::int64_t>{k.DE, k.F}; }},
      {"a point on a segment: the point alone", {10, 0}, [&] { return std::set<std::int64_t>{k.F}; }},
      {"the centre: alone", {4.0 / 3, 4.0 / 3}, [&] { return std::set<std::int64_t>{k.G}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build();
    Delete& op = Install<Delete>();
    Hover(op, c.at);
    EXPECT_EQ(Marked(op), c.expected());
    for (std::int64_t id : c.expected()) EXPECT_TRUE(Get(id)->Highlighted) << id;
    op.MouseDown(c.at);
    for (std::int64_t id : c.expected()) EXPECT_TRUE(Gone(id)) << id;
    for (std::int64_t id : {k.A, k.B, k.C, k.T, k.AB, k.D, k.E, k.DE, k.F, k.G})
      if (!c.expected().count(id)) {
        EXPECT_FALSE(Gone(id)) << id;
      }
    EXPECT_TRUE(op.todelete.empty());
  }
  // The wheel on the point lying on DE takes the segment too.
  build();
  Delete& op = Install<Delete>();
  Hover(op, {10, 0});
  EXPECT_EQ(Marked(op), (std::set<std::int64_t>{k.F}));
  op.iobj = op.nobj - 1;
  op.MouseWheel();
  EXPECT_EQ(op.CurrentHighlightedShape, Get(k.F));
  EXPECT_EQ(Marked(op), (std::set<std::int64_t>{k.F, k.DE}));
}

TEST_F(DeleteTest, PointsOnTwoShapesAndVerticesAreNoCandidates) {
  Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
  Droite* u = Line({0, -2}, {0, 8});
  Droite* v = Line({-2, 6}, {6, 6});
  Point* x = On(Pt(0, 6), u, v);
  Point* free = Pt(9, 9);
  Reopen();
  Delete& op = Install<Delete>();
  const std::vector<std::pair<BasicPoint, std::int64_t>> refused = {{{4, 0}, t->Points[1]->id}, {{0, 6}, x->id}};
  for (const auto& [at, id] : refused) {
    Hover(op, at);
    ASSERT_TRUE(op.Visible);
    EXPECT_EQ(op.Visible->GetPosition(Get(id)), -1) << id;
    EXPECT_EQ(op.nobj, op.Visible->count());
  }
  Hover(op, {9, 9});
  EXPECT_EQ(Marked(op), (std::set<std::int64_t>{free->id}));
}

TEST_F(DeleteTest, AGroupIsNotTakenAlong) {
  Polygon* a = Poly({{0, 0}, {2, 0}, {0, 2}});
  Polygon* b = Poly({{5, 0}, {7, 0}, {5, 2}});
  Reopen();
  Lier& link = Install<Lier>();
  Click(link, {0.5, 0.5});
  Click(link, {5.5, 0.5});
  ASSERT_EQ(Get(a->id)->IDGroupe, Get(b->id)->IDGroupe);
  Delete& op = Install<Delete>();
  Click(op, {0.5, 0.5});
  EXPECT_TRUE(Gone(a->id));
  EXPECT_FALSE(Gone(b->id));
}

TEST_F(DeleteTest, AStepDeletesFromTheHighestIdentifierAndSelectsInIncreasingOrder) {
  Polygon* t = Newer({{0, 0}, {4, 0}, {0, 4}});
  Point* g = Pt(4.0 / 3, 4.0 / 3);
  g->SetConstructedBy(t, ConstructionCode::Centre);
  g->AddToFigure();
  doc->Optimize();
  Reopen();
  Delete& op = Install<Delete>();
  Hover(op, {1, 1});
  // Marked: the centre built on the triangle, the triangle, its vertices.
  ASSERT_EQ(op.todelete.size(), 5u);
  ASSERT_EQ(op.todelete.front()->id, g->id);
  ASSERT_FALSE(std::is_sorted(op.todelete.begin(), op.todelete.end(),
                              [](const Shape* a, const Shape* b) { return a->id < b->id; }));
  op.DoOperation();
  // Sorted during the step; the selection holds the triangle first (its
  // vertices are not listed apart from it).
  std::vector<std::int64_t> order;
  for (const Shape* s : op.todelete) order.push_back(s->id);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_EQ(order.size(), 5u);
  ASSERT_GE(op.tempshape->count(), 1);
  EXPECT_EQ(op.tempshape->item(0)->id, t->id);
  op.EndOperation();
  EXPECT_TRUE(op.todelete.empty());
  EXPECT_EQ(op.tempshape->count(), 0);
  // A click with nothing marked deletes nothing and still ends the step.
  const std::int64_t n = list().count();
  Click(op, {20, 20});
  EXPECT_EQ(list().count(), n);
  EXPECT_TRUE(op.Finished);
}

TEST_F(DeleteTest, TheHelpLineNamesTheWheelsChoice) {
  Poly({{0, 0}, {4, 0}, {0, 4}});
  Reopen();
  Delete& op = Install<Delete>();
  using namespace Dictionnaires;
  EXPECT_EQ(HelpLine(op), choose() + aform() + asupprimer());
  Hover(op, {1, 1});
  op.iobj = op.nobj - 1;
  op.MouseWheel();
  const std::string named = This(op.CurrentHighlightedShape->GetType()) + " ?";
  EXPECT_EQ(HelpLine(op), named);
  // A move elsewhere keeps naming it.
  Hover(op, {20, 20});
  EXPECT_EQ(HelpLine(op), named);
}

// A point on a line deleted, the line's figure filed again: the parallel
// to the line through a point of another figure is read again with it, so
// that the undo and the redo give the documents back without a message.
TEST_F(DeleteTest, ADeletionNextToALineAParallelIsBuiltOnIsUndoneAndRedone) {
  Droite* d = Line({-4, 0}, {4, 0});
  On(Pt(1, 0), d);
  dragfig::Builder(*doc).Through(Pt(0, 3), d, ConstructionCode::Parallel);
  Reopen();
  ExpectDeletionUndoneAndRedone({1, 0});
}

TEST_F(DeleteTest, AStepIsUndoneAndRedoneWithItsFigures) {
  Polygon* t = Newer({{0, 0}, {4, 0}, {0, 4}});
  LineOn(t->Points[0], t->Points[1]);
  Point* d = Pt(8, 0);
  Point* e = Pt(12, 0);
  LineOn(d, e);
  LineOn(e, Pt(12, 4));
  Reopen();
  // The middle segment's deletion splits its figure in two.
  ExpectUndoRedo([&] { Click(Install<Delete>(), {10, 0}); });
  ExpectUndoRedo([&] { Click(Install<Delete>(), {1, 1}); });
}

// Two segments crossing at x, and a circle apart that x conditions.  A
// deletion that takes x ends the condition; one that takes the circle
// takes it out of x's list.  The undo gives the condition back on both
// sides, the written documents come back at each undo and redo, and the
// document saved after the step opens again.
TEST_F(DeleteTest, ConditionsAcrossADeletion) {
  struct Case {
    const char* what;
    BasicPoint at;
    bool crossingGoes, circleGoes;
  };
  std::int64_t x = 0, circle = 0;
  auto conditioned = [&] {
    Shape* c = Get(circle);
    Point* p = Get<Point>(x);
    return c && p && c->conditionedby == p && p->conditioned() && p->conditioned()->GetPosition(c) != -1;
  };
  for (const Case& k : {Case{"one support of the crossing", {-1.5, 0}, true, false},
                        Case{"the conditioned circle", {5, 6}, false, true}}) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    Droite* d = Line({-2, 0}, {2, 0});
    Droite* e = Line({0, -2}, {0, 2});
    Point* p = On(Pt(0, 0), d, e);
    Shape* c = Circ({5, 5}, {6, 5});
    c->conditionedby = p;
    p->EditRare().conditioned.edit().addShape(c);
    x = p->id;
    circle = c->id;
    Reopen();
    ASSERT_TRUE(conditioned());
    ExpectUndoRedo([&] {
      Click(Install<Delete>(), k.at);
      EXPECT_EQ(Gone(x), k.crossingGoes);
      EXPECT_EQ(Gone(circle), k.circleGoes);
      if (!k.circleGoes) {
        EXPECT_EQ(Get(circle)->conditionedby, nullptr);
      }
      if (!k.crossingGoes) {
        EXPECT_TRUE(!Get<Point>(x)->conditioned() || Get<Point>(x)->conditioned()->count() == 0);
      }
    });
    doc->UndoLastOperation();
    EXPECT_TRUE(conditioned());
    doc->RedoLastOperation();
    doc->CurrentOperation = nullptr;
    const std::string saved = Saved();
    SaveAndReopen();
    EXPECT_EQ(Saved(), saved);
  }
}

// A document may file a free point under the figure of shapes it is no
// vertex of (two figures written with one identifier read as one).  A
// deletion that regroups that figure leaves the point in a figure of the
// document, and its undo gives the document back.
TEST_F(DeleteTest, AFreePointFiledWithOthersKeepsAFigure) {
  Point* free = Pt(20, 20);
  free->EndConstruction();
  Point* d = Pt(8, 0);
  Point* e = Pt(12, 0);
  Point* f = Pt(12, 4);
  LineOn(d, e);
  LineOn(e, f);
  LineOn(f, Pt(16, 4));
  const std::int64_t id = free->id;
  const std::string shared = "FigId=\"" + std::to_string(d->Fig->idfig) + "\"";
  std::string text = Saved();
  const std::size_t form = text.find("<Form Id=\"" + std::to_string(id) + "\"");
  ASSERT_NE(form, std::string::npos);
  const std::size_t fig = text.find("FigId=\"", form);
  ASSERT_NE(fig, std::string::npos);
  text.replace(fig, text.find('"', fig + 7) + 1 - fig, shared);
  OpenText(text);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Get(id)->Fig, Get(d->id)->Fig);

  // The first segment's deletion regroups the others into a new figure;
  // the point stays.
  const std::string before = Written();
  Click(Install<Delete>(), {10, 0});
  ASSERT_NE(Get(id), nullptr);
  EXPECT_NE(doc->TheFigs.GetPosition(Get(id)->Fig), -1);
  const std::string after = Saved();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    doc->UndoLastOperation();
    EXPECT_EQ(Written(), before);
    doc->RedoLastOperation();
    EXPECT_EQ(Saved(), after);
    ASSERT_NE(Get(id), nullptr);
    EXPECT_NE(doc->TheFigs.GetPosition(Get(id)->Fig), -1);
  }
}

// A polygon's vertex put on a line drawn after the polygon: the line's
// deletion files the polygon again, and the vertex with it, as a reading
// files it.
TEST_F(DeleteTest, AVertexLyingOnADeletedLineStaysInItsPolygonsFigure) {
  Polygon* t = Poly({{1, 0}, {3, 3}, {-1, 4}});
  Droite* line = Line({-4, 0}, {4, 0});
  Point* on = On(t->Points[0], line);
  const std::int64_t vertex = on->id, polygon = t->id, deleted = line->id;
  Reopen();
  ExpectUndoRedo([&] { Click(Install<Delete>(), {-3, 0}); });
  ASSERT_EQ(Get(deleted), nullptr);
  ASSERT_NE(Get(polygon), nullptr);
  ASSERT_NE(Get(vertex), nullptr);
  ASSERT_NE(Get(polygon)->Fig, nullptr);
  EXPECT_EQ(Get(vertex)->Fig, Get(polygon)->Fig);
  const std::string after = Saved();
  SaveAndReopen();
  EXPECT_EQ(Saved(), after);
}

// A line drawn between two points made before it, one of them the centre
// of a half-turn that has an image: the line's deletion leaves the centre
// a free point, with its half-turn, and the saved document opens again.
// The undo reads the centre back with a new half-turn: the image is read
// again after it, so the undo and the redo give the documents back
// without a message.
TEST_F(DeleteTest, AnOlderVertexThatStaysKeepsTheTransformationsItDefines) {
  dragfig::Builder b(*doc);
  Point* centre = b.Pt({0, 0});
  LineOn(centre, b.Pt({4, 0}));
  const std::shared_ptr<Transformation> t = b.Define(Transformation::HalfTurn, {{centre, -1}});
  ASSERT_TRUE(t);
  Shape* image = b.Apply(t.get(), b.Pt({2, 3}));
  ASSERT_TRUE(image);
  const std::int64_t id = image->id;
  Reopen();
  ExpectDeletionUndoneAndRedone({2, 0});
  ASSERT_NE(Get(id), nullptr);
  ASSERT_NE(Get(id)->ConstructedBy, nullptr);
  EXPECT_NE(Get(id)->ConstructedBy->TransformationAt(0), nullptr);
  const std::string after = Saved();
  SaveAndReopen();
  EXPECT_EQ(Saved(), after);
}

// A segment AB, a quadrilateral drawn later on B, a point on AB and an
// arc centred at AB's midpoint through that point.  AB's deletion takes
// the point, the midpoint and the arc; the arc goes first and gives its
// centre back, which files itself with AB's figure again: the
// quadrilateral still gets a figure of its own, which the saved document
// names, and the undo and the redo give the documents back.
TEST_F(DeleteTest, AMidpointCentringADeletedArcLeavesTheOtherShapesAFigure) {
  dragfig::Builder b(*doc);
  Point* v = Pt(0, 2);
  Droite* ab = LineOn(Pt(0, -2), v);
  const std::int64_t quadrilateral = PolyOn({v, Pt(3, 3), Pt(3, 6), Pt(0, 5)})->id;
  Point* on = On(Pt(0, -1), ab);
  b.ArcOf(b.Midpoint(ab), on, Pt(-2, 1));
  Reopen();
  ExpectDeletionUndoneAndRedone({0, 1});
  ASSERT_NE(Get(quadrilateral), nullptr);
  ASSERT_NE(Get(quadrilateral)->Fig, nullptr);
  EXPECT_NE(Get(quadrilateral)->Fig->idfig, -1);
  const std::string after = Saved();
  SaveAndReopen();
  EXPECT_EQ(Saved(), after);
}

// A segment's midpoint, merged with a vertex of a triangle, and a segment
// on another vertex of the triangle.  That segment's deletion regroups the
// triangle's figure; the undo takes the regrouped triangle out, which
// leaves the midpoint for a moment with its segment only: the segment's
// figure keeps its number.
TEST_F(DeleteTest, AMidpointTheUndoTakesFromAShapeForAMomentLeavesItsSegmentsFigureAsItWas) {
  dragfig::Builder b(*doc);
  const std::int64_t ab = Line({0, 0}, {4, 0})->id;
  b.Midpoint(Get<Droite>(ab));
  Polygon* t = Poly({{2, 0}, {3, 2}, {1, 2}});
  LineOn(t->Points[1], Pt(5, 4));
  Reopen();
  Click(Install<Identifier>(), {2, 0});
  doc->CurrentOperation = nullptr;
  ASSERT_NE(Get(ab)->Fig, Get(t->id)->Fig);
  ExpectDeletionUndoneAndRedone({4, 3});
}

// A triangle's centre and a copy of it made with the duplicate operation;
// the deletion of a segment on two of the triangle's vertices regroups the
// triangle's figure, centre included: the copy, built on the centre, is
// read again after it, so that the undo and the redo give the documents
// back without a message.
TEST_F(DeleteTest, ACopyOfACentreInAFigureTheDeletionRegroupsIsReadAgain) {
  dragfig::Builder b(*doc);
  Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
  Point* centre = b.Centre(t);
  centre->AddToFigure();
  doc->Optimize();
  LineOn(t->Points[0], t->Points[1]);
  const std::int64_t id = centre->id;
  Reopen();
  ASSERT_NE(dragfig::Builder(*doc).Copy(Get(id), {3, 3}), nullptr);
  ExpectDeletionUndoneAndRedone({2, 0});
}

// A segment's points at a third and two thirds of it, the first deleted:
// the undo gives it back its place among the points built on the segment,
// which the document writes in their order.
TEST_F(DeleteTest, TheUndoGivesABuiltPointItsPlaceAmongItsSourcesPoints) {
  dragfig::Builder b(*doc);
  Point* a = Pt(0, 0);
  Droite* s = LineOn(a, Pt(6, 0));
  for (double k : {1.0, 2.0}) {
    Point* p = b.Divide(s, a, s->Points[1], 3, k);
    p->AddToFigure();
  }
  doc->Optimize();
  Reopen();
  ExpectDeletionUndoneAndRedone({2, 0});
}

// A circle, its copy and a copy of the copy.  The second copy's deletion,
// undone and redone, lets its points go from the points of the first
// copy they were built from: the first copy's deletion then takes no
// point that left before, and is undone and redone too.
TEST_F(DeleteTest, ARedoneDeletionLetsItsPointsGoFromTheirSources) {
  const std::int64_t circle = Circ({0, 0}, {2, 0})->id;
  Reopen();
  Shape* made = dragfig::Builder(*doc).Copy(Get(circle), {5, 0});
  ASSERT_NE(made, nullptr);
  const std::int64_t copy = made->id;
  made = dragfig::Builder(*doc).Copy(made, {0, 5});
  ASSERT_NE(made, nullptr);
  const std::int64_t second = made->id;
  const auto rim = [](Shape* s) { return s->Points[0]->Bpt + BasicPoint(0, s->Points[0]->Bpt.Distance(s->Points[1]->Bpt)); };
  Click(Install<Delete>(), rim(Get(second)));
  doc->CurrentOperation = nullptr;
  ASSERT_TRUE(Gone(second));
  doc->UndoLastOperation();
  doc->RedoLastOperation();
  ExpectDeletionUndoneAndRedone(rim(Get(copy)));
}

// Segments AB and BC in a group, and the group's image by a half-turn:
// the two images share B's image.  BC's deletion takes its image with it;
// B's image, which AB's image still holds, stays an image of B: the saved
// document reads back as written, and the undo and the redo give the
// documents back.
TEST_F(DeleteTest, AVertexTwoImagesShareStaysAnImage) {
  Point* B = Pt(2, 2);
  const std::int64_t ab = LineOn(Pt(0, 0), B)->id, bc = LineOn(B, Pt(4, 0))->id;
  const std::int64_t centre = Pt(0, -4)->id;
  Reopen();
  Lier& link = Install<Lier>();
  Click(link, {1, 1});
  Click(link, {3, 1});
  doc->CurrentOperation = nullptr;
  dragfig::Builder b(*doc);
  const std::shared_ptr<Transformation> t = b.Define(Transformation::HalfTurn, {{Get(centre), -1}});
  ASSERT_TRUE(t);
  ASSERT_NE(b.Apply(t.get(), Get(ab)), nullptr);
  Shape* first = nullptr;
  Shape* second = nullptr;
  for (auto [from, to] : {std::pair{ab, &first}, std::pair{bc, &second}})
    for (Shape* c : Get(from)->ConstructedShapes)
      if (c && c->ConstructedBy && c->ConstructedBy->Oper == ConstructionCode::Image) *to = c;
  ASSERT_TRUE(first && second);
  ASSERT_EQ(first->Points[1], second->Points[0]);
  const std::int64_t shared = first->Points[1]->id;
  ExpectDeletionUndoneAndRedone({3, 1});
  ASSERT_TRUE(Gone(bc));
  ASSERT_NE(Get(shared), nullptr);
  ASSERT_NE(Get(shared)->ConstructedBy, nullptr);
  EXPECT_EQ(Get(shared)->ConstructedBy->Oper, ConstructionCode::Image);
  const std::string after = Saved();
  SaveAndReopen();
  EXPECT_EQ(Saved(), after);
}

// A free point alone in a group, merged into a circle's centre: it takes
// the centre's place, a vertex made after the circle, and stays in its
// group.  The circle's deletion takes the point with it, out of its group
// too, which leaves with it: the saved document numbers the groups left as
// it reads them back, and the undo and the redo give the documents back.
TEST_F(DeleteTest, ADeletedVertexMadeAfterItsShapeLeavesItsGroup) {
  const std::int64_t circle = Circ({0, 0}, {2, 0})->id;
  Point* p = Pt(0.004, 0);
  const std::int64_t point = p->id;
  // The point alone in the first group, two triangles in the second.
  const std::vector<std::vector<Shape*>> groups = {
      {p}, {Poly({{6, 0}, {8, 0}, {6, 2}}), Poly({{10, 0}, {12, 0}, {10, 2}})}};
  for (const std::vector<Shape*>& g : groups) {
    list().Groupes().push_back(std::make_unique<ObjectsList>());
    for (Shape* k : g) {
      k->IDGroupe = static_cast<std::int64_t>(list().Groupes().size()) - 1;
      list().Groupes().back()->addShape(k);
    }
  }
  Reopen();
  Identifier& merge = Install<Identifier>();
  Hover(merge, {0.004, 0});
  ASSERT_TRUE(merge.Remplace);
  merge.MouseDown({0.004, 0});
  doc->CurrentOperation = nullptr;
  ASSERT_NE(Get(circle), nullptr);
  ASSERT_EQ(Get(circle)->Points[0]->id, point);
  ASSERT_EQ(Get(point)->IDGroupe, 0);
  ExpectDeletionUndoneAndRedone({0, 2});
  ASSERT_TRUE(Gone(circle));
  const std::string after = Saved();
  SaveAndReopen();
  EXPECT_EQ(Saved(), after);
}

// The copy of a segment deleted: its vertices, made after it and never
// listed, leave what they were copied from at the redo as at the step, so
// that the source's vertices are no longer counted as built on.
TEST_F(DeleteTest, ACopysVerticesLetTheirSourcesGoAtTheRedoToo) {
  Droite* d = Line({0, 0}, {4, 0});
  const std::int64_t a = d->Points[0]->id, b = d->Points[1]->id;
  Reopen();
  Duplicate& dup = Install<Duplicate>();
  Hover(dup, {2, 0});
  dup.MouseDown({2, 0});
  for (int i = 1; i <= 4; ++i) dup.MouseDrag({2, 0.75 * i});
  dup.MouseUp({2, 3});
  doc->CurrentOperation = nullptr;
  const auto built = [&] { return Get(a)->ConstructedShapes.size() + Get(b)->ConstructedShapes.size(); };
  ASSERT_EQ(built(), 2u) << "each vertex has its copy";
  Click(Install<Delete>(), {2, 3});
  doc->CurrentOperation = nullptr;
  EXPECT_EQ(built(), 0u);
  doc->UndoLastOperation();
  EXPECT_EQ(built(), 2u);
  doc->RedoLastOperation();
  EXPECT_EQ(built(), 0u);
}

TEST_F(DeleteTest, ADamagedRecordChangesNothing) {
  Newer({{0, 0}, {4, 0}, {0, 4}});
  Line({8, 0}, {12, 0});
  Reopen();
  Click(Install<Delete>(), {1, 1});
  doc->UndoLastOperation();
  XmlElement forms = doc->Histo.Child(doc->CurrentOp + 1).FirstChild().FirstChild().AsElement();
  forms.FirstChild().AsElement().SetAttribute("Id", 0);
  const std::string before = Written();
  doc->RedoLastOperation();
  EXPECT_EQ(Written(), before);
}

// A figure of the record that would not read back is found before any
// shape goes: the refused step leaves the document as it was, and says so.
class DeleteDamagedFigure : public DeleteTest, public testing::WithParamInterface<bool> {};

TEST_P(DeleteDamagedFigure, IsRefusedBeforeAnyShapeGoes) {
  const bool undo = GetParam();
  Point* d = Pt(8, 0);
  Point* e = Pt(12, 0);
  LineOn(d, e);
  LineOn(e, Pt(12, 4));
  Reopen();
  // The segment's deletion splits its figure in two.
  Click(Install<Delete>(), {10, 0});
  if (!undo) doc->UndoLastOperation();
  XmlElement h = doc->Histo.Child(undo ? doc->CurrentOp : doc->CurrentOp + 1).AsElement();
  XmlElement read = h.FirstElement(undo ? "Deleted_Figures" : "Created_Figures").FirstElement("Objects");
  ASSERT_FALSE(read.IsNull());
  XmlElement segment;
  for (XmlNode c = read.FirstChild(); !c.IsNull() && segment.IsNull(); c = c.NextSibling())
    if (c.GetAttribute("Type") == "Segment") segment = c.AsElement();
  ASSERT_FALSE(segment.IsNull());
  segment.SetAttribute("Npts", 5);
  const std::string before = Written();
  Headless().ClearRecords();
  if (undo)
    doc->UndoLastOperation();
  else
    doc->RedoLastOperation();
  EXPECT_EQ(Written(), before);
  EXPECT_EQ(Headless().Messages(), std::vector<std::string>{Dictionnaires::Lookup("MsgNovalidFile")});
}

INSTANTIATE_TEST_SUITE_P(Records, DeleteDamagedFigure, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Undo" : "Redo"; });

}  // namespace
