// What one drag step costs when a point's move is carried on to what is
// built from it: a chain of 1,000 points each duplicated from the one
// before, a chain of 1,000 division points each dividing a segment that
// ends at the one before, figures of 300 triangles sharing vertices (a
// strip and a fan) and a polygon of 1,000 vertices, of the shape classes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/Matrix.h"
#include "model/ConstructionInfo.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "operations/Modifier.h"
#include "model/FigureFiling.h"
#include "render/CustomCanvas1.h"
#include "shapes/Droite.h"
#include "shapes/Polygon.h"
#include "shapes/Triangle.h"

namespace {

// A document with a point drag running; shapes are filed into no figure
// by themselves, each world builds its own.
struct World {
  CustomCanvas1 canvas{800, 600};
  std::unique_ptr<WindContent> doc = std::make_unique<WindContent>();
  Modifier drag;
  std::vector<std::shared_ptr<Figure>> figures;
  FigsList figs;

  World() {
    Globals::Config = std::make_unique<Configuration>();
    canvas.SetView(BasicPoint(400, 300), BasicPoint(25, 0), BasicPoint(0, -25));
    Globals::can = &canvas;
    Globals::CurrentContent = doc.get();
    doc->isaundoredo = true;
    doc->CurrentOperation = &drag;
  }
  ~World() {
    figs.RemoveAll();
    figures.clear();
    doc->CurrentOperation = nullptr;
    Globals::CurrentContent = nullptr;
    doc.reset();
    Globals::can = nullptr;
    Globals::Config.reset();
  }
  Point* Pt(double x, double y) { return doc->TheObjects.make<Point>(BasicPoint(x, y)); }
  void File(const std::shared_ptr<Figure>& f) {
    figures.push_back(f);
    figs.AddObject(f.get());
  }
  // One step of the drag as the drag operation runs it: marks cleared,
  // snapshot, the move and every figure's update, snapshot dropped.
  void Step(Point* p, const BasicPoint& to) {
    figs.enablemodifyall();
    figs.save();
    benchmark::DoNotOptimize(figs.Update(p, to));
    figs.canceloldbpts();
  }
};

// Back and forth by a small step, so that the figure stays where it was.
BasicPoint Swing(const Point* p, bool& odd) {
  odd = !odd;
  return p->Bpt + BasicPoint(odd ? 0.01 : -0.01, 0.005);
}

// P(i) is the duplicate of P(i - 1) by a small translation; each point is a
// figure of its own.
void BM_DragCopyChain(benchmark::State& state) {
  World w;
  const auto n = static_cast<int>(state.range(0));
  std::vector<Point*> chain{w.Pt(0, 0)};
  const Matrix D = Translationmatrix(BasicPoint(0.01, 0.002));
  for (int i = 1; i < n; ++i) {
    Point* p = w.Pt(0, 0);
    p->SetConstructedBy(chain.back(), 3);
    p->ConstructedBy->Data = {D};
    p->MoveTo(D * chain.back()->Bpt);
    chain.push_back(p);
  }
  for (Point* p : chain) w.File(Figure::Constructor(p));
  for (int i = 0; i < n; ++i) w.figs.Index().push_back(i);
  w.drag.pointmobile = chain[0];
  bool odd = false;
  for (auto _ : state) w.Step(chain[0], Swing(chain[0], odd));
  state.counters["points"] = n;
}
BENCHMARK(BM_DragCopyChain)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The propagation alone on the same chain: the marks cleared and the
// dragged point's first move, which carries the move down the chain.
void BM_PropagateCopyChain(benchmark::State& state) {
  World w;
  const auto n = static_cast<int>(state.range(0));
  std::vector<Point*> chain{w.Pt(0, 0)};
  const Matrix D = Translationmatrix(BasicPoint(0.01, 0.002));
  for (int i = 1; i < n; ++i) {
    Point* p = w.Pt(0, 0);
    p->SetConstructedBy(chain.back(), 3);
    p->ConstructedBy->Data = {D};
    chain.push_back(p);
  }
  w.drag.pointmobile = chain[0];
  bool odd = false;
  for (auto _ : state) {
    for (Point* p : chain) p->enablemodify();
    chain[0]->updatefirstpoint(Swing(chain[0], odd));
  }
  benchmark::DoNotOptimize(chain.back()->Bpt);
}
BENCHMARK(BM_PropagateCopyChain)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Q(i) divides the segment from Q(i - 1) to a fixed point A in two: the
// segments and their division points in one figure, filed as the reader
// files a stored one, ordered once; a drag of Q(0) re-solves the figure's
// sub-figures in precedence order, each segment placing its division point
// again from its record.
void BM_DivisionChain(benchmark::State& state) {
  World w;
  const auto n = static_cast<int>(state.range(0));
  Point* A = w.Pt(10, 10);
  std::vector<Point*> chain{w.Pt(0, 0)};
  std::vector<Shape*> made{A, chain[0]};
  for (int i = 1; i < n; ++i) {
    auto* seg = w.doc->TheObjects.make<Droite>(chain.back(), A, std::int64_t{2});
    seg->EndConstruction();
    Point* q = w.Pt(0, 0);
    q->SetConstructedBy(seg, 4);
    q->ConstructedBy->Data = {chain.back(), A, std::int64_t{2}, std::int64_t{1}};
    q->repositioncstedpoint();
    q->EndConstruction();
    made.push_back(seg);
    made.push_back(q);
    chain.push_back(q);
  }
  w.doc->isaundoredo = false;
  {
    FigureFiling filing(*w.doc);
    for (Shape* s : made) filing.File(s, 1);
  }
  Figure* F = chain[0]->Fig;
  F->ListerPrecedences();
  w.figs.AddObject(F);
  w.figs.Index() = {0};
  w.drag.pointmobile = chain[0];
  bool odd = false;
  for (auto _ : state) w.Step(chain[0], Swing(chain[0], odd));
  benchmark::DoNotOptimize(chain.back()->Bpt);
  state.counters["subfigures"] = static_cast<double>(F->Subs.count());
}
BENCHMARK(BM_DivisionChain)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Triangles sharing vertices, one figure with a sub-figure for each
// triangle, of the given kind.  A strip: triangle k on vertices k, k + 1,
// k + 2 of a zigzag, each inner vertex shared by three triangles, a middle
// one dragged.  A fan: every triangle on the hub and two neighbouring rim
// vertices, the hub dragged.
void Triangles(benchmark::State& state, std::int64_t kind, bool fan) {
  World w;
  const auto n = static_cast<int>(state.range(0));
  std::vector<Point*> v;
  Point* hub = fan ? w.Pt(0, 0) : nullptr;
  for (int i = 0; i < n + 2; ++i) {
    const double a = M_PI * i / (n + 1);
    v.push_back(fan ? w.Pt(10 * std::cos(a), 10 * std::sin(a)) : w.Pt(0.5 * i, i % 2 == 0 ? 0 : 1));
  }
  FigsList parts;
  std::vector<std::shared_ptr<Figure>> held;
  for (int k = 0; k < n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    std::vector<Point*> corners = fan ? std::vector<Point*>{hub, v[i], v[i + 1]}
                                      : std::vector<Point*>{v[i], v[i + 1], v[i + 2]};
    Shape* t = w.doc->TheObjects.make<Triangle>(corners[0], corners[1], corners[2]);
    t->EndConstruction();
    t->Auto = kind;
    held.push_back(Figure::Constructor(t));
    parts.AddObject(held.back().get());
  }
  std::shared_ptr<Figure> F = parts.Concat();
  w.File(F);
  w.figs.Index() = {0};
  Point* dragged = fan ? hub : v[static_cast<std::size_t>(n / 2)];
  w.drag.pointmobile = dragged;
  bool odd = false;
  for (auto _ : state) w.Step(dragged, Swing(dragged, odd));
  state.counters["triangles"] = n;
}

void BM_DragTriangleStripGeneral(benchmark::State& state) { Triangles(state, 4, false); }
BENCHMARK(BM_DragTriangleStripGeneral)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_DragTriangleStripAffine(benchmark::State& state) { Triangles(state, 2, false); }
BENCHMARK(BM_DragTriangleStripAffine)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_DragTriangleFanHubGeneral(benchmark::State& state) { Triangles(state, 4, true); }
BENCHMARK(BM_DragTriangleFanHubGeneral)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_DragTriangleFanHubAffine(benchmark::State& state) { Triangles(state, 2, true); }
BENCHMARK(BM_DragTriangleFanHubAffine)->Arg(300)->Unit(benchmark::kMicrosecond);

// One polygon of 1,000 vertices of the general kind: every vertex is
// updated at each step, and each update refreshes the polygon's skeleton.
void BM_DragPolygonGeneral(benchmark::State& state) {
  World w;
  const auto n = static_cast<int>(state.range(0));
  std::vector<Point*> v;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    v.push_back(w.Pt(10 * std::cos(a), 10 * std::sin(a)));
  }
  Shape* polygon = w.doc->TheObjects.make<Polygon>(v);
  polygon->EndConstruction();
  polygon->Auto = 4;
  w.File(Figure::Constructor(polygon));
  w.figs.Index() = {0};
  w.drag.pointmobile = v[0];
  bool odd = false;
  for (auto _ : state) w.Step(v[0], Swing(v[0], odd));
  state.counters["vertices"] = n;
}
BENCHMARK(BM_DragPolygonGeneral)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
