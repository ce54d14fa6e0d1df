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
//                      "Glis", "Rot", "Zoo": as the drag, the mouse held
//                      on the first point, or else place on an outline,
//                      where a step moves a point of the figure;
//   BM_WindowFlipFrame/<figure>  "Ret": a shape's outline clicked where
//                      the tool highlights that shape, then one tick of
//                      the flip and the frame it shows (the flips run one
//                      after another);
//   BM_WindowAnimerTick/<figure> "Anim": a point on one circle, arc or
//                      line clicked, then one tick of its run along it and
//                      the frame it shows.  A figure without such a point
//                      gives the tool nothing to run, and is skipped.
// <figure> is every figure document shipped in resources/Vorlas*/ (listed
// from the source tree, sorted by name), and in-view:1000 and
// in-view:10000, saved documents of that many objects of the segment mix
// in view (InViewDocument.h).  The counter "frames" is the canvas paints
// per step, "renders" the renders of the figure per step, "moved" the
// share of steps that moved the point found moving, "p50_ms", "p90_ms" and
// "max_ms" the median, the 90th percentile and the longest of the steps'
// times.  A document the tool finds nothing to act on in is skipped.
// The program's start sets the heap as the program has it (RunQtProgram),
// and the benchmarks run after these in the same process keep it so.
#include <benchmark/benchmark.h>

#include "InViewDocument.h"
#include "QtApp.h"
#include "WindowProgram.h"

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Figure.h"
#include "geometry/ClipRange.h"
#include "model/Point.h"
#include "operations/Operation.h"
#include "platform/Picture.h"
#include "platform/RecordingSurface.h"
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

using windowprogram::AllPoints;
using windowprogram::Candidates;
using windowprogram::Shown;

