// The operations' records: macro steps, the shapes and transformations a
// history record names, the selection and drawing-order operations with
// their undo and redo, and the re-identification of copies.
#include <gtest/gtest.h>

#include <algorithm>

#include "operations/ChangePosition.h"
#include "operations/OperationFixtures.h"
#include "operations/Selectionner.h"
#include "platform/Graphics.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNodeList.h"

using opfix::Counting;

namespace {

// Fixture for tests that feed written records to operations. The parsed text lives in the member
// xml, so an element from Parse has its document behind it, and the tests use it up before parsing
// the next text.
class Records : public OperationWorld {
protected:
  XmlElement Parse(const std::string& text) {
    // This is EXPECT and not ASSERT because a fatal check returns without a value, which a
    // function returning an element cannot do.
    EXPECT_TRUE(xml.LoadXml(text));
    return xml.DocumentElement();
  }
  // Returns a copy, so an order taken before an operation can be compared with the one after it.
  std::vector<std::int64_t> Plans() const { return doc->plans; }
  XmlDocument xml;
};

// Names come out in the order they were written, so comparing the result also checks attribute
// order.
std::vector<std::string> Attributes(const XmlElement& e) {
  std::vector<std::string> out;
  for (std::int64_t i = 0; i < e.AttributeCount(); ++i) out.push_back(e.AttributeName(i));
  return out;
}

// --- Macro steps.

TEST_F(Records, AMacroStepRecordsTheCodeOfAPointByItsSupports) {
  Point* free = Pt(1, 1);
  doc->TotalOperation = 7;
  Counting& op = Install<Counting>();
  op.OpId = 14;
  op.CurrentShape = free;
  XmlDocument out;
  XmlElement box = out.CreateElement("Macro");
  op.AddOperationToMac(out, box);
  // The base writes no element of its own, so nothing is appended.
  EXPECT_EQ(box.ChildCount(), 0);
  // The point has no supports, so the code 14 was replaced by 0. This happens on the operation
  // itself, even though no step was appended.
  EXPECT_EQ(op.OpId, 0);

  // Returning the step from ToMac makes it count as written, so AddOperationToMac appends it. The
  // using declaration keeps the one-argument ToMac visible, which the override would otherwise
  // hide.
  struct Written : public Counting {
    XmlElement ToMac(XmlDocument&, XmlElement& step) override { return step; }
    using Counting::ToMac;
  };
  Written w;
  w.Constructor();
  w.OpId = 14;
  w.CurrentShape = free;
  w.AddOperationToMac(out, box);
  ASSERT_EQ(box.ChildCount(), 1);
  XmlElement step = box.FirstChild().AsElement();
  EXPECT_EQ(step.Name(), "Operation");
  EXPECT_EQ(Attributes(step), (std::vector<std::string>{"Numero", "Type", "OpId"}));
  EXPECT_EQ(step.GetAttribute("Numero"), "7");
  EXPECT_EQ(step.GetAttribute("Type"), "SelectOperation");
  EXPECT_EQ(step.GetAttribute("OpId"), "0");
  // The axes write no step.
  w.CurrentShape = axes;
  // The box still holds the step for the point, so a count of 1 means that nothing was added for
  // the axes.
  w.AddOperationToMac(out, box);
  EXPECT_EQ(box.ChildCount(), 1);
}

// The macro side's record of a selection-driven operation is its history
// record, its own when it writes one.
TEST_F(Records, TheMacroFormIsWhatTheHistoryRecordWrites) {
  Point* p = Pt(1, 1);
  // The override adds one attribute to the history record. Finding it in the result of ToMac shows
  // that the macro form goes through the virtual ToXML and not through the base version.
  struct Own : public Counting {
    XmlElement ToXML(XmlDocument& doc) override {
      XmlElement e = Counting::ToXML(doc);
      e.SetAttribute("Side", "3");
      return e;
    }
  };
  Own op;
  op.Constructor();
  op.tempshape->addShape(p);
  XmlDocument out;
  const XmlElement m = op.ToMac(out);
  EXPECT_EQ(m.ToString(), op.ToXML(out).ToString());
  EXPECT_EQ(m.Name(), "SelectOperation");
  EXPECT_EQ(m.GetAttribute("Side"), "3");
  ASSERT_EQ(m.ChildCount(), 1);
  EXPECT_EQ(m.FirstChild().ChildCount(), 1);  // the shape it chose
}

TEST_F(Records, SelectFormAndSelectTsfFindWhatTheRecordNames) {
  Point* p = Pt(1, 1);
  Counting& op = Install<Counting>();
  const std::string rec = "<R><Form Id=\"" + std::to_string(p->id) + "\"/></R>";
  EXPECT_EQ(op.SelectForm(Parse(rec)), p);
  EXPECT_EQ(op.SelectForm(Parse("<R><Other Id=\"1\"/></R>")), nullptr);

  auto* tri = File(Objects().make<fakes::Polygon>(std::vector<Point*>{Pt(0, 0), Pt(4, 0), Pt(0, 4)}));
  tri->EditRare().tsfi = std::make_unique<TransfosList>();
  // The two transformations differ just in their third argument, 0 and 2, which is what the Index
  // attribute selects.
  auto t0 = std::make_shared<Transformation>(6, tri, 0, 1);
  auto t1 = std::make_shared<Transformation>(6, tri, 2, 1);
  tri->EditRare().tsfi.edit().AddObject(t0);
  tri->EditRare().tsfi.edit().AddObject(t1);
  auto tsf = [&](const std::string& extra) {
    return "<R><Transformation TsfType=\"6\" Ori=\"1\"" + extra + "><Form Id=\"" + std::to_string(tri->id) +
           "\"/></Transformation></R>";
  };
  // Index 2 finds t1 although t1 sits at position 1 in the list, so the number is matched with the
  // transformation's own and is not a position. Without an Index the result is t0, whose number is
  // 0. An unknown number, or a record that names no shape, gives null.
  EXPECT_EQ(op.SelectTsf(Parse(tsf(" Index=\"2\""))), t1.get());
  EXPECT_EQ(op.SelectTsf(Parse(tsf(""))), t0.get());
  EXPECT_EQ(op.SelectTsf(Parse(tsf(" Index=\"5\""))), nullptr);
  EXPECT_EQ(op.SelectTsf(Parse("<R><Transformation TsfType=\"6\" Ori=\"1\"/></R>")), nullptr);
}

// --- The chosen shapes.

TEST_F(Records, TheChosenShapesAreWrittenAndChosenAgain) {
  Point* a = Pt(1, 1);
  Point* b = Pt(2, 2);
  Counting& op = Install<Counting>();
  op.tempshape->addShape(a);
  op.tempshape->addShape(b);
  XmlDocument out;
  XmlElement E = op.ToXML(out);
  EXPECT_EQ(E.Name(), "SelectOperation");
  ASSERT_EQ(E.ChildCount(), 1);
  XmlElement F = E.FirstChild().AsElement();
  EXPECT_EQ(F.Name(), "Forms");
  ASSERT_EQ(F.ChildCount(), 2);
  EXPECT_EQ(F.Child(1).GetAttribute("Id"), std::to_string(b->id));

  const std::string rec = "<E><Forms><Form Id=\"" + std::to_string(b->id) + ".7\"/><Form/><Form Id=\"99\"/></Forms></E>";
  // The new choice replaces the old one, as a is gone afterwards. The fraction in b's identifier
  // is dropped, so b is found. Of the other two entries one resolves to the axes and one adds
  // nothing.
  op.SelectIdForms(Parse(rec));
  EXPECT_EQ(op.tempshape->Objects, (std::vector<Shape*>{b, axes}));
  // Here the fraction counts, unlike in SelectIdForms: 3.5 is not shape 3, but 3.0 is. A null
  // element lists nothing, so the shape is absent.
  EXPECT_TRUE(op.FormeAbsente(3, Parse("<L><F Id=\"3.5\"/><F Id=\"4\"/></L>")));
  EXPECT_FALSE(op.FormeAbsente(3, Parse("<L><F Id=\"3.0\"/></L>")));
  EXPECT_TRUE(op.FormeAbsente(3, XmlElement()));
}

TEST_F(Records, ReidentifiedCopiesTakeTheirIdentifiersAndPlanesBack) {
  Point* a = Pt(1, 1);
  Point* b = Pt(2, 2);
  Point* copy = Pt(5, 5);
  Counting& op = Install<Counting>();
  op.copies = std::make_unique<ObjectsList>();
  op.copies->addShape(copy);
  op.tempshape->addShape(a);
  const auto before = Plans();
  op.reputids(Parse("<L><Form Id=\"42\" Plan=\"1\" Type=\"Point\"/></L>"));
  EXPECT_EQ(copy->id, 42);
  EXPECT_EQ(copy->plan, 1);
  // The order is indexed by plane and holds identifiers, so the copy's plan and this entry must
  // change together. The next new identifier must then lie beyond 42, or a later shape could
  // repeat it.
  EXPECT_EQ(doc->plans[1], 42);
  EXPECT_GE(Objects().NewId(), 43);
  (void)b;
  (void)before;
}

TEST_F(Records, AReidentifiedShapeTakesItsVerticesFromItsChildPointList) {
  auto* tri = File(Objects().make<fakes::Polygon>(std::vector<Point*>{Pt(0, 0), Pt(4, 0), Pt(0, 4)}));
  Counting& op = Install<Counting>();
  op.copies = std::make_unique<ObjectsList>();
  op.copies->addShape(tri);
  // The Label comes before Childs, so the vertex list is not simply the first child. Vertices are
  // matched by position: 61 goes to vertex 0 and 63 to vertex 2.
  op.reputids(Parse("<L><F Id=\"60\" Plan=\"2\"><Label/><Childs><P Id=\"61\"/><P Id=\"62\"/><P Id=\"63\"/>"
                    "</Childs></F></L>"));
  EXPECT_EQ(tri->id, 60);
  EXPECT_EQ(tri->Points[0]->id, 61);
  EXPECT_EQ(tri->Points[2]->id, 63);
  EXPECT_EQ(doc->plans[2], 60);
}

TEST_F(Records, AReidentificationRecordThatDoesNotFitLeavesTheDocumentAsItWas) {
  Point* copy = Pt(5, 5);
  auto* tri = File(Objects().make<fakes::Polygon>(std::vector<Point*>{Pt(0, 0), Pt(4, 0), Pt(0, 4)}));
  Counting& op = Install<Counting>();
  op.copies = std::make_unique<ObjectsList>();
  op.copies->addShape(copy);
  op.copies->addShape(tri);
  const auto plans = Plans();
  const std::int64_t copyId = copy->id;
  const std::int64_t vertexId = tri->Points[0]->id;
  // In the two triangle cases the entry for the point would fit by itself. It must still have no
  // effect, because a record is taken whole or not at all.
  for (const char* bad : {
           "<L><F Id=\"42\" Plan=\"900\" Type=\"Point\"/></L>",  // a plane outside the order
           "<L><F Id=\"42\" Plan=\"-1\" Type=\"Point\"/></L>",
           "<L><F Id=\"0\" Plan=\"1\" Type=\"Point\"/></L>",  // no identifier
           // the triangle lists two vertices of three
           "<L><F Id=\"42\" Plan=\"1\" Type=\"Point\"/><F Id=\"43\" Plan=\"2\"><Childs><F Id=\"50\"/><F Id=\"51\"/></Childs></F></L>",
           // no child-point list
           "<L><F Id=\"42\" Plan=\"1\" Type=\"Point\"/><F Id=\"43\" Plan=\"2\"><P/></F></L>",
           "<L><F Id=\"1\" Plan=\"1\"/><F Id=\"2\" Plan=\"1\"/><F Id=\"3\" Plan=\"1\"/></L>",  // more copies than made
       }) {
    SCOPED_TRACE(bad);
    // Clearing the messages first makes the count below stand for this record alone: one message
    // for each refusal.
    Headless().ClearRecords();
    op.reputids(Parse(bad));
    EXPECT_EQ(copy->id, copyId);
    EXPECT_EQ(tri->Points[0]->id, vertexId);
    EXPECT_EQ(Plans(), plans);
    EXPECT_EQ(Headless().Messages().size(), 1u);
  }
}

// --- Selection operation.

class SelectionTest : public Records {};

TEST_F(SelectionTest, APressTogglesTheHighlightedShape) {
  Point* p = Pt(2, 0);
  Point* q = Pt(4, 0);
  Objects().selectObject(q);
  Selectionner& op = Install<Selectionner>();
  EXPECT_FALSE(q->selected);  // the select-one form starts with none
  EXPECT_EQ(op.OpId, 4);
  EXPECT_EQ(op.GetName(), "EditSelection");
  // The press acts on the highlighted shape, so the mouse has to move there first. The second
  // press needs no new move, as the highlight stays on p.
  Move(op, BasicPoint(2, 0));
  op.MouseDown(BasicPoint(2, 0));
  EXPECT_TRUE(p->selected);
  EXPECT_TRUE(op.Finished);
  EXPECT_EQ(Globals::can->MouseCursor, CustomCanvas1::Cursor::Arrow);
  op.MouseDown(BasicPoint(2, 0));
  EXPECT_FALSE(p->selected);
}

TEST_F(SelectionTest, TheSelectAllFormSelectsEverythingButTheAxes) {
  Point* p = Pt(2, 0);
  Point* q = Pt(4, 0);
  Objects().selectObject(q);
  Selectionner& op = Install<Selectionner>(true);
  EXPECT_TRUE(q->selected);  // left alone
  EXPECT_EQ(op.GetName(), "EditSelectall");
  // No shape was made at (9, 9), so the place of the press plays no part here. The shape q was
  // selected beforehand and stays so, which shows that this form sets the selection and does not
  // toggle it.
  op.MouseDown(BasicPoint(9, 9));
  EXPECT_TRUE(p->selected);
  EXPECT_TRUE(q->selected);
  EXPECT_FALSE(axes->selected);
}

TEST_F(SelectionTest, TheHelpLineSaysWhatAPressDoes) {
  // Its help lines told by their keys.
  testworld::NoLanguage();
  Point* p = Pt(2, 0);
  Selectionner& op = Install<Selectionner>();
  auto g = Platform::Current().NewSurface(10, 10);
  op.Paint(*g);
  EXPECT_EQ(op.display, "Chooseaform");
  Move(op, BasicPoint(2, 0));
  op.Paint(*g);
  EXPECT_EQ(op.display, "clickpourselect");
  // The mouse does not move between the two paints. The text changes because Paint looks at the
  // selected state again.
  Objects().selectObject(p);
  op.Paint(*g);
  EXPECT_EQ(op.display, "clickpour unselect");
}

TEST_F(SelectionTest, UndoAndRedoToggleTheShapesTheRecordNames) {
  Point* a = Pt(1, 0);
  Point* b = Pt(2, 0);
  Point* c = Pt(3, 0);
  Selectionner& op = Install<Selectionner>(false);
  XmlDocument out;
  EXPECT_TRUE(op.toXML(out).IsNull());
  auto id = [](Shape* s) { return std::to_string(s->id); };
  // A shape listed directly under the root is accepted, as well as one inside a Forms element.
  op.UndoOperation(Parse("<H><Form Id=\"" + id(b) + "\"/></H>"));
  EXPECT_TRUE(b->selected);
  const std::string three = "<H><Forms><Form Id=\"" + id(a) + "\"/><Form Id=\"" + id(b) + "\"/><Form Id=\"" +
                            id(c) + "\"/><Form Id=\"77\"/></Forms></H>";
  // Each listed shape is flipped: a goes on, b goes off because the first undo selected it, and c
  // goes on. The entry 77 matches none of them.
  op.UndoOperation(Parse(three));
  EXPECT_TRUE(a->selected);
  EXPECT_FALSE(b->selected);
  EXPECT_TRUE(c->selected);
  // Redo is the same flip as undo, so it brings back the state from before the previous call.
  op.RedoOperation(Parse(three));
  EXPECT_FALSE(a->selected);
  EXPECT_TRUE(b->selected);
  EXPECT_FALSE(c->selected);
}

TEST_F(SelectionTest, AnotherOperationEndsAPendingSelection) {
  Selectionner& sel = Install<Selectionner>();
  sel.Finished = false;
  Counting other;
  other.Constructor();
  // The call is made on an operation that was not installed, yet it is the installed selection
  // that gets finished.
  other.endselect();
  EXPECT_TRUE(sel.Finished);
}

// --- Drawing order.

class OrderTest : public Records {
protected:
  // The base set-up must come first, because the points are filed in the document it makes. They
  // take planes 1, 2 and 3, with the axes at plane 0.
  void SetUp() override {
    Records::SetUp();
    a = Pt(1, 0);
    b = Pt(2, 0);
    c = Pt(3, 0);
  }
  std::vector<std::int64_t> Ids(std::initializer_list<Shape*> l) {
    std::vector<std::int64_t> v{axes->id};
    for (Shape* s : l) v.push_back(s->id);
    return v;
  }
  std::string Record(const std::string& type, const std::string& positions) {
    auto id = [](Shape* s) { return std::to_string(s->id); };
    return "<H Type=\"" + type + "\"><Op><Forms><Form Id=\"" + id(a) + "\"/><Form Id=\"" + id(b) + "\"/><Form Id=\"" +
           id(c) + "\"/></Forms><Positions>" + positions + "</Positions></Op></H>";
  }
  Point* a = nullptr;
  Point* b = nullptr;
  Point* c = nullptr;
};

TEST_F(OrderTest, AClickBringsTheShapeToTheFrontAndTheUndoPutsItBack) {
  ChangePosition& op = Install<ChangePosition>(1);
  EXPECT_EQ(op.OpId, 11);
  EXPECT_EQ(op.GetName(), "ToolsAVPlan");
  Move(op, BasicPoint(1, 0));
  op.selection();
  op.DoOperation();
  EXPECT_EQ(Plans(), Ids({b, c, a}));
  EXPECT_EQ(a->plan, 3);
  XmlDocument out;
  XmlElement E = op.ToXML(out);
  ASSERT_EQ(E.ChildCount(), 2);
  EXPECT_EQ(E.Child(1).AsElement().Name(), "Positions");
  EXPECT_EQ(E.Child(1).FirstChild().GetAttribute("Old"), "1");
  // UndoOperation expects the element around the operation's own, as in Record, so E is put under
  // H. A fresh operation does the undo, which proves that the record holds enough: the old plane 1
  // is where a returns.
  XmlElement H = out.CreateElement("H");
  H.AppendChild(E);
  ChangePosition undo;
  undo.Constructor();
  undo.UndoOperation(H);
  EXPECT_EQ(Plans(), Ids({a, b, c}));
  EXPECT_EQ(a->plan, 1);
}

TEST_F(OrderTest, SendingToTheBackStopsInFrontOfTheAxes) {
  ChangePosition& op = Install<ChangePosition>(0);
  EXPECT_EQ(op.GetName(), "ToolsARPlan");
  op.tempshape->addShape(c);
  op.DoOperation();
  // The shape c goes to index 1, not 0, since the axes keep the first place.
  EXPECT_EQ(Plans(), Ids({c, a, b}));
}

TEST_F(OrderTest, ARedoMovesEveryListedShapeInTheRecordsDirection) {
  ChangePosition redo;
  redo.Constructor();
  redo.RedoOperation(Parse(Record("ToolsARPlan", "")));
  // The shapes are sent back one after the other in record order, which reverses them: a stays
  // first, then b passes it, then c passes both. The second redo has an empty type and moves to
  // the front, turning c, b, a into a, b, c again.
  EXPECT_EQ(Plans(), Ids({c, b, a}));
  ChangePosition again;
  again.Constructor();
  again.RedoOperation(Parse(Record("", "")));
  EXPECT_EQ(Plans(), Ids({a, b, c}));
  EXPECT_EQ(again.foreground, 1);
}

TEST_F(OrderTest, AnUndoRecordWithBadPlacesLeavesTheOrderAsItWas) {
  // A fourth shape that the records do not name makes the order longer than their list, so the
  // comparison also covers a shape the undo has no business with.
  Pt(4, 0);
  const auto before = Plans();
  for (const std::string& positions : {
           std::string(""),                                                          // no places
           std::string("<Position Old=\"1\"/><Position Old=\"2\"/>"),                // one missing
           std::string("<Position Old=\"1\"/><Position Old=\"99\"/><Position Old=\"3\"/>"),  // outside
           std::string("<Position Old=\"1\"/><Position/><Position Old=\"3\"/>"),      // no value
       }) {
    SCOPED_TRACE(positions);
    Headless().ClearRecords();
    ChangePosition undo;
    undo.Constructor();
    undo.UndoOperation(Parse(Record("ToolsAVPlan", positions)));
    EXPECT_EQ(Plans(), before);
    EXPECT_EQ(Headless().Messages().size(), 1u);
    // A refused record must leave no trace in the selection either, though its shapes could be
    // found.
    EXPECT_FALSE(a->selected);
  }
}

TEST_F(OrderTest, HelpLineAndMacroForm) {
  // Its help lines told by their keys.
  testworld::NoLanguage();
  ChangePosition& op = Install<ChangePosition>(2);
  EXPECT_EQ(op.GetName(), "ToolsAVPlan");
  auto g = Platform::Current().NewSurface(10, 10);
  op.paint(*g);
  EXPECT_EQ(op.display, "Chooseaformtoputatforeground");
  Move(op, BasicPoint(1, 0));
  op.paint(*g);
  EXPECT_EQ(op.display, "click");
  op.tempshape->addShape(a);
  XmlDocument out;
  XmlElement m = op.ToMac(out);
  // The macro form is the Forms element itself, without the outer element of the history record.
  // It carries the direction value 2 unchanged, although 1 and 2 share one name.
  EXPECT_EQ(m.Name(), "Forms");
  EXPECT_EQ(m.GetAttribute("Foreground"), "2");
  EXPECT_EQ(m.ChildCount(), 1);
}

}  // namespace
