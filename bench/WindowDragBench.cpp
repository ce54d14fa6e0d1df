// A painted step of the program in its window, drawn off screen: the
// program started as it starts (its start-up, the single-instance guard,
// the main window shown), a figure document opened as the program opens
// the one named on its command line, a tool's button pressed, and the
// pupil's step sent to the canvas widget with the events it leads to, up
// to the canvas shown again in the window.
//   BM_WindowDragStep/<figure>   "Modif": the mouse held on a point and
//                      moved by a pixel back and forth;
//   BM_WindowHoverStep/<figure>  "Modif": the mouse moved by a pixel back
//                      and forth over a point, no button held;
//   BM_WindowSlideStep, BM_WindowTurnStep, BM_WindowZoomStep/<figure>
//                      "Glis", "Rot", "Zoo": as the drag;
//   BM_WindowFlipFrame/<figure>  "Ret": a shape's side clicked, then one
//                      tick of the flip and the frame it shows (the flips
//                      run one after another);
//   BM_WindowAnimerTick/<figure> "Anim": a point on one shape clicked,
//                      then one tick of its run along the shape and the
//                      frame it shows.
// <figure> is every figure document shipped in resources/Vorlas*/ (listed
// from the source tree, sorted by name), and in-view:1000 and
// in-view:10000, saved documents of that many objects of the segment mix
// in view (InViewDocument.h).  The counter "frames" is the canvas paints
// per step, "renders" the renders of the figure per step, "moved" the
// share of steps that moved the point held, "p50_ms" and "p90_ms" the
// median and the 90th percentile of the steps' times.  A document the tool finds
// nothing to act on in is skipped.
// The program's start sets the heap as the program has it (RunQtProgram),
// and the benchmarks run after these in the same process keep it so.
#include <benchmark/benchmark.h>

#include "InViewDocument.h"
#include "QtApp.h"
#include "WindowProgram.h"

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "qt/CanvasProbe.h"
#include "qt/QtCanvasWidget.h"
#include "qt/QtMainWindow.h"
#include "qt/QtProgram.h"
#include "render/CustomCanvas1.h"
#include "shapes/Droite.h"
#include "support/SourceDir.h"
#include "transform/AnimTimer.h"
#include "transform/RetTimer.h"
#include "support/TestWorld.h"

