// The movement tools of the program in its window, drawn off screen, as
// BM_WindowDragStep drives the point drag (WindowProgram.h: the program
// started as it starts, the saved document opened as the command line
// opens one), on the saved documents of the segment mix in view
// (InViewDocument.h), in-view:1000 and in-view:10000.  Each times one
// mouse event sent to the canvas widget, or one tick of the flip's timer,
// with the events it leads to, up to the canvas shown again.
//   BM_WindowHoverOnto   Modifier: the mouse brought from an empty corner
//                        onto a free point of the figure whose press
//                        gathers the most figures (its trial move), two
//                        such points in turn; the counter "offered" is the
//                        share of moves that offered the point, "gathered"
//                        the figures the trial gathers;
//   BM_WindowPress       the press on such a point once it is offered
//                        (the release is not timed);
//   BM_WindowToolStep/Modifier  the drag of such a point, pressed once it
//                        is offered, a pixel back and forth (on the 10,000
//                        mix the point with the most dependents);
//   BM_WindowToolStep    a step of Glisser, Tourner or Zoomer, a pixel back
//                        and forth, pressed on a shape of the largest
//                        figure (/small, on the 1,000 mix: of the smallest
//                        figure with a segment) a quarter of the way along a long segment
//                        of it (a slide, a turn about that shape, a resize
//                        about its centre).
//   BM_WindowToolStep/Zoomed/<figure>  Zoomer's step on a shipped figure
//                        after it was zoomed to three times its size, as a
//                        pupil zooms it over the canvas.
// BM_WindowHoverOnto also runs on every shipped figure (by name).
// BM_WindowHoverStep, BM_WindowSlideStep, BM_WindowTurnStep,
// BM_WindowZoomStep and BM_WindowFlipFrame (WindowDragBench.cpp) time the
// tools on a point of the figure and on every shipped figure.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "InViewDocument.h"
#include "WindowProgram.h"
#include "model/FigsList.h"
#include "operations/Operation.h"
#include "operations/SelectOperation.h"
#include "shapes/Droite.h"

