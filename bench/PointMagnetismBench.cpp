// What the attraction of a dragged point costs at every mouse move: the point
// asks every entry of the drawing order of a document of segments, points
// on them and free points, most of them out of reach.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <cstdint>
#include <memory>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Point.h"
#include "render/CustomCanvas1.h"
#include "shapes/Droite.h"
#include "shapes/Repere.h"

namespace {

struct World : BenchWorld {
  Point* dragged = nullptr;

  explicit World(int segments) {
    ObjectsList& list = doc->TheObjects;
    doc->Addshape(list.make<Repere>());
    // A 40-column grid of short segments one unit long, two units apart,
    // each with a point on it and a free point beside it.
    for (int i = 0; i < segments; ++i) {
      const double x = (i % 40) * 2.0 - 40;
      const double y = (i / 40) * 2.0 - 25;
      Point* a = list.make<Point>(BasicPoint(x, y));
      Point* b = list.make<Point>(BasicPoint(x + 1, y));
      auto* s = list.make<Droite>(a, b, std::int64_t{2});
      doc->Addshape(s);
      list.make<Point>(BasicPoint(x + 0.5, y))->PutOn(s);
      list.make<Point>(BasicPoint(x + 0.5, y + 1));
    }
    // Near the segment from (0, 1) to (1, 1), between its points.
    dragged = list.make<Point>(BasicPoint(0.25, 1.1));
    doc->OptimizeChanged();
  }
};

void BM_DraggedPointMagnetism(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    BasicPoint position;
    Shape* first = nullptr;
    Shape* second = nullptr;
    benchmark::DoNotOptimize(w.dragged->Magnetisme(position, first, second));
  }
  state.counters["entries"] = static_cast<double>(w.doc->plans.size());
}
BENCHMARK(BM_DraggedPointMagnetism)->Arg(250)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
