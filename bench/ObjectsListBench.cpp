// The hit test under every mouse move: the finders over a document of
// 10,000 points, each on a plane of its own, on an 800 x 600 canvas.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "render/CustomCanvas1.h"

namespace {

struct World {
  CustomCanvas1 canvas{800, 600};
  std::unique_ptr<WindContent> doc = std::make_unique<WindContent>();

  explicit World(int shapes) {
    Globals::Config = std::make_unique<Configuration>();
    Globals::Config->MagneticDist = 8;
    canvas.SetView(BasicPoint(400, 300), BasicPoint(25, 0), BasicPoint(0, -25));
    Globals::can = &canvas;
    Globals::CurrentContent = doc.get();
    // A 100 x 100 grid of points half a unit apart; each point files itself
    // on a new front plane.
    for (int i = 0; i < shapes; ++i) doc->TheObjects.make<Point>(BasicPoint((i % 100) * 0.5 - 25, (i / 100) * 0.5 - 25));
  }
  ~World() {
    Globals::CurrentContent = nullptr;
    doc.reset();
    Globals::can = nullptr;
    Globals::Config.reset();
  }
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
