// The grid operation: installing, changing and removing the document's grid
// with a change of unit, its history record, undo and redo.
#include <gtest/gtest.h>

#include <memory>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/CreateGrid.h"
#include "platform/XmlDocument.h"
#include "geometry/nBpoint.h"
#include "render/CustomCanvas1.h"
#include "render/HexGrid.h"
#include "render/SquareGrid.h"
#include "shapes/Droite.h"
#include "shapes/Repere.h"
#include "shapes/Secteur.h"
#include "support/GeometryExpect.h"
#include "support/TestWorld.h"

using testgeo::ExpectPoint;

namespace {

// Runs the grid operation on a small figure and checks the grid, the axes and the coordinates
// together. A ratio r multiplies the pixels in a unit and divides the coordinates by r, so that
// shapes stay where they are on the screen. Run executes a command, Record wraps what it writes,
// and a fresh operation built with true replays that record, without going through the document's
// history. The grid to be replaced must be in place before Run, because the operation notes it
// when it is made.
class GridOperation : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    can = &testworld::InstallCanvas(800, 600, 25);
    doc = &testworld::NewDocument();
    axes = doc->TheObjects.make<Repere>();
    doc->Addshape(axes);
    can->Setrepere(*axes);
    a = doc->TheObjects.make<Point>(BasicPoint(2, 1));
    b = doc->TheObjects.make<Point>(BasicPoint(-4, 3));
    doc->Addshape(a);
    doc->Addshape(b);
    // The segment's vertices are also filed in the document by themselves, so a change of unit can
    // reach them by two ways and must convert them once only.
    seg = doc->TheObjects.make<Droite>(a, b, std::int64_t{2});
    doc->Addshape(seg);
  }
  void TearDown() override {
    // The tests own their operations and have destroyed them by now, so a pointer left in the
    // document would dangle.
    doc->CurrentOperation = nullptr;
    TestWorld::TearDown();
  }
  // A grid command's operation, made current and run.
  std::unique_ptr<CreateGrid> Run(std::int64_t type, std::int64_t size, double ratio) {
    auto op = std::make_unique<CreateGrid>();
    op->type = type;
    op->TaillePoints = size;
    op->rapport = ratio;
    // The document gets a plain pointer; the caller must keep the returned operation for as long
    // as it is current.
    doc->CurrentOperation = op.get();
    op->DoOperation();
    return op;
  }
  // The operation's history record: a frame whose first child ToXml wrote.
  XmlElement Record(CreateGrid& op) {
    // Undo and redo look for the operation's element as the first child of what they are given,
    // hence the frame.
    XmlElement frame = history.CreateElement("Operation");
    frame.AppendChild(op.ToXml(history));
    return frame;
  }
  BasicPoint Pixel(const Point* p) { return *can->transform(p->Bpt); }

  XmlDocument history;
  CustomCanvas1* can = nullptr;
  WindContent* doc = nullptr;
  Repere* axes = nullptr;
  Point *a = nullptr, *b = nullptr;
  Droite* seg = nullptr;
};

TEST_F(GridOperation, ASquareGridWithTheSameUnit) {
  auto op = Run(1, 2, 1);
  ASSERT_NE(doc->TheGrid, nullptr);
  EXPECT_EQ(doc->TheGrid->type, 1);
  EXPECT_EQ(doc->TheGrid->gs, 2);
  EXPECT_EQ(doc->TheGrid->rapport, 1);
  ExpectPoint(a->Bpt, 2, 1);
  EXPECT_EQ(doc->CurrentOperation, nullptr);
  EXPECT_TRUE(op->Finished);
  EXPECT_EQ(op->OpId, 29);
  EXPECT_EQ(op->GetName(), "ToolsGrid");

  XmlElement e = op->ToXml(history);
  EXPECT_EQ(e.Name(), "ToolsGrid");
  EXPECT_EQ(e.GetAttribute("Type"), "1");
  EXPECT_EQ(e.GetAttribute("PointSize"), "2");
  EXPECT_EQ(e.GetAttribute("Ratio"), "1");
  // There was no grid before, which the record tells by a type of 0.
  XmlElement old = e.FirstChild().AsElement();
  EXPECT_EQ(old.Name(), "OldGrid");
  EXPECT_EQ(old.GetAttribute("Type"), "0");
  EXPECT_EQ(old.GetAttribute("PointSize"), "0");
  EXPECT_EQ(old.GetAttribute("Ratio"), "0");
}

