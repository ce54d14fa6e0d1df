// The prolong operation: which sides it offers, the line it makes and the
// points it moves onto it, its record, undo and redo.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/Configuration.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Intersec.h"
#include "operations/ConstructionFixtures.h"
#include "operations/Identifier.h"
#include "operations/Prolonger.h"
#include "operations/TransfoConstruction.h"
#include "transform/Transformation.h"
#include "platform/Graphics.h"
#include "platform/HeadlessPlatform.h"
#include "shapes/Cube.h"
#include "shapes/DSect.h"
#include "shapes/Lacet.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

// Most tests here build their shapes, call Reopen, and from then on find them by the ids noted
// before it through Get, so no pointer from the building stage is followed after the page has been
// reopened.
class ProlongerTest : public ConstructionWorld {
protected:
  // Painting is what fills display, so the operation is painted once on a small throwaway surface
  // and just the text is kept. The text depends on what the last Hover highlighted, so hover
  // first.
  std::string HelpLine(Prolonger& op) {
    op.Paint(*Headless().NewSurface(8, 8));
    return op.display;
  }
  // The square (0, 0), (4, 0), (4, 4), (0, 4): side k runs from vertex k.
  Polygon* Square() { return Poly({{0, 0}, {4, 0}, {4, 4}, {0, 4}}); }
  // The line the last prolongation made.
  Droite* Made() {
    // The first child of the record is the operation's own element. Its child 0 names the
    // prolonged shape and its child 1 the new line, so this holds only while the last record is a
    // prolongation.
    const XmlElement line = LastRecord().FirstChild().Child(1).AsElement();
    return Get<Droite>(IdOf(line));
  }
  // std::stoll throws on text that does not start with a number, so an element without a usable Id
  // stops the test instead of passing as id 0.
  static std::int64_t IdOf(const XmlElement& e) { return std::stoll(e.GetAttribute("Id")); }
  // The count must be exactly 1: a point that gained the line but also kept its old support would
  // fail here.
  static bool OnlyOn(Point* p, Shape* s) { return p->PointSur() && p->PointSur()->count() == 1 && p->PointSur()->item(0) == s; }
};

// --- Candidates

TEST_F(ProlongerTest, WhatIsOffered) {
  // Its help lines told by their keys.
  testworld::NoLanguage();
  struct Case {
    const char* what;
    // Kept as a callable so that the shapes are made when the row runs, not when the table is
    // written.
    std::function<std::int64_t()> build;  // the shape expected, or -1
    BasicPoint at;
    // Compared only when a shape is expected; the -1 in the other rows is never checked.
    std::int64_t side;
    std::string help;
  };
  const std::string segment = "thissegment?";
  const std::string polygonSide = "thissideofpoly?";
  const std::string nothing = "Chooseasegmentouasideofpoly";
  // The places on the square lie 0.1 off the side they aim at: (3.9, 3) is beside x = 4, side 1
  // from (4, 0) to (4, 4), and (0.1, 1) is beside x = 0, side 3, which closes the square from (0,
  // 4) back to (0, 0).
  const std::vector<Case> cases = {
      {"a segment", [&] { return Line({-2, 0}, {2, 0})->id; }, {1, 0}, 0, segment},
      {"a half-line", [&] { Line({-2, 0}, {2, 0}, 1); return std::int64_t{-1}; }, {1, 0}, -1, nothing},
      {"a line", [&] { Line({-2, 0}, {2, 0}, 0); return std::int64_t{-1}; }, {1, 0}, -1, nothing},
      {"a circle", [&] { Circ({0, 0}, {2, 0}); return std::int64_t{-1}; }, {0, 2}, -1, nothing},
      {"a free point", [&] { Pt(1, 1); return std::int64_t{-1}; }, {1, 1}, -1, nothing},
      {"a polygon's side", [&] { return Square()->id; }, {3.9, 3}, 1, polygonSide},
      {"the last side of a polygon", [&] { return Square()->id; }, {0.1, 1}, 3, polygonSide},
      {"the straight side of a disc sector",
       [&] { return File(list().make<DSect>(Pt(0, 0), Pt(4, 0), Pt(0, 4)))->id; }, {2, 0.1}, 0, polygonSide},
      {"the arc of a disc sector",
       [&] {
         // The place tried, (2.75, 2.75), is about 3.89 from the centre, so it is close to the arc
         // of radius 4 and far from both straight sides.
         File(list().make<DSect>(Pt(0, 0), Pt(4, 0), Pt(0, 4)));
         return std::int64_t{-1};
       },
       {2.75, 2.75}, -1, nothing},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    const std::int64_t expected = k.build();
    Reopen();
    Prolonger& op = Install<Prolonger>();
    Hover(op, k.at);
    // No highlighted shape is turned into -1, the same value the refused rows return from build.
    EXPECT_EQ(op.CurrentHighlightedShape ? op.CurrentHighlightedShape->id : -1, expected);
    if (expected != -1) {
      EXPECT_EQ(op.cot, k.side);
    }
    EXPECT_EQ(HelpLine(op), k.help);
  }
}

