#pragma once
// The program in its window, drawn off screen, for the benchmarks that
// drive its tools with the mouse: started as it starts (its start-up, the
// single-instance guard, the main window shown), a figure document opened
// as the program opens the one named on its command line, then the body
// run with the window and the document shown.  A body's error, or an open
// that showed nothing, skips the benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPoint>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "QtApp.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "qt/CanvasProbe.h"
#include "qt/QtCanvasWidget.h"
#include "qt/QtMainWindow.h"
#include "qt/QtProgram.h"
#include "render/CustomCanvas1.h"
#include "support/SourceDir.h"
#include "support/TestWorld.h"

namespace windowprogram {

// Runs body(window, doc) in the program with file shown; the text body
// returns, when not empty, skips the benchmark.
inline void Run(benchmark::State& state, const std::filesystem::path& file,
                const std::function<std::string(QtMainWindow&, WindContent&)>& body) {
  GuiApp();
  testworld::ResetWorld();
  std::string error;
  RunQtProgram(
      "benchmarks", [&] {
        error = "another instance runs";
        return 1;
      },
      [&](QtMainWindow& window) {
        OpenFromCommandLine(window, file.string());
        // Until the document is shown: a new window shows an empty one.
        auto opened = [] { return Globals::CurrentContent && Globals::CurrentContent->TheObjects.count() > 1; };
        for (int i = 0; i < 400 && !opened(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!opened()) {
          error = "the document was not opened";
          return 1;
        }
        QApplication::processEvents();
        error = body(window, *Globals::CurrentContent);
        return 0;
      });
  if (!error.empty()) state.SkipWithError(error.c_str());
  testworld::ClearWorld();
}

// Every figure document shipped in resources/Vorlas*/, sorted by name.
inline std::vector<std::filesystem::path> ShippedFigures() {
  std::vector<std::filesystem::path> shipped;
  for (const auto& folder : std::filesystem::directory_iterator(testworld::SourceDir() / "resources"))
    if (folder.is_directory() && folder.path().filename().string().starts_with("Vorlas"))
      for (const auto& f : std::filesystem::directory_iterator(folder.path()))
        if (f.path().extension() == ".fkw") shipped.push_back(f.path());
  std::sort(shipped.begin(), shipped.end(),
            [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
  return shipped;
}

// Whether p shows on the canvas, `margin` pixels or more inside it.
inline bool Shown(const BasicPoint& p, int margin = 20) {
  const auto q = Globals::can->transform(p);
  return q && q->x > margin && q->y > margin && q->x < Globals::can->Width - margin &&
         q->y < Globals::can->Height - margin;
}

inline bool Shown(const Point* p, int margin = 20) { return p && Shown(p->Bpt, margin); }

inline bool OnNothing(const Point* p) { return !p->PointSur() || p->PointSur()->count() == 0; }

// Every point of the document: those it lists and those of its shapes.
inline std::vector<Point*> AllPoints(WindContent& doc) {
  const ObjectsList& l = doc.TheObjects;
  std::vector<Point*> all;
  std::unordered_set<Point*> seen;
  const auto take = [&](Point* p) {
    if (p && seen.insert(p).second) all.push_back(p);
  };
  for (std::int64_t i = 0; i < l.count(); ++i)
    if (Shape* s = l.item(i)) {
      take(s->ThisPoint());
      for (Point* p : s->Points) take(p);
      for (Point* p : s->Childs) take(p);
    }
  return all;
}

// The points worth dragging, best first, each shown on the canvas: the
// first vertex of a line on nothing, which tilts the line; the free
// vertices of the figures, those of most shapes first; then every other
// point (on a shape, built), for figures without a free one.
inline std::vector<Point*> Candidates(WindContent& doc) {
  const ObjectsList& l = doc.TheObjects;
  std::vector<Point*> lines, free, others;
  for (std::int64_t i = 0; i < l.count(); ++i)
    if (Shape* s = l.item(i); s && s->GetType() == "Droite")
      for (Point* p : s->Points)
        if (p && Shown(p) && OnNothing(p)) lines.push_back(p);
  const auto size = [](const Point* p) { return p->Fig ? p->Fig->Shapes.count() : 0; };
  for (Point* p : AllPoints(doc))
    if (Shown(p)) (OnNothing(p) && p->Fig ? free : others).push_back(p);
  std::stable_sort(free.begin(), free.end(), [&](const Point* a, const Point* b) { return size(a) > size(b); });
  std::vector<Point*> all = lines;
  std::unordered_set<Point*> taken(lines.begin(), lines.end());
  for (auto* list : {&free, &others})
    for (Point* p : *list)
      if (taken.insert(p).second) all.push_back(p);
  return all;
}

// One timed step, in a function of its own, so that a profiler can count
// the steps alone (valgrind --collect-atstart=no
// --toggle-collect='windowprogram::Timed*').
[[gnu::noinline]] inline void Timed(const std::function<void()>& step) { step(); }

// The steps' wall times, each step timed alone: the pupil feels each one.
class StepTimes {
public:
  void Time(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    Timed(step);
    ms_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  // The counters "p50_ms", "p90_ms" and "max_ms": the median, the 90th
  // percentile and the longest step.
  void Report(benchmark::State& state) {
    std::sort(ms_.begin(), ms_.end());
    if (ms_.empty()) return;
    state.counters["p50_ms"] = ms_[ms_.size() / 2];
    state.counters["p90_ms"] = ms_[ms_.size() * 9 / 10];
    state.counters["max_ms"] = ms_.back();
  }

private:
  std::vector<double> ms_;
};

// The mouse moved over the canvas, with the buttons held.
inline void Move(QtCanvasWidget& canvas, QPoint to, Qt::MouseButtons held = Qt::NoButton) {
  canvasprobe::Send(canvas, QEvent::MouseMove, to, Qt::NoButton, held);
}

inline void Press(QtCanvasWidget& canvas, QPoint at) {
  canvasprobe::Send(canvas, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

inline void Release(QtCanvasWidget& canvas, QPoint at) {
  canvasprobe::Send(canvas, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// The mouse brought from an empty corner onto at.
inline void Hover(QtCanvasWidget& canvas, QPoint at) {
  Move(canvas, QPoint(3, 3));
  Move(canvas, at);
}

}  // namespace windowprogram
