#pragma once
// A current document on the chains' canvas (-10 to 10 on both axes) with
// the shapes transformations are defined on and applied to, the picks of
// the operations as a click makes them, the written document and the
// history's undo and redo.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/OperationFactory.h"
#include "operations/MultipleSelectOperation.h"
#include "platform/HeadlessPlatform.h"
#include "shapes/Repere.h"
#include "transform/TransformFixtures.h"

class TsfOperationWorld : public TransformWorld {
protected:
  void SetUp() override {
    TransformWorld::SetUp();
    // The window first, then its canvas and document, as the window has
    // them.
    AppWindow::Get();
    testworld::InstallCanvas(800, 800, 40);
    doc = &testworld::NewDocument();
    App->FileName = "Vorlas1_1";
    App->drapfkw = true;
    // The axes hold the first plane, which is never picked.
    list().SetId(-1);
    doc->Addshape(list().make<Repere>());
    Globals::Config->Trace = false;
    doc->isaundoredo = false;
  }
  void TearDown() override {
    Globals::dret.reset();
    doc->CurrentOperation = nullptr;
    OperationFactory::Reset();
    TransformWorld::TearDown();
  }

  // s drawn in the document, in a figure: the mouse finds it.
  template <class S>
  S* Placed(S* s) {
    // A shape read without a plane takes the next one.
    if (s->plan == 0) s->plan = -1;
    doc->Addshape(s);
    if (!s->Fig) s->AddToFigure();
    return s;
  }
  // A click on s as the candidate under the mouse.
  static void Pick(MultipleSelectOperation& op, Shape* s) {
    op.CurrentHighlightedShape = s;
    op.MouseDown(BasicPoint(0, 0));
  }
  std::string Written() {
    auto x = doc->MakeXML();
    EXPECT_TRUE(x.has_value());
    return x ? x->ToString() : std::string();
  }
  // The history's last record and the operation's element in it.
  XmlElement LastRecord() { return doc->Histo.Child(doc->Histo.ChildCount() - 1).AsElement(); }
  XmlElement LastOwn() { return LastRecord().FirstChild().AsElement(); }
  // The operation's element of the record the next undo reads.
  XmlElement UndoneNext() { return doc->Histo.Child(doc->CurrentOp).FirstChild().AsElement(); }
  // Undone, redone and undone again through the history: the written
  // document before the operation, after it, before it.
  void UndoRedoUndo(const std::string& before, const std::string& after) {
    doc->CurrentOperation = nullptr;
    doc->UndoLastOperation();
    EXPECT_EQ(Written(), before) << "undone";
    doc->RedoLastOperation();
    EXPECT_EQ(Written(), after) << "redone";
    doc->UndoLastOperation();
    EXPECT_EQ(Written(), before) << "undone again";
  }
  // The last record, damaged, changes nothing when undone and says so.
  void ExpectRefused(const std::string& now, bool undo = true) {
    testworld::Headless().ClearRecords();
    doc->CurrentOperation = nullptr;
    if (undo)
      doc->UndoLastOperation();
    else
      doc->RedoLastOperation();
    EXPECT_EQ(Written(), now);
    ASSERT_FALSE(testworld::Headless().Messages().empty());
    for (const std::string& m : testworld::Headless().Messages()) EXPECT_EQ(m, Dictionnaires::Lookup("MsgNovalidFile"));
  }
  static void Ticks(int n) {
    for (int i = 0; i < n; ++i) testworld::Headless().AdvanceTimers(50);
  }
};
