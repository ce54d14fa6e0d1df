// What the user waits for on a large document: taking 1,000 shapes out of a
// document of 10,000 at once (a deletion with what depends on it), and
// saving a document of 10,000 shapes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "shapes/Repere.h"
#include "support/TestWorld.h"

namespace {

struct World {
  WindContent* doc = nullptr;
  std::vector<Shape*> shapes;

  explicit World(int count) {
    testworld::ResetWorld();
    testworld::InstallCanvas();
    doc = &testworld::NewDocument();
    doc->TheObjects.SetId(-1);
    doc->Addshape(doc->TheObjects.make<Repere>());
    // Points on a grid, each on a plane of its own.
    for (int i = 0; i < count; ++i)
      shapes.push_back(doc->TheObjects.make<Point>(BasicPoint((i % 100) * 0.5 - 25, (i / 100) * 0.5 - 25)));
  }
  ~World() { testworld::ClearWorld(); }
};

void BM_RemoveThousandOfTenThousand(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>(10000);
    // Every tenth shape, spread over the whole drawing order.
    std::vector<Shape*> gone;
    for (std::size_t i = 0; i < world->shapes.size(); i += 10) gone.push_back(world->shapes[i]);
    state.ResumeTiming();
    world->doc->removeobjects(gone);
    benchmark::DoNotOptimize(world->doc->plans.data());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RemoveThousandOfTenThousand)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SaveTenThousand(benchmark::State& state) {
  World world(10000);
  world.doc->Currentfile = FolderItem(testworld::DocumentsFolder() / "bench.fkw");
  for (auto _ : state) {
    world.doc->modified = true;
    benchmark::DoNotOptimize(world.doc->Save());
  }
}
BENCHMARK(BM_SaveTenThousand)->Unit(benchmark::kMillisecond);

}  // namespace
