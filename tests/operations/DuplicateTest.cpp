// The duplication: what a press copies, the drag of the copies, the records
// that tie each copy to the shape it copies (along the chain of earlier
// copies), the copy of a point onto another shape, and the history record
// with its undo and redo.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Dictionnaires.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "operations/Delete.h"
#include "operations/Duplicate.h"
#include "operations/EditingFixtures.h"
#include "operations/Modifier.h"
#include "platform/HeadlessPlatform.h"
#include "platform/XmlDocument.h"
#include "shapes/Arc.h"
#include "shapes/Supphom.h"
#include "support/MacroFigure.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

class DuplicateTest : public EditingWorld {
protected:
  void SetUp() override {
    EditingWorld::SetUp();
    Globals::Config->Trace = false;
    Globals::Config->Ajust = false;
  }
  // A press at `from`, a drag in n steps and the release at `to`.
  Duplicate& Dup(BasicPoint from, BasicPoint to, int n = 4) {
    Duplicate& op = Install<Duplicate>();
    Hover(op, from);
    op.MouseDown(from);
    for (int i = 1; i <= n; ++i) op.MouseDrag(from + (to - from) * (static_cast<double>(i) / n));
    op.MouseUp(to);
    return op;
  }
  // The latest duplicate of s.
  static Shape* CopyOf(Shape* s) {
    Shape* last = nullptr;
    for (Shape* c : s->ConstructedShapes)
      if (c && c->ConstructedBy && c->ConstructedBy->Oper == ConstructionCode::Duplicate) last = c;
    return last;
  }
  static Matrix MapOf(Shape* c) { return std::get<Matrix>(c->ConstructedBy->Data.at(0)); }
  static void ExpectTranslation(const Matrix& m, BasicPoint v) {
    for (BasicPoint p : {BasicPoint(0, 0), BasicPoint(1, 2)}) ExpectPoint(m * p, p.x + v.x, p.y + v.y, 1e-9);
  }
  // The shapes made one group, as the group tool leaves them.
  void Group(const std::vector<Shape*>& shapes) {
    list().Groupes().push_back(std::make_unique<ObjectsList>());
    for (Shape* k : shapes) {
      k->IDGroupe = static_cast<std::int64_t>(list().Groupes().size()) - 1;
      list().Groupes().back()->addShape(k);
    }
  }
  // A point built on s with that code (and data): filed in s's figure as
  // the construction tools file it, or kept in a figure of its own, as a
  // document may hold it.
  enum class Filing { WithItsShape, OnItsOwn };
  Point* Built(Filing filing, BasicPoint at, Shape* s, std::int64_t code,
               std::vector<ConstructionInfo::Datum> data = {}) {
    const std::shared_ptr<Figure> kept = s->Fig ? s->Fig->Shared() : nullptr;
    if (kept && filing == Filing::WithItsShape) doc->TheFigs.RemoveFigure(kept.get());
    Point* p = Pt(at.x, at.y);
    if (Figure* own = p->Fig; own && filing == Filing::WithItsShape) {
      const std::shared_ptr<Figure> gone = own->Shared();
      p->RemoveFromFigure();
      doc->TheFigs.RemoveFigure(own);
    }
    p->SetConstructedBy(s, code);
    p->ConstructedBy->Data = std::move(data);
    p->EndConstruction();
    doc->Optimize();
    return p;
  }
  // The point built with that code on s.
  static Point* BuiltOn(Shape* s, std::int64_t code) {
    for (Shape* k : s->ConstructedShapes)
      if (k->IsKindOf(ShapeKind::Point) && k->ConstructedBy && k->ConstructedBy->Oper == code)
        return static_cast<Point*>(k);
    return nullptr;
  }
  // A point drag of v to `to`, as the tool makes it.
  void DragVertex(Point* v, BasicPoint to) {
    Modifier& m = Install<Modifier>();
    const BasicPoint from = v->Bpt;
    Hover(m, from);
    m.MouseDown(from);
    for (int i = 1; i <= 4; ++i) m.MouseDrag(from + (to - from) * (i / 4.0));
    m.MouseUp(to);
    doc->CurrentOperation = nullptr;
  }
};

