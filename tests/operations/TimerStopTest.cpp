// Every running animation or replay stops and is released when the pupil
// leaves it: a contextual click, a change of page, a new document, the
// document closed or the window closed.  Nothing moves afterwards, and a
// stopped replay or flip leaves no undo running and no wait cursor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MotionFixtures.h"
#include "operations/Glisser.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

class TimerStopTest : public MotionWorld {
protected:
  TimerStopTest() { painted = true; }

  struct Start {
    const char* what;
    std::function<void()> run;
  };
  struct Stop {
    const char* what;
    std::function<void()> run;
    bool documentKept;
  };

  void Animation() {
    wnd->Anim_Action();
    Hover({-6, -6});
    can->Event_MouseDown(PxX(-6), PxY(-6));
  }
  void Replay() {
    wnd->Glis_Action();
    Drag({1, 1}, {5, 1});
    doc->CurrentOperation = nullptr;
    doc->UndoLastOperation();
    doc->RedoLastOperation();
  }
  void Flip() {
    wnd->Ret_Action();
    Hover({2, 1});
    can->Event_MouseDown(PxX(2), PxY(1));
  }
  void CloseDocument() {
    doc = nullptr;
    DropOpened();
  }
};

TEST_F(TimerStopTest, EveryWayOutStopsAndReleasesTheRunningTimer) {
  const std::vector<Start> starts = {
      {"point animation", [this] { Animation(); }},
      {"drag replay", [this] { Replay(); }},
      {"flip", [this] { Flip(); }},
  };
  const std::vector<Stop> stops = {
      {"contextual click", [this] { ContextualClick(); }, true},
      {"page change", [this] { wnd->HTML_TitleChanged("Vorlas1_2"); }, true},
      {"new document", [this] { wnd->NewContent(); }, true},
      {"document closed", [this] { CloseDocument(); }, false},
      {"window closed", [] { AppWindow::Drop(); }, true},
  };
  for (const Start& start : starts)
    for (const Stop& stop : stops) {
      SCOPED_TRACE(std::string(start.what) + " stopped by " + stop.what);
      TearDown();
      SetUp();
      start.run();
      ASSERT_NE(Globals::dret, nullptr);
      ASSERT_EQ(Clock().RunningTimers(), 1);
      Ticks(10, 50);
      const BasicPoint b = P(B)->Bpt, q = P(Qs)->Bpt;
      stop.run();
      EXPECT_EQ(Globals::dret, nullptr);
      EXPECT_EQ(Clock().RunningTimers(), 0);
      EXPECT_EQ(can->MouseCursor, CustomCanvas1::Cursor::Arrow);
      Ticks(40, 50);
      if (!stop.documentKept) continue;
      EXPECT_FALSE(doc->isaundoredo);
      ExpectPoint(P(Qs)->Bpt, q.x, q.y);
      if (std::string(start.what) == "flip") {
        // A flip stopped half way puts the shapes back as they were.
        ExpectPoint(P(B)->Bpt, 4, 0, 1e-12);
        ExpectPoint(P(C)->Bpt, 0, 3, 1e-12);
      } else {
        ExpectPoint(P(B)->Bpt, b.x, b.y);
      }
    }
}

}  // namespace
