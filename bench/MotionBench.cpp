// The engine's side of the point drag, as the window runs it: the canvas's
// mouse events on a document of 1,000 shapes saved and opened again, which
// holds the figure of 300 constrained shapes of ConstrainedChain.h (its
// middle shared vertex at the origin), 100 free circles with a point on
// each, and 300 loose segments and 300 loose points, with no picture to
// paint on.  The painted steps are those of the window
// (WindowDragBench.cpp).
//   BM_MotionDragStep    one Event_MouseDrag of the held point, back and
//                        forth by a pixel; range(0): 0 the chain's middle
//                        vertex, 1 a point on a circle;
//   BM_MotionHover       one Event_MouseMove onto a vertex, with the trial
//                        move that decides whether it is offered, two
//                        neighbouring vertices of the chain in turn;
//   BM_MotionReplayTick  one 50 ms tick of the replayed redo of a 2-unit
//                        drag of the chain's middle vertex.
// BM_DragConstrainedChain/0 (ConstrainedDragBench.cpp) is the bare update
// of the same chain, without a document around it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "ConstrainedChain.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/Modifier.h"
#include "operations/Ouvrir.h"
#include "platform/FolderItem.h"
#include "platform/HeadlessPlatform.h"
#include "shapes/Droite.h"
#include "shapes/FreeCircle.h"
#include "shapes/Repere.h"
#include "support/TestWorld.h"

namespace {

struct MotionDocument {
  std::unique_ptr<WindContent> opened;
  WindContent* doc = nullptr;
  CustomCanvas1* can = nullptr;
  std::int64_t middle = -1;    // the chain's middle shared vertex, at (0, 0)
  std::int64_t next = -1;      // the next shared vertex, at (10, 0)
  std::int64_t onCircle = -1;  // a point on the first circle
  std::string error;

  MotionDocument() {
    testworld::ResetWorld();
    AppWindow::Get();
    can = &testworld::InstallCanvas(800, 600, 25);
    App->FileName = "Vorlas1_1";
    App->drapfkw = true;
    Globals::Config->Trace = true;
    {
      WindContent& written = testworld::NewDocument();
      ObjectsList& l = written.TheObjects;
      l.SetId(-1);
      written.Addshape(l.make<Repere>());
      auto vertex = [&](double x, double y) {
        Point* p = l.make<Point>(BasicPoint(x, y));
        p->EndConstruction();
        return p;
      };
      const chain::Chain c = chain::Build(written, vertex, 300, -1500);
      // The families of the tools, which the file keeps the vertices by:
      // triangles, then quadrilaterals.
      for (std::size_t k = 0; k < c.shapes.size(); ++k) c.shapes[k]->fam = k % 9 < 3 ? 2 : 3;
      middle = c.base[150]->id;
      next = c.base[151]->id;
      for (int i = 0; i < 100; ++i) {
        const double x = -12 + (i % 25), y = -3 - 1.5 * (i / 25);
        auto* k = l.make<FreeCircle>(l.make<Point>(BasicPoint(x, y)), l.make<Point>(BasicPoint(x + 0.4, y)));
        k->EndConstruction();
        k->AddToFigure();
        Point* p = l.make<Point>(BasicPoint(x, y + 0.4));
        p->PutOn(k);
        p->EndConstruction();
        if (i == 0) onCircle = p->id;
      }
      for (int i = 0; i < 300; ++i) {
        const double x = -15 + 0.1 * (i % 300), y = -10;
        auto* s = l.make<Droite>(l.make<Point>(BasicPoint(x, y)), l.make<Point>(BasicPoint(x + 0.05, y - 1)),
                                 std::int64_t{2});
        s->EndConstruction();
        s->AddToFigure();
        vertex(x, -11.5);
      }
      written.Optimize();
      auto x = written.MakeXML();
      if (!x) {
        error = "the document was not written";
        return;
      }
      std::ofstream(testworld::DocumentsFolder() / "motion-bench.fkw", std::ios::binary) << x->ToString();
    }
    opened = std::make_unique<WindContent>();
    Globals::CurrentContent = opened.get();
    Ouvrir open{FolderItem(testworld::DocumentsFolder() / "motion-bench.fkw")};
    if (!open.Opened) {
      error = "the document was not opened: " + open.Reason;
      return;
    }
    doc = opened.get();
    doc->CurrentOperation = nullptr;
    can->Rep = dynamic_cast<Repere*>(doc->TheObjects.GetShape(0));
    doc->isaundoredo = false;
  }
  ~MotionDocument() {
    Globals::dret.reset();
    if (doc) doc->CurrentOperation = nullptr;
    Globals::CurrentContent = nullptr;
    opened.reset();
    testworld::ClearWorld();
  }
  MotionDocument(const MotionDocument&) = delete;
  MotionDocument& operator=(const MotionDocument&) = delete;

