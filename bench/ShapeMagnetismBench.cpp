// What the attraction of a slid shape costs at every mouse move: one dragged
// circle asks every shape of a document of 1,000 circles, most of them out
// of reach, a few near enough to be asked vertex by vertex.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <memory>
#include <vector>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Point.h"
#include "render/CustomCanvas1.h"
#include "shapes/Circle.h"

namespace {

struct World : BenchWorld {
  Shape* dragged = nullptr;

  explicit World(int circles) {
    const auto circle = [this](double x, double y) {
      Point* centre = doc->TheObjects.make<Point>(BasicPoint(x, y));
      Point* rim = doc->TheObjects.make<Point>(BasicPoint(x + 0.5, y));
      Shape* c = doc->TheObjects.make<Circle>(std::vector<Point*>{centre, rim});
      doc->Addshape(c);
      return c;
    };
    // A 40 x 25 grid of circles of radius 0.5, two units apart.
    for (int i = 0; i < circles; ++i) circle((i % 40) * 2.0 - 40, (i / 40) * 2.0 - 25);
    // Its centre within reach of the centre of the circle at (0, 1).
    dragged = circle(0.1, 1.1);
    doc->OptimizeChanged();
  }
};

void BM_DraggedShapeMagnetism(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    BasicPoint position;
    Shape* attracted = nullptr;
    Shape* attracting = nullptr;
    Shape* second = nullptr;
    benchmark::DoNotOptimize(w.dragged->Magnetisme(position, attracted, attracting, second));
  }
  state.counters["entries"] = static_cast<double>(w.doc->TheObjects.count());
}
BENCHMARK(BM_DraggedShapeMagnetism)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