namespace {

using windowprogram::Candidates;
using windowprogram::Shown;

// A move of the held mouse by a pixel, back or forth, aslant: a point on
// a horizontal or a vertical line follows it too.
QPoint Step(QPoint at, bool forth) { return at + (forth ? QPoint(1, -1) : QPoint(0, 0)); }

void Move(QtCanvasWidget& canvas, QPoint to) {
  canvasprobe::Send(canvas, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
}

// The point a press takes and a step moves, the mouse left pressed on it;
// null when none of the first candidates moves.
Point* Held(WindContent& doc, QtCanvasWidget& canvas, QPoint& at) {
  constexpr std::size_t kTried = 16;
  const std::vector<Point*> candidates = Candidates(doc);
  for (std::size_t k = 0; k < candidates.size() && k < kTried; ++k) {
    Point* p = candidates[k];
    at = canvasprobe::Px(p->Bpt);
    canvasprobe::Send(canvas, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    canvasprobe::Send(canvas, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    canvasprobe::Send(canvas, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    const BasicPoint before = p->Bpt;
    Move(canvas, Step(at, true));
    const bool moved = p->Bpt.Distance(before) > 1e-9;
    Move(canvas, Step(at, false));
    if (moved) return p;
    canvasprobe::Send(canvas, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  }
  return nullptr;
}

enum class Tool { Drag, Hover, Slide, Turn, Zoom, Flip, Animer };

struct ToolRow {
  Tool tool;
  const char* name;
  const char* button;
};
const ToolRow kTools[] = {{Tool::Drag, "BM_WindowDragStep", "Modif"},  {Tool::Hover, "BM_WindowHoverStep", "Modif"},
                          {Tool::Slide, "BM_WindowSlideStep", "Glis"}, {Tool::Turn, "BM_WindowTurnStep", "Rot"},
                          {Tool::Zoom, "BM_WindowZoomStep", "Zoo"},    {Tool::Flip, "BM_WindowFlipFrame", "Ret"},
                          {Tool::Animer, "BM_WindowAnimerTick", "Anim"}};

void Click(QtCanvasWidget& canvas, QPoint at) {
  canvasprobe::Send(canvas, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
  canvasprobe::Send(canvas, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  canvasprobe::Send(canvas, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  canvasprobe::Send(canvas, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// The running timer, its own ticks held off: the benchmark ticks it.
template <class T>
T* Running() {
  auto* t = dynamic_cast<T*>(Globals::dret.get());
  if (t) t->Period(1 << 30);
  return t;
}

// Starts a flip from a click on the side of a shape away from every
// point, the button pressed first; null when no click starts one.
RetTimer* StartFlip(WindContent& doc, QtCanvasWidget& canvas, QPushButton& button) {
  const ObjectsList& l = doc.TheObjects;
  std::vector<QPoint> points;
  for (std::int64_t i = 0; i < l.count(); ++i)
    if (auto* q = dynamic_cast<Point*>(l.item(i)); q && Shown(q)) points.push_back(canvasprobe::Px(q->Bpt));
  int tries = 0;
  for (std::int64_t i = 0; i < l.count() && tries < 16; ++i) {
    Shape* s = l.item(i);
    if (!s || dynamic_cast<Point*>(s) || s->Points.size() < 2 || !s->Points[0] || !s->Points[1]) continue;
    for (double t = 0.3; t < 0.75; t += 0.1) {
      const BasicPoint m = s->Points[0]->Bpt * (1 - t) + s->Points[1]->Bpt * t;
      const QPoint at = canvasprobe::Px(m);
      bool clear = at.x() > 20 && at.y() > 20 && at.x() < Globals::can->Width - 20 && at.y() < Globals::can->Height - 20;
      for (const QPoint& q : points) clear = clear && (q - at).manhattanLength() > 14;
      if (!clear) continue;
      ++tries;
      button.click();
      QApplication::processEvents();
      Click(canvas, at);
      if (RetTimer* flip = Running<RetTimer>()) return flip;
      break;
    }
  }
  return nullptr;
}

// Starts the run of a point on one shape, the button pressed first; null
// when no point starts one.
AnimTimer* StartAnimer(WindContent& doc, QtCanvasWidget& canvas, QPushButton& button) {
  button.click();
  QApplication::processEvents();
  const ObjectsList& l = doc.TheObjects;
  int tries = 0;
  for (std::int64_t i = 0; i < l.count() && tries < 16; ++i) {
    auto* p = dynamic_cast<Point*>(l.item(i));
    if (!p || !Shown(p) || !p->PointSur() || p->PointSur()->count() != 1) continue;
    ++tries;
    Click(canvas, canvasprobe::Px(p->Bpt));
    if (AnimTimer* run = Running<AnimTimer>()) return run;
  }
  return nullptr;
}

void WindowStep(benchmark::State& state, const std::filesystem::path& shipped, int inView, const ToolRow& row) {
  GuiApp();
  const std::filesystem::path saved = shipped.empty() ? SavedInView(inView, "window-step") : std::filesystem::path();
  const std::filesystem::path file = shipped.empty() ? saved : shipped;
  windowprogram::Run(state, file, [&](QtMainWindow& window, WindContent& shown) {
    WindContent* doc = &shown;
    QPushButton* button = window.Button(row.button);
    if (!button) return std::string("no ") + row.button + " button";
    QApplication::processEvents();
    QtCanvasWidget& canvas = *window.CanvasWidget();
    CustomCanvas1& can = *Globals::can;
    std::function<void()> step;
    std::function<bool()> moved = [] { return true; };
    std::function<void()> end = [] {};
    QPoint at;
    bool forth = true;
    Point* held = nullptr;
    BasicPoint before;
    if (row.tool == Tool::Flip || row.tool == Tool::Animer) {
      const bool flip = row.tool == Tool::Flip;
      if (!(flip ? static_cast<Timer*>(StartFlip(*doc, canvas, *button))
                 : static_cast<Timer*>(StartAnimer(*doc, canvas, *button)))) {
        return std::string(flip ? "no side whose click starts a flip" : "no point on one shape");
      }
      step = [&, flip] {
        if (!Globals::dret) {
          state.PauseTiming();
          const bool again = flip && StartFlip(*doc, canvas, *button);
          state.ResumeTiming();
          if (!again) return;
        }
        Globals::dret->Fire();
        QApplication::processEvents();
      };
      end = [&] {
        Globals::dret.reset();
        window.Engine().drapanim = false;
      };
    } else {
      button->click();
      QApplication::processEvents();
      if (row.tool == Tool::Hover) {
        const std::vector<Point*> candidates = Candidates(*doc);
        if (candidates.empty()) {
          return std::string("no point to hover");
        }
        at = canvasprobe::Px(candidates.front()->Bpt);
        step = [&] {
          canvasprobe::Send(canvas, QEvent::MouseMove, Step(at, forth), Qt::NoButton, Qt::NoButton);
          forth = !forth;
        };
      } else {
        held = Held(*doc, canvas, at);
        if (!held) {
          // A step that drags nothing is no drag step.
          return std::string("no point the drag moves");
        }
        step = [&] {
          before = held->Bpt;
          Move(canvas, Step(at, forth));
          forth = !forth;
        };
        moved = [&] { return held->Bpt.Distance(before) > 1e-9; };
        end = [&] { canvasprobe::Send(canvas, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); };
      }
    }
    const std::uint64_t frames = canvas.Frames(), renders = can.Paints();
    std::int64_t steps = 0;
    std::vector<double> times;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      step();
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      steps += moved() ? 1 : 0;
    }
    // The pupil feels each step: the median and the 90th percentile of
    // the steps' wall times, in milliseconds.
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
      state.counters["p50_ms"] = times[times.size() / 2];
      state.counters["p90_ms"] = times[times.size() * 9 / 10];
    }
    const auto per = [&](double n) { return n / static_cast<double>(state.iterations()); };
    state.counters["frames"] = per(static_cast<double>(canvas.Frames() - frames));
    state.counters["renders"] = per(static_cast<double>(can.Paints() - renders));
    if (held) state.counters["moved"] = per(static_cast<double>(steps));
    state.counters["shapes"] = static_cast<double>(doc->TheObjects.Store().size());
    end();
    doc->CurrentOperation = nullptr;
    return std::string(held && steps == 0 ? "the held point never moved" : "");
  });
  if (!saved.empty()) std::filesystem::remove(saved);
}

// Every tool on every shipped figure document, by name, then on the saved
// ones in view.
const bool registered = [] {
  std::vector<std::filesystem::path> shipped;
  for (const auto& folder : std::filesystem::directory_iterator(testworld::SourceDir() / "resources"))
    if (folder.is_directory() && folder.path().filename().string().starts_with("Vorlas"))
      for (const auto& f : std::filesystem::directory_iterator(folder.path()))
        if (f.path().extension() == ".fkw") shipped.push_back(f.path());
  std::sort(shipped.begin(), shipped.end(),
            [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
  for (const ToolRow& row : kTools) {
    const auto add = [&row](const std::string& name, const std::filesystem::path& file, int inView) {
      benchmark::RegisterBenchmark((std::string(row.name) + "/" + name).c_str(),
                                   [file, inView, &row](benchmark::State& state) { WindowStep(state, file, inView, row); })
          ->Iterations(60)
          ->Unit(benchmark::kMillisecond);
    };
    for (const auto& f : shipped) add(f.stem().string(), f, 0);
    for (int n : {1000, 10000}) add("in-view:" + std::to_string(n), {}, n);
  }
  return true;
}();

}  // namespace