// Places on the outlines the shapes draw (sides, arcs, circles), away from
// the canvas's edges and from the shown points, a few on each shape.
std::vector<QPoint> OutlinePlaces(WindContent& doc) {
  std::vector<QPoint> points;
  for (Point* p : AllPoints(doc))
    if (Shown(p)) points.push_back(canvasprobe::Px(p->Bpt));
  std::vector<QPoint> places;
  const ObjectsList& l = doc.TheObjects;
  for (std::int64_t i = 0; i < l.count() && places.size() < 64; ++i) {
    Shape* s = l.item(i);
    if (!s || dynamic_cast<Point*>(s) || i == 0) continue;  // the first object is the axes
    RecordingSurface drawn(Globals::can->BackgroundPicture->Graphics(), false);
    s->PaintAll(drawn);
    for (const RecordingSurface::Call& c : drawn.End().calls) {
      if (c.kind != RecordingSurface::Call::Kind::Path) continue;
      for (const VectorPath::Subpath& sp : std::get<VectorPath>(c.object).subpaths) {
        VectorPath::Point from = sp.start;
        for (const VectorPath::Segment& g : sp.segments) {
          // A straight piece as far as it shows (a line is drawn far past
          // the canvas).
          BasicPoint a(from.x, from.y), b(g.to.x, g.to.y);
          if (!g.cubic && !ClipRange::ClipToBox(a, b, 0, 0, Globals::can->Width, Globals::can->Height)) a = b;
          for (double t : {0.5, 0.3, 0.7}) {
            // A cubic piece at t, or the straight one.
            const double u = 1 - t, b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
            const double x = g.cubic ? b0 * from.x + b1 * g.c1.x + b2 * g.c2.x + b3 * g.to.x : u * a.x + t * b.x;
            const double y = g.cubic ? b0 * from.y + b1 * g.c1.y + b2 * g.c2.y + b3 * g.to.y : u * a.y + t * b.y;
            const QPoint at(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
            bool clear = at.x() > 20 && at.y() > 20 && at.x() < Globals::can->Width - 20 &&
                         at.y() < Globals::can->Height - 20;
            for (const QPoint& q : points) clear = clear && (q - at).manhattanLength() > 14;
            if (clear) {
              places.push_back(at);
              break;
            }
          }
          from = g.to;
        }
      }
    }
  }
  return places;
}

// A move of the held mouse by a pixel, back or forth, aslant: a point on
// a horizontal or a vertical line follows it too.
QPoint Step(QPoint at, bool forth) { return at + (forth ? QPoint(1, -1) : QPoint(0, 0)); }

void Move(QtCanvasWidget& canvas, QPoint to) {
  canvasprobe::Send(canvas, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
}

// Where a point shows on the canvas, which a step of the figure or of the
// view moves.
BasicPoint Shows(const Point* p) { return Globals::can->transform(p->Bpt).value_or(BasicPoint(0, 0)); }

// A point a step moves on the canvas, the mouse left pressed at `at`: the
// pressed point when it moves, else another (the turn's and the zoom's
// centre stays where it is, a press on an outline takes a shape, and one
// on an empty place the axes); null when no press on the first candidate
// points, then on the outlines, then on an empty corner, moves any.
Point* Held(WindContent& doc, QtCanvasWidget& canvas, QPoint& at) {
  constexpr std::size_t kTried = 16;
  const std::vector<Point*> candidates = Candidates(doc);
  std::vector<QPoint> places;
  for (std::size_t k = 0; k < candidates.size() && k < kTried; ++k)
    places.push_back(canvasprobe::Px(candidates[k]->Bpt));
  for (const QPoint& q : OutlinePlaces(doc))
    if (places.size() < 2 * kTried) places.push_back(q);
  for (const QPoint& q : {QPoint(40, 40), QPoint(Globals::can->Width - 40, Globals::can->Height - 40)})
    places.push_back(q);
  const std::vector<Point*> all = AllPoints(doc);
  for (std::size_t k = 0; k < places.size(); ++k) {
    at = places[k];
    canvasprobe::Send(canvas, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    canvasprobe::Send(canvas, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    canvasprobe::Send(canvas, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    std::vector<BasicPoint> before;
    for (const Point* p : all) before.push_back(Shows(p));
    Move(canvas, Step(at, true));
    const Point* pressed = k < candidates.size() && k < kTried ? candidates[k] : nullptr;
    Point* moved = nullptr;
    for (std::size_t i = 0; i < all.size(); ++i)
      if (Shows(all[i]).Distance(before[i]) > 1e-9 && (!moved || all[i] == pressed)) moved = all[i];
    Move(canvas, Step(at, false));
    if (moved) return moved;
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

// Starts a flip from a click where the tool highlights a shape other than
// a point, the button pressed first: on an outline, or else anywhere on a
// grid over the canvas (some shapes answer only near their corners); null
// when no click starts one.
RetTimer* StartFlip(WindContent& doc, QtCanvasWidget& canvas, QPushButton& button) {
  std::vector<QPoint> places = OutlinePlaces(doc);
  const int w = Globals::can->Width, h = Globals::can->Height;
  for (int y = 20; y < h - 20; y += (h - 40) / 28)
    for (int x = 20; x < w - 20; x += (w - 40) / 20) places.emplace_back(x, y);
  int tries = 0;
  button.click();
  QApplication::processEvents();
  for (const QPoint& at : places) {
    canvasprobe::Send(canvas, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    canvasprobe::Send(canvas, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    const Operation* op = doc.CurrentOperation;
    if (!op || !op->CurrentHighlightedShape || dynamic_cast<const Point*>(op->CurrentHighlightedShape)) continue;
    if (++tries > 16) break;
    Click(canvas, at);
    if (RetTimer* flip = Running<RetTimer>()) return flip;
    button.click();
    QApplication::processEvents();
  }
  return nullptr;
}

// Starts the run of a point on one circle, arc or line, the button pressed
// first; null when no point starts one.
AnimTimer* StartAnimer(WindContent& doc, QtCanvasWidget& canvas, QPushButton& button) {
  button.click();
  QApplication::processEvents();
  int tries = 0;
  for (Point* p : AllPoints(doc)) {
    if (tries >= 16) break;
    // (Near an edge too: the point is where the pupil clicks it.)
    if (!Shown(p, 4) || p->forme != 1 || !p->PointSur() || p->PointSur()->count() != 1) continue;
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
    std::function<void()> prepare = [] {}, step;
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
        return std::string(flip ? "no outline whose click starts a flip" : "no point on a circle, an arc or a line");
      }
      // A flip that ended is started again untimed, and outside the step's
      // own time: its click is no frame of the flip.
      prepare = [&, flip] {
        if (Globals::dret || !flip) return;
        state.PauseTiming();
        StartFlip(*doc, canvas, *button);
        state.ResumeTiming();
      };
      step = [&] {
        if (!Globals::dret) return;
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
          // A step that moves nothing is no step of the tool.
          return std::string("no press where a step moves a point");
        }
        step = [&] {
          before = Shows(held);
          Move(canvas, Step(at, forth));
          forth = !forth;
        };
        moved = [&] { return Shows(held).Distance(before) > 1e-9; };
        end = [&] { canvasprobe::Send(canvas, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); };
      }
    }
    const std::uint64_t frames = canvas.Frames(), renders = can.Paints();
    std::int64_t steps = 0;
    windowprogram::StepTimes times;
    for (auto _ : state) {
      prepare();
      times.Time(step);
      steps += moved() ? 1 : 0;
    }
    times.Report(state);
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
  const std::vector<std::filesystem::path> shipped = windowprogram::ShippedFigures();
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