// The mouse at (1, 0.1) is on the segment x = 1 and 0.1 above side 0 of the square, so both shapes
// are in reach at once.
TEST_F(ProlongerTest, ASegmentAndAPolygonSideUnderTheMouseAreBothOffered) {
  Polygon* square = Square();
  Droite* d = Line({1, -1}, {1, 1});
  const std::int64_t sq = square->id, seg = d->id;
  Reopen();
  Prolonger& op = Install<Prolonger>();
  Hover(op, {1, 0.1});
  // An assertion rather than an expectation, since the next line reads items 0 and 1.
  ASSERT_EQ(op.nobj, 2);
  std::vector<std::int64_t> offered = {op.Visible->item(0)->id, op.Visible->item(1)->id};
  // The ids are sorted because the order in which the two shapes are offered is not part of the
  // rule; what matters is that the highlighted one is the first in the list.
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, (std::vector<std::int64_t>{std::min(sq, seg), std::max(sq, seg)}));
  EXPECT_EQ(op.CurrentHighlightedShape, op.Visible->item(0));
  EXPECT_EQ(op.iobj, 0);
}

// --- Prolonging, undo and redo

// The centre of gravity of a polygon, filed in a figure of its own as a
// document reads it: the prolongation of a side, and a merge of one of the
// polygon's vertices, file the polygon's figure again with its centre; the
// undo gives the centre its own figure back.
TEST_F(ProlongerTest, AStepThatFilesAPolygonAgainIsUndoneWithItsCentresOwnFigure) {
  for (const bool merge : {false, true}) {
    SCOPED_TRACE(merge ? "a merge" : "a prolongation");
    StartBuilding();
    Polygon* t = Poly({{0, 0}, {4, 0}, {1, 3}});
    dragfig::Builder(*doc).Centre(t);
    // Lies about 0.004 from the vertex (4, 0), so that the merge has a second point to join to it.
    // It is built in both passes, which thus start from the same page.
    Pt(4.003, 0.003);
    Reopen();
    ExpectUndoRedo([&] {
      if (merge) {
        Click(Install<Identifier>(), {4, 0});
      } else {
        Click(Install<Prolonger>(), {2, 0.05});
      }
      doc->CurrentOperation = nullptr;
    });
  }
}

// A vertex of the prolonged side that defines a transformation keeps it
// through the undo and the redo.
TEST_F(ProlongerTest, AVertexKeepsItsTransformationThroughTheUndo) {
  Polygon* q = Square();
  Reopen();
  auto define = std::make_unique<TransfoConstruction>();
  define->Constructor(static_cast<std::int64_t>(Transformation::QuarterRight));
  // The point (4, 0) is the end of side 0, the side that the click at (2, 0.05) prolongs below.
  Click(Own(std::move(define)), {4, 0});
  doc->CurrentOperation = nullptr;
  // Without a transformation in the document the undo and redo below would have nothing to keep,
  // and the test would prove nothing.
  ASSERT_EQ(doc->TheTransfos.count(), 1);
  ExpectUndoRedo([&] {
    Click(Install<Prolonger>(), {2, 0.05});
    doc->CurrentOperation = nullptr;
  });
  (void)q;
}

