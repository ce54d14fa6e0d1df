// Opening and saving one polygon of 10,000 and 100,000 vertices that the
// program itself saved: the polygon made through the engine (its vertices
// on a wavy circle, half a unit apart, so that its sides cross nowhere),
// filed into its figure and saved by the document's save; then opened into
// a new window document as the window opens a file, and that document
// saved again.
#include <benchmark/benchmark.h>

#include "SavedDocument.h"
#include "SavedMixes.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <vector>

#include "app/AppWindow.h"
#include "document/WindContent.h"
#include "platform/FolderItem.h"
#include "shapes/Polygon.h"
#include "support/GeneratedFigures.h"
#include "support/TestWorld.h"

namespace {

// The saved document of a polygon of n vertices, made once per run.
const std::filesystem::path& SavedPolygon(int n) {
  static SavedFiles files;
  auto at = files.paths.find({0, n});
  if (at != files.paths.end()) return at->second;
  testworld::ResetWorld();
  testworld::InstallCanvas();
  WindContent& doc = testworld::NewDocument();
  testworld::Generated(doc, testworld::Filing::Reader, [&] {
    const double r = 0.5 * n / (2 * std::numbers::pi);
    std::vector<Point*> vertices;
    vertices.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      const double a = 2 * std::numbers::pi * i / n;
      const double wave = 1 + 0.01 * std::sin(40 * a);
      vertices.push_back(testworld::FinishedPoint(doc, BasicPoint(r * wave * std::cos(a), r * wave * std::sin(a))));
    }
    auto* polygon = doc.TheObjects.make<Polygon>(vertices);
    // Any polygon of n vertices, as the polygon tool names it.
    polygon->fam = 6;
    polygon->forme = n - 3;
    polygon->EndConstruction();
  });
  const auto path = SaveToTemporary(doc, "polygon-bench-" + std::to_string(n));
  return files.paths.emplace(std::make_pair(0, n), path).first->second;
}

void BM_OpenPolygon(benchmark::State& state) {
  const auto& path = SavedPolygon(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    testworld::ResetWorld();
    testworld::InstallCanvas();
    AppWindow::Get();
    state.ResumeTiming();
    WindContent* doc = OpenInWindow(state, path);
    state.PauseTiming();
    if (!doc) break;
    state.counters["shapes"] = static_cast<double>(doc->TheObjects.count());
    testworld::ClearWorld();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenPolygon)->ArgName("vertices")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The save of the opened polygon, to a file of its own.
void BM_SavePolygon(benchmark::State& state) {
  const auto& path = SavedPolygon(static_cast<int>(state.range(0)));
  testworld::ResetWorld();
  testworld::InstallCanvas();
  WindContent* doc = OpenInWindow(state, path);
  const auto again = testworld::DocumentsFolder() / "polygon-again.fkw";
  if (doc) {
    doc->Currentfile = FolderItem(again);
    for (auto _ : state) {
      doc->modified = true;
      benchmark::DoNotOptimize(doc->Save());
    }
  }
  testworld::ClearWorld();
}
BENCHMARK(BM_SavePolygon)->ArgName("vertices")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
