// Recording operations into the document's history: the record's frame and
// the lists of created, deleted, moved and modified figures that the
// history-entry writer adds, and do, undo, redo through the history giving
// back the written document before and after each step.
#include <gtest/gtest.h>

#include <string>

#include "app/XmlNames.h"
#include "document/DocumentFixtures.h"
#include "document/HistoryEntry.h"
#include "document/OperationFactory.h"
#include "geometry/Matrix.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "operations/ChangePosition.h"
#include "operations/CreateGrid.h"
#include "operations/Ouvrir.h"
#include "operations/SelectOperation.h"
#include "platform/NumberText.h"
#include "platform/XmlNodeList.h"
#include "render/CustomCanvas1.h"
#include "shapes/Droite.h"

namespace {

// An operation of these tests that changes figures three ways at once: it
// removes the figure of one shape, moves the figure of another and draws a
// new segment, naming each to its entry as an operation must.
class Remodel : public SelectOperation {
public:
  std::int64_t removed = -1;
  std::int64_t moved = -1;
  BasicPoint by{0, 0};
  BasicPoint from{0, 0};
  BasicPoint to{0, 0};
  Point* modified = nullptr;
  Droite* made = nullptr;

  std::string GetName() override { return "Remodel"; }
  void DoOperation() override {
    Figure* gone = removed >= 0 ? Objects->GetShape(removed)->Fig : nullptr;
    Figure* shifted = moved >= 0 ? Objects->GetShape(moved)->Fig : nullptr;
    Entry.Deleting(gone);
    Entry.Moving(shifted);
    Entry.Modifying(modified);
    Remove(gone);
    Shift(shifted);
    made = Objects->make<Droite>(Objects->make<Point>(from), Objects->make<Point>(to), std::int64_t{2});
    made->EndConstruction();
    made->AddToFigure();
    Globals::CurrentContent->Optimize();
    Entry.Created(made->Fig);
  }

  void Remove(Figure* f) {
    if (!f) return;
    std::vector<Shape*> shapes;
    WindContent& doc = *Globals::CurrentContent;
    for (std::int64_t i = 0; i < doc.TheObjects.count(); ++i)
      if (doc.TheObjects.item(i)->Fig == f) shapes.push_back(doc.TheObjects.item(i));
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) (*it)->Delete();
    doc.TheFigs.RemoveFigure(f);
  }
  void Shift(Figure* f) {
    if (!f) return;
    FigsList l;
    l.AddObject(f);
    l.Bouger(Translationmatrix(by));
  }
};

class HistoryEntryTest : public DocumentWorld {
protected:
  void SetUp() override {
    DocumentWorld::SetUp();
    testworld::InstallCanvas(800, 600, 25);
    Ouvrir open{FolderItem(testworld::DataFile("document/Liens.fkw"))};
    ASSERT_TRUE(open.Opened) << open.Reason;
  }
  void TearDown() override {
    doc->CurrentOperation = nullptr;
    OperationFactory::Reset();
    DocumentWorld::TearDown();
  }
  std::string Written() {
    auto x = doc->MakeXML();
    EXPECT_TRUE(x.has_value());
    return x ? x->ToString() : std::string();
  }
  // The record at position i of the history.
  XmlElement Rec(std::int64_t i) { return doc->Histo.Child(i).AsElement(); }
  static XmlElement First(const XmlNode& e, const std::string& name) { return e.FirstElement(name); }
  std::unique_ptr<Remodel> MakeRemodel() {
    auto op = Operation::Make<Remodel>();
    op->OpId = OperationCode::Delete;
    return op;
  }
};

// --- The record and its lists

TEST_F(HistoryEntryTest, TheRecordHoldsTheOperationsElementThenItsLists) {
  Point* onSegment = dynamic_cast<Point*>(doc->TheObjects.GetShape(4));
  ASSERT_NE(onSegment, nullptr);
  auto op = MakeRemodel();
  op->removed = 6;  // the point carrying the half-turn
  op->moved = 3;    // the segment's figure
  op->by = BasicPoint(1, 2);
  op->from = BasicPoint(-3, -3);
  op->to = BasicPoint(-1, -3);
  op->modified = onSegment;
  auto* midpoint = dynamic_cast<Point*>(doc->TheObjects.GetShape(5));
  ASSERT_NE(midpoint, nullptr);
  const double x3 = midpoint->Bpt.x;
  op->DoOperation();
  op->AddToHistory();

  ASSERT_EQ(doc->Histo.ChildCount(), 2);  // the head, then the record
  EXPECT_EQ(doc->CurrentOp, 1);
  EXPECT_EQ(doc->TotalOperation, 1);
  const XmlElement r = Rec(1);
  EXPECT_EQ(r.Name(), "Operation");
  EXPECT_EQ(r.GetAttribute("Numero"), "1");
  EXPECT_EQ(r.GetAttribute("Type"), "Remodel");
  EXPECT_EQ(r.GetAttribute("OpId"), "7");
  std::vector<std::string> names;
  for (XmlNode c = r.FirstChild(); !c.IsNull(); c = c.NextSibling()) names.push_back(c.Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Remodel", "Created_Figures", "Deleted_Figures", "MovedFigures",
                                             "ModifiedFigures"}));

  // The deleted figure as it stood: the point with its transformation,
  // its place in the object list and in the drawing order.
  const XmlElement deleted = First(First(r, "Deleted_Figures"), "Objects");
  ASSERT_EQ(deleted.ChildCount(), 1);
  const XmlElement s = deleted.Child(0).AsElement();
  EXPECT_EQ(s.GetAttribute("Id"), "6");
  EXPECT_EQ(s.GetAttribute("FigId"), "2");
  EXPECT_EQ(s.GetAttribute("Rang"), "3");
  EXPECT_EQ(s.GetAttribute("Plan"), "3");
  EXPECT_FALSE(First(s, "TransfosMenu").IsNull());

  // The created figure as it stands after: the segment, its points inside.
  const XmlElement created = First(First(r, "Created_Figures"), "Objects");
  ASSERT_EQ(created.ChildCount(), 1);
  EXPECT_EQ(created.Child(0).GetAttribute("Id"), Str(op->made->id));
  EXPECT_EQ(created.Child(0).GetAttribute("Rang"), Str(doc->TheObjects.GetPosition(op->made)));
  EXPECT_EQ(First(created.Child(0), "Childs").ChildCount(), 2);

  // The moved figure's state before the move.
  const XmlElement states = First(r, "MovedFigures").FirstChild().AsElement();
  ASSERT_EQ(states.ChildCount(), 1);
  const XmlElement fig = states.Child(0).AsElement();
  EXPECT_EQ(fig.Name(), "Figure");
  EXPECT_EQ(fig.GetAttribute("FigId"), "1");
  const XmlElement consted = First(fig, "PtsConsted");
  ASSERT_EQ(consted.ChildCount(), 1);
  EXPECT_EQ(Val(consted.Child(0).GetAttribute("X")), x3);
  EXPECT_NE(midpoint->Bpt.x, x3);

  // The point's links before and after.
  const XmlElement modified = First(r, "ModifiedFigures");
  ASSERT_EQ(modified.ChildCount(), 2);
  for (std::int64_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const XmlElement state = modified.Child(k).AsElement();
    EXPECT_EQ(state.GetAttribute("Id"), "4");
    const XmlElement on = First(state, "PtSur");
    ASSERT_EQ(on.ChildCount(), 1);
    EXPECT_EQ(on.Child(0).GetAttribute("Id"), "3");
    EXPECT_EQ(on.Child(0).GetAttribute("Location"), "0.25");
    EXPECT_EQ(First(state, "Parents").ChildCount(), 0);  // a vertex of nothing
  }
  EXPECT_TRUE(op->Entry.Empty());
}

