// One whole drag step of the point-dragging operation, unpainted, over the
// figures a press on the point gathers: lift the modification marks, take
// the snapshot, move the vertex a little and update every figure, put the
// snapshot back when the step failed, drop it.  Two figures: a polygon of 1,000 vertices, filed as a user finishes
// it, and a fan of 300 triangles sharing the hub and their neighbours' rim
// vertices (302 points), dragged by the hub (every sub-figure holds it) or
// by a rim vertex.  The counter "ok" is the share of steps that succeeded.
#include <benchmark/benchmark.h>

#include "DragWorld.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "app/AppWindow.h"
#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/FigureFiling.h"
#include "model/Point.h"
#include "platform/FolderItem.h"
#include "shapes/Polygon.h"
#include "shapes/Triangle.h"
#include "support/GeneratedFigures.h"
#include "support/TestWorld.h"

namespace {

void BM_DragPolygonVertex(benchmark::State& state) {
  DragWorld w;
  std::vector<BasicPoint> ring;
  const int n = 1000;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    ring.emplace_back(10 * std::cos(a), 10 * std::sin(a));
  }
  auto* polygon = w.doc->TheObjects.make<Polygon>(nBpoint(ring));
  w.Finish(polygon);
  w.Drag(polygon->Points[static_cast<std::size_t>(state.range(0))]);
  Run(state, w);
}
BENCHMARK(BM_DragPolygonVertex)->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

// range(0): 0 drags the hub, 1 the middle rim vertex; range(1): the
// number of triangles.  The shapes are filed the way the document reader
// files a stored figure, ordering the figure once at the end.
void BM_DragTriangleFan(benchmark::State& state) {
  DragWorld w;
  const int triangles = static_cast<int>(state.range(1));
  // Points and triangles first finished without figures of their own.
  w.doc->isaundoredo = true;
  std::vector<Shape*> filed;
  Point* hub = w.Vertex(0, 0);
  filed.push_back(hub);
  std::vector<Point*> rim;
  for (int i = 0; i <= triangles; ++i) {
    const double a = M_PI * i / triangles;
    rim.push_back(w.Vertex(10 * std::cos(a), 10 * std::sin(a)));
    filed.push_back(rim.back());
  }
  for (int i = 0; i < triangles; ++i) {
    auto* t = w.doc->TheObjects.make<Triangle>(hub, rim[i], rim[i + 1]);
    t->EndConstruction();
    filed.push_back(t);
  }
  w.doc->isaundoredo = false;
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  {
    FigureFiling filing(*w.doc);
    for (Shape* s : filed) filing.File(s, 1);
  }
  const auto t1 = Clock::now();
  for (std::int64_t k = 0; k < w.doc->TheFigs.count(); ++k) w.doc->TheFigs.item(k)->ListerPrecedences();
  const auto t2 = Clock::now();
  state.counters["filing_ms"] = std::chrono::duration<double, std::milli>(t1 - t0).count();
  state.counters["ordering_ms"] = std::chrono::duration<double, std::milli>(t2 - t1).count();
  w.Drag(state.range(0) == 0 ? hub : rim[static_cast<std::size_t>(triangles / 2)]);
  Run(state, w);
}
// Fixed iterations: the figure is built once per row.
BENCHMARK(BM_DragTriangleFan)->ArgsProduct({{0, 1}, {100, 300}})->Iterations(200)->Unit(benchmark::kMicrosecond);

// A fan of triangles built as a user builds it: the hub and rim vertices
// first, then each triangle finished and filed into its figure in turn.
void BM_BuildTriangleFan(benchmark::State& state) {
  const int triangles = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<DragWorld>();
    w->doc->isaundoredo = false;
    Point* hub = w->Vertex(0, 0);
    std::vector<Point*> rim;
    for (int i = 0; i <= triangles; ++i) {
      const double a = M_PI * i / triangles;
      rim.push_back(w->Vertex(10 * std::cos(a), 10 * std::sin(a)));
    }
    state.ResumeTiming();
    for (int i = 0; i < triangles; ++i) w->Finish(w->doc->TheObjects.make<Triangle>(hub, rim[i], rim[i + 1]));
    state.PauseTiming();
    state.counters["subfigures"] = hub->Fig ? static_cast<double>(hub->Fig->Subs.count()) : 0;
    w.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildTriangleFan)->Arg(100)->Arg(300)->Iterations(3)->Unit(benchmark::kMillisecond);

// A vertex of the largest figure of the mix of segments of OpenBench
// (half free points, 30% segments between two of them, 20% midpoints), in
// the document the program saved, opened into a new window document.
void BM_DragMixPoint(benchmark::State& state) {
  DragWorld w;
  testworld::BuildSegmentMix(*w.doc, static_cast<int>(state.range(0)));
  const auto path = testworld::DocumentsFolder() / "mix.fkw";
  w.doc->Currentfile = FolderItem(path);
  w.doc->Save();
  AppWindow& window = AppWindow::Get();
  window.NewContent();
  window.OpenFile(FolderItem(path));
  w.doc = window.Content();
  Figure* largest = nullptr;
  for (std::int64_t k = 0; k < w.doc->TheFigs.count(); ++k) {
    Figure* f = w.doc->TheFigs.item(k);
    if (!largest || f->Subs.count() > largest->Subs.count()) largest = f;
  }
  if (!largest || largest->Somm.count() == 0) {
    state.SkipWithError("no figure");
    return;
  }
  w.Drag(largest->Somm.item(0));
  Run(state, w);
  state.counters["members"] = static_cast<double>(largest->Shapes.count() + largest->Somm.count() +
                                                  largest->PtsConsted().count());
}
// Fixed iterations: the document is built, saved and opened once per row.
BENCHMARK(BM_DragMixPoint)->Arg(10000)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
