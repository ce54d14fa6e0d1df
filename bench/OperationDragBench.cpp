// What one drag step of the slide operation costs: the see-through marks
// of the shapes under the mouse, the translation of the figure and the
// search of the strongest attraction, on a closed polygon of
// 1,000 vertices among 500 loose points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "operations/Glisser.h"
#include "shapes/Polygon.h"
#include "shapes/Repere.h"
#include "support/TestWorld.h"

namespace {

void File(WindContent& doc, Shape* s) {
  doc.TheObjects.AddObject(s);
  doc.plans.push_back(s->id);
}

void BM_SlideStep(benchmark::State& state) {
  testworld::ResetWorld();
  testworld::InstallCanvas();
  WindContent& doc = testworld::NewDocument();
  doc.isaundoredo = true;
  auto* axes = doc.TheObjects.make<Repere>();
  File(doc, axes);
  Globals::can->Rep = axes;
  const int n = static_cast<int>(state.range(0));
  std::vector<BasicPoint> ring;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    ring.emplace_back(10 * std::cos(a), 10 * std::sin(a));
  }
  Shape* polygon = doc.TheObjects.make<Polygon>(nBpoint(ring));
  polygon->updatecoord();
  File(doc, polygon);
  std::shared_ptr<Figure> figure = Figure::Constructor(polygon);
  doc.TheFigs.AddObject(figure.get());
  for (int i = 0; i < 500; ++i) File(doc, doc.TheObjects.make<Point>(BasicPoint(-12 + (i % 25), 12 + i / 25)));

  {
    auto op = Operation::Make<Glisser>();
    doc.CurrentOperation = op.get();
    op->CurrentHighlightedShape = polygon;
    op->MouseDown(ring[0]);
    const BasicPoint start = polygon->Points[0]->Bpt;
    bool out = true;
    double slid = 0;
    for (auto _ : state) {
      op->MouseDrag(out ? ring[0] + BasicPoint(0.5, 0) : ring[0]);
      if (out) slid = polygon->Points[0]->Bpt.Distance(start);
      out = !out;
    }
    // How far a step out took the polygon's first vertex.
    state.counters["slid"] = slid;
    op->MouseUp(ring[0]);
    doc.CurrentOperation = nullptr;
  }
  figure.reset();
  testworld::ClearWorld();
}
BENCHMARK(BM_SlideStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
