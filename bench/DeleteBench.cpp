// The delete operation in a document of 10,000 shapes where 1,000 points
// are built on one free point: the mouse moved over that point (what its
// deletion would take is marked), and the deletion of it with everything
// built on it, its history entry included.  The canvas has no picture, so
// nothing is painted.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/Delete.h"
#include "operations/Ouvrir.h"
#include "shapes/Repere.h"
#include "support/TestWorld.h"

namespace {

constexpr int kBuiltOn = 1000;
constexpr int kOthers = 4500;  // free points, and as many segments

// The document: the free point 1 at (0, 0), the points built on it around
// it, then free points and segments away from it.
std::string Document() {
  testworld::ResetWorld();
  testworld::InstallCanvas();
  WindContent& doc = testworld::NewDocument();
  doc.TheObjects.SetId(-1);
  doc.Addshape(doc.TheObjects.make<Repere>());
  std::string text = doc.MakeXML()->ToString();
  testworld::ClearWorld();
  testworld::ResetWorld();
  const std::string fam = XmlName("NrFam"), form = XmlName("NrForm"), npts = XmlName("Npts");
  // In no group: a shape with no group number is read into group 0.
  const std::string nogroup = " " + XmlName("IdGroupe") + "=\"-1\"";
  std::ostringstream o;
  auto point = [&](std::int64_t id, double x, double y, const std::string& inner = "") {
    o << "<Point Id=\"" << id << "\" " << fam << "=\"0\" " << form << "=\"0\"" << nogroup << "><Coord X=\"" << x << "\" Y=\"" << y
      << "\"/>" << inner << "</Point>";
  };
  std::int64_t id = 1;
  point(id++, 0, 0);
  for (int i = 0; i < kBuiltOn; ++i)
    point(id++, 1 + i % 40 * 0.5, 1 + i / 40 * 0.5, "<ConstructedBy Id=\"1\" Oper=\"10\" Data0=\"1\"/>");
  for (int i = 0; i < kOthers; ++i) point(id++, -30 - i % 100 * 0.5, i / 100 * 0.5);
  for (int i = 0; i < kOthers; ++i) {
    const std::int64_t s = id++;
    o << "<Form Id=\"" << s << "\" " << fam << "=\"1\" " << form << "=\"2\" " << npts << "=\"2\"" << nogroup << "><Childs>";
    point(id++, i % 100 * 0.5, -30 - i / 100 * 0.5);
    point(id++, i % 100 * 0.5 + 0.25, -30 - i / 100 * 0.5 - 0.25);
    o << "</Childs></Form>";
  }
  const std::string objects = XmlName("Objects");
  const auto end = text.find("</" + objects + ">");
  if (end != std::string::npos) text.insert(end, o.str());
  return text;
}

struct Opened {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("delete-bench-" + std::to_string(getpid()) + ".fkw");
  // The generated text is opened once and saved again, so that the timed
  // document is one the program itself wrote.
  Opened() {
    std::ofstream(path, std::ios::binary) << Document();
    benchmark::State* none = nullptr;
    if (Open(none)) {
      const auto x = Globals::CurrentContent->MakeXML();
      if (x) std::ofstream(path, std::ios::binary | std::ios::trunc) << x->ToString();
      Globals::CurrentContent->CurrentOperation = nullptr;
    }
    operation.reset();
    testworld::ClearWorld();
  }
  ~Opened() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  // A fresh document read from the file, recording its steps, with the
  // delete operation current; null when the file was refused.
  Delete* Open(benchmark::State* state) {
    testworld::ResetWorld();
    testworld::InstallCanvas();
    WindContent& doc = testworld::NewDocument();
    Ouvrir op{FolderItem(path)};
    if (!op.Opened) {
      if (state) state->SkipWithError((op.Refusal + ": " + op.Reason).c_str());
      return nullptr;
    }
    doc.isaundoredo = false;
    operation = Operation::Make<Delete>();
    doc.CurrentOperation = operation.get();
    return operation.get();
  }
  std::unique_ptr<Delete> operation;
};

void DeleteHover(benchmark::State& state) {
  Opened file;
  Delete* op = file.Open(&state);
  std::size_t marked = 0;
  if (op) {
    for (auto _ : state) {
      op->MouseMove(BasicPoint(0, 0));
      marked = op->todelete.size();
    }
    state.counters["shapes"] = static_cast<double>(Globals::CurrentContent->TheObjects.count());
    state.counters["marked"] = static_cast<double>(marked);
  }
  testworld::ClearWorld();
}
BENCHMARK(DeleteHover)->Unit(benchmark::kMillisecond);

void DeleteWithHistory(benchmark::State& state) {
  Opened file;
  std::size_t gone = 0, recorded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Delete* op = file.Open(&state);
    if (!op) break;
    WindContent& doc = *Globals::CurrentContent;
    op->MouseMove(BasicPoint(0, 0));
    const std::int64_t before = doc.TheObjects.count(), steps = doc.TotalOperation;
    state.ResumeTiming();
    op->MouseDown(BasicPoint(0, 0));
    state.PauseTiming();
    gone = static_cast<std::size_t>(before - doc.TheObjects.count());
    recorded = static_cast<std::size_t>(doc.TotalOperation - steps);
    if (recorded != 1) state.SkipWithError("the deletion was not recorded");
    doc.CurrentOperation = nullptr;
    file.operation.reset();
    testworld::ClearWorld();
    state.ResumeTiming();
  }
  state.counters["deleted"] = static_cast<double>(gone);
  state.counters["recorded"] = static_cast<double>(recorded);
}
BENCHMARK(DeleteWithHistory)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
