// Copying into the clipboard and pasting its copies: what a copy takes, where
// the copies land, what links them (shared vertices, centres, division
// points, labels, groups), a paste after the copied document is gone, and
// the undo and redo of both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <variant>
#include <string>
#include <vector>

#include "app/Application.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/LabList.h"
#include "operations/Coller.h"
#include "operations/ConstructionFixtures.h"
#include "operations/Copier.h"
#include "operations/GCConstruction.h"
#include "operations/Lier.h"
#include "render/Etiq.h"
#include "shapes/Arc.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

class ClipboardTest : public ConstructionWorld {
protected:
  ObjectsList& Clipboard() { return *App->Tampon; }
  std::vector<std::int64_t> ClipboardIds() {
    std::vector<std::int64_t> out;
    for (std::int64_t i = 0; i < Clipboard().count(); ++i) out.push_back(Clipboard().item(i)->id);
    return out;
  }
  void Copy(BasicPoint at) { Click(Install<Copier>(), at); }
  static std::vector<std::int64_t> Sorted(std::vector<std::int64_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // A paste with the mouse at `at`; the new shapes of the document, in the
  // order they were made.
  std::vector<Shape*> Paste(BasicPoint at) {
    const std::int64_t before = list().count();
    Coller& op = Install<Coller>();
    Hover(op, at);
    op.MouseDown(at);
    std::vector<Shape*> made;
    for (std::int64_t i = before; i < list().count(); ++i) made.push_back(list().item(i));
    return made;
  }
  template <class T>
  static std::vector<T*> Only(const std::vector<Shape*>& shapes) {
    std::vector<T*> out;
    for (Shape* s : shapes)
      if (auto* t = dynamic_cast<T*>(s)) out.push_back(t);
    return out;
  }
  // Links the shapes under each position into one group, one click each.
  void Link(const std::vector<BasicPoint>& at) {
    Lier& op = Install<Lier>();
    for (const BasicPoint& p : at) Click(op, p);
  }
};

// --- What a copy takes

TEST_F(ClipboardTest, ACopyTakesTheChosenShapeWithItsGroupAndReplacesTheClipboard) {
  Polygon* a = Poly({{0, 0}, {2, 0}, {0, 2}});
  Polygon* b = Poly({{5, 0}, {7, 0}, {5, 2}});
  Droite* s = Line({-5, -5}, {-3, -5});
  Reopen();
  Link({{0.5, 0.5}, {5.5, 0.5}});
  const std::int64_t A = a->id, B = b->id, S = s->id;
  ASSERT_NE(Get(A)->IDGroupe, -1);

  // One copy operation, clicked four times.
  Copier& op = Install<Copier>();
  Click(op, {5.5, 0.5});
  EXPECT_EQ(Sorted(ClipboardIds()), Sorted({A, B}));
  // A copy of a shape not selected replaces what the clipboard held.
  Click(op, {-4, -5});
  EXPECT_EQ(ClipboardIds(), (std::vector<std::int64_t>{S}));
  // A vertex of a grouped polygon brings that polygon's group, the point
  // first.
  Click(op, {0, 2});
  ASSERT_EQ(Clipboard().count(), 3);
  EXPECT_EQ(Clipboard().item(0), Get<Polygon>(A)->Points[2]);
  EXPECT_EQ(Sorted({ClipboardIds()[1], ClipboardIds()[2]}), Sorted({A, B}));
  // Nothing under the mouse: nothing copied, the clipboard kept.
  Click(op, {20, 20});
  EXPECT_EQ(Clipboard().count(), 3);
  EXPECT_EQ(list().selection()->count(), 0);
  // A new copy operation starts from an empty clipboard.
  Install<Copier>();
  EXPECT_EQ(Clipboard().count(), 0);
}

TEST_F(ClipboardTest, ACopyBringsTheShapeInFrontAndItsUndoEmptiesTheClipboardAndGivesTheOrderBack) {
  Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
  Line({-5, -5}, {-3, -5});
  Poly({{-1, -1}, {1, -1}, {-1, 1}});
  Reopen();
  const std::int64_t T = t->id;
  Copy({-4, -5});
  // The written documents hold the drawing order.
  ExpectUndoRedo([&] { Copy({0.5, 3}); });
  EXPECT_EQ(doc->plans.back(), T);
  EXPECT_EQ(ClipboardIds(), (std::vector<std::int64_t>{T}));
  // Whatever the clipboard held before, the undo leaves it empty.
  doc->UndoLastOperation();
  EXPECT_EQ(Clipboard().count(), 0);
  EXPECT_NE(doc->plans.back(), T);
  // A vertex, drawn with its shape, has no plane to leave: its copy is
  // undone and redone without a message.
  const std::size_t messages = Headless().Messages().size();
  const std::string before = Written();
  const std::int64_t done = doc->TotalOperation;
  Copy({0, 4});
  ASSERT_EQ(doc->TotalOperation, done + 1);
  for (int round = 0; round < 2; ++round) {
    doc->UndoLastOperation();
    EXPECT_EQ(Written(), before);
    doc->RedoLastOperation();
    EXPECT_EQ(Written(), before);
  }
  EXPECT_EQ(Headless().Messages().size(), messages);
}

// --- Where the copies land

TEST_F(ClipboardTest, TheFirstVertexLandsAtTheMouseAndTheOthersKeepTheirPlaceAroundIt) {
  Polygon* t = Poly({{1, 1}, {3, 1}, {1, 4}});
  Droite* s = Line({5, 1}, {7, 2});
  Reopen();
  Link({{1.5, 1.5}, {6, 1.5}});
  Copy({1.5, 1.5});
  ASSERT_EQ(Clipboard().count(), 2);
  const BasicPoint anchor = Clipboard().item(0)->Points[0]->Bpt;
  for (const BasicPoint at : {BasicPoint(-6, -6), BasicPoint(0, -8)}) {
    const auto made = Paste(at);
    const auto polygons = Only<Polygon>(made);
    const auto segments = Only<Droite>(made);
    ASSERT_EQ(polygons.size(), 1u);
    ASSERT_EQ(segments.size(), 1u);
    const BasicPoint v = at - anchor;
    ExpectPoint(segments[0]->Points[0]->Bpt, 5 + v.x, 1 + v.y);
    ExpectPoint(segments[0]->Points[1]->Bpt, 7 + v.x, 2 + v.y);
    ExpectPoint(polygons[0]->Points[2]->Bpt, 1 + v.x, 4 + v.y);
    // The first clipboard shape's first vertex is at the mouse.
    Shape* first = Clipboard().item(0) == Get(t->id) ? static_cast<Shape*>(polygons[0]) : segments[0];
    ExpectPoint(first->Points[0]->Bpt, at.x, at.y);
    EXPECT_NE(polygons[0]->id, t->id);
  }
  // The clipboard is left as it was, with its own shapes.
  EXPECT_EQ(Sorted(ClipboardIds()), Sorted({t->id, s->id}));
}

TEST_F(ClipboardTest, SharedVerticesStaySharedAndALoosePointIsPastedApart) {
  Point* shared = Pt(2, 0);
  Polygon* a = PolyOn({Pt(0, 0), shared, Pt(0, 2)});
  Polygon* b = PolyOn({shared, Pt(4, 0), Pt(4, 2)});
  Point* loose = Pt(9, 9);
  Polygon* c = PolyOn({loose, Pt(11, 9), Pt(9, 11)});
  Reopen();
  // a, b, then c's vertex before c.
  Clipboard().RemoveAll();
  Clipboard().addShape(Get(a->id));
  Clipboard().addShape(Get(b->id));
  Clipboard().addShape(Get(loose->id));
  Clipboard().addShape(Get(c->id));
  const auto made = Paste({10, -10});
  const auto polygons = Only<Polygon>(made);
  ASSERT_EQ(polygons.size(), 3u);
  EXPECT_EQ(polygons[0]->Points[1], polygons[1]->Points[0]);
  // The point copied before its polygon is a point of its own, where the
  // polygon's copy has its vertex.
  const auto points = Only<Point>(made);
  Point* pastedLoose = nullptr;
  for (Point* p : points)
    if (p->parents.empty()) pastedLoose = p;
  ASSERT_NE(pastedLoose, nullptr);
  EXPECT_NE(pastedLoose, polygons[2]->Points[0]);
  ExpectPoint(pastedLoose->Bpt, polygons[2]->Points[0]->Bpt.x, polygons[2]->Points[0]->Bpt.y);
}

TEST_F(ClipboardTest, ALonePointFollowsTheHighlightedShapeOfItsSupportsKind) {
  struct Case {
    const char* what;
    int on;              // the clipboard point lies on: 0 nothing, 1 the first circle, 2 the first square
    BasicPoint hover;    // where the mouse is at the paste
    int expectOn;        // 0 free, 1 on the second circle, 2 on the second square
    BasicPoint expected;
  };
  // The first circle: centre (0, 0), radius 2, the point at its top; the
  // second: centre (10, 0), radius 3; a segment from (0, -6) to (4, -6).
  // The first square (-10, -2) to (-6, -6), the point on its right side;
  // the second (10, -6) to (18, -14).
  const std::vector<Case> cases = {
      {"on a circle, a circle highlighted", 1, {10, -2.95}, 1, {10, 3}},
      {"on a circle, a circle highlighted from inside", 1, {10, -1.8}, 1, {10, 3}},
      {"on a circle, a segment highlighted", 1, {2, -6}, 0, {0, 2}},
      {"on a circle, nothing highlighted", 1, {-7, 7}, 0, {-7, 7}},
      {"a free point, a circle highlighted", 0, {10, -2.95}, 0, {10, -2.95}},
      {"on a square, a square highlighted on a side", 2, {16, -13.95}, 2, {16, -14}},
      {"on a square, a square highlighted from inside", 2, {14, -10}, 2, {18, -8}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    Circle* first = Circ({0, 0}, {2, 0});
    Circle* second = Circ({10, 0}, {13, 0});
    Line({0, -6}, {4, -6});
    Polygon* square = Poly({{-10, -2}, {-6, -2}, {-6, -6}, {-10, -6}});
    Polygon* other = Poly({{10, -6}, {18, -6}, {18, -14}, {10, -14}});
    Point* p = Pt(k.on == 2 ? -6 : 0, k.on == 2 ? -3 : 2);
    if (k.on == 1) On(p, first);
    if (k.on == 2) On(p, square);
    Reopen();
    Clipboard().RemoveAll();
    Clipboard().addShape(Get(p->id));
    Paste(k.hover);
    // The copy, put on a shape, is that shape's point rather than an object
    // of the list: the clipboard names it.
    ASSERT_EQ(Clipboard().count(), 1);
    auto* copy = dynamic_cast<Point*>(Clipboard().item(0));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->id, p->id);
    ExpectPoint(copy->Bpt, k.expected.x, k.expected.y);
    if (k.expectOn > 0) {
      ASSERT_TRUE(copy->PointSur() && copy->PointSur()->count() == 1);
      EXPECT_EQ(copy->PointSur()->item(0), Get(k.expectOn == 1 ? second->id : other->id));
      // It lies where its side and place on that shape put it.
      ASSERT_EQ(copy->Numside().size(), 1u);
      ASSERT_GE(copy->Numside()[0], 0);
      ExpectPoint(copy->PointSur()->item(0)->PositionAtLocation(copy->Numside()[0], copy->location()[0]).value(),
                  k.expected.x, k.expected.y);
    } else {
      EXPECT_TRUE(!copy->PointSur() || copy->PointSur()->count() == 0);
    }
  }
}

// A point pasted onto a circle joins the circle's figure: the undo gives
// the circle its figure back, the redo puts the copy on the circle again.
TEST_F(ClipboardTest, APointPastedOntoACircleIsUndoneAndRedone) {
  Circle* first = Circ({0, 0}, {2, 0});
  Circ({10, 0}, {13, 0});
  Point* p = On(Pt(0, 2), first);
  Reopen();
  const std::size_t messages = Headless().Messages().size();
  ExpectUndoRedo([&] {
    Clipboard().RemoveAll();
    Clipboard().addShape(Get(p->id));
    Paste({10, -2.95});
    doc->CurrentOperation = nullptr;
  });
  EXPECT_EQ(Headless().Messages().size(), messages);
}

// --- What the copies keep

TEST_F(ClipboardTest, TheCopiesOfAGroupMakeANewGroup) {
  Poly({{0, 0}, {2, 0}, {0, 2}});
  Line({5, 0}, {7, 0});
  Reopen();
  Link({{0.5, 0.5}, {6, 0}});
  Copy({0.5, 0.5});
  const std::int64_t old = Clipboard().item(0)->IDGroupe;
  const auto made = Paste({-5, -5});
  std::vector<Shape*> copies;
  for (Shape* s : made)
    if (!s->IsKindOf(ShapeKind::Point)) copies.push_back(s);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(copies[0]->IDGroupe, -1);
  EXPECT_NE(copies[0]->IDGroupe, old);
  EXPECT_EQ(copies[0]->IDGroupe, copies[1]->IDGroupe);
  EXPECT_EQ(list().Groupes()[copies[0]->IDGroupe]->count(), 2);
  EXPECT_EQ(list().Groupes()[old]->count(), 2);
}

TEST_F(ClipboardTest, PastedLabelsKeepTheirTextAndColour) {
  Droite* s = Line({0, 0}, {4, 0});
  Reopen();
  Shape* source = Get(s->id);
  auto label = std::make_shared<Etiq>();
  label->loc = 0;
  label->SetText("AB");
  label->SetColor(Color::RGB(200, 10, 20));
  label->chape = source;
  source->EditRare().Labs.edit().AddObject(label);
  label->SetPosition();
  auto vertexLabel = std::make_shared<Etiq>();
  vertexLabel->SetText("A");
  vertexLabel->chape = source->Points[0];
  source->Points[0]->EditRare().Labs.edit().AddObject(vertexLabel);
  vertexLabel->SetPosition();
  Clipboard().RemoveAll();
  Clipboard().addShape(source);
  const auto made = Only<Droite>(Paste({-3, -3}));
  ASSERT_EQ(made.size(), 1u);
  Droite* copy = made[0];
  ASSERT_TRUE(copy->Labs() && copy->Labs()->count() == 1);
  const Etiq* pasted = copy->Labs()->item(0);
  EXPECT_EQ(pasted->Text(), "AB");
  EXPECT_EQ(pasted->FillColor().value, Color::RGB(200, 10, 20).value);
  EXPECT_EQ(pasted->TextFont(), label->TextFont());
  EXPECT_EQ(pasted->TextSize(), label->TextSize());
  EXPECT_EQ(pasted->chape, copy);
  ASSERT_TRUE(pasted->Position);
  ExpectPoint(*pasted->Position, label->Position->x - 3, label->Position->y - 3);
  ASSERT_TRUE(copy->Points[0]->Labs() && copy->Points[0]->Labs()->count() == 1);
  EXPECT_EQ(copy->Points[0]->Labs()->item(0)->Text(), "A");
  EXPECT_EQ(copy->Points[0]->Labs()->item(0)->chape, copy->Points[0]);
}

// --- Centres and division points

class ClipboardBuiltPoints : public ClipboardTest {
protected:
  // A point built on `on` by `code`, with those data, filed with it.
  Point* Built(Shape* on, std::int64_t code, BasicPoint at, std::vector<ConstructionInfo::Datum> data = {}) {
    Point* p = Pt(at.x, at.y);
    p->SetConstructedBy(on, code);
    for (auto& d : data) p->ConstructedBy->Data.push_back(d);
    p->AddToFigure();
    doc->Optimize();
    return p;
  }
  void ClipboardOf(const std::vector<std::int64_t>& ids) {
    Clipboard().RemoveAll();
    for (std::int64_t id : ids) Clipboard().addShape(Get(id));
  }
  static const ConstructionInfo* Record(Point* p) { return p->ConstructedBy.get(); }
};

TEST_F(ClipboardBuiltPoints, ACentreFollowsThePastedShapeOnlyWhenItsShapeComesFirst) {
  Polygon* t = Poly({{0, 0}, {3, 0}, {0, 3}});
  Point* g = Built(t, ConstructionCode::Centre, {1, 1});
  Reopen();
  for (const bool shapeFirst : {true, false}) {
    SCOPED_TRACE(shapeFirst);
    ClipboardOf(shapeFirst ? std::vector<std::int64_t>{t->id, g->id} : std::vector<std::int64_t>{g->id, t->id});
    const BasicPoint at(-5, -5);
    const auto made = Paste(at);
    const auto polygons = Only<Polygon>(made);
    ASSERT_EQ(polygons.size(), 1u);
    Point* centre = nullptr;
    for (Point* p : Only<Point>(made))
      if (p->parents.empty()) centre = p;
    ASSERT_NE(centre, nullptr);
    const BasicPoint v = shapeFirst ? at : at - BasicPoint(1, 1);
    ExpectPoint(centre->Bpt, 1 + v.x, 1 + v.y);
    if (shapeFirst) {
      ASSERT_NE(Record(centre), nullptr);
      EXPECT_EQ(Record(centre)->Oper, ConstructionCode::Centre);
      EXPECT_EQ(Record(centre)->Shape, polygons[0]);
    } else {
      EXPECT_EQ(Record(centre), nullptr);
    }
  }
}

TEST_F(ClipboardBuiltPoints, ADivisionPointIsBuiltOnTheCopysEnds) {
  Droite* s = Line({0, 0}, {6, 0});
  Point* d = Built(s, ConstructionCode::DivisionPoint, {2, 0},
                   {static_cast<Shape*>(s->Points[0]), static_cast<Shape*>(s->Points[1]), std::int64_t{3},
                    std::int64_t{1}});
  Reopen();
  ClipboardOf({s->id, d->id});
  const auto made = Paste({10, 5});
  const auto segments = Only<Droite>(made);
  ASSERT_EQ(segments.size(), 1u);
  Point* copy = nullptr;
  for (Point* p : Only<Point>(made))
    if (p->ConstructedBy) copy = p;
  ASSERT_NE(copy, nullptr);
  ExpectPoint(copy->Bpt, 12, 5);
  const ConstructionInfo& r = *copy->ConstructedBy;
  EXPECT_EQ(r.Oper, ConstructionCode::DivisionPoint);
  EXPECT_EQ(r.Shape, segments[0]);
  ASSERT_GE(r.Data.size(), 4u);
  EXPECT_EQ(r.ShapeAt(0), segments[0]->Points[0]);
  EXPECT_EQ(r.ShapeAt(1), segments[0]->Points[1]);
  EXPECT_EQ(r.IntAt(2), 3);
  EXPECT_EQ(r.IntAt(3), 1);
}

TEST_F(ClipboardBuiltPoints, ADivisionPointOnAnArcLiesAtTheSameFraction) {
  Arc* a = File(list().make<Arc>(Pt(0, 0), Pt(2, 0), Pt(0, 2)));
  // The middle of the quarter circle from (2, 0) to (0, 2).
  const double h = std::sqrt(2.0);
  Point* d = Built(a, ConstructionCode::DivisionPoint, {h, h},
                   {static_cast<Shape*>(a->Points[1]), static_cast<Shape*>(a->Points[2]), std::int64_t{2},
                    std::int64_t{1}});
  Reopen();
  ClipboardOf({a->id, d->id});
  const auto made = Paste({10, 0});  // the arc's centre lands at (10, 0)
  Point* copy = nullptr;
  for (Point* p : Only<Point>(made))
    if (p->ConstructedBy) copy = p;
  ASSERT_NE(copy, nullptr);
  ExpectPoint(copy->Bpt, 10 + h, h);
}

TEST_F(ClipboardBuiltPoints, ADivisionPointWhoseEndIsNoVertexIsPastedFree) {
  Droite* s = Line({0, 0}, {6, 0});
  Point* elsewhere = Pt(0, 3);
  Point* d = Built(s, ConstructionCode::DivisionPoint, {2, 0},
                   {static_cast<Shape*>(elsewhere), static_cast<Shape*>(s->Points[1]), std::int64_t{3},
                    std::int64_t{1}});
  Reopen();
  ClipboardOf({s->id, d->id});
  const auto made = Paste({10, 5});
  std::vector<Point*> free;
  for (Point* p : Only<Point>(made))
    if (p->parents.empty()) free.push_back(p);
  ASSERT_EQ(free.size(), 1u);
  EXPECT_EQ(free[0]->ConstructedBy, nullptr);
  ExpectPoint(free[0]->Bpt, 12, 5);
}

// --- A paste after the copied document is gone

TEST_F(ClipboardTest, ThePasteStillWorksAfterTheCopiedDocumentIsReplaced) {
  Point* shared = Pt(2, 0);
  PolyOn({Pt(0, 0), shared, Pt(0, 2)});
  PolyOn({shared, Pt(4, 0), Pt(4, 2)});
  Reopen();
  Link({{0.5, 0.5}, {3.5, 0.5}});
  Copy({0.5, 0.5});
  ASSERT_EQ(Clipboard().count(), 2);
  StartBuilding();  // the copied document is dropped
  ASSERT_EQ(Clipboard().count(), 2);
  Reopen();
  const auto made = Paste({1, 1});
  const auto polygons = Only<Polygon>(made);
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0]->Points[1], polygons[1]->Points[0]);
  ExpectPoint(polygons[0]->Points[0]->Bpt, 1, 1);
  EXPECT_NE(polygons[0]->IDGroupe, -1);
  EXPECT_EQ(polygons[0]->IDGroupe, polygons[1]->IDGroupe);
  // Once more, into a document opened after that one.
  StartBuilding();
  Reopen();
  EXPECT_EQ(Only<Polygon>(Paste({0, 0})).size(), 2u);
}

