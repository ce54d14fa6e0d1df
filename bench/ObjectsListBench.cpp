// The hit test under every mouse move: the finders over a document of
// 10,000 points, each on a plane of its own, on an 800 x 600 canvas.
#include <benchmark/benchmark.h>

#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "support/TestWorld.h"

namespace {

struct World {
  WindContent* doc = nullptr;

  explicit World(int shapes) {
    testworld::ResetWorld();
    testworld::InstallCanvas();
    doc = &testworld::NewDocument();
    // A 100 x 100 grid of points half a unit apart; each point files itself
    // on a new front plane.
    for (int i = 0; i < shapes; ++i) doc->TheObjects.make<Point>(BasicPoint((i % 100) * 0.5 - 25, (i / 100) * 0.5 - 25));
  }
  ~World() { testworld::ClearWorld(); }
};

void BM_FindPoint(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  const BasicPoint p(0.1, 0.1);
  for (auto _ : state) {
    auto found = world.doc->TheObjects.FindPoint(p);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FindPoint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FindObject(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  const BasicPoint p(0.1, 0.1);
  for (auto _ : state) {
    auto found = world.doc->TheObjects.findObject(p);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FindObject)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
