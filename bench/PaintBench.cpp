// Painting a figure of 1,000 triangles (with their 3,000 vertex markers)
// into the canvas's off-screen picture on the Qt side, as every mouse move
// of a drag repaints it: the whole figure (also after the view moved), and
// the repaint after one vertex moved, mended over the kept frame (the
// triangle built last, then one in the middle of the order).
#include <benchmark/benchmark.h>

#include "QtApp.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/Picture.h"
#include "qt/QtGraphics.h"
#include "qt/QtPlatform.h"
#include "render/LSkull.h"
#include "render/CustomCanvas1.h"
#include "render/PaintCache.h"
#include "shapes/Polygon.h"
#include "support/TestWorld.h"

namespace {

struct PaintWorld {
  WindContent* doc = nullptr;
  std::unique_ptr<Picture> pic;
  std::vector<Polygon*> triangles;

  PaintWorld() {
    GuiApp();
    Platform::Install(std::make_unique<QtPlatform>());
    Globals::InitModule();
    Globals::Config = std::make_unique<Configuration>();
    testworld::InstallCanvas(1200, 900, 1);
    doc = &testworld::NewDocument();
    pic = std::make_unique<Picture>(1200, 900);
    // 40 x 25 triangles of about 24 pixels, filled at 30 percent.
    for (int row = 0; row < 25; ++row)
      for (int col = 0; col < 40; ++col) {
        const double x = -590 + col * 29.5, y = -440 + row * 35;
        auto* t = doc->TheObjects.make<Polygon>(nBpoint(std::vector<BasicPoint>{{x, y}, {x + 24, y}, {x + 12, y + 24}}));
        doc->Addshape(t);
        auto k = std::make_shared<LSkull>(t->npts, BasicPoint(x, y));
        k->skullof = t;
        t->nsk = k;
        t->Fill = 30;
        t->Fillcolor = Couleur(40 + row * 8, 120, 255 - col * 5);
        t->colcotes.assign(3, Couleur(0, 0, 0));
        triangles.push_back(t);
      }
  }
  ~PaintWorld() {
    pic.reset();
    Globals::InitModule();
    testworld::Document().reset();
    testworld::Canvas().reset();
    Platform::Install(nullptr);
  }
  PaintWorld(const PaintWorld&) = delete;
  // The canvas's background, which each frame starts from.
  void Background() {
    Graphics& g = pic->Graphics();
    g.ForeColor(Color::RGB(247, 247, 229));
    g.FillRect(0, 0, pic->Width(), pic->Height());
  }
  PaintWorld& operator=(const PaintWorld&) = delete;
};

// The figure with its vertex markers (0), or with unmarked vertices (1), as
// a drag repaints it; or marked, with the view scrolled by a fraction of a
// pixel before each paint (2), so that no outline is as it was drawn before.
void BM_PaintFigure(benchmark::State& state) {
  PaintWorld w;
  for (Polygon* t : w.triangles) t->nonpointed = state.range(0) == 1;
  // Google Benchmark calls this again for each run while the filler keeps
  // its covers: the offsets go on from where the last run stopped, so that
  // no run meets a view it painted before.
  static int step = 0;
  for (auto _ : state) {
    if (state.range(0) == 2) {
      step = (step + 1) % 1000000;
      Globals::can->SetView(BasicPoint(600 + 0.0001 * step, 450), BasicPoint(1, 0), BasicPoint(0, -1));
    }
    w.Background();
    w.doc->TheObjects.Paint(w.pic->Graphics());
    benchmark::ClobberMemory();
  }
  state.counters["shapes"] = static_cast<double>(w.triangles.size());
}
BENCHMARK(BM_PaintFigure)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Repaints after a vertex of triangle `which` moved (0: the last built, 1:
// the one in the middle of the drawing order), one step as the canvas takes
// it: the kept frame mended where the triangle was and is, then copied to
// the off-screen picture; a step the cache declines paints in full.
void BM_RepaintAfterMove(benchmark::State& state) {
  PaintWorld w;
  PaintCache cache;
  const PaintCache::Base base = [](Graphics& g) {
    g.ForeColor(Color::RGB(247, 247, 229));
    g.FillRect(0, 0, g.Width(), g.Height());
  };
  Polygon* t = state.range(0) == 0 ? w.triangles.back() : w.triangles[w.triangles.size() / 2];
  Point* v = t->Points[2];
  const BasicPoint start = v->Bpt;
  cache.Record(*w.pic, w.doc->TheObjects, base);
  int step = 0;
  double full = 0;
  for (auto _ : state) {
    v->MoveTo(start + BasicPoint(0.5 * (++step % 8), 0));
    if (!cache.Repaint(*w.pic, w.doc->TheObjects, base)) {
      ++full;
      cache.Record(*w.pic, w.doc->TheObjects, base);
    }
    benchmark::ClobberMemory();
  }
  state.counters["full paints"] = full;
}
BENCHMARK(BM_RepaintAfterMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
