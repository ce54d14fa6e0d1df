// One whole drag step through FigsList::Update on a figure of 300 mixed
// constrained shapes (ConstrainedChain.h).  range(0): 0 drags the shared
// vertex in the middle of the chain, 1 the top vertex of the middle shape.
// The counter "ok" is the share of steps that succeeded.
#include <benchmark/benchmark.h>

#include "ConstrainedChain.h"
#include "DragWorld.h"

#include <vector>

#include "document/WindContent.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "support/TestWorld.h"

namespace {

void BM_DragConstrainedChain(benchmark::State& state) {
  DragWorld w;
  const int n = 300;
  const chain::Chain c = chain::Build(*w.doc, [&](double x, double y) { return w.Vertex(x, y); }, n);
  const std::vector<Point*>& base = c.base;
  const std::vector<Shape*>& shapes = c.shapes;
  Shape* middle = shapes[n / 2];
  w.Drag(state.range(0) == 0 ? base[n / 2] : middle->Points[2]);

  Run(state, w);
}
// Fixed iterations: the figure is built once per row.
BENCHMARK(BM_DragConstrainedChain)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