namespace {

using windowprogram::Hover;
using windowprogram::Move;
using windowprogram::Press;
using windowprogram::Release;

// The saved documents, made once per run and removed at its end.
struct InView {
  std::filesystem::path files[2];
  ~InView() {
    std::error_code ec;
    for (const auto& f : files)
      if (!f.empty()) std::filesystem::remove(f, ec);
  }
  const std::filesystem::path& Of(int n) {
    std::filesystem::path& f = files[n > 1000 ? 1 : 0];
    if (f.empty()) f = SavedInView(n, "window-tools-" + std::to_string(n));
    return f;
  }
};

const std::filesystem::path& Saved(int n) {
  static InView saved;
  return saved.Of(n);
}

Operation* Current(WindContent& doc) { return doc.CurrentOperation; }

bool Start(QtMainWindow& window, const char* button) {
  QPushButton* b = window.Button(button);
  if (!b) return false;
  b->click();
  QApplication::processEvents();
  return true;
}

// The figure whose press gathers the most figures (the figure and those
// associated with it), of those with a free point shown on the canvas.
Figure* MostGathering(WindContent& doc) {
  Figure* best = nullptr;
  std::int64_t most = -1;
  std::vector<const Figure*> seen;
  for (Point* p : windowprogram::Candidates(doc)) {
    if (!p->Fig || !windowprogram::OnNothing(p) || std::find(seen.begin(), seen.end(), p->Fig) != seen.end())
      continue;
    seen.push_back(p->Fig);
    p->Fig->listerassociatedfigures();
    const std::int64_t n = p->Fig->AssocFigs() ? p->Fig->AssocFigs()->count() : 0;
    if (n > most) {
      most = n;
      best = p->Fig;
    }
  }
  return best;
}

// A free point of f but other that Modifier offers when the mouse is
// brought onto it, the mouse left there; none among the first tried.
Point* Offered(WindContent& doc, QtCanvasWidget& canvas, Figure* f, QPoint& at, const Point* other = nullptr) {
  constexpr int kTried = 32;
  int tried = 0;
  for (Point* p : windowprogram::Candidates(doc)) {
    if (p == other || p->Fig != f || !windowprogram::OnNothing(p)) continue;
    if (++tried > kTried) break;
    at = canvasprobe::Px(p->Bpt);
    Hover(canvas, at);
    if (Current(doc) && Current(doc)->CurrentHighlightedShape == p) return p;
  }
  return nullptr;
}

void Counters(benchmark::State& state, WindContent& doc) {
  state.counters["shapes"] = static_cast<double>(doc.TheObjects.Store().size());
}

// --- The point drag's hover and press.

enum class Hovering { Onto, Press };

void PointHover(benchmark::State& state, const std::filesystem::path& file, Hovering what) {
  windowprogram::Run(state, file, [&](QtMainWindow& window, WindContent& doc) {
    if (!Start(window, "Modif")) return std::string("no Modif button");
    QtCanvasWidget& canvas = *window.CanvasWidget();
    Figure* f = MostGathering(doc);
    // Two points in turn for the hover: the trial over a point gathers its
    // figures afresh after one over another point.
    QPoint at, next;
    Point* q = f && what == Hovering::Onto ? Offered(doc, canvas, f, next) : nullptr;
    Point* p = f ? Offered(doc, canvas, f, at, q) : nullptr;
    if (!p || (what == Hovering::Onto && !q)) return std::string("no free point offered");
    auto* op = dynamic_cast<SelectOperation*>(Current(doc));
    state.counters["gathered"] = op ? static_cast<double>(op->Figs.count()) : 0;
    std::int64_t offered = 0;
    windowprogram::StepTimes times;
    for (auto _ : state) {
      switch (what) {
        case Hovering::Onto:
          state.PauseTiming();
          Move(canvas, QPoint(3, 3));
          std::swap(at, next);
          std::swap(p, q);
          state.ResumeTiming();
          times.Time([&] { Move(canvas, at); });
          break;
        case Hovering::Press:
          times.Time([&] { Press(canvas, at); });
          state.PauseTiming();
          Release(canvas, at);
          Hover(canvas, at);
          state.ResumeTiming();
          break;
      }
      offered += Current(doc) && Current(doc)->CurrentHighlightedShape == p ? 1 : 0;
    }
    times.Report(state);
    state.counters["offered"] = static_cast<double>(offered) / static_cast<double>(state.iterations());
    Counters(state, doc);
    doc.CurrentOperation = nullptr;
    return std::string();
  });
}

// --- Glisser, Tourner, Zoomer, Retourner on the largest figure.

// The figures with a segment, the largest first, or the smallest.
std::vector<Figure*> Chosen(WindContent& doc, bool largest) {
  std::vector<Figure*> figures;
  for (std::int64_t i = 0; i < doc.TheFigs.count(); ++i) {
    Figure* f = doc.TheFigs.item(i);
    bool segment = false;
    for (std::int64_t k = 0; f && k < f->Shapes.count() && !segment; ++k)
      segment = dynamic_cast<Droite*>(f->Shapes.item(k)) != nullptr;
    if (segment) figures.push_back(f);
  }
  std::stable_sort(figures.begin(), figures.end(), [largest](const Figure* a, const Figure* b) {
    return largest ? a->Shapes.count() > b->Shapes.count() : a->Shapes.count() < b->Shapes.count();
  });
  return figures;
}

// A place a quarter of the way along a segment of f, at least 40 pixels
// long and shown, where the tool offers a shape of f; the mouse left
// there.
bool OnFigure(WindContent& doc, QtCanvasWidget& canvas, Figure* f, QPoint& at) {
  constexpr int kTried = 64;
  int tried = 0;
  for (std::int64_t i = 0; i < f->Shapes.count() && tried < kTried; ++i) {
    auto* s = dynamic_cast<Droite*>(f->Shapes.item(i));
    if (!s || s->Points.size() < 2 || !s->Points[0] || !s->Points[1]) continue;
    const BasicPoint a = s->Points[0]->Bpt, b = s->Points[1]->Bpt;
    const BasicPoint q = a + (b - a) * 0.25;
    if (!windowprogram::Shown(a) || !windowprogram::Shown(b)) continue;
    if (canvasprobe::Px(a) == canvasprobe::Px(b)) continue;
    const QPoint d = canvasprobe::Px(b) - canvasprobe::Px(a);
    if (std::hypot(d.x(), d.y()) < 40) continue;
    ++tried;
    at = canvasprobe::Px(q);
    Hover(canvas, at);
    Shape* h = Current(doc) ? Current(doc)->CurrentHighlightedShape : nullptr;
    if (h && h->Fig == f) return true;
  }
  return false;
}

// The figure of the first face whose middle (its vertices' mean) the tool
// offers that face at, the mouse left there; none where no face is.
Figure* InAFace(WindContent& doc, QtCanvasWidget& canvas, QPoint& at) {
  const ObjectsList& l = doc.TheObjects;
  for (std::int64_t i = 1; i < l.count(); ++i) {  // the first object is the axes
    Shape* s = l.item(i);
    if (!s || s->ThisPoint() || s->Points.size() < 3) continue;
    BasicPoint middle(0, 0);
    for (Point* p : s->Points) middle = middle + (p ? p->Bpt : BasicPoint(0, 0)) * (1.0 / s->Points.size());
    if (!windowprogram::Shown(middle)) continue;
    at = canvasprobe::Px(middle);
    Hover(canvas, at);
    Shape* h = Current(doc) ? Current(doc)->CurrentHighlightedShape : nullptr;
    if (h && !h->ThisPoint() && h->Fig) return h->Fig;
  }
  return nullptr;
}

enum class Tool { Glisser, Tourner, Zoomer, Modifier };

// largest: the largest figure, else the smallest with a segment; zoomed:
// Zoomer's steps after the pressed figure was zoomed to three times its
// size (or as far as the canvas lets the mouse go).
void ToolStep(benchmark::State& state, const std::filesystem::path& file, Tool tool, bool largest,
              bool zoomed = false) {
  windowprogram::Run(state, file, [&](QtMainWindow& window, WindContent& doc) {
    const char* button = tool == Tool::Glisser   ? "Glis"
                         : tool == Tool::Tourner ? "Rot"
                         : tool == Tool::Zoomer  ? "Zoo"
                                                 : "Modif";
    if (!Start(window, button)) return std::string("no button ") + button;
    QtCanvasWidget& canvas = *window.CanvasWidget();
    QPoint at;
    Figure* f = nullptr;
    Point* watched = nullptr;
    if (tool == Tool::Modifier) {
      f = MostGathering(doc);
      watched = f ? Offered(doc, canvas, f, at) : nullptr;
      if (!watched) return std::string("no free point offered");
    } else {
      // The first of the figures tried where a shape of it is offered (the
      // turn offers none of the smallest, whose ends belong to other figures).
      const std::vector<Figure*> figures = Chosen(doc, largest);
      for (std::size_t k = 0; k < figures.size() && k < 512 && !f; ++k)
        if (OnFigure(doc, canvas, figures[k], at)) f = figures[k];
      if (!f && zoomed) f = InAFace(doc, canvas, at);
      if (!f) return std::string("no shape of the figure offered");
      watched = f->Somm.count() > 0 ? f->Somm.item(0) : nullptr;
    }
    Press(canvas, at);
    if (zoomed) {
      // Away from the figure's middle, which the resize keeps still.
      QPointF middle;
      for (std::int64_t k = 0; k < f->Somm.count(); ++k) middle += canvasprobe::Px(f->Somm.item(k)->Bpt);
      if (f->Somm.count() > 0) middle /= static_cast<double>(f->Somm.count());
      const QPointF from = at, away = (QPointF(at) - middle) * 2;
      constexpr int kMoves = 40;
      for (int k = 1; k <= kMoves; ++k) {
        const QPointF to = from + away * k / kMoves;
        const QPoint in(std::clamp(static_cast<int>(to.x()), 2, canvas.width() - 3),
                        std::clamp(static_cast<int>(to.y()), 2, canvas.height() - 3));
        if (in == at) continue;
        at = in;
        Move(canvas, at, Qt::LeftButton);
      }
    }
    auto* op = dynamic_cast<SelectOperation*>(Current(doc));
    state.counters["figures"] = op ? static_cast<double>(op->Figs.count()) : 0;
    state.counters["figure"] = static_cast<double>(f->Shapes.count());
    const std::uint64_t frames = canvas.Frames();
    std::int64_t moved = 0;
    bool forth = true;
    windowprogram::StepTimes times;
    for (auto _ : state) {
      const BasicPoint before = watched ? watched->Bpt : BasicPoint(0, 0);
      times.Time([&] { Move(canvas, at + (forth ? QPoint(1, -1) : QPoint(0, 0)), Qt::LeftButton); });
      moved += watched && watched->Bpt.Distance(before) > 1e-12 ? 1 : 0;
      forth = !forth;
    }
    state.counters["frames"] = static_cast<double>(canvas.Frames() - frames) / static_cast<double>(state.iterations());
    state.counters["moved"] = static_cast<double>(moved) / static_cast<double>(state.iterations());
    times.Report(state);
    Counters(state, doc);
    Release(canvas, at);
    doc.CurrentOperation = nullptr;
    return std::string(moved == 0 ? "the figure never moved" : "");
  });
}

const bool registered = [] {
  for (int n : {1000, 10000}) {
    const std::string doc = "/in-view:" + std::to_string(n);
    const auto add = [&](const std::string& name, auto run, int iterations) {
      benchmark::RegisterBenchmark((name + doc).c_str(), run)->Iterations(iterations)->Unit(benchmark::kMillisecond);
    };
    const int few = n > 1000 ? 20 : 60;
    add("BM_WindowHoverOnto", [n](benchmark::State& s) { PointHover(s, Saved(n), Hovering::Onto); }, few);
    add("BM_WindowPress", [n](benchmark::State& s) { PointHover(s, Saved(n), Hovering::Press); }, few);
    // (On the 10,000 mix every place is on a shape of the largest figure.)
    add("BM_WindowToolStep/Modifier", [n](benchmark::State& s) { ToolStep(s, Saved(n), Tool::Modifier, true); }, few);
    for (const bool largest : {true, false}) {
      if (!largest && n > 1000) continue;
      const std::string figure = largest ? "" : "/small";
      add("BM_WindowToolStep/Glisser" + figure,
          [n, largest](benchmark::State& s) { ToolStep(s, Saved(n), Tool::Glisser, largest); }, few);
      add("BM_WindowToolStep/Tourner" + figure,
          [n, largest](benchmark::State& s) { ToolStep(s, Saved(n), Tool::Tourner, largest); }, few);
      add("BM_WindowToolStep/Zoomer" + figure,
          [n, largest](benchmark::State& s) { ToolStep(s, Saved(n), Tool::Zoomer, largest); }, few);
    }
  }
  // On every shipped figure: the mouse onto a point, where two free points
  // of one figure are; Zoomer's step on a figure zoomed over the canvas,
  // where a figure has a segment.
  for (const std::filesystem::path& f : windowprogram::ShippedFigures()) {
    benchmark::RegisterBenchmark(("BM_WindowHoverOnto/" + f.stem().string()).c_str(),
                                 [f](benchmark::State& s) { PointHover(s, f, Hovering::Onto); })
        ->Iterations(60)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_WindowToolStep/Zoomed/" + f.stem().string()).c_str(),
                                 [f](benchmark::State& s) { ToolStep(s, f, Tool::Zoomer, true, true); })
        ->Iterations(60)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
