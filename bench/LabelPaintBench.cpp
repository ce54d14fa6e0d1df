// What the labels of a figure cost a repaint of the canvas, as a drag
// repaints at every step: a figure of 100 segments, 30 triangles, 30
// points on them and 110 free points carrying 500 labels, 100 of them
// measures (of segments, of triangle sides, of points on shapes), saved by
// the program and opened as the window opens a file.  What is timed is the
// engine's side of the repaint on purpose: the figure goes to a surface
// that draws nothing, so that the labels' placing and measuring is not
// hidden under the rasteriser's work.  range(0): 1 paints the figure as
// read, 0 the same figure with its labels taken away, so that the
// difference is the labels' share.
#include <benchmark/benchmark.h>

#include "NullSurface.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/Ouvrir.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "shapes/Droite.h"
#include "shapes/Polygon.h"
#include "shapes/Repere.h"
#include "support/TestWorld.h"

namespace {

void Label(Shape* s, const std::string& text, std::int64_t loc = -1) {
  auto e = std::make_shared<Etiq>();
  e->SetText(text);
  e->loc = loc;
  e->chape = s;
  e->SetPosition();
  s->EditRare().Labs.edit().AddObject(e);
}

// A point put on s at at, as the point tool puts one.
Point* On(WindContent& doc, Shape* s, BasicPoint at) {
  Point* p = doc.TheObjects.make<Point>(at);
  doc.Addshape(p);
  p->PutOn(s);
  return p;
}

// The figure, written to path by the document writer.
bool WriteFigure(const std::filesystem::path& path) {
  testworld::ResetWorld();
  testworld::InstallCanvas(800, 600, 25);
  WindContent& doc = testworld::NewDocument();
  ObjectsList& list = doc.TheObjects;
  doc.Addshape(list.make<Repere>());
  int letters = 0;
  auto name = [&letters] { return "P" + std::to_string(letters++); };
  for (int i = 0; i < 100; ++i) {
    const double x = (i % 10) * 1.5 - 15, y = (i / 10) * 1.2 - 11;
    auto* s = list.make<Droite>(list.make<Point>(BasicPoint(x, y)), list.make<Point>(BasicPoint(x + 1, y + 0.3)),
                                std::int64_t{2});
    doc.Addshape(s);
    Label(s->Points[0], name());
    Label(s->Points[1], name());
    if (i % 5 < 2) Label(s, "*");  // 40 measured segments
    if (i % 10 == 0 || i % 10 == 5) Label(On(doc, s, BasicPoint(x + 0.5, y + 0.15)), "*");  // 20
  }
  for (int i = 0; i < 30; ++i) {
    const double x = (i % 6) * 2.5, y = (i / 6) * 2.2 - 11;
    auto* t = list.make<Polygon>(nBpoint({{x, y}, {x + 2, y}, {x + 0.7, y + 1.6}}));
    doc.Addshape(t);
    for (Point* v : t->Points) Label(v, name());
    Label(t, "*", i % 3);  // 30 measured sides
    if (i % 3 == 0) Label(On(doc, t, BasicPoint(x + 1, y)), "*");  // 10
  }
  for (int i = 0; i < 110; ++i) {
    Point* p = list.make<Point>(BasicPoint((i % 11) * 1.3 - 15, (i / 11) * 1.1 + 1));
    doc.Addshape(p);
    Label(p, name());
  }
  auto x = doc.MakeXML();
  if (!x) return false;
  std::ofstream(path, std::ios::binary) << x->ToString();
  return true;
}

void BM_RepaintLabelledFigureEngineSide(benchmark::State& state) {
  const auto path = std::filesystem::temp_directory_path() / ("labels-bench-" + std::to_string(getpid()) + ".fkw");
  if (!WriteFigure(path)) {
    state.SkipWithError("the figure was not written");
    testworld::ClearWorld();
    return;
  }
  testworld::ResetWorld();
  CustomCanvas1& can = testworld::InstallCanvas(800, 600, 25);
  WindContent& doc = testworld::NewDocument();
  Ouvrir op{FolderItem(path)};
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (!op.Opened) {
    state.SkipWithError((op.Refusal + ": " + op.Reason).c_str());
    testworld::ClearWorld();
    return;
  }
  std::int64_t labels = 0, measures = 0;
  for (std::int64_t i = 0; i < doc.TheLabs.count(); ++i)
    if (Etiq* e = doc.TheLabs.item(i)) {
      ++labels;
      measures += e->Text() == "*";
    }
  if (state.range(0) == 0)
    for (std::int64_t i = 0; i < doc.TheLabs.count(); ++i)
      if (Etiq* e = doc.TheLabs.item(i); e && e->chape) e->chape->EditRare().Labs.edit().RemoveAll();
  auto surface = std::make_unique<NullSurface>(800, 600);
  NullSurface* drawn = surface.get();
  can.BackgroundPicture = std::make_unique<Picture>(std::move(surface));
  doc.OptimizeChanged();
  for (auto _ : state) can.PaintFkw();
  state.counters["labels"] = static_cast<double>(labels);
  state.counters["measures"] = static_cast<double>(measures);
  // Texts drawn by a repaint.
  state.counters["texts"] = static_cast<double>(drawn->texts) / static_cast<double>(state.iterations());
  testworld::ClearWorld();
}
BENCHMARK(BM_RepaintLabelledFigureEngineSide)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