// A transformation's support is drawn in front of what a step makes: the
// line the redo brings back takes its plane below it, as the step left it.
TEST_F(ProlongerTest, TheRedoPutsTheLineBackBelowATransformationsSupport) {
  Poly({{0, 0}, {4, 0}, {1, 3}});
  Droite* v = Line({6, 0}, {8, 1});
  // The transformation is attached by hand to a segment apart from the triangle, so the prolonged
  // side itself plays no part in it.
  v->EditRare().tsfi.edit().AddObject(Transformation::Make(v, Transformation::Translation, 0, 1));
  Reopen();
  ExpectUndoRedo([&] {
    Click(Install<Prolonger>(), {2, 0.05});
    doc->CurrentOperation = nullptr;
  });
}

// Points on the prolonged side, at places a line's parameter does not give
// back to the last digit: the undo puts each at its own place on the side.
TEST_F(ProlongerTest, TheUndoGivesThePointsOnTheSideTheirPlaceToTheLastDigit) {
  Polygon* t = Poly({{0.3, 0.1}, {4.7, -0.9}, {1.1, 3.3}});
  // The side runs by (4.4, -1) from its first vertex, so each k is the fraction of the side at
  // which a point is placed.
  for (const double k : {0.1234567, 0.3987654321, 0.71})
    On(Pt(0.3 + 4.4 * k, 0.1 - 1.0 * k), t);
  Reopen();
  ExpectUndoRedo([&] {
    // Aims at fraction 0.55 of the side, 0.02 above it: (2.72, -0.43). That is between the points
    // at 0.399 and 0.71, so the mouse is over the bare side.
    Click(Install<Prolonger>(), {0.3 + 4.4 * 0.55, 0.1 - 0.55 + 0.02});
    doc->CurrentOperation = nullptr;
  });
}

TEST_F(ProlongerTest, APointOnASegmentMovesToTheLineAndBack) {
  Droite* seg = Line({-2, 0}, {2, 0});
  Point* p = On(Pt(1, 0), seg);
  const std::int64_t s = seg->id, q = p->id;
  Reopen();
  ExpectUndoRedo([&] {
    Prolonger& op = Install<Prolonger>();
    // Clicks the half of the segment away from the point at (1, 0).
    Click(op, {-1, 0});
    Droite* line = Made();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->nextre, 0);
    EXPECT_EQ(line->Points[0], Get(s)->Points[0]);
    EXPECT_EQ(line->Points[1], Get(s)->Points[1]);
    ASSERT_TRUE(line->ConstructedBy);
    EXPECT_EQ(line->ConstructedBy->Shape, Get(s));
    EXPECT_EQ(line->ConstructedBy->Oper, ConstructionCode::Prolongation);
    // The construction's first datum is the number of the prolonged side; a segment has just the
    // one, numbered 0.
    EXPECT_EQ(line->ConstructedBy->IntAt(0), 0);
    EXPECT_TRUE(OnlyOn(Get<Point>(q), line));
    // The line shares both end points of the segment, and it joins the segment's figure instead of
    // getting one of its own; the moved point stays in that figure too.
    EXPECT_EQ(line->Fig, Get(s)->Fig);
    EXPECT_EQ(Get(q)->Fig, line->Fig);
    EXPECT_EQ(LastRecord().FirstChild().Child(1).GetAttribute("Ibip"), "0");
  });
  // ExpectUndoRedo leaves the step redone, so one more undo is needed to see the point back on the
  // segment.
  doc->UndoLastOperation();
  EXPECT_TRUE(OnlyOn(Get<Point>(q), Get(s)));
  EXPECT_EQ(Get<Point>(q)->Numside()[0], 0);
}

