// What the user waits for on a large document: taking 1,000 shapes out of a
// saved document of 10,000 objects at once, and saving a document of 10,000
// shapes.
#include <benchmark/benchmark.h>

#include "SavedMixes.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/AppWindow.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/FolderItem.h"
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

// The segment mix of 10,000 objects as the program saved it, opened as the
// window opens it: a thousand of its filed shapes (every third segment and
// the midpoints built on it) leave it at once through the document's
// removal, the step of a deletion that takes the shapes out (each shape's
// links cut, out of its figure and the document), the last made first, in
// one removal batch.  The deletion operation as a whole, with its history
// entry and the regrouping of figures, is DeleteWithHistory's.
void BM_RemoveThousandOfTenThousand(benchmark::State& state) {
  const auto& path = Saved(kSegments, 10000);
  std::int64_t removed = 0, left = 0;
  for (auto _ : state) {
    state.PauseTiming();
    testworld::ResetWorld();
    testworld::InstallCanvas();
    WindContent* doc = OpenInWindow(state, path);
    if (!doc) break;
    std::vector<Shape*> gone;
    std::int64_t segments = 0;
    for (std::int64_t i = 0; i < doc->TheObjects.count() && gone.size() < 1000; ++i) {
      Shape* s = doc->TheObjects.item(i);
      if (!s || !s->IsKindOf(ShapeKind::Droite) || segments++ % 3 != 0) continue;
      gone.push_back(s);
      for (Shape* c : s->ConstructedShapes)
        if (c) gone.push_back(c);
    }
    std::sort(gone.begin(), gone.end(), [](const Shape* a, const Shape* b) { return a->id > b->id; });
    state.ResumeTiming();
    {
      WindContent::RemovalBatch batch(*doc);
      for (Shape* s : gone) s->Delete();
    }
    state.PauseTiming();
    removed = static_cast<std::int64_t>(gone.size());
    left = doc->TheObjects.count();
    testworld::ClearWorld();
    state.ResumeTiming();
  }
  state.counters["removed"] = static_cast<double>(removed);
  state.counters["left"] = static_cast<double>(left);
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