// --- Undo and redo of a paste

TEST_F(ClipboardTest, APasteIsUndoneAndRedone) {
  Poly({{0, 0}, {3, 0}, {0, 3}});
  Line({5, 0}, {7, 0});
  Reopen();
  Link({{0.5, 0.5}, {6, 0}});
  Copy({0.5, 0.5});
  ExpectUndoRedo([&] { Paste({-5, -5}); });
  // The record names the copies, not the clipboard.
  const XmlElement r = LastRecord().FirstChild().AsElement();
  EXPECT_EQ(r.FirstChild().AsElement().ChildCount(), 2);
  for (std::int64_t i = 0; i < Clipboard().count(); ++i)
    EXPECT_EQ(r.ToString().find("Id=\"" + std::to_string(Clipboard().item(i)->id) + "\""), std::string::npos);
}

TEST_F(ClipboardTest, ADamagedPasteRecordChangesNothing) {
  Poly({{0, 0}, {3, 0}, {0, 3}});
  Reopen();
  Copy({0.5, 0.5});
  Paste({-5, -5});
  XmlElement r = LastRecord().FirstChild().FirstChild().AsElement();
  r.FirstChild().AsElement().SetAttribute("Id", 999);
  const std::string before = Written();
  doc->UndoLastOperation();
  EXPECT_EQ(Written(), before);
}

}  // namespace
