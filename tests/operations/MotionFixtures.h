#pragma once
// A figure page whose document (MotionFigures.h) was written and opened
// again, as the window opens a saved one, on an 800 x 600 canvas at 25
// pixels a unit: pixel (400, 300) is the origin, y up.  The tools are
// driven through the canvas's mouse events, in pixels, and the timers by
// the headless platform's clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "MotionFigures.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/HeadlessPlatform.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "render/CustomCanvas1.h"
#include "shapes/Repere.h"
#include "support/TestWorld.h"
#include "support/WriteAndOpen.h"

class MotionWorld : public TestWorld, public MotionFigures {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    wnd = &AppWindow::Get();
    can = &testworld::InstallCanvas(800, 600, 25);
    // Without a picture the canvas paints nothing: the tests that read what
    // a paint decides (the flip's axis) give it a small one, painting being
    // no part of what they check.
    if (painted) can->BackgroundPicture = Platform::Current().NewPicture(40, 30);
    App->FileName = "Vorlas1_1";
    App->drapfkw = true;
    Globals::Config->Trace = true;
    written_ = std::make_unique<WindContent>();
    Globals::CurrentContent = written_.get();
    Build(*written_);
    opened_ = std::make_unique<WindContent>();
    testworld::WriteAndOpen(*written_, *opened_, "motion.fkw");
    doc = opened_.get();
    written_.reset();
    // The opened axes are the view: the one the pixel helpers below draw in.
    can->Rep = Axes();
    for (const BasicPoint p : {BasicPoint(0, 0), BasicPoint(3, -2)}) {
      ASSERT_NEAR(Shown(p).x, PxX(p.x), 1e-9);
      ASSERT_NEAR(Shown(p).y, PxY(p.y), 1e-9);
    }
    doc->isaundoredo = false;
    for (std::int64_t id : {A, B, C, O, R, Pc, D, E, Qs, K, Sa, U, Va, F}) ASSERT_NE(P(id), nullptr) << id;
    for (std::int64_t id : {triangle, circle, segment, arc}) ASSERT_NE(S(id), nullptr) << id;
    // The axes, the four shapes and the free point; the others are their points.
    ASSERT_EQ(doc->TheObjects.count(), 6);
  }
  void TearDown() override {
    Globals::dret.reset();
    if (doc) doc->CurrentOperation = nullptr;
    Globals::CurrentContent = nullptr;
    opened_.reset();
    TestWorld::TearDown();
  }

  // --- The document.
  // The document closed while it is the current one, as the window drops
  // it.
  void DropOpened() {
    opened_.reset();
    Globals::CurrentContent = nullptr;
  }
  Shape* S(std::int64_t id) const { return doc->TheObjects.GetShape(id); }
  Point* P(std::int64_t id) const { return dynamic_cast<Point*>(S(id)); }
  Repere* Axes() const { return dynamic_cast<Repere*>(doc->TheObjects.GetShape(0)); }
  Shape* Tri() const { return S(triangle); }

  // --- The canvas, in pixels.
  static int PxX(double x) { return static_cast<int>(std::lround(400 + 25 * x)); }
  static int PxY(double y) { return static_cast<int>(std::lround(300 - 25 * y)); }
  // Where document point p is shown now.
  BasicPoint Shown(BasicPoint p) const { return can->transform(p).value_or(BasicPoint(-1, -1)); }
  // The mouse comes from a corner where nothing lies: a move that stays
  // within the magnetic distance of the last one looks for nothing.
  void Hover(BasicPoint p) {
    can->Event_MouseMove(2, 2);
    can->Event_MouseMove(PxX(p.x), PxY(p.y));
  }
  // Hover, press, n drag steps and release from one document point to
  // another.
  void Drag(BasicPoint from, BasicPoint to, int n = 10) {
    Hover(from);
    can->Event_MouseDown(PxX(from.x), PxY(from.y));
    for (int i = 1; i <= n; ++i) {
      const BasicPoint q = from + (to - from) * (static_cast<double>(i) / n);
      can->Event_MouseDrag(PxX(q.x), PxY(q.y));
    }
    can->Event_MouseUp(PxX(to.x), PxY(to.y));
  }
  // The same in canvas pixels, for the view.
  void DragPixels(int x0, int y0, int x1, int y1, int n = 10) {
    can->Event_MouseMove(x0, y0);
    can->Event_MouseDown(x0, y0);
    for (int i = 1; i <= n; ++i)
      can->Event_MouseDrag(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n);
    can->Event_MouseUp(x1, y1);
  }
  void Click(BasicPoint p) {
    Hover(p);
    can->Event_MouseDown(PxX(p.x), PxY(p.y));
    can->Event_MouseUp(PxX(p.x), PxY(p.y));
  }
  void ContextualClick() { can->Event_MouseDown(10, 10, true); }

  // --- The timers.
  static HeadlessPlatform& Clock() { return testworld::Headless(); }
  // n ticks of a timer of the given period.
  static void Ticks(int n, int period) {
    for (int i = 0; i < n; ++i) Clock().AdvanceTimers(period);
  }

  // Set before SetUp by a fixture whose tests need the canvas painted.
  bool painted = false;
  AppWindow* wnd = nullptr;
  CustomCanvas1* can = nullptr;
  WindContent* doc = nullptr;

private:
  std::unique_ptr<WindContent> written_;
  std::unique_ptr<WindContent> opened_;
};
