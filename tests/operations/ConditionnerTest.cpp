// The condition operation: the points it offers, setting and removing a
// shape's condition, its record, undo and redo.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/Intersec.h"
#include "operations/ConstructionFixtures.h"
#include "operations/Conditionner.h"
#include "platform/Graphics.h"
#include "platform/HeadlessPlatform.h"

namespace {

// Runs the operation that makes one shape depend on a point, through the mouse handlers or by a
// direct call, and reads the outcome from the document and its history. Build draws the figure and
// notes identifiers; Reopen saves it and opens it as a new document, where Get finds the shapes
// again. Start must come after that, since it takes its shape from the opened document. Some tests
// edit the history entry itself before undoing or redoing it.
class ConditionnerTest : public ConstructionWorld {
protected:
  // Two segments crossing at (0, 0) with their intersection point, and a
  // circle apart: the shape to condition.
  void Build() {
    Droite* d = Line({-2, 0}, {2, 0});
    Droite* e = Line({0, -2}, {0, 2});
    // Identifiers are kept rather than pointers: after Reopen a pointer taken here would still
    // lead into the built document, not the opened one under test.
    cross_ = On(Pt(0, 0), d, e)->id;
    line_ = d->id;
    circle_ = Circ({5, 5}, {6, 5})->id;
  }
  // The fixture holds one operation at a time: a second call destroys the first, and the reference
  // returned for it dangles.
  Conditionner& Start(Shape* s) {
    auto op = std::make_unique<Conditionner>();
    op->Constructor(s);
    return Own(std::move(op));
  }
  std::string HelpLine(Conditionner& op) {
    op.Paint(*Headless().NewSurface(8, 8));
    return op.display;
  }
  // The link has two sides, the shape's pointer and the point's list, and both must agree.
  // GetPosition gives -1 for a shape missing from the list.
  bool Conditioned(std::int64_t shape, std::int64_t point) {
    Shape* s = Get(shape);
    Point* p = Get<Point>(point);
    return s->conditionedby == p && p->conditioned() && p->conditioned()->GetPosition(s) != -1;
  }
  bool Free(std::int64_t shape) { return Get(shape)->conditionedby == nullptr; }

