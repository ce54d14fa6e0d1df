// Recording operations into the document's history: the record's frame and
// the lists of created, deleted, moved and modified figures that the
// history-entry writer adds; do, undo, redo through the history giving back
// the written document before and after each step, linked figures
// included; records that do not read back changing nothing; and the object
// list's own form read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Dictionnaires.h"
#include "app/XmlNames.h"
#include "document/DocumentFixtures.h"
#include "document/HistoryEntry.h"
#include "document/OperationFactory.h"
#include "geometry/Matrix.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "operations/ChangePosition.h"
#include "operations/CreateGrid.h"
#include "operations/OperationCodes.h"
#include "operations/Ouvrir.h"
#include "operations/SelectAndDragOperation.h"
#include "operations/SelectOperation.h"
#include "platform/NumberText.h"
#include "platform/XmlNodeList.h"
#include "render/CustomCanvas1.h"
#include "shapes/Droite.h"

namespace {

// An operation of these tests that changes figures three ways at once: it
// removes the figures of some shapes, moves the figure of another and draws
// a new segment, naming each to its entry as an operation must.  Its undo
// and redo read the lists the entry wrote; the moves are undone by the
// drag base's reader of the figure states.
class Remodel : public SelectAndDragOperation {
public:
  std::vector<std::int64_t> removed;
  std::int64_t moved = -1;
  BasicPoint by{0, 0};
  bool draw = true;
  BasicPoint from{0, 0};
  BasicPoint to{0, 0};
  Point* modified = nullptr;
  Droite* made = nullptr;

  std::string GetName() override { return "Remodel"; }
  void DoOperation() override {
    std::vector<Figure*> gone;
    for (std::int64_t id : removed) gone.push_back(Objects->GetShape(id)->Fig);
    Figure* shifted = moved >= 0 ? Objects->GetShape(moved)->Fig : nullptr;
    // Everything named before anything changes.
    for (Figure* f : gone) Entry.Deleting(f);
    Entry.Moving(shifted);
    Entry.Modifying(modified);
    FigsList& figs = Globals::CurrentContent->TheFigs;
    std::set<Figure*> before;
    for (std::int64_t i = 0; i < figs.count(); ++i) before.insert(figs.item(i));
    Remove(gone);
    // A point that lay on a removed shape stays, in a figure of its own.
    for (std::int64_t i = 0; i < figs.count(); ++i)
      if (!before.count(figs.item(i))) Entry.Created(figs.item(i));
    Shift(shifted, by);
    if (!draw) return;
    made = Objects->make<Droite>(Objects->make<Point>(from), Objects->make<Point>(to), std::int64_t{2});
    Globals::CurrentContent->Addshape(made);
    made->AddToFigure();
    Globals::CurrentContent->Optimize();
    Entry.Created(made->Fig);
  }
  void UndoOperation(const XmlElement& record) override {
    // Deleted figures that would not read back refuse the undo before the
    // created ones go; the base's reader says so.
    const XmlElement deleted = record.FirstElement("Deleted_Figures").FirstElement("Objects");
    if (!deleted.IsNull() && !Globals::CurrentContent->ReloadReads(deleted)) {
      ReCreateDeletedFigures(record);
      return;
    }
    DropShapesOf(record, "Created_Figures");
    ReDeleteCreatedFigures(record);
    SelectAndDragOperation::UndoOperation(record);
    ReCreateDeletedFigures(record);
  }
  void RedoOperation(const XmlElement& record) override {
    DropShapesOf(record, "Deleted_Figures");
    ReDeleteDeletedFigures(record);
    Shift(moved >= 0 ? Objects->GetShape(moved)->Fig : nullptr, by);
    ReCreateCreatedFigures(record);
  }