  Point* P(std::int64_t id) const { return dynamic_cast<Point*>(doc->TheObjects.GetShape(id)); }
  static int X(double x) { return static_cast<int>(std::lround(400 + 25 * x)); }
  static int Y(double y) { return static_cast<int>(std::lround(300 - 25 * y)); }
  void Hover(BasicPoint p) {
    can->Event_MouseMove(2, 2);
    can->Event_MouseMove(X(p.x), Y(p.y));
  }
  void Counters(benchmark::State& state) const {
    state.counters["objects"] = static_cast<double>(doc->TheObjects.count());
    state.counters["shapes"] = static_cast<double>(doc->TheObjects.Store().size());
  }
};

// The point drag made current by its button; none, the row skipped, when
// the document or the tool is missing.
Modifier* Ready(benchmark::State& state, const MotionDocument& w) {
  if (!w.error.empty()) {
    state.SkipWithError(w.error.c_str());
    return nullptr;
  }
  Globals::wnd->Modif_Action();
  auto* m = dynamic_cast<Modifier*>(Globals::CurrentContent->CurrentOperation);
  if (!m) state.SkipWithError("no point drag");
  return m;
}

void BM_MotionDragStep(benchmark::State& state) {
  MotionDocument w;
  if (!Ready(state, w)) return;
  Point* held = w.P(state.range(0) == 0 ? w.middle : w.onCircle);
  const BasicPoint at = held->Bpt;
  w.Hover(at);
  w.can->Event_MouseDown(w.X(at.x), w.Y(at.y));
  bool out = true;
  std::int64_t moved = 0;
  for (auto _ : state) {
    w.can->Event_MouseDrag(w.X(at.x) + (out ? 1 : 0), w.Y(at.y));
    moved += held->Bpt.Distance(at) > 0.02 ? 1 : 0;
    out = !out;
  }
  w.can->Event_MouseUp(w.X(at.x), w.Y(at.y));
  // Half the steps leave the point a pixel away.
  state.counters["moved"] = 2.0 * static_cast<double>(moved) / static_cast<double>(state.iterations());
  w.Counters(state);
}
BENCHMARK(BM_MotionDragStep)->ArgName("point")->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_MotionHover(benchmark::State& state) {
  MotionDocument w;
  Modifier* m = Ready(state, w);
  if (!m) return;
  const BasicPoint a = w.P(w.middle)->Bpt, b = w.P(w.next)->Bpt;
  bool first = true;
  std::int64_t offered = 0;
  for (auto _ : state) {
    const BasicPoint p = first ? a : b;
    w.can->Event_MouseMove(w.X(p.x), w.Y(p.y));
    offered += m->CurrentHighlightedShape ? 1 : 0;
    first = !first;
  }
  state.counters["offered"] = static_cast<double>(offered) / static_cast<double>(state.iterations());
  w.Counters(state);
}
BENCHMARK(BM_MotionHover)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_MotionReplayTick(benchmark::State& state) {
  MotionDocument w;
  if (!Ready(state, w)) return;
  Point* held = w.P(w.middle);
  const BasicPoint at = held->Bpt;
  w.Hover(at);
  w.can->Event_MouseDown(w.X(at.x), w.Y(at.y));
  for (int i = 1; i <= 10; ++i) w.can->Event_MouseDrag(w.X(at.x + 0.2 * i), w.Y(at.y));
  w.can->Event_MouseUp(w.X(at.x + 2), w.Y(at.y));
  w.doc->CurrentOperation = nullptr;
  auto replay = [&] {
    w.doc->UndoLastOperation();
    w.doc->RedoLastOperation();
  };
  replay();
  HeadlessPlatform& clock = testworld::Headless();
  for (auto _ : state) {
    if (!Globals::dret) {
      state.PauseTiming();
      replay();
      state.ResumeTiming();
    }
    clock.AdvanceTimers(50);
  }
  state.counters["x"] = held->Bpt.x;
  w.Counters(state);
}
BENCHMARK(BM_MotionReplayTick)->Iterations(240)->Unit(benchmark::kMicrosecond);

}  // namespace
