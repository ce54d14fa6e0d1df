// A painted drag step of the program in its window, drawn off screen: the
// program started as it starts (its start-up, the single-instance guard,
// the main window shown), a figure document opened as the program opens
// the one named on its command line, the "Modif" button pressed, the mouse
// brought over a point, pressed, and moved by a pixel back and forth.  A
// step is the mouse move sent to the canvas widget and the events it leads
// to, up to the canvas shown again in the window.
//   BM_WindowDragStep/<figure>  every figure document shipped in
//                      resources/Vorlas*/ (listed from the source tree,
//                      sorted by name), and in-view:1000, a saved document
//                      of 1,000 objects of the segment mix in view
//                      (InViewDocument.h; a free point of the largest
//                      figure).  The counter "frames" is the canvas
//                      paints per step, "moved" the share of steps that
//                      moved the held point.
// The program's start sets the heap as the program has it (RunQtProgram),
// and the benchmarks run after these in the same process keep it so.
#include <benchmark/benchmark.h>

#include "InViewDocument.h"
#include "QtApp.h"

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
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
#include "support/SourceDir.h"
#include "support/TestWorld.h"

namespace {

bool Shown(const Point* p) {
  const auto q = Globals::can->transform(p->Bpt);
  return q && q->x > 20 && q->y > 20 && q->x < Globals::can->Width - 20 && q->y < Globals::can->Height - 20;
}

bool OnNothing(const Point* p) { return !p->PointSur() || p->PointSur()->count() == 0; }

// The points worth dragging, best first, each shown on the canvas: the
// first vertex of a line on nothing, which tilts the line; the free
// vertices of the figures, those of most shapes first; then every other
// point (on a shape, built), for figures without a free one.
std::vector<Point*> Candidates(WindContent& doc) {
  const ObjectsList& l = doc.TheObjects;
  std::vector<Point*> lines, free, others;
  for (std::int64_t i = 0; i < l.count(); ++i)
    if (Shape* s = l.item(i); s && s->GetType() == "Droite")
      for (Point* p : s->Points)
        if (p && Shown(p) && OnNothing(p)) lines.push_back(p);
  const auto size = [](const Point* p) { return p->Fig ? p->Fig->Shapes.count() : 0; };
  const auto take = [&](Point* p) {
    if (p && Shown(p)) (OnNothing(p) && p->Fig ? free : others).push_back(p);
  };
  for (std::int64_t i = 0; i < l.count(); ++i)
    if (Shape* s = l.item(i)) {
      take(s->ThisPoint());
      for (Point* p : s->Points) take(p);
      for (Point* p : s->Childs) take(p);
    }
  std::stable_sort(free.begin(), free.end(), [&](const Point* a, const Point* b) { return size(a) > size(b); });
  std::vector<Point*> all = lines;
  for (auto* list : {&free, &others})
    for (Point* p : *list)
      if (std::find(all.begin(), all.end(), p) == all.end()) all.push_back(p);
  return all;
}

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

void WindowDragStep(benchmark::State& state, const std::filesystem::path& shipped) {
  GuiApp();
  const std::filesystem::path saved = shipped.empty() ? SavedInView(1000, "window-drag") : std::filesystem::path();
  const std::filesystem::path file = shipped.empty() ? saved : shipped;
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
        WindContent* doc = Globals::CurrentContent;
        QPushButton* modif = window.Button("Modif");
        if (!opened() || !modif) {
          error = opened() ? "no Modif button" : "the document was not opened";
          return 1;
        }
        QApplication::processEvents();
        modif->click();
        QApplication::processEvents();
        QtCanvasWidget& canvas = *window.CanvasWidget();
        QPoint at;
        Point* held = Held(*doc, canvas, at);
        if (!held) {
          // A step that drags nothing is no drag step.
          error = "no point the drag moves";
          return 1;
        }
        const std::uint64_t frames = canvas.Frames();
        std::int64_t moved = 0;
        bool forth = true;
        for (auto _ : state) {
          const BasicPoint before = held->Bpt;
          Move(canvas, Step(at, forth));
          moved += held->Bpt.Distance(before) > 1e-9 ? 1 : 0;
          forth = !forth;
        }
        state.counters["frames"] = static_cast<double>(canvas.Frames() - frames) / static_cast<double>(state.iterations());
        state.counters["moved"] = static_cast<double>(moved) / static_cast<double>(state.iterations());
        state.counters["shapes"] = static_cast<double>(doc->TheObjects.Store().size());
        if (moved == 0) error = "the held point never moved";
        canvasprobe::Send(canvas, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        doc->CurrentOperation = nullptr;
        return 0;
      });
  if (!error.empty()) state.SkipWithError(error.c_str());
  testworld::ClearWorld();
  if (!saved.empty()) std::filesystem::remove(saved);
}

// Every shipped figure document, by name, then the saved one in view.
const bool registered = [] {
  std::vector<std::filesystem::path> shipped;
  for (const auto& folder : std::filesystem::directory_iterator(testworld::SourceDir() / "resources"))
    if (folder.is_directory() && folder.path().filename().string().starts_with("Vorlas"))
      for (const auto& f : std::filesystem::directory_iterator(folder.path()))
        if (f.path().extension() == ".fkw") shipped.push_back(f.path());
  std::sort(shipped.begin(), shipped.end(),
            [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
  const auto add = [](const std::string& name, const std::filesystem::path& file) {
    benchmark::RegisterBenchmark(("BM_WindowDragStep/" + name).c_str(),
                                 [file](benchmark::State& state) { WindowDragStep(state, file); })
        ->Iterations(60)
        ->Unit(benchmark::kMillisecond);
  };
  for (const auto& f : shipped) add(f.stem().string(), f);
  add("in-view:1000", {});
  return true;
}();

}  // namespace