TEST_F(GridOperation, ARatioChangesTheUnitAndTheShapesKeepTheirPlace) {
  doc->TheGrid = std::make_unique<HexGrid>(3);
  const BasicPoint pa = Pixel(a), pb = Pixel(b);
  auto op = Run(1, 2, 2);
  // The unit goes from 25 to 25 * 2 = 50 pixels, with y pointing up the screen. The magnetic
  // distance stays at 8 pixels: 0.32 * 25 before, 0.16 * 50 after.
  ExpectPoint(axes->Idx, 50, 0);
  ExpectPoint(axes->Idy, 0, -50);
  EXPECT_DOUBLE_EQ(can->scaling, 50);
  EXPECT_DOUBLE_EQ(can->MagneticDist, 0.16);
  ExpectPoint(a->Bpt, 1, 0.5);  // the segment's vertex moved once
  ExpectPoint(b->Bpt, -2, 1.5);
  ExpectPoint(Pixel(a), pa.x, pa.y);
  ExpectPoint(Pixel(b), pb.x, pb.y);
  // The segment keeps coordinates of its own beside its vertices, and they must follow too.
  ExpectPoint(seg->coord->Tab[0], 1, 0.5);

  // Undone over the older triangular grid: the unit and the grid come back.
  CreateGrid undo(true);
  // The undo applies the inverse ratio, 1 / 2, which the restored grid then carries as its
  // rapport.
  undo.UndoOperation(Record(*op));
  ASSERT_NE(doc->TheGrid, nullptr);
  EXPECT_EQ(doc->TheGrid->type, 2);
  EXPECT_EQ(doc->TheGrid->gs, 3);
  EXPECT_EQ(doc->TheGrid->rapport, 0.5);
  ExpectPoint(axes->Idx, 25, 0);
  ExpectPoint(a->Bpt, 2, 1);
  ExpectPoint(b->Bpt, -4, 3);

  // And redone.
  CreateGrid redo(true);
  redo.RedoOperation(Record(*op));
  EXPECT_EQ(doc->TheGrid->type, 1);
  ExpectPoint(a->Bpt, 1, 0.5);
}

TEST_F(GridOperation, UndoBackToNoGridRestoresTheUnitToo) {
  auto op = Run(2, 1, 4);
  // (2, 1) divided by 4. The undo must multiply it back even though there is no old grid to
  // install.
  ExpectPoint(a->Bpt, 0.5, 0.25);
  CreateGrid undo(true);
  undo.UndoOperation(Record(*op));
  EXPECT_EQ(doc->TheGrid, nullptr);
  ExpectPoint(a->Bpt, 2, 1);
  ExpectPoint(axes->Idx, 25, 0);
}

TEST_F(GridOperation, ARemovalWithARatioIsUndoneAndRedoneWithItsUnit) {
  doc->TheGrid = std::make_unique<SquareGrid>(2, 1.5);
  auto op = Run(0, 0, 2);
  EXPECT_EQ(doc->TheGrid, nullptr);
  EXPECT_EQ(op->oldrapport, 1.5);  // kept as it was
  XmlElement record = Record(*op);
  EXPECT_EQ(record.FirstChild().AsElement().GetAttribute("Type"), "0");
  EXPECT_EQ(record.FirstChild().FirstChild().AsElement().GetAttribute("Ratio"), "1.5");
  CreateGrid undo(true);
  undo.UndoOperation(record);
  ASSERT_NE(doc->TheGrid, nullptr);
  EXPECT_EQ(doc->TheGrid->type, 1);
  // The undo uses the ratio of the removal, 2, and not the old grid's 1.5, which would have given
  // (1.5, 0.75).
  ExpectPoint(a->Bpt, 2, 1);
  CreateGrid redo(true);
  redo.RedoOperation(record);
  EXPECT_EQ(doc->TheGrid, nullptr);
  ExpectPoint(a->Bpt, 1, 0.5);
}

TEST_F(GridOperation, RemovingNoGridLeavesTheOperationCurrent) {
  auto op = Run(0, 0, 1);
  EXPECT_EQ(doc->TheGrid, nullptr);
  // Nothing to do: the operation is neither ended nor replaced.
  EXPECT_EQ(doc->CurrentOperation, op.get());
}

TEST_F(GridOperation, ARatioOfZeroOrLessIsRefused) {
  for (double r : {0.0, -2.0}) {
    auto op = Run(1, 2, r);
    EXPECT_EQ(doc->TheGrid, nullptr);
    ExpectPoint(axes->Idx, 25, 0);
    ExpectPoint(a->Bpt, 2, 1);
    EXPECT_FALSE(op->DoOper(1, 2, r));
    // The operation dies at the end of this turn, so the document must not keep pointing to it.
    doc->CurrentOperation = nullptr;
  }
}

TEST_F(GridOperation, AnUnknownTypeChangesOnlyTheUnit) {
  doc->TheGrid = std::make_unique<SquareGrid>(2);
  // No grid has type 5: the square one stays, while the ratio of 2 is still applied.
  auto op = Run(5, 2, 2);
  ASSERT_NE(doc->TheGrid, nullptr);
  EXPECT_EQ(doc->TheGrid->type, 1);
  ExpectPoint(a->Bpt, 1, 0.5);
}

TEST_F(GridOperation, UndoOfARecordWithoutRatioKeepsTheUnit) {
  XmlElement frame = history.CreateElement("Operation");
  XmlElement e = history.CreateElement("ToolsGrid");
  e.SetAttribute("Type", "1");
  e.SetAttribute("PointSize", "2");
  XmlElement old = history.CreateElement("OldGrid");
  old.SetAttribute("Type", "2");
  old.SetAttribute("PointSize", "3");
  e.AppendChild(old);
  frame.AppendChild(e);
  CreateGrid undo(true);
  undo.UndoOperation(frame);
  // The document had no grid, so this one can only come from OldGrid; the absent ratio counts as
  // no change of unit.
  ASSERT_NE(doc->TheGrid, nullptr);
  EXPECT_EQ(doc->TheGrid->type, 2);
  EXPECT_EQ(doc->TheGrid->gs, 3);
  ExpectPoint(a->Bpt, 2, 1);
}

