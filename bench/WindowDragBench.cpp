// A painted drag step of the program in its window, drawn off screen: the
// program started as it starts (its start-up, the single-instance guard,
// the main window shown), a figure document opened as the program opens
// the one named on its command line, the "Modif" button pressed, the mouse
// brought over a point, pressed, and moved by a pixel up and down.  A step
// is the mouse move sent to the canvas widget and the events it leads to,
// up to the canvas shown again in the window.
//   BM_WindowDragStep  range(0): the shipped figures Vorlas1_3 (a vertex
//                      of the triangle), Vorlas15_2, Vorlas2_6 and
//                      Vorlas5_9 (a point a line passes through, which
//                      tilts the line), and a saved document of 1,000
//                      objects of the segment mix in view
//                      (InViewDocument.h; a free point of the largest
//                      figure).
// The program's start sets the heap as the program has it (RunQtProgram),
// and the benchmarks run after these in the same process keep it so.
#include <benchmark/benchmark.h>

#include "InViewDocument.h"
#include "QtApp.h"

#include <QApplication>
#include <QPushButton>

#include <filesystem>
#include <string>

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

// The point dragged: the first vertex of a line, which tilts the line, or
// else the free vertex of the figure of most shapes; one shown on the
// canvas.
Point* Held(WindContent& doc) {
  const ObjectsList& l = doc.TheObjects;
  auto shown = [](Point* p) {
    const auto q = Globals::can->transform(p->Bpt);
    return q && q->x > 20 && q->y > 20 && q->x < Globals::can->Width - 20 && q->y < Globals::can->Height - 20;
  };
  for (std::int64_t i = 0; i < l.count(); ++i)
    if (Shape* s = l.item(i); s && s->GetType() == "Droite")
      for (Point* p : s->Points)
        if (p && shown(p) && p->PointSur->count() == 0) return p;
  Point* best = nullptr;
  std::int64_t most = 0;
  for (std::int64_t i = 0; i < l.count(); ++i)
    if (Shape* s = l.item(i); s && s->Fig)
      for (Point* p : s->Points)
        if (p && shown(p) && p->PointSur->count() == 0 && (!best || s->Fig->Shapes.count() > most)) {
          best = p;
          most = s->Fig->Shapes.count();
        }
  return best;
}

void BM_WindowDragStep(benchmark::State& state) {
  GuiApp();
  static const char* const kShipped[] = {"Vorlas1/Vorlas1_3.fkw", "Vorlas15/Vorlas15_2.fkw", "Vorlas2/Vorlas2_6.fkw",
                                         "Vorlas5/Vorlas5_9.fkw"};
  const auto index = static_cast<std::size_t>(state.range(0));
  const std::filesystem::path saved = index < 4 ? std::filesystem::path() : SavedInView(1000, "window-drag");
  const std::filesystem::path file =
      index < 4 ? testworld::SourceDir() / "resources" / kShipped[index] : saved;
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
        Point* held = Held(*doc);
        if (!held) {
          error = "no point to drag";
          return 1;
        }
        QtCanvasWidget& canvas = *window.CanvasWidget();
        const QPoint at = canvasprobe::Px(held->Bpt);
        canvasprobe::Send(canvas, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
        canvasprobe::Send(canvas, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        canvasprobe::Send(canvas, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        const std::uint64_t frames = canvas.Frames();
        std::int64_t moved = 0;
        bool up = true;
        for (auto _ : state) {
          const BasicPoint before = held->Bpt;
          canvasprobe::Send(canvas, QEvent::MouseMove, at + QPoint(0, up ? -1 : 0), Qt::NoButton, Qt::LeftButton);
          moved += held->Bpt.Distance(before) > 1e-9 ? 1 : 0;
          up = !up;
        }
        state.counters["frames"] = static_cast<double>(canvas.Frames() - frames) / static_cast<double>(state.iterations());
        state.counters["moved"] = static_cast<double>(moved) / static_cast<double>(state.iterations());
        state.counters["shapes"] = static_cast<double>(doc->TheObjects.Store().size());
        // A step that drags nothing is no drag step.
        if (moved == 0) error = "the held point never moved";
        canvasprobe::Send(canvas, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        doc->CurrentOperation = nullptr;
        return 0;
      });
  if (!error.empty()) state.SkipWithError(error.c_str());
  testworld::ClearWorld();
  if (!saved.empty()) std::filesystem::remove(saved);
}
BENCHMARK(BM_WindowDragStep)
    ->ArgName("figure")
    ->DenseRange(0, 4)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace
