// A chain of 1,000 vertices whose every other side is an arc: one drag step
// of a vertex through FigsList::Update (its update rebuilds the arc data of
// all 500 arcs), the hit tests a mouse move runs on it, and its painting.
#include <benchmark/benchmark.h>

#include "QtApp.h"

#include <cmath>
#include <memory>

#include "document/WindContent.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "platform/Graphics.h"
#include "qt/QtGraphics.h"
#include "shapes/Lacet.h"
#include "support/TestWorld.h"

namespace {

struct ChainWorld {
  WindContent* doc = nullptr;
  Lacet* chain = nullptr;
  FigsList figs;

  explicit ChainWorld(int n) {
    testworld::ResetWorld();
    testworld::InstallCanvas();
    doc = &testworld::NewDocument();
    chain = doc->TheObjects.make<Lacet>();
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * i / n;
      chain->addpoint(BasicPoint(10 * std::cos(a), 10 * std::sin(a)));
    }
    // Every other side bulges out about a centre inside the ring.
    for (int i = 0; i < n; i += 2) {
      chain->coord->curved[static_cast<std::size_t>(i)] = 1;
      const double a = 2 * M_PI * (i + 0.5) / n;
      chain->coord->centres[static_cast<std::size_t>(i)] = BasicPoint(9 * std::cos(a), 9 * std::sin(a));
    }
    chain->narcs = n / 2;
    chain->PrepareSkull(chain->Points[0]->Bpt);
    chain->UpdateShape();
    chain->EndConstruction();
    chain->AddToFigure();
  }
  ~ChainWorld() {
    figs.RemoveAll();
    testworld::ClearWorld();
  }
  ChainWorld(const ChainWorld&) = delete;
  ChainWorld& operator=(const ChainWorld&) = delete;
};

void BM_DragChainVertex(benchmark::State& state) {
  ChainWorld w(1000);
  Point* p = w.chain->Points[1];
  w.figs.AddObject(p->Fig);
  w.figs.Ordonner();
  const BasicPoint from = p->Bpt, to = from + BasicPoint(0.01, 0.02);
  bool odd = false;
  std::int64_t ok = 0;
  for (auto _ : state) {
    w.figs.enablemodifyall();
    w.figs.save();
    const bool done = w.figs.Update(p, odd ? from : to);
    if (!done) w.figs.restore();
    w.figs.canceloldbpts();
    ok += done ? 1 : 0;
    odd = !odd;
  }
  state.counters["ok"] = static_cast<double>(ok) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DragChainVertex)->Unit(benchmark::kMicrosecond);

void BM_ChainHitTests(benchmark::State& state) {
  ChainWorld w(1000);
  std::int64_t hits = 0;
  for (auto _ : state) {
    hits += w.chain->PointOnSide(BasicPoint(3, 4)) + (w.chain->pInShape(BasicPoint(3, 4)) ? 1 : 0);
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_ChainHitTests)->Unit(benchmark::kMicrosecond);

// On the window system's picture, as the canvas paints it.  The world's
// reset installs the headless platform, so the surface is made here.
void BM_PaintChain(benchmark::State& state) {
  GuiApp();
  ChainWorld w(1000);
  QtGraphics g(800, 600);
  for (auto _ : state) {
    g.ForeColor(Color::RGB(255, 255, 255));
    g.FillRect(0, 0, 800, 600);
    w.chain->paint(g);
  }
}
BENCHMARK(BM_PaintChain)->Unit(benchmark::kMicrosecond);

}  // namespace