TEST_F(GridOperation, BadRecordsLeaveTheDocumentAsItWas) {
  doc->TheGrid = std::make_unique<SquareGrid>(2);
  Grid* before = doc->TheGrid.get();
  XmlElement empty = history.CreateElement("Operation");
  XmlElement noOld = history.CreateElement("Operation");
  XmlElement e = history.CreateElement("ToolsGrid");
  e.SetAttribute("Type", "2");
  e.SetAttribute("Ratio", "-3");
  noOld.AppendChild(e);
  // A frame with no child, an element with no OldGrid for the undo and a negative ratio for the
  // redo, and a null element. Comparing the grid's address also catches a replacement by an equal
  // grid.
  for (const XmlElement& r : {empty, noOld, XmlElement()}) {
    CreateGrid op(true);
    op.UndoOperation(r);
    op.RedoOperation(r);
    EXPECT_EQ(doc->TheGrid.get(), before);
    ExpectPoint(a->Bpt, 2, 1);
    ExpectPoint(axes->Idx, 25, 0);
  }
}

TEST_F(GridOperation, TheOldGridIsNotedWhenTheOperationIsMade) {
  doc->TheGrid = std::make_unique<HexGrid>(3, 0.5);
  CreateGrid op;
  EXPECT_EQ(op.oldtype, 2);
  EXPECT_EQ(op.oldtaillepoints, 3);
  EXPECT_EQ(op.oldrapport, 0.5);
  // An operation made for replay notes nothing, since the record brings the old values.
  CreateGrid replay(true);
  EXPECT_EQ(replay.oldtype, 0);
  EXPECT_EQ(replay.OpId, 29);
}

// The angular sector's drawn outline runs from its centre along its two
// half-lines past the frame: it follows the vertices through the change of
// unit, its undo and its redo.  A point of no shape moves with the rest.
TEST_F(GridOperation, AnAngularSectorsClippedOutlineFollowsItsVertices) {
  XmlDocument x;
  ASSERT_TRUE(x.LoadXml(
      "<Form Id=\"50\" NrFam=\"1\" NrForm=\"8\" Npts=\"3\" Ori=\"1\"><Childs>"
      "<Form Id=\"51\" NrFam=\"0\" NrForm=\"0\"><Coord X=\"2\" Y=\"2\"/></Form>"
      "<Form Id=\"52\" NrFam=\"0\" NrForm=\"0\"><Coord X=\"3\" Y=\"2\"/></Form>"
      "<Form Id=\"53\" NrFam=\"0\" NrForm=\"0\"><Coord X=\"2\" Y=\"4\"/></Form></Childs>"
      "<InfosArcs><Supports N=\"1\"><Centre Nr=\"1\" CoordX=\"2\" CoordY=\"2\"/></Supports></InfosArcs></Form>"));
  auto* s = dynamic_cast<Secteur*>(doc->TheObjects.CreateShape(x.DocumentElement()));
  ASSERT_NE(s, nullptr);
  doc->Addshape(s);
  const auto follows = [&](const char* when) {
    SCOPED_TRACE(when);
    ASSERT_NE(s->skullcoord, nullptr);
    const nBpoint& drawn = *s->skullcoord;
    const BasicPoint c = s->Points[0]->Bpt;
    ExpectPoint(drawn.Tab[0], c.x, c.y);
    // Each far end on its half-line, beyond its vertex.
    for (std::size_t k = 1; k <= 2; ++k) {
      // A zero cross product puts the far end on the line through centre and vertex. A dot product
      // above the squared length of u puts it on the vertex's side and farther out: with u = (1,
      // 0), v = (5, 0) gives 5 > 1.
      const BasicPoint u = s->Points[k]->Bpt - c, v = drawn.Tab[k] - c;
      EXPECT_NEAR(u.x * v.y - u.y * v.x, 0, 1e-9) << k;
      EXPECT_GT(u.x * v.x + u.y * v.y, u.x * u.x + u.y * u.y) << k;
    }
  };
  // It is made in the objects list but not passed to Addshape, and still goes from (4, 6) to (2,
  // 3).
  Point* alone = doc->TheObjects.make<Point>(BasicPoint(4, 6));
  follows("read");
  auto op = Run(1, 2, 2);
  ExpectPoint(s->Points[0]->Bpt, 1, 1);
  ExpectPoint(alone->Bpt, 2, 3);
  follows("after a ratio of 2");
  CreateGrid undo(true);
  undo.UndoOperation(Record(*op));
  ExpectPoint(s->Points[0]->Bpt, 2, 2);
  follows("undone");
  CreateGrid redo(true);
  redo.RedoOperation(Record(*op));
  follows("redone");
}

}  // namespace
