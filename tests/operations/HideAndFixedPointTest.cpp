// Hiding and showing transformations, constructing the fixed point of a
// transformation, and the four operations on transformations made from
// their codes through the operation table.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "TsfOperationFixtures.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "operations/AppliquerTsf.h"
#include "operations/FixPConstruction.h"
#include "operations/HideTsf.h"
#include "operations/OperationCodes.h"
#include "operations/TransfoConstruction.h"
#include "render/CustomCanvas1.h"
#include "support/CanvasMouse.h"

namespace {

using K = Transformation::Kind;

class HideAndFixedPointTest : public TsfOperationWorld {
protected:
  void SetUp() override {
    TsfOperationWorld::SetUp();
    // A homothety of centre (2, 3) and ratio 2.
    hom = Placed(Homsupp({{2, 3}, {3, 3}, {4, 3}}));
    homothety = On(hom, K::HomothetyOfCentre);
    translation = On(hom, K::Translation);
  }
  template <class T>
  std::unique_ptr<T> Use() {
    auto op = Operation::Make<T>();
    doc->CurrentOperation = op.get();
    return op;
  }
  // The record of the last operation, undone and redone through the
  // history, gives back the written document.
  void ThroughTheHistory(const std::string& before, const std::string& after) { UndoRedoUndo(before, after); }
  Shape* hom = nullptr;
  Transformation *homothety = nullptr, *translation = nullptr;
};

TEST_F(HideAndFixedPointTest, AClickTogglesTheUsersHidingAndTheRecordSaysWhich) {
  const std::string before = Written();
  auto op = Use<HideTsf>();
  EXPECT_TRUE(doc->TheTransfos.DrapShowALL());
  op->MouseMove(BasicPoint(3.5, 3));
  ASSERT_EQ(op->ntsf, 2);
  op->MouseWheel();
  ASSERT_EQ(op->CurrentHighlightedTsf, translation);
  op->MouseDown(BasicPoint(0, 0));
  EXPECT_TRUE(translation->Hidden2);
  EXPECT_FALSE(homothety->Hidden2);
  EXPECT_FALSE(translation->Hidden) << "the display flag is not the user's";
  EXPECT_EQ(LastRecord().GetAttribute("OpId"), "44");
  EXPECT_EQ(LastOwn().GetAttribute("Hid"), "1");
  const std::string hidden = Written();
  ASSERT_NE(hidden, before);
  // A second click shows it again; its record has no "Hid".
  op->MouseMove(BasicPoint(0, 0));
  op->MouseMove(BasicPoint(3.5, 3));
  op->MouseWheel();
  op->MouseDown(BasicPoint(0, 0));
  EXPECT_FALSE(translation->Hidden2);
  EXPECT_EQ(LastOwn().GetAttribute("Hid"), "");
  EXPECT_EQ(Written(), before);
  // A click over nothing changes nothing.
  const std::int64_t records = doc->TotalOperation;
  op->MouseMove(BasicPoint(-8, -8));
  op->MouseDown(BasicPoint(0, 0));
  EXPECT_EQ(doc->TotalOperation, records);

  doc->CurrentOperation = nullptr;
  op.reset();
  doc->UndoLastOperation();
  EXPECT_EQ(Written(), hidden);
  doc->UndoLastOperation();
  EXPECT_EQ(Written(), before);
  doc->RedoLastOperation();
  EXPECT_EQ(Written(), hidden);
  // A record naming no transformation, or one the document has in the
  // other state, changes nothing.
  ASSERT_EQ(doc->CurrentOp, 1);
  UndoneNext().FirstChild().AsElement().SetAttribute("Id", "999");
  {
    SCOPED_TRACE("no support");
    ExpectRefused(hidden);
  }
  // The history has passed over the refused record; named again, it is
  // redone over a document that shows it done already: refused too.
  XmlElement first = doc->Histo.Child(1).FirstChild().AsElement();
  first.FirstChild().AsElement().SetAttribute("Id", std::to_string(hom->id));
  ASSERT_EQ(doc->CurrentOp, 0);
  SCOPED_TRACE("the other state");
  ExpectRefused(hidden, false);
  EXPECT_TRUE(translation->Hidden2);
}

// A support carrying two transformations of one kind and sense: each
// click's undo and redo toggle the one clicked, and a record that does not
// give its place (written before it did) the first of the kind.
TEST_F(HideAndFixedPointTest, OfTwoMapsOfOneKindTheRecordTogglesTheOneClicked) {
  Transformation* again = On(hom, K::Translation);
  testworld::Headless().ClearRecords();
  auto op = Use<HideTsf>();
  // The first translation hidden, then the second one.
  const auto click = [&](Transformation* t) {
    op->MouseMove(BasicPoint(0, 0));
    op->MouseMove(BasicPoint(3.5, 3));
    ASSERT_EQ(op->ntsf, 3);
    while (op->CurrentHighlightedTsf != t) op->MouseWheel();
    op->MouseDown(BasicPoint(0, 0));
  };
  click(translation);
  const std::string one = Written();
  click(again);
  const std::string both = Written();
  ASSERT_TRUE(translation->Hidden2 && again->Hidden2);
  doc->CurrentOperation = nullptr;
  op.reset();
  doc->UndoLastOperation();
  EXPECT_TRUE(translation->Hidden2);
  EXPECT_FALSE(again->Hidden2);
  EXPECT_EQ(Written(), one);
  doc->RedoLastOperation();
  EXPECT_TRUE(again->Hidden2);
  EXPECT_EQ(Written(), both);
  // Without its place the record names the first of the kind.
  LastOwn().RemoveAttribute("NumTSF");
  doc->UndoLastOperation();
  EXPECT_FALSE(translation->Hidden2);
  EXPECT_TRUE(again->Hidden2);
  EXPECT_TRUE(testworld::Headless().Messages().empty());
}

TEST_F(HideAndFixedPointTest, TheCandidatesAreTheMapsWithAFixedPointShownOneAtATime) {
  Shape* quad = Placed(Quad({{-8, -8}, {-4, -8}, {-3, -4}, {-9, -5}}));
  On(quad, K::Translation, 0);
  Transformation* pairs = On(quad, K::HomothetyOfPairs, -1);
  Transformation* similarity = On(quad, K::Similarity, -1);
  Transformation* displacement = On(quad, K::Displacement, -1);
  Shape* other = Placed(Quad({{5, -8}, {9, -9}, {9, -4}, {6, -5}}));
  On(other, K::Stretch, -1);
  auto op = Use<FixPConstruction>();
  EXPECT_EQ(op->GetShape(BasicPoint(7, -8.45)), nullptr);
  EXPECT_TRUE(op->CurTsf.empty()) << "a stretch has no fixed point to offer";
  EXPECT_EQ(op->GetShape(BasicPoint(-6, -7.95)), nullptr);
  ASSERT_EQ(op->CurTsf.size(), 3u);
  EXPECT_EQ(op->CurTsf[0].get(), pairs);
  EXPECT_EQ(op->CurTsf[1].get(), similarity);
  EXPECT_EQ(op->CurTsf[2].get(), displacement);
  const auto shown = [&] {
    Transformation* only = nullptr;
    int visible = 0;
    for (std::int64_t i = 0; i < doc->TheTransfos.count(); ++i)
      if (Transformation* t = doc->TheTransfos.item(i); !t->Hidden) {
        ++visible;
        only = t;
        EXPECT_TRUE(t->Highlighted);
      }
    EXPECT_EQ(visible, 1);
    return only;
  };
  EXPECT_EQ(shown(), pairs);
  op->MouseWheel();
  EXPECT_EQ(shown(), similarity);
  op->MouseWheel();
  EXPECT_EQ(shown(), displacement);
  op->MouseWheel();
  EXPECT_EQ(shown(), pairs);
  // Away from the support every transformation shows again.
  op->GetShape(BasicPoint(-9, 9));
  for (std::int64_t i = 0; i < doc->TheTransfos.count(); ++i) {
    EXPECT_FALSE(doc->TheTransfos.item(i)->Hidden);
    EXPECT_FALSE(doc->TheTransfos.item(i)->Highlighted);
  }
}

TEST_F(HideAndFixedPointTest, TheFixedPointIsMadeFollowsItsSupportAndIsUndone) {
  const std::string before = Written();
  auto op = Use<FixPConstruction>();
  op->GetShape(BasicPoint(3.5, 3));
  op->MouseDown(BasicPoint(0, 0));
  Point* f = homothety->FixPt;
  ASSERT_NE(f, nullptr);
  ExpectAt(f->Bpt, {2, 3});
  ASSERT_TRUE(f->ConstructedBy);
  EXPECT_EQ(f->ConstructedBy->Oper, ConstructionCode::FixedPoint);
  EXPECT_EQ(f->ConstructedBy->Shape, hom);
  EXPECT_EQ(f->Liberte, 0);
  ASSERT_NE(f->Fig, nullptr);
  EXPECT_EQ(f->Fig, hom->Fig) << "filed with its support";
  EXPECT_GE(doc->TheFigs.GetPosition(f->Fig), 0);
  const XmlElement r = LastOwn();
  EXPECT_EQ(LastRecord().GetAttribute("OpId"), "37");
  ASSERT_EQ(r.ChildCount(), 3);
  EXPECT_EQ(r.Child(1).GetAttribute("Num"), "0");
  EXPECT_EQ(r.Child(1).GetAttribute("TsfType"), "71");
  EXPECT_EQ(r.Child(1).GetAttribute("Index"), "");
  const std::string after = Written();
  doc->CurrentOperation = nullptr;
  op.reset();
  ThroughTheHistory(before, after);
  EXPECT_EQ(homothety->FixPt, nullptr);
  doc->RedoLastOperation();
  EXPECT_EQ(Written(), after);
  ASSERT_NE(homothety->FixPt, nullptr);

  // A record whose point is not the transformation's fixed point changes
  // nothing.
  LastOwn().Child(1).AsElement().SetAttribute("Num", "1");
  ExpectRefused(after);

  // The centre dragged as a user drags it: the support's own end of move
  // recomputes the map, and the point follows onto the new centre.
  AppWindow::Get().Modif_Action();
  ASSERT_NE(doc->CurrentOperation, nullptr);
  Point* made = homothety->FixPt;
  testmouse::Drag(*Globals::can, {2, 3}, {1, 3});
  ExpectAt(hom->Points[0]->Bpt, {1, 3});
  ExpectAt(made->Bpt, {1, 3}, 1e-9);
  testmouse::Drag(*Globals::can, {1, 3}, {2, 3});
  ExpectAt(hom->Points[0]->Bpt, {2, 3});
  ExpectAt(made->Bpt, {2, 3}, 1e-9);
}

TEST_F(HideAndFixedPointTest, AMapWithoutAFixedPointMakesNoPointAndKeepsTheFigure) {
  Shape* unit = Placed(Homsupp({{-6, 3}, {-5, 3}, {-5, 3}}));
  Transformation* one = On(unit, K::HomothetyOfCentre);
  const std::string before = Written();
  const std::int64_t records = doc->TotalOperation;
  auto op = Use<FixPConstruction>();
  // Chosen as the wheel leaves it.
  op->CurTsf = {unit->tsfi()->ref(0)};
  op->ntsf = 1;
  op->itsf = 0;
  op->MouseDown(BasicPoint(0, 0));
  EXPECT_EQ(one->FixPt, nullptr);
  EXPECT_EQ(doc->TotalOperation, records);
  EXPECT_GE(doc->TheFigs.GetPosition(unit->Fig), 0);
  doc->CurrentOperation = nullptr;
  op.reset();
  EXPECT_EQ(Written(), before);
}

TEST_F(HideAndFixedPointTest, EachOperationIsMadeFromItsCodeThroughTheOperationTable) {
  struct Row {
    std::int64_t code;
    const char* name;
    bool (*is)(Operation*);
  };
  const Row rows[] = {
      {OperationCode::TransfoConstruction, "TransfoConstruction",
       [](Operation* o) { return dynamic_cast<TransfoConstruction*>(o) != nullptr; }},
      {OperationCode::AppliquerTsf, "AppliquerTsf", [](Operation* o) { return dynamic_cast<AppliquerTsf*>(o) != nullptr; }},
      {OperationCode::FixPConstruction, "FixPConstruction",
       [](Operation* o) { return dynamic_cast<FixPConstruction*>(o) != nullptr; }},
      {OperationCode::HideTsf, "HideTsf", [](Operation* o) { return dynamic_cast<HideTsf*>(o) != nullptr; }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    XmlDocument x;
    ASSERT_TRUE(x.LoadXml("<Operation OpId=\"" + std::to_string(r.code) + "\"/>"));
    Operation* op = doc->CreerOperation(x.DocumentElement());
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(r.is(op));
    EXPECT_EQ(op->OpId, r.code);
  }
}

}  // namespace
