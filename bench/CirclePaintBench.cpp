// What a repaint of circles and arcs costs after each drag step: every
// drawing refreshed in place from its shape, then drawn into the window
// system's picture, as the canvas paints them.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "NullSurface.h"
#include "QtApp.h"

#include <memory>
#include <string>
#include <vector>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Point.h"
#include "platform/Graphics.h"
#include "platform/Platform.h"
#include "qt/QtPlatform.h"
#include "render/CustomCanvas1.h"
#include "shapes/Arc.h"
#include "shapes/FreeCircle.h"

namespace {

struct World : BenchWorld {
  std::vector<Shape*> shapes;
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
  GuiApp();
  Platform::Install(std::make_unique<QtPlatform>());
  {
    World w(static_cast<int>(state.range(0)));
    const std::unique_ptr<Graphics> picture = Platform::Current().NewSurface(800, 600);
    for (auto _ : state) {
      picture->ForeColor(Color::RGB(255, 255, 255));
      picture->FillRect(0, 0, 800, 600);
      for (Shape* s : w.shapes) s->paint(*picture);
    }
    state.counters["shapes"] = static_cast<double>(w.shapes.size());
  }
  Platform::Install(nullptr);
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
