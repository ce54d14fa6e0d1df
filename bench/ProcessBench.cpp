// The whole process on a saved document of 10,000 objects of the segment
// mix: the program started (the same start-up as the program's, its
// window off screen), the document opened as the desktop hands it over,
// shown, saved by the document's save, and the program ended.  Each
// iteration runs that process (bench/process/OpenSaveExit.cpp) in a home
// of its own, after one untimed run that makes the home's folders as a
// first start does and saves the document as the window has it (its
// canvas size, its user); the time is the wall time from start to exit.
#include <benchmark/benchmark.h>

#include "SavedMixes.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

#ifdef OPEN_SAVE_EXIT_PROGRAM

std::string Text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program run on file with env; its exit status, -1 when it did not end
// normally.
int Run(const std::filesystem::path& file, const std::vector<std::string>& env) {
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  std::string program = OPEN_SAVE_EXIT_PROGRAM, arg = file.string();
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void BM_ProcessOpenSaveExit(benchmark::State& state) {
  const std::filesystem::path& saved = Saved(kSegments, static_cast<int>(state.range(0)));
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("process-bench-" + std::to_string(getpid()));
  fs::remove_all(root);
  for (const char* dir : {"home", "home/Documents", "runtime"}) fs::create_directories(root / dir);
  fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  const fs::path file = root / "Figure.fkw";
  fs::copy_file(saved, file);
  // This environment, but for the folders the program keeps its things in.
  std::vector<std::string> env;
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
  if (int status = Run(file, env); status != 0) {
    state.SkipWithError(("the program ended with " + std::to_string(status)).c_str());
  } else {
    // What the program saves in its window (its canvas, its user).
    const std::string first = Text(file);
    for (auto _ : state) {
      if (Run(file, env) != 0) {
        state.SkipWithError("the program did not open and save the document");
        break;
      }
    }
    // Each later run saves the document it opened as it was.
    if (Text(file) != first) state.SkipWithError("the saved document differs from the one opened");
  }
  fs::remove_all(root);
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
