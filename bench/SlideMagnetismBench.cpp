// The attraction search of one slide step, as Glissement runs it once the
// figures have moved: the largest figure of a saved document of the
// segment mix in view (InViewDocument.h), opened as the window opens it on
// the canvas the document is drawn for, asks the document's shapes near
// each of its vertices for the strongest attraction (Operation::Magnetisme
// within one grid of reaches).  range(0): the objects of the document.
// The counters: the figure's shapes, and the score found.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "InViewDocument.h"
#include "SavedMixes.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/ReachGrid.h"
#include "operations/Glisser.h"
#include "render/CustomCanvas1.h"
#include "shapes/Repere.h"
#include "support/TestWorld.h"

namespace {

void BM_SlideMagnetism(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::filesystem::path path = SavedInView(n, "slide-magnetism");
  testworld::ResetWorld();
  CustomCanvas1& can = testworld::InstallCanvas(640, 870, 25);
  if (WindContent* doc = OpenInWindow(state, path)) {
    if (auto* axes = dynamic_cast<Repere*>(doc->TheObjects.GetShape(0))) can.Setrepere(*axes);
    Figure* largest = nullptr;
    for (std::int64_t i = 0; i < doc->TheFigs.count(); ++i)
      if (Figure* f = doc->TheFigs.item(i); f && (!largest || f->Shapes.count() > largest->Shapes.count()))
        largest = f;
    std::unique_ptr<Glisser> op = Operation::Make<Glisser>();
    std::int64_t score = 0;
    for (auto _ : state) {
      const ReachGrid::Scope reaches;
      std::optional<BasicPoint> np;
      score = largest ? op->Magnetisme(np, largest) : 0;
      benchmark::DoNotOptimize(np);
    }
    state.counters["shapes"] = largest ? static_cast<double>(largest->Shapes.count()) : 0;
    state.counters["score"] = static_cast<double>(score);
    doc->CurrentOperation = nullptr;
  }
  testworld::ClearWorld();
  std::filesystem::remove(path);
}
BENCHMARK(BM_SlideMagnetism)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