  std::int64_t cross_ = 0, line_ = 0, circle_ = 0;
};

TEST_F(ConditionnerTest, OnlyAPointOnTwoShapesIsOffered) {
  // Its help lines told by their keys.
  testworld::NoLanguage();
  Build();
  Pt(3, 3);
  On(Pt(1, 0), Get(line_));
  Reopen();
  Conditionner& op = Start(Get(circle_));
  struct Case {
    const char* what;
    BasicPoint at;
    std::int64_t offered;
    std::string help;
  };
  // One operation serves the four hovers, the crossing first, so the later cases also show that an
  // earlier offer is dropped.
  for (const Case& k : {Case{"the crossing", {0, 0}, cross_, "thispoint ?"},
                        Case{"a free point", {3, 3}, -1, "Chooseapointinter"},
                        Case{"a point on one line", {1, 0}, -1, "Chooseapointinter"},
                        Case{"nothing", {-4, -4}, -1, "Chooseapointinter"}}) {
    SCOPED_TRACE(k.what);
    Hover(op, k.at);
    EXPECT_EQ(op.CurrentHighlightedShape ? op.CurrentHighlightedShape->id : -1, k.offered);
    EXPECT_EQ(op.nobj, k.offered == -1 ? 0 : 1);
    EXPECT_EQ(HelpLine(op), k.help);
  }
}

TEST_F(ConditionnerTest, APointConditionsNeitherItselfNorItsSupports) {
  Build();
  Reopen();
  // The only point at (0, 0) is the crossing, itself built on the line, so either condition would
  // be circular.
  for (std::int64_t self : {cross_, line_}) {
    SCOPED_TRACE(self);
    Conditionner& op = Start(Get(self));
    Hover(op, {0, 0});
    EXPECT_EQ(op.CurrentHighlightedShape, nullptr);
    op.MouseDown({0, 0});
    EXPECT_EQ(doc->TotalOperation, 0);
    EXPECT_TRUE(Free(self));
  }
}

TEST_F(ConditionnerTest, AClickSetsTheCondition) {
  Build();
  Reopen();
  ExpectUndoRedo([&] {
    Conditionner& op = Start(Get(circle_));
    Click(op, {0, 0});
    EXPECT_TRUE(Conditioned(circle_, cross_));
    EXPECT_EQ(doc->CurrentOperation, nullptr);
    // Condi is 1 for a condition set and 0 for one removed; Point names the point, and the first
    // child names the conditioned shape.
    const XmlElement rec = LastRecord().FirstChild().AsElement();
    EXPECT_EQ(rec.GetAttribute("Condi"), "1");
    EXPECT_EQ(rec.GetAttribute("Point"), std::to_string(cross_));
    EXPECT_EQ(rec.FirstChild().AsElement().GetAttribute("Id"), std::to_string(circle_));
  });
  // ExpectUndoRedo ends on a redo, so one more undo is needed to see the circle without its
  // condition.
  doc->UndoLastOperation();
  EXPECT_TRUE(Free(circle_));
  EXPECT_EQ(Get<Point>(cross_)->conditioned()->count(), 0);
}

TEST_F(ConditionnerTest, TheFirstMouseMoveRemovesACondition) {
  Build();
  // Both sides of the link are written by hand, and must survive the save and the opening.
  Get(circle_)->conditionedby = Get<Point>(cross_);
  Get<Point>(cross_)->EditRare().conditioned.edit().addShape(Get(circle_));
  Reopen();
  ASSERT_TRUE(Conditioned(circle_, cross_));
  ExpectUndoRedo([&] {
    Conditionner& op = Start(Get(circle_));
    op.MouseMove({-4, -4});
    EXPECT_TRUE(Free(circle_));
    EXPECT_EQ(Get<Point>(cross_)->conditioned()->count(), 0);
    const XmlElement rec = LastRecord().FirstChild().AsElement();
    EXPECT_EQ(rec.GetAttribute("Condi"), "0");
    EXPECT_EQ(rec.GetAttribute("Point"), std::to_string(cross_));
  });
  doc->UndoLastOperation();
  EXPECT_TRUE(Conditioned(circle_, cross_));
}

TEST_F(ConditionnerTest, ConditioningOnAnInvalidPointLeavesTheShapeValidUntilThePointChanges) {
  Build();
  Reopen();
  Point* x = Get<Point>(cross_);
  x->Invalider();
  ASSERT_TRUE(x->Invalid);
  // An invalid point is not picked by the mouse: it is given.
  Conditionner& op = Start(Get(circle_));
  op.CurrentHighlightedShape = x;
  op.DoOperation();
  ASSERT_TRUE(Conditioned(circle_, cross_));
  EXPECT_FALSE(Get(circle_)->Invalid);
  // From now on the circle follows the point.
  x->Valider();
  // This time the point goes from valid to invalid while linked, and the change reaches the
  // circle.
  x->Invalider();
  EXPECT_TRUE(Get(circle_)->Invalid);
  x->Valider();
  EXPECT_FALSE(Get(circle_)->Invalid);
}

TEST_F(ConditionnerTest, ARecordWithoutCondiIsSetByTheUndoAndRemovedByTheRedo) {
  Build();
  Reopen();
  Conditionner& op = Start(Get(circle_));
  Click(op, {0, 0});
  // Without Condi the entry reads as a removal: its undo sets the condition, which leaves the
  // circle conditioned as the click did, and its redo takes it away.
  LastRecord().FirstChild().AsElement().RemoveAttribute("Condi");
  doc->UndoLastOperation();
  EXPECT_TRUE(Conditioned(circle_, cross_));
  doc->RedoLastOperation();
  EXPECT_TRUE(Free(circle_));
}

TEST_F(ConditionnerTest, ABadRecordChangesNothing) {
  Build();
  Reopen();
  Conditionner& op = Start(Get(circle_));
  Click(op, {0, 0});
  const std::string after = Written();
  XmlElement rec = LastRecord().FirstChild().AsElement();
  struct Spoil {
    const char* what;
    const char* attribute;
    std::string value;
  };
  for (const Spoil& k : {Spoil{"the point is a line", "Point", std::to_string(line_)},
                         Spoil{"no such point", "Point", "999"},
                         Spoil{"a condition code of 2", "Condi", "2"}}) {
    SCOPED_TRACE(k.what);
    const std::string kept = rec.GetAttribute(k.attribute);
    rec.SetAttribute(k.attribute, k.value);
    doc->UndoLastOperation();
    EXPECT_EQ(Written(), after);
    // The redo brings the history back to this same entry for the next case, and the attribute is
    // then restored so that each case spoils one value.
    doc->RedoLastOperation();
    rec.SetAttribute(k.attribute, kept);
  }
}

TEST_F(ConditionnerTest, ItsRowOfTheOperationTableMakesIt) {
  XmlDocument x;
  ASSERT_TRUE(x.LoadXml("<Rec OpId=\"40\"><Conditionner/></Rec>").Ok());
  Operation* made = doc->CreerOperation(x.DocumentElement());
  auto* op = dynamic_cast<Conditionner*>(made);
  ASSERT_TRUE(op);
  EXPECT_EQ(op->OpId, 40);
  EXPECT_EQ(op->sctxt, nullptr);
  EXPECT_EQ(op->GetName(), "Conditionner");
}

}  // namespace
