// One whole drag step through FigsList::Update on a figure of 300 mixed
// constrained shapes (isosceles, right and right isosceles triangles,
// parallelograms, rectangles, rhombuses, trapezoids, isosceles and right
// trapezoids in turn), each one's base end shared with the next one's base
// start, so that one figure holds them all.  range(0): 0 drags the shared
// vertex in the middle of the chain, 1 the top vertex of the middle shape.
// The counter "ok" is the share of steps that succeeded.
#include <benchmark/benchmark.h>

#include "DragWorld.h"

#include <vector>

#include "document/WindContent.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "shapes/Losange.h"
#include "shapes/Rect.h"
#include "shapes/TrapIso.h"
#include "shapes/TrapRect.h"
#include "shapes/TriangIso.h"
#include "shapes/TriangRect.h"
#include "shapes/TriangRectIso.h"
#include "support/TestWorld.h"

namespace {

// Shape k of the chain on the base from a to b (10 units along x), its
// other vertices above the base as its class wants them.
Shape* Link(DragWorld& w, int k, Point* a, Point* b) {
  const double x = a->Bpt.x;
  auto up = [&](double dx, double y) { return w.Vertex(x + dx, y); };
  ObjectsList& l = w.doc->TheObjects;
  switch (k % 9) {
    case 0: return l.make<TriangIso>(std::vector<Point*>{a, b, up(5, 6)});
    case 1: return l.make<TriangRect>(std::vector<Point*>{a, b, up(10, 6)});
    case 2: return l.make<TriangRectIso>(std::vector<Point*>{a, b, up(5, 5)});
    case 3: return l.make<Parallelogram>(std::vector<Point*>{a, b, up(12, 6), up(2, 6)});
    case 4: return l.make<Rect>(std::vector<Point*>{a, b, up(10, 6), up(0, 6)});
    case 5: return l.make<Losange>(std::vector<Point*>{a, b, up(16, 8), up(6, 8)});
    case 6: return l.make<Trap>(std::vector<Point*>{a, b, up(8, 6), up(3, 6)});
    case 7: return l.make<TrapIso>(std::vector<Point*>{a, b, up(8, 6), up(2, 6)});
    default: return l.make<TrapRect>(std::vector<Point*>{a, b, up(6, 6), up(0, 6)});
  }
}

void BM_DragConstrainedChain(benchmark::State& state) {
  DragWorld w;
  const int n = 300;
  // Filed the way the document reader files a stored figure: every shape
  // finished first, the figure ordered once at the end.
  w.doc->isaundoredo = true;
  std::vector<Shape*> shapes;
  std::vector<Point*> base{w.Vertex(0, 0)};
  for (int k = 0; k < n; ++k) {
    base.push_back(w.Vertex(10.0 * (k + 1), 0));
    Shape* s = Link(w, k, base[static_cast<std::size_t>(k)], base[static_cast<std::size_t>(k + 1)]);
    s->EndConstruction();
    shapes.push_back(s);
  }
  w.doc->isaundoredo = false;
  for (Point* p : base) p->AddToFigure(w.doc->TheFigs.GetFigure(1), 1);
  for (Shape* s : shapes) s->AddToFigure(w.doc->TheFigs.GetFigure(1), 1);
  for (std::int64_t k = 0; k < w.doc->TheFigs.count(); ++k) w.doc->TheFigs.item(k)->ListerPrecedences();
  Shape* middle = shapes[n / 2];
  w.dragged = state.range(0) == 0 ? base[n / 2] : middle->Points[2];
  w.figs.AddObject(w.dragged->Fig);
  w.figs.Ordonner();

  Run(state, w);
}
// Fixed iterations: the figure is built once per row.
BENCHMARK(BM_DragConstrainedChain)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
