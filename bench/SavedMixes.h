#pragma once
// The generated documents of the open benchmarks, as the program saved
// them: n objects of a mix (the segment mix or the quarter mix of
// support/GeneratedFigures.h), built through the engine and saved by the
// document's save once per run, removed at its end.
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "SavedDocument.h"
#include "app/AppWindow.h"
#include "document/WindContent.h"
#include "operations/Ouvrir.h"
#include "platform/FolderItem.h"
#include "support/GeneratedFigures.h"
#include "support/TestWorld.h"

enum Mix : int { kSegments = 0, kQuarters = 1 };

// The saved documents, removed at the end of the run.
struct SavedFiles {
  std::map<std::pair<int, int>, std::filesystem::path> paths;
  ~SavedFiles() {
    std::error_code ec;
    for (const auto& [key, path] : paths) std::filesystem::remove(path, ec);
  }
};

// The saved document of n objects of a mix, made once per run.
inline const std::filesystem::path& Saved(int mix, int n) {
  static SavedFiles files;
  auto& made = files.paths;
  auto at = made.find({mix, n});
  if (at != made.end()) return at->second;
  testworld::ResetWorld();
  testworld::InstallCanvas();
  WindContent& doc = testworld::NewDocument();
  if (mix == kSegments)
    testworld::BuildSegmentMix(doc, n);
  else
    testworld::BuildQuarterMix(doc, n);
  const auto path = SaveToTemporary(doc, "open-bench-" + std::to_string(mix) + "-" + std::to_string(n));
  return made.emplace(std::make_pair(mix, n), path).first->second;
}

// The window's open of the file into a new document of its own; none, and
// the benchmark skipped, when it was refused.
inline WindContent* OpenInWindow(benchmark::State& state, const std::filesystem::path& path) {
  AppWindow& window = AppWindow::Get();
  window.NewContent();
  window.OpenFile(FolderItem(path));
  WindContent* doc = window.Content();
  auto* op = doc ? dynamic_cast<Ouvrir*>(doc->CurrentOperation) : nullptr;
  if (op && op->Opened) return doc;
  state.SkipWithError(op ? (op->Refusal + ": " + op->Reason).c_str() : "no document");
  return nullptr;
}
