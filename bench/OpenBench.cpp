// Opening and saving documents of 1,000 and 10,000 shapes: free points,
// segments, quadrilaterals sharing their vertices with their neighbours,
// and constructed points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "operations/Ouvrir.h"
#include "shapes/Repere.h"
#include "support/TestWorld.h"
#include "platform/TextOutputStream.h"
#include "platform/XmlDocument.h"

namespace {

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Heap bytes in use and the most reached since the last ResetPeak(), counted
// by the program's own allocator below, so that memory freed by earlier
// iterations and reused does not hide what one open needs.
std::size_t gLive = 0, gPeak = 0, gCalls = 0;

void ResetPeak() { gPeak = gLive; }
double PeakMiB(std::size_t from) { return static_cast<double>(gPeak - from) / (1024.0 * 1024.0); }

// A document of about n shapes, a quarter of each kind.
std::string Document(int n) {
  testworld::ResetWorld();
  testworld::InstallCanvas();
  WindContent& doc = testworld::NewDocument();
  doc.TheObjects.SetId(-1);
  doc.Addshape(doc.TheObjects.make<Repere>());
  std::string axes;
  {
    auto x = doc.MakeXML();
    axes = x->ToString();
  }
  testworld::ClearWorld();
  testworld::ResetWorld();
  const std::string fam = XmlName("NrFam"), form = XmlName("NrForm"), npts = XmlName("Npts");
  std::ostringstream o;
  auto point = [&](std::int64_t id, double x, double y, const std::string& inner = "") {
    o << "<Point Id=\"" << id << "\" " << fam << "=\"0\" " << form << "=\"0\"><Coord X=\"" << x << "\" Y=\"" << y
      << "\"/>" << inner << "</Point>";
  };
  std::int64_t id = 1;
  const int q = n / 4;
  for (int i = 0; i < q; ++i) point(id++, i % 100, i / 100);
  for (int i = 0; i < q; ++i) {
    const std::int64_t s = id++;
    o << "<Form Id=\"" << s << "\" " << fam << "=\"1\" " << form << "=\"2\" " << npts << "=\"2\"><Childs>";
    point(id++, i % 100, i / 100 + 0.5);
    point(id++, i % 100 + 0.5, i / 100 + 0.5);
    o << "</Childs></Form>";
  }
  // Plain quadrilaterals in a row, each sharing two vertices with the one
  // before.
  std::int64_t a = id++, b = id++;
  for (int i = 0; i < q; ++i) {
    const std::int64_t p = id++;
    const std::int64_t c = id++, d = id++;
    o << "<Form Id=\"" << p << "\" " << fam << "=\"3\" " << form << "=\"0\" " << npts << "=\"4\"><Childs>";
    point(a, i, 200);
    point(b, i, 201);
    point(d, i + 1, 201);
    point(c, i + 1, 200);
    o << "</Childs></Form>";
    a = c;
    b = d;
  }
  for (int i = 0; i < q; ++i) {
    const std::int64_t src = 1 + i;
    point(id++, i % 100 + 0.25, i / 100, "<ConstructedBy Id=\"" + std::to_string(src) + "\" Oper=\"10\" Data0=\"1\"/>");
  }
  // The axes' element from the writer, then the shapes.
  const std::string objects = XmlName("Objects");
  const std::string open = "<" + objects + ">";
  std::string text = axes;
  const auto at = text.find(open);
  const auto end = text.find("</" + objects + ">");
  if (at == std::string::npos || end == std::string::npos) return text;
  text.insert(end, o.str());
  return text;
}

void Open(benchmark::State& state) {
  const std::string text = Document(static_cast<int>(state.range(0)));
  const auto path = std::filesystem::temp_directory_path() / ("open-bench-" + std::to_string(getpid()) + ".fkw");
  std::ofstream(path, std::ios::binary) << text;
  double grown = 0, peak = 0, held = 0, allocations = 0;
  std::int64_t shapes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    testworld::ResetWorld();
    testworld::InstallCanvas();
    WindContent& doc = testworld::NewDocument();
    doc.Addshape(doc.TheObjects.make<Repere>());
    const double before = ResidentMiB();
    ResetPeak();
    const std::size_t heap = gLive, calls = gCalls;
    state.ResumeTiming();
    Ouvrir op{FolderItem(path)};
    state.PauseTiming();
    if (!op.Opened) {
      state.SkipWithError((op.Refusal + ": " + op.Reason).c_str());
      break;
    }
    grown = ResidentMiB() - before;
    peak = std::max(peak, PeakMiB(heap));
    held = static_cast<double>(gLive - heap) / (1024.0 * 1024.0);
    allocations = static_cast<double>(gCalls - calls);
    shapes = doc.TheObjects.count();
    testworld::ClearWorld();
    state.ResumeTiming();
  }
  state.counters["shapes"] = static_cast<double>(shapes);
  // Resident growth kept after the open, and the highest reached during it.
  state.counters["MiB"] = grown;
  state.counters["peakHeapMiB"] = peak;
  state.counters["heldHeapMiB"] = held;
  state.counters["allocations"] = allocations;
  std::error_code ec;
  std::filesystem::remove(path, ec);
}
BENCHMARK(Open)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A fresh document holding the generated document of n shapes, read from
// the file at path; null (and the benchmark skipped) when it was refused.
WindContent* OpenGenerated(benchmark::State& state, int n, const std::filesystem::path& path) {
  std::ofstream(path, std::ios::binary) << Document(n);
  testworld::ResetWorld();
  testworld::InstallCanvas();
  WindContent& doc = testworld::NewDocument();
  Ouvrir op{FolderItem(path)};
  if (op.Opened) return &doc;
  state.SkipWithError((op.Refusal + ": " + op.Reason).c_str());
  return nullptr;
}

