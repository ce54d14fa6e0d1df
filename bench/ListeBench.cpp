// Building a list element by element, as a document of many shapes builds
// its lists, and looking every element up: the cost per element should not
// grow with the list.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/Liste.h"

namespace {

struct Element {
  int tag = 0;
};

std::vector<std::unique_ptr<Element>> Elements(std::int64_t n) {
  std::vector<std::unique_ptr<Element>> v;
  for (std::int64_t i = 0; i < n; ++i) v.push_back(std::make_unique<Element>());
  return v;
}

// Every AddObject searches the list first.
void BM_ListeBuild(benchmark::State& state) {
  const auto elements = Elements(state.range(0));
  for (auto _ : state) {
    Liste<Element> l;
    for (const auto& e : elements) l.AddObject(e.get());
    benchmark::DoNotOptimize(l.count());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListeBuild)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_ListeGetPosition(benchmark::State& state) {
  const auto elements = Elements(state.range(0));
  Liste<Element> l;
  for (const auto& e : elements) l.AddObject(e.get());
  for (auto _ : state)
    for (const auto& e : elements) benchmark::DoNotOptimize(l.GetPosition(e.get()));
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListeGetPosition)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// Emptying the list from its last element, as undo takes shapes back.
void BM_ListeRemoveFromTheEnd(benchmark::State& state) {
  const auto elements = Elements(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Liste<Element> l;
    for (const auto& e : elements) l.AddObject(e.get());
    state.ResumeTiming();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) l.RemoveObject(it->get());
    benchmark::DoNotOptimize(l.count());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListeRemoveFromTheEnd)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
