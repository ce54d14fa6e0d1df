// What a repaint of circles and arcs costs after each drag step: every
// drawing refreshed in place from its shape, then drawn into the picture.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "NullSurface.h"

#include <memory>
#include <string>
#include <vector>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Point.h"
#include "platform/Graphics.h"
#include "platform/Raster.h"
#include "render/CustomCanvas1.h"
#include "shapes/Arc.h"
#include "shapes/FreeCircle.h"

namespace {

struct World : BenchWorld {
  std::vector<Shape*> shapes;
  Raster picture{800, 600};
  NullSurface none;

  // Half free circles, half quarter arcs, of radius 0.5 on a grid two units
  // apart.
  explicit World(int count) {
    ObjectsList& list = doc->TheObjects;
    for (int i = 0; i < count; ++i) {
      const BasicPoint c((i % 40) * 0.4 - 8, (i / 40) * 0.4 - 6);
      Point* centre = list.make<Point>(c);
      Point* rim = list.make<Point>(c + BasicPoint(0.15, 0));
      if (i % 2 == 0)
        shapes.push_back(list.make<FreeCircle>(centre, rim));
      else
        shapes.push_back(list.make<Arc>(centre, rim, list.make<Point>(c + BasicPoint(0, 0.15))));
    }
  }
};

void BM_PaintCirclesAndArcs(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    w.picture.ClearRecords();
    for (Shape* s : w.shapes) s->paint(w.picture);
  }
  state.counters["shapes"] = static_cast<double>(w.shapes.size());
}

}  // namespace

void BM_RefreshCirclesAndArcs(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (Shape* s : w.shapes) s->paint(w.none);
  state.counters["shapes"] = static_cast<double>(w.shapes.size());
}

BENCHMARK(BM_RefreshCirclesAndArcs)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintCirclesAndArcs)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
