// Opening and saving documents the program itself saved: a figure built
// through the engine (the shapes made and finished, then filed into the
// figures of their groups), saved by the document's save, then opened into
// a new window document as the window opens a file.  Two mixes, at 1,000,
// 10,000 30,000 and 100,000 objects: half free points, 30% segments between two of
// them and 20% midpoints of those segments (most points end up in one large
// figure) and each midpoint filed into a figure of its own, as the program
// files it; and a quarter each of free points, segments on points of their
// own, quadrilaterals in a row sharing two vertices with the one before,
// and points duplicated from the free points.
//
// The counter heldHeapMiB is the heap the open keeps: the allocator's bytes
// in use after the open less those before it.
#include <benchmark/benchmark.h>

#include "SavedMixes.h"

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/AppWindow.h"
#include "document/WindContent.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "operations/Ouvrir.h"
#include "platform/FolderItem.h"
#include "platform/TextOutputStream.h"
#include "platform/XmlDocument.h"
#include "support/TestWorld.h"

namespace {

double HeapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

// The largest figure's sub-figures and members.
void CountFigures(benchmark::State& state, const WindContent& doc) {
  std::int64_t subs = 0, members = 0;
  for (std::int64_t k = 0; k < doc.TheFigs.count(); ++k) {
    const Figure* f = doc.TheFigs.item(k);
    if (!f || f->Subs.count() < subs) continue;
    subs = f->Subs.count();
    members = f->Shapes.count() + f->Somm.count() + f->PtsConsted().count();
  }
  state.counters["shapes"] = static_cast<double>(doc.TheObjects.count());
  state.counters["figures"] = static_cast<double>(doc.TheFigs.count());
  state.counters["largestSubs"] = static_cast<double>(subs);
  state.counters["largestMembers"] = static_cast<double>(members);
}

void BM_Open(benchmark::State& state) {
  const auto& path = Saved(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  double held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    testworld::ResetWorld();
    testworld::InstallCanvas();
    AppWindow::Get();
    const double before = HeapBytes();
    state.ResumeTiming();
    WindContent* doc = OpenInWindow(state, path);
    state.PauseTiming();
    if (!doc) break;
    held = (HeapBytes() - before) / (1024.0 * 1024.0);
    CountFigures(state, *doc);
    testworld::ClearWorld();
    state.ResumeTiming();
  }
  state.counters["heldHeapMiB"] = held;
}
BENCHMARK(BM_Open)
    ->ArgNames({"mix", "objects"})
    ->ArgsProduct({{kSegments, kQuarters}, {1000, 10000, 30000, 100000}})
    ->Unit(benchmark::kMillisecond);

// The save of an opened document, and the steps of a save apart: building
// the tree (range(2) 0), and writing it to memory as well (1).
void BM_Save(benchmark::State& state) {
  const auto& path = Saved(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  testworld::ResetWorld();
  testworld::InstallCanvas();
  WindContent* doc = OpenInWindow(state, path);
  const auto again = std::filesystem::temp_directory_path() / ("save-bench-" + std::to_string(getpid()) + ".fkw");
  if (doc) {
    doc->Currentfile = FolderItem(again);
    for (auto _ : state) {
      if (state.range(2) == 2) {
        doc->modified = true;
        benchmark::DoNotOptimize(doc->Save());
        continue;
      }
      std::optional<XmlDocument> x = doc->MakeXML();
      if (state.range(2) == 1) {
        TextOutputStream out = TextOutputStream::InMemory();
        x->WriteTo(out);
        benchmark::DoNotOptimize(out.Text().size());
      }
    }
  }
  testworld::ClearWorld();
  std::error_code ec;
  std::filesystem::remove(again, ec);
}
// range(2): 2 the whole save to a file.
BENCHMARK(BM_Save)
    ->ArgNames({"mix", "objects", "step"})
    ->ArgsProduct({{kSegments}, {10000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
