// What a repaint of the canvas costs at every mouse move: the background,
// the grid's dots and every shape of a document of segments, rendered into
// the off-screen picture on the Qt surface; and the grid alone at a fine
// scale, where every node is still visited, painted on the Qt surface too.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "QtApp.h"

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
#include "qt/QtGraphics.h"
#include "render/CustomCanvas1.h"
#include "render/SquareGrid.h"
#include "shapes/Droite.h"
#include "shapes/Repere.h"

namespace {

// The Qt surface, counting the rectangles it fills (the grid's dots).
class CountingSurface : public QtGraphics {
public:
  CountingSurface() : QtGraphics(800, 600) {}
  void FillRect(double x, double y, double w, double h) override {
    ++rects;
    QtGraphics::FillRect(x, y, w, h);
  }
  std::int64_t rects = 0;
};

struct World : BenchWorld {
  World(int segments, double zoom) : BenchWorld(zoom) {
    GuiApp();
    canvas.BackgroundPicture = std::make_unique<Picture>(std::make_unique<QtGraphics>(800, 600));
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
  for (auto _ : state) {
    w.canvas.PaintFkw();
    // The pixels as the widget takes them to show.
    benchmark::DoNotOptimize(QtGraphics::ToImage(*w.canvas.BackgroundPicture).constBits());
  }
}
BENCHMARK(BM_RepaintFigureWithGrid)->Arg(100)->Arg(1000);

void BM_GridDotsAtAFineScale(benchmark::State& state) {
  World w(0, static_cast<double>(state.range(0)));
  CountingSurface g;
  for (auto _ : state) {
    w.doc->TheGrid->Paint(g);
    benchmark::DoNotOptimize(g.Image().constBits());
  }
  state.counters["dots"] = static_cast<double>(g.rects) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GridDotsAtAFineScale)->Arg(2)->Arg(25);

}  // namespace