TEST_F(ProlongerTest, OnlyThePointsOfTheProlongedSideMove) {
  Polygon* square = Square();
  // The first point is on side 0, which gets prolonged, and the second on side 1, which must keep
  // it with its side number.
  Point* a = On(Pt(2, 0), square);
  Point* b = On(Pt(4, 2), square);
  const std::int64_t sq = square->id, pa = a->id, pb = b->id;
  Reopen();
  ExpectUndoRedo([&] {
    Prolonger& op = Install<Prolonger>();
    Click(op, {3, 0.1});
    Droite* line = Made();
    ASSERT_TRUE(line);
    EXPECT_TRUE(OnlyOn(Get<Point>(pa), line));
    EXPECT_TRUE(OnlyOn(Get<Point>(pb), Get(sq)));
    EXPECT_EQ(Get<Point>(pb)->Numside()[0], 1);
    // This flag, one for each side, goes with the refusal to offer the same side twice, tested
    // below.
    EXPECT_TRUE(static_cast<Lacet*>(Get(sq))->prol[0]);
    const XmlElement rec = LastRecord().FirstChild().AsElement();
    EXPECT_EQ(rec.Name(), "Prolonger");
    EXPECT_EQ(IdOf(rec.Child(0).AsElement()), sq);
    EXPECT_EQ(IdOf(rec.Child(1).AsElement()), line->id);
  });
  // The prolonged side is not offered again; after the undo it is.
  Prolonger& op = Install<Prolonger>();
  Hover(op, {3, 0.1});
  EXPECT_EQ(op.CurrentHighlightedShape, nullptr);
  // The refusal is by side, not by shape: side 1 of the same square is still offered.
  Hover(op, {3.9, 3});
  EXPECT_EQ(op.CurrentHighlightedShape, Get(sq));
  doc->UndoLastOperation();
  EXPECT_FALSE(static_cast<Lacet*>(Get(sq))->prol[0]);
  Hover(op, {3, 0.1});
  EXPECT_EQ(op.CurrentHighlightedShape, Get(sq));
}

TEST_F(ProlongerTest, AnIntersectionPointGoesToTheRecordOfTheLineAndBack) {
  Polygon* square = Square();
  Circle* c = Circ({2, 0}, {3, 0});
  // The circle about (2, 0) has radius 1 and meets side 0 at x = 1 and x = 3; the point is the
  // crossing at x = 1.
  Point* x = On(Pt(1, 0), square, c);
  const std::int64_t sq = square->id, circle = c->id, px = x->id;
  Reopen();
  ExpectUndoRedo([&] {
    Prolonger& op = Install<Prolonger>();
    Click(op, {0.5, 0.1});
    Droite* line = Made();
    ASSERT_TRUE(line);
    Point* p = Get<Point>(px);
    ASSERT_EQ(p->PointSur()->count(), 2);
    // The line takes the square's place in the list and the circle keeps its own, so the order of
    // the two supports survives the move.
    EXPECT_EQ(p->PointSur()->item(0), line);
    EXPECT_EQ(p->PointSur()->item(1), Get(circle));
    std::shared_ptr<Intersec> rec = p->GetInter();
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->sh1, line);
    EXPECT_EQ(rec->pts, std::vector<Point*>{p});
    // The old record of the square with the circle may be gone or may remain empty, but it must no
    // longer hold the point.
    EXPECT_TRUE(doc->TheIntersecs.Find(Get(sq), Get(circle)) == nullptr ||
                doc->TheIntersecs.Find(Get(sq), Get(circle))->pts.empty());
    ExpectPoint(p->Bpt, 1, 0);
    EXPECT_FALSE(p->Invalid);
  });
  doc->UndoLastOperation();
  Point* p = Get<Point>(px);
  std::shared_ptr<Intersec> rec = p->GetInter();
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->sh1, Get(sq));
  EXPECT_EQ(rec->pts, std::vector<Point*>{p});
  // One record with the circle is left, so the one made for the line did not outlive the undo.
  EXPECT_TRUE(doc->TheIntersecs.Find(Get(circle)).size() == 1);
}

// Side 2 runs from vertex 2, (0, 4), round to vertex 0, (0, 0), so the index of its end wraps. The
// line must take its points in that order, last vertex first.
TEST_F(ProlongerTest, TheLastSideOfATriangleGivesTheLineThroughItsLastAndFirstVertices) {
  Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
  const std::int64_t id = t->id;
  Reopen();
  Prolonger& op = Install<Prolonger>();
  Click(op, {0.1, 2});
  Droite* line = Made();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->Points[0], Get(id)->Points[2]);
  EXPECT_EQ(line->Points[1], Get(id)->Points[0]);
  EXPECT_EQ(line->ConstructedBy->IntAt(0), 2);
  EXPECT_TRUE(static_cast<Lacet*>(Get(id))->prol[2]);
}

