// What a drag step costs on a large figure: taking the position snapshot,
// putting it back after a failed step, and moving the whole figure by a map
// (a slide step).  The figure is one closed polygon of 1,000 vertices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "document/WindContent.h"
#include "geometry/Matrix.h"
#include "geometry/nBpoint.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "shapes/Polygon.h"
#include "support/TestWorld.h"

namespace {

struct World {
  WindContent* doc = nullptr;
  std::shared_ptr<Figure> figure;
  FigsList figs;

  explicit World(int vertices) {
    testworld::ResetWorld();
    testworld::InstallCanvas();
    doc = &testworld::NewDocument();
    std::vector<BasicPoint> ring;
    for (int i = 0; i < vertices; ++i) {
      const double a = 2 * M_PI * i / vertices;
      ring.emplace_back(10 * std::cos(a), 10 * std::sin(a));
    }
    Shape* polygon = doc->TheObjects.make<Polygon>(nBpoint(ring));
    polygon->updatecoord();
    figure = Figure::Constructor(polygon);
    figs.AddObject(figure.get());
    figs.Index() = {0};
  }
  ~World() {
    figs.RemoveAll();
    figure.reset();
    testworld::ClearWorld();
  }
};

void BM_Snapshot(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    w.figs.save();
    w.figs.canceloldbpts();
  }
  state.counters["vertices"] = static_cast<double>(w.figure->Somm.count());
}
BENCHMARK(BM_Snapshot)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Save, every vertex moved as a failed update leaves them, restore, drop.
void BM_FailedStepRestore(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    w.figs.save();
    for (std::int64_t i = 0; i < w.figure->Somm.count(); ++i) {
      Point* p = w.figure->Somm.item(i);
      p->MoveTo(p->Bpt + BasicPoint(0.5, 0));
    }
    w.figs.restore();
    w.figs.canceloldbpts();
  }
}
BENCHMARK(BM_FailedStepRestore)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_MoveWholeFigure(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  const Matrix forth = Translationmatrix(BasicPoint(0.01, 0));
  const Matrix back = Translationmatrix(BasicPoint(-0.01, 0));
  bool odd = false;
  for (auto _ : state) {
    w.figs.Bouger(odd ? back : forth);
    odd = !odd;
  }
}
BENCHMARK(BM_MoveWholeFigure)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
