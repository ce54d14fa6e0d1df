// What a repaint of the canvas costs at every mouse move: the background,
// the grid's dots and every shape of a document of segments, rendered into
// the off-screen picture; and the grid alone at a fine scale, where every
// node is still visited.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Point.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/Raster.h"
#include "render/CustomCanvas1.h"
#include "render/SquareGrid.h"
#include "shapes/Droite.h"
#include "shapes/Repere.h"

namespace {

struct World {
  CustomCanvas1 canvas{800, 600};
  std::unique_ptr<WindContent> doc = std::make_unique<WindContent>();

  World(int segments, double zoom) {
    Globals::Config = std::make_unique<Configuration>();
    canvas.SetView(BasicPoint(400, 300), BasicPoint(zoom, 0), BasicPoint(0, -zoom));
    canvas.BackgroundPicture = Platform::Current().NewPicture(800, 600);
    Globals::can = &canvas;
    Globals::CurrentContent = doc.get();
    doc->isaundoredo = true;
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
  ~World() {
    Globals::CurrentContent = nullptr;
    doc.reset();
    Globals::can = nullptr;
    Globals::Config.reset();
  }
};

void BM_RepaintFigureWithGrid(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)), 25);
  for (auto _ : state) w.canvas.PaintFkw();
}
BENCHMARK(BM_RepaintFigureWithGrid)->Arg(100)->Arg(1000);

void BM_GridDotsAtAFineScale(benchmark::State& state) {
  World w(0, static_cast<double>(state.range(0)));
  Raster r(800, 600);
  for (auto _ : state) w.doc->TheGrid->Paint(r);
}
BENCHMARK(BM_GridDotsAtAFineScale)->Arg(2)->Arg(25);

}  // namespace
