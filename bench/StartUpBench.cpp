// The engine's part of the program's start: the module state, the file
// types, the application object and its open handler (folders, dictionary,
// configuration with the shipped standard shapes, activity table), in a
// home whose folders exist (a later start) and in a fresh one (a first
// start, which creates them).  Then the single-instance guard: taking the
// lock and listening.  The whole start up to the first painted main window
// is BM_StartToPaintedWindow (ProcessBench.cpp), timed on the process.
#include <benchmark/benchmark.h>


#include <filesystem>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/IPC.h"
#include "app/FileKWTypes.h"
#include "app/ResourceText.h"
#include "app/StartUp.h"
#include "platform/NamedMutex.h"
#include "support/TestWorld.h"

namespace {

void StartOnce() {
  StartUp::InitModule();
  StartUp::Early();
  App->Event_Open();
}

void BM_StartLater(benchmark::State& state) {
  testworld::ResetWorld();
  for (auto _ : state) {
    ResourceText::RovirurerStd().Reset();
    App.reset();
    FileKWTypes::Reset();
    StartOnce();
  }
  testworld::ClearWorld();
}
BENCHMARK(BM_StartLater)->Unit(benchmark::kMicrosecond);

void BM_StartFirstTime(benchmark::State& state) {
  testworld::ResetWorld();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(testworld::DocumentsFolder() / "Tessaline");
    ResourceText::RovirurerStd().Reset();
    App.reset();
    FileKWTypes::Reset();
    state.ResumeTiming();
    StartOnce();
  }
  testworld::ClearWorld();
}
BENCHMARK(BM_StartFirstTime)->Unit(benchmark::kMicrosecond);

void BM_CheckProcess(benchmark::State& state) {
  testworld::ResetWorld();
  for (auto _ : state) {
    App->ipc.reset();
    App->mut.reset();
    App->CheckProcess();
  }
  testworld::ClearWorld();
}
BENCHMARK(BM_CheckProcess)->Unit(benchmark::kMicrosecond);

}  // namespace
