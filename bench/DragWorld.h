#pragma once
// The world of a drag benchmark and its timed loop: one whole drag step of
// the point-dragging operation (Modifier), back and forth, unpainted.  The
// operation gathers what a press on the point gathers (InitFigs: the
// point's figure and its associated figures, ordered), and each step is
// its own: the marks lifted, the figures updated with the point's guide
// taken to its place, put back when one refuses.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "document/WindContent.h"
#include "geometry/BasicPoint.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "operations/Modifier.h"
#include "support/TestWorld.h"

// The test world, without a test around it.
struct DragWorld {
  WindContent* doc = nullptr;
  std::unique_ptr<Modifier> op;
  Point* dragged = nullptr;

  DragWorld() {
    testworld::ResetWorld();
    testworld::InstallCanvas();
    doc = &testworld::NewDocument();
  }
  ~DragWorld() {
    if (op) op->Figs.RemoveAll();
    op.reset();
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
  // The figures a press on p gathers, as the operation gathers them.
  void Drag(Point* p) {
    dragged = p;
    op = Operation::Make<Modifier>();
    op->pointmobile = p;
    op->InitFigs();
  }
  FigsList& figs() { return op->Figs; }

  // The operation's step; whether the point went where it was taken.
  bool Step(const BasicPoint& to) {
    op->Figs.enablemodifyall();
    op->UpdateFigs(to);
    return dragged->Bpt.Distance(to) < 1e-9;
  }
};

inline void Run(benchmark::State& state, DragWorld& w) {
  if (!w.op || w.op->cancel) {
    state.SkipWithError("the point's figures have no order of update");
    return;
  }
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
  state.counters["figures"] = static_cast<double>(w.figs().count());
}