TEST_F(DuplicateTest, ACopyIsMadeWhereItWasDroppedAndRecordedWithTheMoveAgainstItsSourceAndItsVertices) {
  Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
  const std::int64_t objects = list().count();
  Dup({1, 1}, {4, 5});
  Shape* c = CopyOf(t);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->npts, 3);
  ExpectPoint(c->Points[0]->Bpt, 3, 4);
  ExpectPoint(c->Points[1]->Bpt, 7, 4);
  ExpectPoint(c->Points[2]->Bpt, 3, 8);
  ExpectTranslation(MapOf(c), {3, 4});
  for (std::size_t j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    Point* v = c->Points[j];
    ASSERT_NE(v->ConstructedBy, nullptr);
    EXPECT_EQ(v->ConstructedBy->Shape, t->Points[j]);
    EXPECT_EQ(v->ConstructedBy->Oper, ConstructionCode::Duplicate);
    ExpectTranslation(MapOf(v), {3, 4});
  }
  // The copy joined the document, in a figure of its own; nothing is left
  // selected.
  EXPECT_EQ(list().count(), objects + 1);
  ASSERT_NE(c->Fig, nullptr);
  EXPECT_NE(c->Fig, t->Fig);
  EXPECT_EQ(list().selection()->count(), 0);
  EXPECT_TRUE(doc->CurrentOperation->Finished);

  // The copy follows a drag of its source's vertex.
  DragVertex(t->Points[1], {6, 0});
  ExpectPoint(c->Points[1]->Bpt, 9, 4, 1e-9);
  ExpectPoint(c->Points[0]->Bpt, 3, 4, 1e-9);
}

TEST_F(DuplicateTest, ALaterCopyIsRecordedAgainstTheLastCopyOfTheChain) {
  Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
  Dup({1, 1}, {6, 1});
  Shape* first = CopyOf(t);
  ASSERT_NE(first, nullptr);
  Dup({1, 1}, {1, 7});
  Shape* second = CopyOf(first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->ConstructedBy->Shape, first);
  ExpectTranslation(MapOf(second), {-5, 6});
  EXPECT_EQ(second->Points[2]->ConstructedBy->Shape, first->Points[2]);
  ExpectPoint(second->Points[0]->Bpt, 0, 6);
  Dup({1, 1}, {1, -7});
  Shape* third = CopyOf(second);
  ASSERT_NE(third, nullptr);
  ExpectTranslation(MapOf(third), {0, -14});

  // A chain read back as a cycle records the copy against the chosen shape.
  t->ConstructedBy = nullptr;
  t->SetConstructedBy(third, ConstructionCode::Duplicate);
  t->ConstructedBy->Data.emplace_back(Translationmatrix(BasicPoint(0, 0)));
  Dup({1, 1}, {10, 1});
  Shape* fourth = nullptr;
  for (Shape* s : t->ConstructedShapes)
    if (s != first && s->ConstructedBy && s->ConstructedBy->Oper == ConstructionCode::Duplicate) fourth = s;
  ASSERT_NE(fourth, nullptr);
  ExpectTranslation(MapOf(fourth), {9, 0});
}

TEST_F(DuplicateTest, AShortDragTakesTheCopiesAwayAndRecordsNothing) {
  Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
  const std::string before = Written();
  const std::int64_t steps = doc->TotalOperation;
  Duplicate& op = Dup({1, 1}, {1.005, 1});
  EXPECT_EQ(Written(), before);
  EXPECT_EQ(doc->TotalOperation, steps);
  EXPECT_EQ(CopyOf(t), nullptr);
  EXPECT_EQ(list().selection()->count(), 0);
  EXPECT_TRUE(op.Finished);

  // Exactly 0.01 is a move.
  Dup({1, 1}, {1.01, 1});
  EXPECT_NE(CopyOf(t), nullptr);

  // A press on an empty place copies nothing.
  const std::string later = Written();
  Dup({20, 20}, {25, 20});
  EXPECT_EQ(Written(), later);
}

// The copy's construction brings the transformations' supports to the
// front; the copy taken away, the drawing order is the one before.
TEST_F(DuplicateTest, AShortDragLeavesTheDrawingOrderAsItWas) {
  dragfig::Builder b(*doc);
  Droite* support = b.Line(b.Pt({-6, -6}), b.Pt({-2, -6}));
  ASSERT_TRUE(b.Define(Transformation::Translation, {{support, 0}}));
  Poly({{0, 0}, {4, 0}, {0, 4}});
  Reopen();
  // The support under the triangle, as a document may have it.
  std::vector<std::int64_t> order = doc->plans;
  std::erase(order, support->id);
  order.insert(order.begin() + 1, support->id);
  doc->PutBackOrder(order);
  SaveAndReopen();
  ASSERT_NE(doc->plans.back(), support->id);
  const std::string before = Written();
  Dup({1, 1}, {1.005, 1});
  EXPECT_EQ(Written(), before);
}