TEST_F(HistoryEntryTest, AFigureNamedTwiceIsWrittenOnceAsFirstNamed) {
  HistoryEntry entry;
  Figure* f = doc->TheObjects.GetShape(7)->Fig;
  entry.Moving(f);
  dynamic_cast<Point*>(doc->TheObjects.GetShape(7))->MoveTo(BasicPoint(0, 9));
  entry.Moving(f);
  entry.Deleting(f);
  entry.Deleting(f);
  entry.Created(f);
  entry.Created(f);
  XmlElement record = doc->HistoryDocument().CreateElement("R");
  entry.WriteInto(*doc, doc->HistoryDocument(), record);
  for (const char* list : {"Created_Figures", "Deleted_Figures", "MovedFigures"}) {
    SCOPED_TRACE(list);
    EXPECT_EQ(First(record, list).FirstChild().ChildCount(), 1);
  }
  EXPECT_EQ(First(First(record, "MovedFigures").FirstChild().FirstChild(), "Somm").Child(0).GetAttribute("Y"), "5");
  EXPECT_TRUE(First(record, "ModifiedFigures").IsNull());
}

TEST_F(HistoryEntryTest, NothingIsRecordedWhileAnUndoOrARedoReplays) {
  auto op = MakeRemodel();
  op->moved = 7;
  op->Entry.Moving(doc->TheObjects.GetShape(7)->Fig);
  doc->isaundoredo = true;
  op->AddToHistory();
  EXPECT_TRUE(doc->Histo.IsNull() || doc->Histo.ChildCount() <= 1);
  EXPECT_EQ(doc->TotalOperation, 0);
  EXPECT_TRUE(op->Entry.Empty());
}

// --- The operations that record themselves

TEST_F(HistoryEntryTest, AGridChangeIsUndoneAndRedoneThroughTheHistory) {
  const std::string before = Written();
  CreateGrid grid;
  grid.Constructor();
  grid.type = 1;
  grid.TaillePoints = 2;
  grid.rapport = 2;
  doc->CurrentOperation = &grid;
  grid.DoOperation();
  ASSERT_EQ(doc->CurrentOp, 1);
  EXPECT_EQ(Rec(1).GetAttribute("OpId"), "29");
  EXPECT_EQ(Rec(1).FirstChild().Name(), "ToolsGrid");
  const std::string after = Written();
  ASSERT_NE(after, before);
  doc->UndoLastOperation();
  EXPECT_EQ(Written(), before);
  doc->RedoLastOperation();
  EXPECT_EQ(Written(), after);
  doc->UndoLastOperation();
  EXPECT_EQ(Written(), before);
  EXPECT_EQ(doc->Histo.ChildCount(), 2);
}

TEST_F(HistoryEntryTest, AClickOnTheDrawingOrderIsUndoneAndRedoneThroughTheHistory) {
  const std::string before = Written();
  auto op = Operation::Make<ChangePosition>(std::int64_t{1});
  doc->CurrentOperation = op.get();
  Operation::MouseUser = BasicPoint(6, 5);
  op->MouseMove(BasicPoint(6, 5));
  ASSERT_EQ(op->CurrentHighlightedShape, doc->TheObjects.GetShape(7));
  op->MouseDown(BasicPoint(6, 5));
  ASSERT_EQ(doc->CurrentOp, 1);
  EXPECT_EQ(Rec(1).GetAttribute("Type"), "ToolsAVPlan");
  const std::string after = Written();
  ASSERT_NE(after, before);
  doc->UndoLastOperation();
  EXPECT_EQ(Written(), before);
  doc->RedoLastOperation();
  EXPECT_EQ(Written(), after);
  doc->UndoLastOperation();
  EXPECT_EQ(Written(), before);
}

}  // namespace
