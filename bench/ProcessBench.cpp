// The whole process of the program, timed from outside as wall time from
// its start to its exit, each run in a home of its own (its folders made by
// one untimed run, as a first start makes them):
//   BM_StartToPaintedWindow  the program started (bench/process/
//                            StartPaintExit.cpp: the same start-up as the
//                            program's, the single-instance guard, the
//                            main window drawn off screen) up to its
//                            window on screen and painted, then ended;
//   BM_ProcessOpenSaveExit   the program started as above, a saved
//                            document of 10,000 objects of the segment mix
//                            whose axes show all of it opened as the
//                            desktop hands it over, shown, saved by the
//                            document's save, and the program ended
//                            (bench/process/OpenSaveExit.cpp); the untimed
//                            run saves the document as the window has it
//                            (its canvas size, its user).
#include <benchmark/benchmark.h>

#include "InViewDocument.h"
#include "support/SavedText.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

#if defined(OPEN_SAVE_EXIT_PROGRAM) && defined(START_PAINT_EXIT_PROGRAM)

// A home of its own for the program's runs, removed at the end: this
// environment, but for the folders the program keeps its things in.
struct ProcessHome {
  std::filesystem::path root;
  std::vector<std::string> env;

  ProcessHome() {
    namespace fs = std::filesystem;
    root = fs::temp_directory_path() / ("process-bench-" + std::to_string(getpid()));
    fs::remove_all(root);
    for (const char* dir : {"home", "home/Documents", "runtime"}) fs::create_directories(root / dir);
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      const std::string name = v.substr(0, v.find('='));
      if (name == "HOME" || name == "XDG_RUNTIME_DIR" || name == "XDG_DOCUMENTS_DIR" || name == "ANIMVORLAS_DOCUMENTS" ||
          name == "ANIMVORLAS_HOME" || name == "QT_QPA_PLATFORM")
        continue;
      env.push_back(v);
    }
    env.push_back("HOME=" + (root / "home").string());
    env.push_back("XDG_RUNTIME_DIR=" + (root / "runtime").string());
    env.push_back("QT_QPA_PLATFORM=offscreen");
  }
  ~ProcessHome() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  ProcessHome(const ProcessHome&) = delete;
  ProcessHome& operator=(const ProcessHome&) = delete;

  // The program run with its arguments; its exit status, -1 when it did not
  // end normally.
  int Run(std::string program, std::vector<std::string> args) const {
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    std::vector<char*> argv{program.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
};

void BM_StartToPaintedWindow(benchmark::State& state) {
  const ProcessHome home;
  if (int status = home.Run(START_PAINT_EXIT_PROGRAM, {}); status != 0) {
    state.SkipWithError(("the program ended with " + std::to_string(status)).c_str());
    return;
  }
  for (auto _ : state)
    if (home.Run(START_PAINT_EXIT_PROGRAM, {}) != 0) {
      state.SkipWithError("the program did not paint its window");
      break;
    }
}
BENCHMARK(BM_StartToPaintedWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_ProcessOpenSaveExit(benchmark::State& state) {
  const ProcessHome home;
  const std::filesystem::path saved = SavedInView(static_cast<int>(state.range(0)), "process-bench-document");
  const std::filesystem::path file = home.root / "Figure.fkw";
  std::filesystem::copy_file(saved, file);
  std::filesystem::remove(saved);
  if (int status = home.Run(OPEN_SAVE_EXIT_PROGRAM, {file.string()}); status != 0) {
    state.SkipWithError(("the program ended with " + std::to_string(status)).c_str());
    return;
  }
  // What the program saves in its window (its canvas, its user).
  const std::string first = savedtext::FileText(file);
  for (auto _ : state) {
    if (home.Run(OPEN_SAVE_EXIT_PROGRAM, {file.string()}) != 0) {
      state.SkipWithError("the program did not open and save the document");
      break;
    }
  }
  // Each later run saves the document it opened as it was.
  if (savedtext::FileText(file) != first) state.SkipWithError("the saved document differs from the one opened");
}
// The median of a few runs of the whole process.
BENCHMARK(BM_ProcessOpenSaveExit)
    ->ArgName("objects")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

#endif

}  // namespace