TEST_F(DuplicateTest, AGroupIsCopiedWholeWithItsSharedVerticesAndItsCentreBuiltOnTheCopy) {
  Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
  Droite* s = LineOn(t->Points[1], Pt(8, 0));
  Point* g = Pt(4.0 / 3, 4.0 / 3);
  g->SetConstructedBy(t, ConstructionCode::Centre);
  g->AddToFigure();
  doc->Optimize();
  Group({t, s, g});

  Dup({6, 0}, {6, 5});
  Shape* ct = CopyOf(t);
  Shape* cs = CopyOf(s);
  ASSERT_NE(ct, nullptr);
  ASSERT_NE(cs, nullptr);
  // The copies share their vertex as the chosen shapes do, and form a new
  // group.
  EXPECT_EQ(cs->Points[0], ct->Points[1]);
  ExpectPoint(cs->Points[1]->Bpt, 8, 5);
  EXPECT_NE(ct->IDGroupe, -1);
  EXPECT_NE(ct->IDGroupe, t->IDGroupe);
  EXPECT_EQ(cs->IDGroupe, ct->IDGroupe);
  // The copied centre is the copied triangle's.
  Point* cg = BuiltOn(ct, ConstructionCode::Centre);
  ASSERT_NE(cg, nullptr);
  EXPECT_NE(cg, g);
  ExpectPoint(cg->Bpt, 4.0 / 3, 4.0 / 3 + 5, 1e-9);
}