  // The document's shapes the record's list holds, at any depth, removed.
  void DropShapesOf(const XmlElement& record, const std::string& set) {
    std::set<std::int64_t> ids;
    Named(record.FirstElement(set).FirstElement("Objects"), ids);
    DeleteAll(ids);
  }
  static void Named(const XmlNode& e, std::set<std::int64_t>& ids) {
    for (XmlNode c = e.IsNull() ? XmlNode() : e.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
      if (c.Type() != XmlNodeType::Element) continue;
      if (!c.GetAttribute("Type").empty()) ids.insert(static_cast<std::int64_t>(Val(c.GetAttribute("Id"))));
      Named(c, ids);
    }
  }
  // A shape's deletion gives its older vertices back to the document: they
  // go in the next round, from the last in the list up.
  void DeleteAll(const std::set<std::int64_t>& ids) {
    for (;;) {
      std::vector<Shape*> shapes;
      for (std::int64_t i = 0; i < Objects->count(); ++i)
        if (ids.count(Objects->item(i)->id)) shapes.push_back(Objects->item(i));
      if (shapes.empty()) return;
      for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
        Figure* f = (*it)->Fig;
        (*it)->Delete();
        if (f && f->Shapes.count() == 0) Globals::CurrentContent->TheFigs.RemoveFigure(f);
      }
    }
  }
  void Remove(const std::vector<Figure*>& figures) {
    // Held while the shapes go, so that a figure made meanwhile (for a
    // point left free) cannot take the place of one of them.
    std::vector<std::shared_ptr<Figure>> held;
    for (Figure* f : figures)
      if (f) held.push_back(f->Shared());
    std::set<std::int64_t> ids;
    for (std::int64_t i = 0; i < Objects->count(); ++i) {
      Shape* sh = Objects->item(i);
      if (std::find(figures.begin(), figures.end(), sh->Fig) == figures.end()) continue;
      ids.insert(sh->id);
      for (Point* p : sh->Points)
        if (p) ids.insert(p->id);
    }
    DeleteAll(ids);
    for (Figure* f : figures) Globals::CurrentContent->TheFigs.RemoveFigure(f);
  }
  static void Shift(Figure* f, BasicPoint v) {
    if (!f) return;
    FigsList l;
    l.AddObject(f);
    l.Bouger(Translationmatrix(v));
  }
};

