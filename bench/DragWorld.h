#pragma once
// The world of a drag benchmark and its timed loop: one whole drag step
// through FigsList::Update, back and forth, as a point drag runs it.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "document/WindContent.h"
#include "geometry/BasicPoint.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "support/TestWorld.h"

// The test world, without a test around it.
struct DragWorld {
  WindContent* doc = nullptr;
  FigsList figs;
  Point* dragged = nullptr;

  DragWorld() {
    testworld::ResetWorld();
    testworld::InstallCanvas();
    doc = &testworld::NewDocument();
  }
  ~DragWorld() {
    figs.RemoveAll();
    testworld::ClearWorld();
  }
  DragWorld(const DragWorld&) = delete;
  DragWorld& operator=(const DragWorld&) = delete;

  void Finish(Shape* s) {
    s->EndConstruction();
    s->AddToFigure();
  }
  Point* Vertex(double x, double y) {
    Point* p = doc->TheObjects.make<Point>(BasicPoint(x, y));
    p->EndConstruction();
    return p;
  }
  // The figures the drag moves, in update order.
  void Drag(Point* p) {
    dragged = p;
    figs.AddObject(p->Fig);
    figs.Ordonner();
  }

  bool Step(const BasicPoint& to) {
    figs.enablemodifyall();
    figs.save();
    const bool ok = figs.Update(dragged, to);
    if (!ok) figs.restore();
    figs.canceloldbpts();
    return ok;
  }
};

inline void Run(benchmark::State& state, DragWorld& w) {
  const BasicPoint from = w.dragged->Bpt;
  const BasicPoint to = from + BasicPoint(0.01, 0.02);
  bool odd = false;
  std::int64_t ok = 0;
  for (auto _ : state) {
    ok += w.Step(odd ? from : to) ? 1 : 0;
    odd = !odd;
  }
  state.counters["ok"] = static_cast<double>(ok) / static_cast<double>(state.iterations());
  std::int64_t points = 0;
  for (const auto& s : w.doc->TheObjects.Store()) points += s->IsKindOf(ShapeKind::Point) ? 1 : 0;
  state.counters["points"] = static_cast<double>(points);
  state.counters["subfigures"] = w.dragged->Fig ? static_cast<double>(w.dragged->Fig->Subs.count()) : 0;
}