TEST_F(ProlongerTest, ACubesInnerEdgeKeepsItsEdgeNumber) {
  Globals::Config->StdSize = 4;
  auto* cube = list().make<Cube>(BasicPoint(0, 0), std::int64_t{0});
  cube->InitConstruction();
  cube->Fixecoord(BasicPoint(0, 0), 0);
  cube->ConstructShape();
  File(cube);
  ASSERT_EQ(cube->Points.size(), 7u);
  std::int64_t i = -1, j = -1;
  // For a cube an edge's number is not the index of its first vertex: there are 7 vertices, 0 to
  // 6, and this is edge 7. The two end indices have to be asked for.
  cube->GetiBipjBip(7, i, j);
  const BasicPoint mid = (cube->Points[static_cast<std::size_t>(i)]->Bpt + cube->Points[static_cast<std::size_t>(j)]->Bpt) * 0.5;
  Prolonger& op = Install<Prolonger>();
  Hover(op, mid);
  ASSERT_EQ(op.CurrentHighlightedShape, cube);
  EXPECT_EQ(op.cot, 7);
  op.MouseDown(mid);
  Droite* line = Made();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->Points[0], cube->Points[static_cast<std::size_t>(i)]);
  EXPECT_EQ(line->Points[1], cube->Points[static_cast<std::size_t>(j)]);
  EXPECT_EQ(line->ConstructedBy->IntAt(0), 7);
  EXPECT_EQ(LastRecord().FirstChild().Child(1).GetAttribute("Ibip"), "7");
  EXPECT_TRUE(cube->prol[7]);
  // As i is at most 6, this is a different flag from the one above; it would be set if the edge
  // were marked by its starting vertex.
  EXPECT_FALSE(cube->prol[static_cast<std::size_t>(i)]);
  Prolonger& again = Install<Prolonger>();
  Hover(again, mid);
  EXPECT_EQ(again.CurrentHighlightedShape, nullptr);
}

TEST_F(ProlongerTest, ABadRecordChangesNothing) {
  Polygon* square = Square();
  On(Pt(2, 0), square);
  Reopen();
  Prolonger& op = Install<Prolonger>();
  Click(op, {3, 0.1});
  // The element is a handle on the history's own record, so the attribute changed below is what
  // the undo reads.
  XmlElement line = LastRecord().FirstChild().Child(1).AsElement();
  const std::string after = Written();
  // Side 4 of a square does not exist.
  line.SetAttribute("Ibip", "4");
  doc->UndoLastOperation();
  // The sides of a square are 0 to 3, so the undo has to refuse the whole record: the line stays
  // and the point stays on it.
  EXPECT_EQ(Written(), after);
}

TEST_F(ProlongerTest, ItsMacroStepNamesTheLineAndItsConstruction) {
  Polygon* square = Square();
  const std::int64_t sq = square->id;
  Reopen();
  Prolonger& op = Install<Prolonger>();
  Hover(op, {3, 0.1});
  // Called directly after the hover, which has already chosen the square and its side 0; no press
  // is involved.
  op.DoOperation();
  XmlDocument x;
  XmlElement step = x.CreateElement("Operation");
  XmlElement out = op.ToMac(x, step);
  ASSERT_FALSE(out.IsNull());
  ASSERT_EQ(out.ChildCount(), 2);
  const XmlElement id = out.Child(0).AsElement();
  EXPECT_EQ(IdOf(id), op.Dr->id);
  EXPECT_EQ(id.LastChild().AsElement().Name(), "Childs");
  // The step has two parts: first the line made, then the shape it was built from, with the
  // prolonged side's number as Index.
  const XmlElement built = out.Child(1).AsElement();
  EXPECT_EQ(IdOf(built), sq);
  EXPECT_EQ(built.GetAttribute("Index"), "0");
}

TEST_F(ProlongerTest, ItsRowOfTheOperationTableMakesIt) {
  XmlDocument x;
  // The operation's element is empty, so the class can be chosen from the record alone, without
  // any shape to refer to.
  ASSERT_TRUE(x.LoadXml("<Rec OpId=\"28\"><Prolonger/></Rec>").Ok());
  Operation* made = doc->CreerOperation(x.DocumentElement());
  ASSERT_TRUE(dynamic_cast<Prolonger*>(made));
  EXPECT_EQ(made->OpId, 28);
  EXPECT_TRUE(made->colsep);
  EXPECT_EQ(made->GetName(), "Prolonger");
}

}  // namespace
