// A painted drag step of the program in its window, drawn off screen: the
// program started as it starts (its start-up, the single-instance guard,
// the main window shown), a figure document opened as the program opens
// the one named on its command line, the "Modif" button pressed, the mouse
// brought over a point, pressed, and moved by a pixel back and forth.  A
// step is the mouse move sent to the canvas widget and the events it leads
// to, up to the canvas shown again in the window.
//   BM_WindowDragStep/<figure>  every figure document shipped in
//                      resources/Vorlas*/ (listed from the source tree,
//                      sorted by name), and in-view:1000 and
//                      in-view:10000, saved documents of 1,000 and 10,000
//                      objects of the segment mix in view (InViewDocument.h;
//                      a free point of the largest figure).  The counter "frames" is the canvas
//                      paints per step, "moved" the share of steps that
//                      moved the held point.
// The program's start sets the heap as the program has it (RunQtProgram),
// and the benchmarks run after these in the same process keep it so.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "InViewDocument.h"
#include "WindowProgram.h"
#include "support/SourceDir.h"

namespace {

using windowprogram::Candidates;

// A move of the held mouse by a pixel, back or forth, aslant: a point on
// a horizontal or a vertical line follows it too.
QPoint Step(QPoint at, bool forth) { return at + (forth ? QPoint(1, -1) : QPoint(0, 0)); }

void Move(QtCanvasWidget& canvas, QPoint to) { windowprogram::Move(canvas, to, Qt::LeftButton); }

// The point a press takes and a step moves, the mouse left pressed on it;
// null when none of the first candidates moves.
Point* Held(WindContent& doc, QtCanvasWidget& canvas, QPoint& at) {
  constexpr std::size_t kTried = 16;
  const std::vector<Point*> candidates = Candidates(doc);
  for (std::size_t k = 0; k < candidates.size() && k < kTried; ++k) {
    Point* p = candidates[k];
    at = canvasprobe::Px(p->Bpt);
    windowprogram::Hover(canvas, at);
    windowprogram::Press(canvas, at);
    const BasicPoint before = p->Bpt;
    Move(canvas, Step(at, true));
    const bool moved = p->Bpt.Distance(before) > 1e-9;
    Move(canvas, Step(at, false));
    if (moved) return p;
    windowprogram::Release(canvas, at);
  }
  return nullptr;
}

// n: the objects of the saved document in view, when no shipped one is
// named.
void WindowDragStep(benchmark::State& state, const std::filesystem::path& shipped, int n) {
  GuiApp();
  const std::filesystem::path saved = shipped.empty() ? SavedInView(n, "window-drag") : std::filesystem::path();
  windowprogram::Run(state, shipped.empty() ? saved : shipped, [&](QtMainWindow& window, WindContent& doc) {
    QPushButton* modif = window.Button("Modif");
    if (!modif) return std::string("no Modif button");
    modif->click();
    QApplication::processEvents();
    QtCanvasWidget& canvas = *window.CanvasWidget();
    QPoint at;
    Point* held = Held(doc, canvas, at);
    // A step that drags nothing is no drag step.
    if (!held) return std::string("no point the drag moves");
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
    state.counters["shapes"] = static_cast<double>(doc.TheObjects.Store().size());
    windowprogram::Release(canvas, at);
    doc.CurrentOperation = nullptr;
    return std::string(moved == 0 ? "the held point never moved" : "");
  });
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
  const auto add = [](const std::string& name, const std::filesystem::path& file, int n = 0) {
    benchmark::RegisterBenchmark(("BM_WindowDragStep/" + name).c_str(),
                                 [file, n](benchmark::State& state) { WindowDragStep(state, file, n); })
        ->Iterations(60)
        ->Unit(benchmark::kMillisecond);
  };
  for (const auto& f : shipped) add(f.stem().string(), f);
  add("in-view:1000", {}, 1000);
  add("in-view:10000", {}, 10000);
  return true;
}();

}  // namespace
