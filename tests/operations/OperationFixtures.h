#pragma once
// A document on an 800 x 600 canvas at 25 pixels a unit (magnetic distance
// 0.32 units) with its axes at plane 0, and small concrete operations that
// record what the bases ask of them.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/MultipleSelectOperation.h"
#include "operations/Operation.h"
#include "operations/SelectAndDragOperation.h"
#include "operations/SelectOperation.h"
#include "platform/Timer.h"
#include "render/CustomCanvas1.h"
#include "shapes/Repere.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"

namespace opfix {

// A selection-driven operation that counts its runs; it can fail or start
// an animation.
class Counting : public SelectOperation {
public:
  int runs = 0;
  bool fail = false;
  bool animate = false;
  std::vector<std::int64_t> chosen;
  void DoOperation() override {
    ++runs;
    chosen.clear();
    for (std::int64_t i = 0; i < tempshape->count(); ++i) chosen.push_back(tempshape->item(i)->id);
    if (fail) throw std::runtime_error("broken");
    if (animate) Globals::dret = std::make_unique<Timer>();
  }
};

// A drag that translates the chosen figures.
class Slide : public SelectAndDragOperation {
public:
  int steps = 0;
  bool fail = false;
  int MotionKind() const override { return Operation::Slide; }
  void CompleteOperation(const BasicPoint& p) override {
    ++steps;
    if (fail) throw std::runtime_error("broken");
    if (CurrentShape && CurrentShape->IsKindOf(ShapeKind::Repere))
      EndPoint = p;
    else
      Glissement(p);
    SelectAndDragOperation::CompleteOperation(p);
  }
};

// Picks items of which it accepts only points.
class PickPoints : public MultipleSelectOperation {
public:
  std::vector<Shape*> items;
  int runs = 0;
  bool SetItem(Shape* s) override {
    if (!s->IsKindOf(ShapeKind::Point)) return false;
    items.push_back(s);
    return true;
  }
  void DoOperation() override { ++runs; }
};

}  // namespace opfix

class OperationWorld : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas(800, 600, 25);
    doc = &testworld::NewDocument();
    doc->isaundoredo = true;
    axes = doc->TheObjects.make<Repere>();
    File(axes);
    Globals::can->Rep = axes;
    Operation::MouseUser = BasicPoint(0, 0);
    Globals::can->SetCursor(CustomCanvas1::Cursor::Arrow);
  }
  void TearDown() override {
    doc->CurrentOperation = nullptr;
    Globals::dret = nullptr;
    TestWorld::TearDown();
  }
  ObjectsList& Objects() { return doc->TheObjects; }
  template <class S>
  S* File(S* s) {
    Objects().AddObject(s);
    doc->plans.push_back(s->id);
    s->plan = static_cast<std::int64_t>(doc->plans.size()) - 1;
    return s;
  }
  // Built outside the document, so that a test files exactly what it says.
  Point* Pt(double x, double y) {
    WindContent* current = Globals::CurrentContent;
    Globals::CurrentContent = nullptr;
    Point* p = Objects().make<Point>(BasicPoint(x, y));
    Globals::CurrentContent = current;
    return File(p);
  }
  // A point in a figure of its own.
  Point* FigPt(double x, double y) {
    Point* p = Pt(x, y);
    auto f = Figure::Constructor();
    f->Shapes.addShape(p);
    f->InsererPoints(p);
    f->idfig = doc->TheFigs.count() + 1;
    doc->TheFigs.AddObject(f);
    p->Fig = f.get();
    return p;
  }
  // The operation made current, as a tool button does.
  template <class T, class... A>
  T& Install(A&&... args) {
    owned = Operation::Make<T>(std::forward<A>(args)...);
    doc->CurrentOperation = owned.get();
    return static_cast<T&>(*owned);
  }
  // A mouse move to document position p, the way the canvas routes it:
  // the pointer on the pixel under p, then the operation.
  void Move(Operation& op, BasicPoint p) {
    if (auto q = Globals::can->transform(p)) {
      Globals::can->MouseX = Globals::can->Left + static_cast<int>(std::lround(q->x));
      Globals::can->MouseY = Globals::can->Top + static_cast<int>(std::lround(q->y));
    }
    Operation::MouseUser = p;
    op.MouseMove(p);
  }
  // What the canvas does on a contextual click.
  void ContextualClick() {
    if (doc->CurrentOperation) doc->CurrentOperation->EndOperation();
    doc->CurrentOperation = nullptr;
  }

  WindContent* doc = nullptr;
  Repere* axes = nullptr;
  std::unique_ptr<Operation> owned;
};
