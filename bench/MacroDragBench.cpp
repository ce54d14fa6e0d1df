// One whole drag step of a point on which macro applications are built, in
// a document the program wrote and opened as the window opens it: 100
// applications of the test figure's macro (MacroFigure.h) share their
// initial points A and B, each with its own C and D.  range(0): 0 drags A,
// which replays every application (five records each), 1 drags one
// application's D.
#include <benchmark/benchmark.h>

#include <fstream>
#include <vector>

#include "DragWorld.h"
#include "operations/Ouvrir.h"
#include "platform/FolderItem.h"
#include "support/MacroFigure.h"

namespace {

void BM_DragMacroApplications(benchmark::State& state) {
  DragWorld w;
  const int n = 100;
  std::vector<macrofigure::Shapes> applications;
  std::int64_t dragged = 0;
  {
    WindContent source;
    Globals::CurrentContent = &source;
    auto add = [&source](Shape* s) {
      s->EndConstruction();
      source.Addshape(s);
    };
    applications.push_back(macrofigure::Build(source.TheObjects, add));
    for (int i = 1; i < n; ++i)
      applications.push_back(macrofigure::Application(source.TheObjects, add, 10.0 * i, &applications.front()));
    dragged = state.range(0) == 0 ? applications.front().A->id : applications[n / 2].D->id;
    auto written = source.MakeXML();
    const auto path = testworld::DocumentsFolder() / "macros.fkw";
    std::ofstream(path, std::ios::binary) << macrofigure::Document(*written, applications);
    Globals::CurrentContent = w.doc;
    Ouvrir open{FolderItem(path)};
    if (!open.Opened) {
      state.SkipWithError(("the document was refused: " + open.Reason).c_str());
      return;
    }
  }
  auto* p = dynamic_cast<Point*>(w.doc->TheObjects.GetShape(dragged));
  if (!p || !p->Fig) {
    state.SkipWithError("no point to drag");
    return;
  }
  w.Drag(p);
  Run(state, w);
  state.counters["replayed"] = static_cast<double>(p->MacConstructedShapes().size());
}
BENCHMARK(BM_DragMacroApplications)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
