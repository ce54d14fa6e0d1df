// What a repaint of the canvas costs the engine at every mouse move: the
// background, the grid's dots and every shape of a document of segments,
// rendered into the off-screen picture; and the grid alone at a fine scale,
// where every node is still visited.  The drawing surface draws nothing, so
// that the figures are the engine's own, not a rasteriser's.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "NullSurface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Point.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/Graphics.h"
#include "render/CustomCanvas1.h"
#include "render/SquareGrid.h"
#include "shapes/Droite.h"
#include "shapes/Repere.h"

namespace {

struct World : BenchWorld {
  World(int segments, double zoom) : BenchWorld(zoom) {
    canvas.BackgroundPicture = std::make_unique<Picture>(std::make_unique<NullSurface>(800, 600));
    doc->TheGrid = std::make_unique<SquareGrid>(1);
    ObjectsList& list = doc->TheObjects;
    doc->Addshape(list.make<Repere>());
    for (int i = 0; i < segments; ++i) {
      const double x = (i % 40) * 0.4 - 8;
      const double y = (i / 40) * 0.4 - 6;
      auto* s = list.make<Droite>(list.make<Point>(BasicPoint(x, y)), list.make<Point>(BasicPoint(x + 0.3, y)),
                                  std::int64_t{2});
      doc->Addshape(s);
    }
    doc->OptimizeChanged();
  }
};

void BM_RepaintFigureWithGrid(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)), 25);
  for (auto _ : state) w.canvas.PaintFkw();
}
BENCHMARK(BM_RepaintFigureWithGrid)->Arg(100)->Arg(1000);

void BM_GridDotsAtAFineScale(benchmark::State& state) {
  World w(0, static_cast<double>(state.range(0)));
  NullSurface g(800, 600);
  for (auto _ : state) w.doc->TheGrid->Paint(g);
  state.counters["dots"] = static_cast<double>(g.rects) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GridDotsAtAFineScale)->Arg(2)->Arg(25);

}  // namespace
