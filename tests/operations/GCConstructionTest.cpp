// The centre of gravity operation: the shapes it offers, the centres it
// makes or shows, its record, undo and redo.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "operations/ConstructionFixtures.h"
#include "operations/DragFigures.h"
#include "operations/GCConstruction.h"
#include "platform/Graphics.h"
#include "platform/HeadlessPlatform.h"
#include "shapes/Arc.h"
#include "shapes/DSect.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

// The tests that draw keep shapes by id across Reopen and fetch them again with Get; a pointer
// taken before the reopening is not used after it.
class GCConstructionTest : public ConstructionWorld {
protected:
  // The operation fills display while it paints, so a small throwaway surface is painted before
  // the text is read.
  std::string HelpLine(GCConstruction& op) {
    op.Paint(*Headless().NewSurface(8, 8));
    return op.display;
  }
  // The centres built from s.
  static std::vector<Point*> Centres(Shape* s) {
    std::vector<Point*> out;
    // An entry may be null or have no construction record, so both are tested before the code is
    // compared. The cast to Point then rests on the Centre code alone.
    for (Shape* c : s->ConstructedShapes)
      if (c && c->ConstructedBy && c->ConstructedBy->Oper == ConstructionCode::Centre) out.push_back(static_cast<Point*>(c));
    return out;
  }
  // Counts the points at the top level of the list, to show that a step added none.
  std::int64_t Points() {
    std::int64_t n = 0;
    for (std::int64_t i = 0; i < list().count(); ++i) n += list().item(i)->IsKindOf(ShapeKind::Point) ? 1 : 0;
    return n;
  }
};