void SaveOpened(benchmark::State& state) {
  const auto path = std::filesystem::temp_directory_path() / ("save-bench-" + std::to_string(getpid()) + ".fkw");
  WindContent* doc = OpenGenerated(state, static_cast<int>(state.range(0)), path);
  double peak = 0;
  if (doc) {
    for (auto _ : state) {
      doc->modified = true;
      ResetPeak();
      const std::size_t heap = gLive;
      benchmark::DoNotOptimize(doc->Save());
      peak = std::max(peak, PeakMiB(heap));
    }
    state.counters["peakHeapMiB"] = peak;
  }
  testworld::ClearWorld();
  std::error_code ec;
  std::filesystem::remove(path, ec);
}
BENCHMARK(SaveOpened)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The steps of a save apart: building the tree (0), and writing it as well,
// to memory (1) or to a new file without replacing one (2).
void SaveSteps(benchmark::State& state) {
  const auto path = std::filesystem::temp_directory_path() / ("save-steps-" + std::to_string(getpid()) + ".fkw");
  WindContent* doc = OpenGenerated(state, static_cast<int>(state.range(0)), path);
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (!doc) {
    testworld::ClearWorld();
    return;
  }
  for (auto _ : state) {
    std::optional<XmlDocument> x = doc->MakeXML();
    if (state.range(1) == 1) {
      TextOutputStream out = TextOutputStream::InMemory();
      x->WriteTo(out);
      benchmark::DoNotOptimize(out.Text().size());
    } else if (state.range(1) == 2) {
      TextOutputStream out = TextOutputStream::Create(path);
      x->WriteTo(out);
      out.Close();
      state.PauseTiming();
      std::filesystem::remove(path, ec);
      state.ResumeTiming();
    }
  }
  testworld::ClearWorld();
}
BENCHMARK(SaveSteps)->Args({10000, 0})->Args({10000, 1})->Args({10000, 2})->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  gLive += malloc_usable_size(p);
  ++gCalls;
  gPeak = std::max(gPeak, gLive);
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  gLive -= malloc_usable_size(p);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