// A drag tool of these tests: the press, the drag steps and the release of
// the drag base, each step a translation; its record says which figures it
// dragged and by how much, and its redo drags them as much again.
class Slide : public SelectAndDragOperation {
public:
  std::string GetName() override { return "Slide"; }
  void CompleteOperation(const BasicPoint& p) override { Glissement(p); }
  XmlElement ToXML(XmlDocument& doc) override {
    XmlElement e = SelectAndDragOperation::ToXML(doc);
    e.SetAttribute("DX", EndPoint.x - StartPoint.x);
    e.SetAttribute("DY", EndPoint.y - StartPoint.y);
    for (std::int64_t i = 0; i < Figs.count(); ++i) {
      XmlElement f = doc.CreateElement("Dragged");
      f.SetAttribute("FigId", Figs.item(i)->idfig);
      e.AppendChild(f);
    }
    return e;
  }
  void RedoOperation(const XmlElement& record) override {
    const XmlElement me = record.FirstChild().AsElement();
    FigsList l;
    for (XmlNode c = me.FirstChild(); !c.IsNull(); c = c.NextSibling())
      if (c.Name() == "Dragged")
        l.AddObject(Globals::CurrentContent->TheFigs.GetFigure(static_cast<std::int64_t>(Val(c.GetAttribute("FigId")))));
    l.creerlistesfigures();
    l.Bouger(Translationmatrix(BasicPoint(Val(me.GetAttribute("DX")), Val(me.GetAttribute("DY")))));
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
  // The last operation undone, redone and undone again through the
  // history: the written document before it, after it, before it.
  void UndoRedoUndo(const std::string& before, const std::string& after) {
    doc->UndoLastOperation();
    EXPECT_EQ(Written(), before) << "undone";
    doc->RedoLastOperation();
    EXPECT_EQ(Written(), after) << "redone";
    doc->UndoLastOperation();
    EXPECT_EQ(Written(), before) << "undone again";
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
  op->removed = {6};  // the point carrying the half-turn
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
  EXPECT_EQ(s.GetAttribute("Plan"), "6");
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
  UndoRedoUndo(before, after);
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
  UndoRedoUndo(before, after);
}

// --- Do, undo, redo, undo of created, deleted and moved figures

struct RemodelCase {
  const char* what;
  std::vector<std::int64_t> removed;
  std::int64_t moved;
};

class HistoryRoundTrip : public HistoryEntryTest, public testing::WithParamInterface<RemodelCase> {};

TEST_P(HistoryRoundTrip, EachStepGivesBackTheWrittenDocumentBeforeOrAfter) {
  const RemodelCase& c = GetParam();
  const BasicPoint by(1.5, -2);
  OperationFactory::Register("Delete", [&c, by](const XmlElement&) {
    auto op = Operation::Make<Remodel>();
    op->moved = c.moved;
    op->by = by;
    return op;
  });
  const std::string before = Written();
  auto op = MakeRemodel();
  op->removed = c.removed;
  op->moved = c.moved;
  op->by = by;
  op->from = BasicPoint(-3, -3);
  op->to = BasicPoint(-1, -4);
  op->DoOperation();
  op->AddToHistory();
  const std::string after = Written();
  ASSERT_NE(after, before);
  for (std::int64_t id : c.removed) EXPECT_EQ(doc->TheObjects.GetShape(id), nullptr) << id;

  UndoRedoUndo(before, after);
  EXPECT_TRUE(Headless().Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Liens, HistoryRoundTrip,
    testing::Values(RemodelCase{"PointOnASegmentAndConstructionRecord", {3}, 9},
                    RemodelCase{"TransformationImage", {8}, 3},
                    RemodelCase{"ConditionedPoint", {9}, 7},
                    RemodelCase{"TransformationCarrierWithItsDependents", {6, 7, 8, 9}, 3},
                    RemodelCase{"EveryFigure", {3, 6, 7, 8, 9}, -1}),
    [](const testing::TestParamInfo<RemodelCase>& i) { return std::string(i.param.what); });

TEST_F(HistoryEntryTest, ADragIsUndoneFromTheStatesTakenAtThePressAndRedoneFromItsRecord) {
  OperationFactory::Register("Glisser", [](const XmlElement&) { return Operation::Make<Slide>(); });
  const std::string before = Written();
  auto op = Operation::Make<Slide>();
  op->OpId = OperationCode::Glisser;
  doc->CurrentOperation = op.get();
  Operation::MouseUser = BasicPoint(6, 5);
  op->MouseMove(BasicPoint(6, 5));
  ASSERT_EQ(op->CurrentHighlightedShape, doc->TheObjects.GetShape(7));
  op->MouseDown(BasicPoint(6, 5));
  for (double t : {0.25, 0.5, 1.0}) op->MouseDrag(BasicPoint(6 + 2 * t, 5 - t));
  op->MouseUp(BasicPoint(8, 4));
  ASSERT_EQ(doc->CurrentOp, 1);
  const std::string after = Written();
  ASSERT_NE(after, before);
  // The states are those of the press, of the dragged figure and of the
  // image that followed it: each point where it was.
  std::map<std::string, std::string> x;
  const XmlElement states = Rec(1).FirstElement("MovedFigures").FirstChild().AsElement();
  for (XmlNode f = states.FirstChild(); !f.IsNull(); f = f.NextSibling())
    x[f.GetAttribute("FigId")] = First(f, "Somm").Child(0).GetAttribute("X");
  EXPECT_EQ(x, (std::map<std::string, std::string>{{"3", "6"}, {"4", "4"}}));

  UndoRedoUndo(before, after);
}

TEST_F(HistoryEntryTest, APressThatMovesNothingAndADragOfTheViewRecordNothing) {
  auto op = Operation::Make<Slide>();
  op->OpId = OperationCode::Glisser;
  doc->CurrentOperation = op.get();
  Operation::MouseUser = BasicPoint(6, 5);
  op->MouseMove(BasicPoint(6, 5));
  op->MouseDown(BasicPoint(6, 5));
  op->MouseUp(BasicPoint(6, 5));
  Operation::MouseUser = BasicPoint(-10, 10);
  op->MouseMove(BasicPoint(-10, 10));
  ASSERT_EQ(op->CurrentHighlightedShape, nullptr);
  op->MouseDown(BasicPoint(-10, 10));
  op->MouseDrag(BasicPoint(-9, 9));
  op->MouseUp(BasicPoint(-9, 9));
  EXPECT_EQ(doc->TotalOperation, 0);
}

// --- Records that do not read back

// The first element named name at any depth below e; null when none.  A
// path a/b finds the first b below the first a.
XmlElement Find(const XmlNode& e, const std::string& name) {
  if (const auto slash = name.find('/'); slash != std::string::npos)
    return Find(Find(e, name.substr(0, slash)), name.substr(slash + 1));
  for (XmlNode c = e.IsNull() ? XmlNode() : e.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    if (c.Type() != XmlNodeType::Element) continue;
    if (c.Name() == name) return c.AsElement();
    if (XmlElement d = Find(c, name); !d.IsNull()) return d;
  }
  return XmlElement();
}

// A record's list with one attribute changed.
struct Damage {
  const char* what;
  std::vector<std::int64_t> removed;  // none: two figures moved instead
  const char* list;
  const char* element;  // below the list, or below the last state moved
  const char* attribute;
  const char* value;
};

class DamagedRecord : public HistoryEntryTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedRecord, AnUndoChangesNothingAndSaysSo) {
  const Damage& d = GetParam();
  OperationFactory::Register("Delete", [](const XmlElement&) { return Operation::Make<Remodel>(); });
  auto op = MakeRemodel();
  op->removed = d.removed;
  op->draw = false;
  if (d.removed.empty()) {
    // The damage to the second state keeps the first figure in place too.
    op->Entry.Moving(doc->TheObjects.GetShape(7)->Fig);
    Remodel::Shift(doc->TheObjects.GetShape(7)->Fig, BasicPoint(0, 1));
    op->moved = 3;
    op->by = BasicPoint(2, 1);
  }
  op->DoOperation();
  op->AddToHistory();
  const std::string after = Written();
  XmlElement in = Rec(1).FirstElement(d.list);
  if (d.removed.empty()) {
    const XmlElement states = in.FirstChild().AsElement();
    ASSERT_EQ(states.ChildCount(), 2);
    in = states.Child(1).AsElement();
  }
  XmlElement target = *d.element ? Find(in, d.element) : in;
  ASSERT_FALSE(target.IsNull());
  target.SetAttribute(d.attribute, d.value);

  doc->UndoLastOperation();
  EXPECT_EQ(Written(), after);
  // The reader of points on shapes says so too, as it does for a file.
  ASSERT_FALSE(Headless().Messages().empty());
  for (const std::string& m : Headless().Messages()) EXPECT_EQ(m, Dictionnaires::Lookup("MsgNovalidFile"));
}

INSTANTIATE_TEST_SUITE_P(
    Liens, DamagedRecord,
    testing::Values(Damage{"ImageOfNoShape", {8}, "Deleted_Figures", "ConstructedBy", "Id", "999"},
                    Damage{"ImageByNoTransformation", {8}, "Deleted_Figures", "ConstructedBy", "SuppTsf", "999"},
                    Damage{"PointOnNoShape", {3}, "Deleted_Figures", "PointSur/Form", "Id", "999"},
                    Damage{"NoKindOfShape", {3}, "Deleted_Figures", "Form", "NrForm", "77"},
                    Damage{"MovedFigureOfNoFigure", {}, "MovedFigures", "", "FigId", "99"},
                    Damage{"VertexNotANumber", {}, "MovedFigures", "Coord", "X", "two"},
                    Damage{"VertexHalfANumber", {}, "MovedFigures", "Coord", "Y", "1.5cm"}),
    [](const testing::TestParamInfo<Damage>& i) { return std::string(i.param.what); });

// --- The object list's own form

TEST_F(HistoryEntryTest, TheObjectListsFormReadsBackIntoTheSameDocument) {
  XmlDocument x;
  XmlElement root = x.CreateElement("KW");
  x.AppendChild(root);
  root.AppendChild(doc->TheObjects.XMLPutInContainer(x));
  const std::string original = Written();

  ClockedDocument copy;
  Globals::CurrentContent = &copy;
  copy.TheObjects.SetId(-1);
  copy.TheObjects.XMLLoadObjects(root);
  copy.TheObjects.updateids();
  auto again = copy.MakeXML();
  Globals::CurrentContent = doc;
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->ToString(), original);
}

TEST_F(HistoryEntryTest, ASavedDocumentReopensAsItWasWritten) {
  const std::string original = Written();
  const std::string path = testing::TempDir() + "/HistoryEntryTest-reopen.fkw";
  {
    std::ofstream out(path, std::ios::binary);
    out << original;
  }
  ClockedDocument copy;
  Globals::CurrentContent = &copy;
  Ouvrir open{FolderItem(path)};
  std::string reopened;
  if (auto x = copy.MakeXML()) reopened = x->ToString();
  Globals::CurrentContent = doc;
  std::remove(path.c_str());
  ASSERT_TRUE(open.Opened) << open.Reason;
  EXPECT_EQ(reopened, original);
}

}  // namespace