// A group copied with what cannot be copied, or with points built on its
// shapes: the do, its undo and its redo give the documents they should, and
// the document saved after them opens again.
TEST_F(DuplicateTest, AGroupIsCopiedUndoneAndRedoneWithWhatItHolds) {
  struct Case {
    const char* what;
    // Builds the group; gives the shape whose copy to look at and the press.
    std::function<std::pair<Shape*, BasicPoint>()> build;
    // Looks at that copy once the copies are in place.
    std::function<void(Shape* source, Shape* copy)> check;
  };
  // A triangle grouped with its centre, the press inside the triangle.
  const auto TriangleAndCentre = [&](Filing filing) {
    Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
    Built(filing, {4.0 / 3, 4.0 / 3}, t, ConstructionCode::Centre);
    Group({t, BuiltOn(t, ConstructionCode::Centre)});
    return std::pair<Shape*, BasicPoint>(t, {1, 1});
  };
  const auto centreMoved = [](Shape*, Shape* c) {
    Point* g = BuiltOn(c, ConstructionCode::Centre);
    ASSERT_NE(g, nullptr);
    ExpectPoint(g->Bpt, 4.0 / 3, 4.0 / 3 + 5, 1e-9);
  };
  const std::vector<Case> cases{
      {"a homothety support, which has no copy, listed before a segment",
       [&] {
         Supphom* h = list().make<Supphom>(Pt(10, 0), Pt(12, 0), Pt(16, 0));
         h->AddToFigure();
         doc->Optimize();
         Droite* seg = Line({0, 0}, {4, 0});
         Group({h, seg});
         return std::pair<Shape*, BasicPoint>(seg, {2, 0});
       },
       [&](Shape* seg, Shape* c) {
         EXPECT_EQ(c->ConstructedBy->Shape, seg);
         ExpectPoint(c->Points[0]->Bpt, 0, 5);
         ExpectPoint(c->Points[1]->Bpt, 4, 5);
         // The support is left out: it has no copy.
         int supports = 0;
         for (Shape* s : list().Objects) {
           if (s && s->IsKindOf(ShapeKind::Supphom)) {
             ++supports;
             EXPECT_EQ(CopyOf(s), nullptr);
           }
         }
         EXPECT_EQ(supports, 1);
       }},
      {"a triangle with its centre in a figure of its own",
       [&] { return TriangleAndCentre(Filing::OnItsOwn); },
       centreMoved},
      {"a triangle with its centre, filed with it as the tool files it",
       [&] { return TriangleAndCentre(Filing::WithItsShape); },
       centreMoved},
      {"a segment with its division point at a third, in a figure of its own",
       [&] {
         Droite* seg = Line({0, 0}, {6, 0});
         Point* d = Built(Filing::OnItsOwn, {2, 0}, seg, ConstructionCode::DivisionPoint,
                          {seg->Points[0], seg->Points[1], std::int64_t{3}, std::int64_t{1}});
         Group({seg, d});
         return std::pair<Shape*, BasicPoint>(seg, {4, 0});
       },
       [&](Shape*, Shape* c) {
         Point* d = BuiltOn(c, ConstructionCode::DivisionPoint);
         ASSERT_NE(d, nullptr);
         ExpectPoint(d->Bpt, 2, 5, 1e-9);
         EXPECT_EQ(d->ConstructedBy->ShapeAt(0), c->Points[0]);
       }},
      {"a crossed polygon with the point at its crossing, in a figure of its own",
       [&] {
         Polygon* bow = Poly({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
         Built(Filing::OnItsOwn, {1, 1}, bow, ConstructionCode::SelfIntersection);
         Group({bow, BuiltOn(bow, ConstructionCode::SelfIntersection)});
         return std::pair<Shape*, BasicPoint>(bow, {0.3, 1});
       },
       [&](Shape*, Shape* c) {
         Point* x = BuiltOn(c, ConstructionCode::SelfIntersection);
         ASSERT_NE(x, nullptr);
         ExpectPoint(x->Bpt, 1, 6, 1e-9);
       }},
  };
  const auto run = [&](const Case& k) {
    StartBuilding();
    const auto [built, press] = k.build();
    const std::int64_t id = built->id;
    // The document as the window opens it.
    SaveAndReopen();
    const std::size_t messages = Headless().Messages().size();
    ExpectUndoRedo([&] {
      Dup(press, press + BasicPoint(0, 5));
      ASSERT_NE(CopyOf(Get(id)), nullptr);
      k.check(Get(id), CopyOf(Get(id)));
    });
    ASSERT_NE(CopyOf(Get(id)), nullptr);
    k.check(Get(id), CopyOf(Get(id)));
    EXPECT_EQ(Headless().Messages().size(), messages);
    SaveAndReopen();
    ASSERT_NE(CopyOf(Get(id)), nullptr);
    k.check(Get(id), CopyOf(Get(id)));
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    run(k);
  }
}

TEST_F(DuplicateTest, WhatIsOfferedUnderTheMouse) {
  Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
  Droite* seg = Line({10, 0}, {14, 0});
  Point* on = On(Pt(12, 0), seg);
  Point* image = Pt(20, 0);
  image->SetConstructedBy(t, ConstructionCode::Image);
  Duplicate& op = Install<Duplicate>();
  struct Case {
    const char* what;
    BasicPoint at;
    Shape* offered;
  };
  for (const Case& c : {Case{"inside the triangle", {1, 1}, t}, Case{"a point on a segment", {12, 0}, on},
                        Case{"an image", {20, 0}, nullptr}, Case{"the axes", {30, 30}, nullptr}}) {
    SCOPED_TRACE(c.what);
    Hover(op, c.at);
    EXPECT_EQ(op.CurrentHighlightedShape, c.offered);
  }
  // While a macro is recorded, only points lying on one shape.
  doc->MacroCreation = true;
  Hover(op, {1, 1});
  EXPECT_EQ(op.CurrentHighlightedShape, nullptr);
  Hover(op, {12, 0});
  EXPECT_EQ(op.CurrentHighlightedShape, on);
  doc->MacroCreation = false;
}

TEST_F(DuplicateTest, APointOnAShapeIsCopiedOntoTheShapeItIsDroppedOn) {
  Droite* a = Line({0, 0}, {4, 0});
  Droite* b = Line({0, 3}, {4, 3});
  Point* p = On(Pt(1, 0), a);
  Dup({1, 0}, {1, 3.05});
  Point* q = nullptr;
  for (Shape* c : p->ConstructedShapes)
    if (c->ConstructedBy && c->ConstructedBy->Oper == ConstructionCode::DuplicatedPoint) q = static_cast<Point*>(c);
  ASSERT_NE(q, nullptr);
  ASSERT_TRUE(q->PointSur());
  ASSERT_EQ(q->PointSur()->count(), 1);
  EXPECT_EQ(q->PointSur()->item(0), b);
  EXPECT_NEAR(q->Bpt.y, 3, 1e-9);
  EXPECT_EQ(q->Fig, b->Fig);

  // Dropped where nothing attracts it, the copy is discarded.
  const std::string before = Written();
  Dup({1, 0}, {1, -6});
  EXPECT_EQ(Written(), before);
}

TEST_F(DuplicateTest, TheRecordAndItsMacroStep) {
  Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
  Dup({1, 1}, {-2, -1});
  XmlElement r = OwnRecord();
  EXPECT_EQ(r.Name(), Dictionnaires::Lookup("Duplicate"));
  EXPECT_EQ(r.GetAttribute("DX"), "-3");
  EXPECT_EQ(r.GetAttribute("DY"), "-2");
  std::vector<std::string> names;
  for (XmlNode c = r.FirstChild(); !c.IsNull(); c = c.NextSibling()) names.push_back(c.Name());
  EXPECT_EQ(names, (std::vector<std::string>{Dictionnaires::Lookup("Forms"), Dictionnaires::Lookup("Objects")}));
  EXPECT_EQ(r.FirstChild().FirstChild().GetAttribute("Id"), std::to_string(t->id));

  // A copy of shapes adds nothing to a macro step.
  XmlDocument x;
  XmlElement step = x.CreateElement("Operation");
  Duplicate plain;
  EXPECT_EQ(plain.ToMac(x, step).ChildCount(), 0);
}

TEST_F(DuplicateTest, ADuplicationIsUndoneAndRedoneThroughTheHistory) {
  Poly({{0, 0}, {4, 0}, {0, 4}});
  Line({10, 0}, {14, 0});
  ExpectUndoRedo([&] { Dup({1, 1}, {4, 5}); });
  ExpectUndoRedo([&] { Dup({12, 0}, {12, 5}); });
}

TEST_F(DuplicateTest, APointCopiedOntoAShapeIsUndoneAndRedoneThroughTheHistory) {
  Droite* a = Line({0, 0}, {4, 0});
  Line({0, 3}, {4, 3});
  On(Pt(1, 0), a);
  // The document as the tools leave it: a point on a shape is not listed.
  doc->Optimize();
  ExpectUndoRedo([&] { Dup({1, 0}, {1, 3.05}); });
}

TEST_F(DuplicateTest, WithTheTraceTheRedoCarriesTheCopiesOverSixtyTicks) {
  Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
  Group({t, Built(Filing::OnItsOwn, {4.0 / 3, 4.0 / 3}, t, ConstructionCode::Centre)});
  Dup({1, 1}, {6, 1});
  const std::int64_t made = CopyOf(t)->id;
  doc->UndoLastOperation();
  ASSERT_EQ(CopyOf(t), nullptr);
  Globals::Config->Trace = true;
  doc->RedoLastOperation();
  ASSERT_NE(Globals::dret, nullptr);
  Shape* c = Get(made);
  ASSERT_NE(c, nullptr);
  ExpectPoint(c->Points[0]->Bpt, 0, 0, 1e-9);
  for (int i = 0; i < 30; ++i) Headless().AdvanceTimers(50);
  ExpectPoint(c->Points[0]->Bpt, 2.5, 0, 1e-9);
  for (int i = 0; i < 30; ++i) Headless().AdvanceTimers(50);
  EXPECT_EQ(Globals::dret, nullptr);
  ExpectPoint(c->Points[0]->Bpt, 5, 0, 1e-9);
  ASSERT_NE(BuiltOn(c, ConstructionCode::Centre), nullptr);
  ExpectPoint(BuiltOn(c, ConstructionCode::Centre)->Bpt, 4.0 / 3 + 5, 4.0 / 3, 1e-9);
  ExpectTranslation(MapOf(c), {5, 0});
  EXPECT_EQ(c->Points[1]->ConstructedBy->Shape, t->Points[1]);
  EXPECT_FALSE(doc->isaundoredo);
}

// A copy of a line a macro built and of an arc: the copy carries none of
// the macro's record, and all three of the arc's vertices are given, as
// the copy saved reads back; the document saved after the copy opens to
// the same text.
TEST_F(DuplicateTest, ACopyOfAMacrosLineOrOfAnArcReadsBackAsWritten) {
  const macrofigure::Shapes m = macrofigure::Application(list(), [&](Shape* sh) { doc->Addshape(sh); });
  File(list().make<Arc>(Pt(-6, 0), Pt(-4, 0), Pt(-6, 2)));
  Reopen([m](const XmlDocument& x) { return macrofigure::Document(x, m); });
  for (const BasicPoint& on : {BasicPoint(1.5, 2), BasicPoint(-6 + 2 * std::cos(0.7), 2 * std::sin(0.7))}) {
    SCOPED_TRACE(on.x);
    const std::int64_t done = doc->TotalOperation;
    Dup(on, on + BasicPoint(0, -3));
    doc->CurrentOperation = nullptr;
    ASSERT_EQ(doc->TotalOperation, done + 1);
    const std::string saved = Saved();
    WindContent again;
    testworld::WriteAndOpen(saved, again, "copy.fkw");
    const auto x = again.MakeXML();
    Globals::CurrentContent = doc;
    ASSERT_TRUE(x.has_value());
    EXPECT_EQ(x->ToString(), saved);
  }
}

// The drag moves the copies by its steps, the redo by the whole move: the
// redo puts each copied point where the step left it, to the last digit.
TEST_F(DuplicateTest, ARedoPutsTheCopiesWhereTheStepLeftThem) {
  Poly({{0.3, 0.7}, {4.1, 0.2}, {0.9, 3.3}});
  Line({-5.7, -3.1}, {-2.2, -4.9});
  Reopen();
  std::mt19937 random(7);
  std::uniform_real_distribution<double> d(-3, 3);
  for (const BasicPoint& from : {BasicPoint(1.5, 1.2), BasicPoint(-3.95, -4)}) {
    SCOPED_TRACE(from.x);
    const BasicPoint to = from + BasicPoint(d(random), d(random));
    ExpectUndoRedo([&] {
      Dup(from, to, 7);
      doc->CurrentOperation = nullptr;
    });
  }
}

// A copy deleted, the deletion undone and redone: the copy of its source
// made next is the source's own, not one of the deleted copy, and the
// document saved after it opens as written.
TEST_F(DuplicateTest, ACopyMadeAfterARedoneDeletionOfAnotherIsRecordedAgainstItsSource) {
  Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
  Reopen();
  t = Get<Polygon>(t->id);
  Dup({1, 1}, {11, 1});
  doc->CurrentOperation = nullptr;
  ASSERT_NE(CopyOf(t), nullptr);
  Click(Install<Delete>(), {11, 1});
  doc->CurrentOperation = nullptr;
  doc->UndoLastOperation();
  doc->RedoLastOperation();
  ASSERT_EQ(CopyOf(t), nullptr);
  for (Point* v : t->Points) EXPECT_EQ(CopyOf(v), nullptr);
  Dup({1, 1}, {1, 7});
  doc->CurrentOperation = nullptr;
  Shape* c = CopyOf(t);
  ASSERT_NE(c, nullptr);
  ExpectTranslation(MapOf(c), {0, 6});
  for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(c->Points[j]->ConstructedBy->Shape, t->Points[j]);
  const std::string saved = Saved();
  SaveAndReopen();
  EXPECT_EQ(Saved(), saved);
}

TEST_F(DuplicateTest, ARecordThatDoesNotFitTheDocumentChangesNothing) {
  Poly({{0, 0}, {4, 0}, {0, 4}});
  Dup({1, 1}, {4, 5});
  XmlElement r = OwnRecord();
  const std::string after = Written();
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  XmlElement copiesElement = r.FirstChild().NextSibling().AsElement();
  const XmlNode copy = copiesElement.FirstChild();
  const std::string id = copy.GetAttribute("Id");
  for (const Case& c : {Case{"a copy that is gone", [&] { copy.AsElement().SetAttribute("Id", "999"); }},
                        Case{"no copies", [&] { copiesElement.RemoveChild(copiesElement.FirstChild()); }}}) {
    SCOPED_TRACE(c.what);
    c.spoil();
    const std::size_t messages = Headless().Messages().size();
    doc->UndoLastOperation();
    EXPECT_EQ(Written(), after);
    EXPECT_EQ(Headless().Messages().size(), messages + 1);
    doc->CurrentOp = doc->Histo.ChildCount() - 1;
  }
}

}  // namespace