TEST_F(GCConstructionTest, WhatIsOffered) {
  // Its help lines told by their keys.
  testworld::NoLanguage();
  struct Case {
    const char* what;
    std::function<std::int64_t()> build;  // the shape expected, or -1
    BasicPoint at;
  };
  // The third argument of Line separates a segment (left out) from a line (0) and a half-line (1).
  // All three are hovered at the same place, (1, 0), so only the kind can change the answer. The
  // circle is hovered at (0, 1), inside its radius of 2 and off its rim.
  const std::vector<Case> cases = {
      {"a segment", [&] { return Line({-2, 0}, {2, 0})->id; }, {1, 0}},
      {"a polygon", [&] { return Poly({{0, 0}, {4, 0}, {0, 4}})->id; }, {1, 1}},
      {"a disc sector", [&] { return File(list().make<DSect>(Pt(0, 0), Pt(4, 0), Pt(0, 4)))->id; }, {1, 1}},
      {"a circle", [&] { return Circ({0, 0}, {2, 0})->id; }, {0, 1}},
      {"a line", [&] { Line({-2, 0}, {2, 0}, 0); return std::int64_t{-1}; }, {1, 0}},
      {"a half-line", [&] { Line({-2, 0}, {2, 0}, 1); return std::int64_t{-1}; }, {1, 0}},
      {"a point", [&] { Pt(1, 1); return std::int64_t{-1}; }, {1, 1}},
      {"an arc",
       [&] {
         // The hover at (1.4142, 1.4142) is 2 times cos 45 degrees on both axes, the middle of
         // this quarter arc of radius 2. The mouse is on the arc, which is therefore refused for
         // its kind and not for its distance.
         File(list().make<Arc>(Pt(0, 0), Pt(2, 0), Pt(0, 2)));
         return std::int64_t{-1};
       },
       {1.4142, 1.4142}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    const std::int64_t expected = k.build();
    Reopen();
    GCConstruction& op = Install<GCConstruction>();
    Hover(op, k.at);
    EXPECT_EQ(op.CurrentHighlightedShape ? op.CurrentHighlightedShape->id : -1, expected);
    EXPECT_EQ(HelpLine(op), expected == -1 ? "Chooseaform" : "click");
  }
}

TEST_F(GCConstructionTest, ACandidatePastTheShortenedListIsNone) {
  Poly({{0, 0}, {4, 0}, {0, 4}});
  Line({-2, 1}, {3, 1}, 0);
  Reopen();
  GCConstruction& op = Install<GCConstruction>();
  // The wheel left the second of the two shapes under the mouse current;
  // only the polygon stays a candidate.
  op.nobj = 2;
  // Both shapes pass under (1, 1), but GetShape drops the line. One candidate is left, at index 0,
  // while iobj still says 1, so the answer must be null and not a read past the end.
  op.iobj = 1;
  EXPECT_EQ(op.GetShape({1, 1}), nullptr);
  EXPECT_EQ(op.nobj, 1);
}

TEST_F(GCConstructionTest, APolygonGetsItsCentreInItsFigure) {
  const std::int64_t t = Poly({{0, 0}, {6, 0}, {0, 3}})->id;
  Reopen();
  ExpectUndoRedo([&] {
    GCConstruction& op = Install<GCConstruction>();
    Click(op, {1, 1});
    ASSERT_EQ(Centres(Get(t)).size(), 1u);
    Point* c = Centres(Get(t))[0];
    // The mean of the vertices: (0 + 6 + 0) / 3 = 2 and (0 + 0 + 3) / 3 = 1.
    ExpectPoint(c->Bpt, 2, 1);
    EXPECT_EQ(c->ConstructedBy->Shape, Get(t));
    EXPECT_EQ(c->Fig, Get(t)->Fig);
  });
  // ExpectUndoRedo leaves the step redone, so one more undo is needed to see the polygon without
  // its centre.
  doc->UndoLastOperation();
  EXPECT_TRUE(Centres(Get(t)).empty());
}

// A point divided on a half-line from a vertex is filed in a figure of
// its own; the centre files the triangle again and leaves that point where
// it was, through the undo and the redo.
TEST_F(GCConstructionTest, APointFiledApartStaysInItsOwnFigureThroughTheRedo) {
  dragfig::Builder b(*doc);
  Polygon* t = Poly({{0, 0}, {6, 0}, {0, 3}});
  // The half-line leaves the shared vertex (0, 0) towards (-4, 2), away from the triangle, so the
  // click at (1, 1) meets the triangle alone.
  Droite* h = b.Line(t->Points[0], b.Pt({-4, 2}), 1);
  b.Divide(h, h->Points[0], h->Points[1], 3, 1);
  Reopen();
  ExpectUndoRedo([&] {
    Click(Install<GCConstruction>(), {1, 1});
    doc->CurrentOperation = nullptr;
  });
}

TEST_F(GCConstructionTest, AShapeWithACentreGetsNoSecondAndTheStepIsNotRecorded) {
  Polygon* t = Poly({{0, 0}, {6, 0}, {0, 3}});
  // The centre is made here directly, not by the tool, so the history is still empty when the
  // click comes.
  t->GetGC();
  const std::int64_t id = t->id;
  Reopen();
  ASSERT_EQ(Centres(Get(id)).size(), 1u);
  const std::string before = Written();
  GCConstruction& op = Install<GCConstruction>();
  Click(op, {1, 1});
  EXPECT_EQ(Centres(Get(id)).size(), 1u);
  EXPECT_EQ(Written(), before);
  // A step that makes nothing must leave no record, or the next undo would be spent on an empty
  // one.
  EXPECT_EQ(doc->TotalOperation, 0);
}

TEST_F(GCConstructionTest, ACircleShowsItsHiddenCentre) {
  Circle* c = Circ({0, 0}, {2, 0});
  c->Points[0]->Hide();
  const std::int64_t id = c->id;
  // The centre is one of the circle's own points, so the step has to reveal it and leave this
  // count unchanged.
  const std::int64_t points = Points();
  Reopen();
  ExpectUndoRedo([&] {
    GCConstruction& op = Install<GCConstruction>();
    // About 1.12 from the centre, so the click is inside the disc, clear of both the hidden centre
    // and the rim at 2.
    Click(op, {0.5, 1});
    EXPECT_FALSE(Get(id)->Points[0]->Hidden);
    EXPECT_EQ(Points(), points);
  });
  doc->UndoLastOperation();
  EXPECT_TRUE(Get(id)->Points[0]->Hidden);
}

TEST_F(GCConstructionTest, TheUndoTakesAwayOnlyWhatTheStepMade) {
  Polygon* square = Poly({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  // This centre exists before the step. The undo must tell it from the one the step makes for the
  // triangle.
  Point* earlier = square->GetGC();
  Polygon* t = Poly({{10, 0}, {16, 0}, {10, 3}});
  Circle* shown = Circ({20, 0}, {22, 0});
  const std::int64_t sq = square->id, old = earlier->id, tri = t->id, circle = shown->id;
  Reopen();
  ExpectUndoRedo([&] {
    GCConstruction& op = Install<GCConstruction>();
    // Three shapes chosen, the click on one of them keeps the choice.
    for (std::int64_t id : {sq, tri, circle}) list().selectObject(Get(id));
    Click(op, {1, 1});
    EXPECT_EQ(Centres(Get(sq)), std::vector<Point*>{Get<Point>(old)});
    ASSERT_EQ(Centres(Get(tri)).size(), 1u);
    // The circle's centre was visible already: nothing to record of it.
    const XmlElement rec = LastRecord().FirstChild().AsElement();
    // The record's first child lists the source shapes and its second the centres made. Of the
    // three chosen shapes only the triangle gained something, so it alone is listed.
    ASSERT_EQ(rec.Child(0).ChildCount(), 1);
    EXPECT_EQ(rec.Child(0).FirstChild().AsElement().GetAttribute("Id"), std::to_string(tri));
    EXPECT_EQ(rec.Child(1).FirstChild().AsElement().GetAttribute("Id"), std::to_string(Centres(Get(tri))[0]->id));
  });
  doc->UndoLastOperation();
  EXPECT_TRUE(Centres(Get(tri)).empty());
  EXPECT_EQ(Centres(Get(sq)), std::vector<Point*>{Get<Point>(old)});
  // An undo that hid the centre of every chosen circle, without asking whether the step had shown
  // it, would fail here.
  EXPECT_FALSE(Get(circle)->Points[0]->Hidden);
}

TEST_F(GCConstructionTest, TheMacroStepNamesTheLastCentreMade) {
  const std::int64_t a = Poly({{0, 0}, {4, 0}, {0, 4}})->id;
  const std::int64_t b = Poly({{10, 0}, {14, 0}, {10, 4}})->id;
  Reopen();
  GCConstruction& op = Install<GCConstruction>();
  // The order of selection matters: b comes after a, so its centre is the last made and the one
  // the macro step names.
  list().selectObject(Get(a));
  list().selectObject(Get(b));
  Hover(op, {1, 1});
  op.DoOperation();
  ASSERT_EQ(Centres(Get(b)).size(), 1u);
  XmlDocument x;
  XmlElement step = x.CreateElement("Operation");
  op.ToMac(x, step);
  // Two centres were made, yet the step describes a single construction: the centre first, then
  // the shape it is built from.
  ASSERT_EQ(step.ChildCount(), 2);
  EXPECT_EQ(step.Child(0).AsElement().GetAttribute("Id"), std::to_string(Centres(Get(b))[0]->id));
  EXPECT_EQ(step.Child(1).AsElement().GetAttribute("Id"), std::to_string(b));
  EXPECT_EQ(step.Child(1).AsElement().GetAttribute("Oper"), "0");
}

TEST_F(GCConstructionTest, ABadRecordChangesNothing) {
  const std::int64_t t = Poly({{0, 0}, {6, 0}, {0, 3}})->id;
  Reopen();
  GCConstruction& op = Install<GCConstruction>();
  Click(op, {1, 1});
  const std::string after = Written();
  // The centre is named as built from another shape.
  XmlElement form = LastRecord().FirstChild().Child(0).FirstChild().AsElement();
  // The id put in still names a real shape, the triangle's first vertex. The undo must therefore
  // refuse because the centre was not built from that shape, not because a lookup failed.
  form.SetAttribute("Id", std::to_string(Get(t)->Points[0]->id));
  doc->UndoLastOperation();
  EXPECT_EQ(Written(), after);
}

// CreerOperation chooses the class from OpId. The operation made must report the same code, and
// its name must match the record's child element.
TEST_F(GCConstructionTest, ItsRowOfTheOperationTableMakesIt) {
  XmlDocument x;
  ASSERT_TRUE(x.LoadXml("<Rec OpId=\"14\"><CenterConstruction/></Rec>").Ok());
  Operation* made = doc->CreerOperation(x.DocumentElement());
  ASSERT_TRUE(dynamic_cast<GCConstruction*>(made));
  EXPECT_EQ(made->OpId, 14);
  EXPECT_EQ(made->GetName(), "CenterConstruction");
}

}  // namespace
