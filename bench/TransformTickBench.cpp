// One 50 ms tick of the two animations on 300 shapes of a document saved
// and opened again: 100 triangles, 100 free circles with a point on each
// and 100 segments.  The canvas has no picture, so painting is left out.
//   BM_FlipTick       the flip timer turning the 300 shapes over the
//                     vertical axis x = 0;
//   BM_TransformTick  the transformation timer carrying them by the steps
//                     of the quarter-turn of an arc.
// A run restarts its animation, outside the timing, before its last step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/TransfosList.h"
#include "operations/AppliquerTsf.h"
#include "operations/Ouvrir.h"
#include "operations/Retourner.h"
#include "platform/FolderItem.h"
#include "platform/HeadlessPlatform.h"
#include "shapes/Arc.h"
#include "shapes/Droite.h"
#include "shapes/FreeCircle.h"
#include "shapes/Repere.h"
#include "shapes/Triangle.h"
#include "support/TestWorld.h"
#include "transform/RetTimer.h"
#include "transform/Transformation.h"
#include "transform/TsfTimer.h"

namespace {

// Builds the shapes with the engine, writes them as XML and reads that file into a second
// document, so the ticks run on shapes as a load leaves them. A failed stage leaves its reason in
// error, which RunTicks turns into a skipped run. The objects must outlive the timer and the
// operation that use them.
struct TickDocument {
  std::unique_ptr<WindContent> opened;
  WindContent* doc = nullptr;
  std::int64_t arc = -1;
  std::string error;
  ObjectsList shapes{false};

  TickDocument() {
    testworld::ResetWorld();
    AppWindow::Get();
    testworld::InstallCanvas(800, 600, 25);
    App->FileName = "Vorlas1_1";
    App->drapfkw = true;
    Globals::Config->Trace = true;
    std::vector<std::int64_t> ids;
    {
      WindContent& written = testworld::NewDocument();
      ObjectsList& l = written.TheObjects;
      l.SetId(-1);
      written.Addshape(l.make<Repere>());
      auto pt = [&](double x, double y) { return l.make<Point>(BasicPoint(x, y)); };
      auto finish = [&](Shape* s) {
        s->EndConstruction();
        s->AddToFigure();
        ids.push_back(s->id);
      };
      for (int i = 0; i < 100; ++i) {
        // Rows of 25, so i = 26 gives x = -11 and y = 3.5. Circles lie 8 below their triangle and
        // segments 12 below.
        const double x = -12 + (i % 25), y = 2 + 1.5 * (i / 25);
        auto* t = l.make<Triangle>(std::vector<Point*>{pt(x, y), pt(x + 0.6, y), pt(x, y + 0.5)});
        t->fam = 2;
        finish(t);
        auto* k = l.make<FreeCircle>(pt(x, y - 8), pt(x + 0.4, y - 8));
        finish(k);
        // It starts 0.4 above the centre, the distance of the circle's second point. It bypasses
        // finish, so its id is not among the 300.
        Point* on = pt(x, y - 7.6);
        on->PutOn(k);
        on->EndConstruction();
        finish(l.make<Droite>(pt(x, y - 12), pt(x + 0.5, y - 12.5), std::int64_t{2}));
      }
      // Kept out of ids: the arc only supplies the rotation and is not carried by it.
      auto* a = l.make<Arc>(pt(14, 0), pt(15, 0), pt(14, 1));
      a->EndConstruction();
      a->AddToFigure();
      arc = a->id;
      written.Optimize();
      auto x = written.MakeXML();
      if (!x) {
        error = "the document was not written";
        return;
      }
      // The temporary stream closes at the end of this statement, so the file is complete before
      // Ouvrir reads it.
      std::ofstream(testworld::DocumentsFolder() / "tick-bench.fkw", std::ios::binary) << x->ToString();
    }
    opened = std::make_unique<WindContent>();
    // Made current before the opening, since Ouvrir is given only the file.
    Globals::CurrentContent = opened.get();
    Ouvrir open{FolderItem(testworld::DocumentsFolder() / "tick-bench.fkw")};
    if (!open.Opened) {
      error = "the document was not opened: " + open.Reason;
      return;
    }
    doc = opened.get();
    // The local open dies with this constructor, so the document must not keep it as its
    // operation.
    doc->CurrentOperation = nullptr;
    doc->isaundoredo = false;
    // Ids link the two documents. One that is not found is passed over here and shows up in the
    // count below.
    for (std::int64_t id : ids)
      if (Shape* s = doc->TheObjects.GetShape(id)) shapes.AddObject(s);
    if (shapes.count() != 300) error = "the shapes were not read back";
  }
  ~TickDocument() {
    // The timer goes first, while the shapes and the document it works on still exist.
    Globals::dret.reset();
    if (doc) doc->CurrentOperation = nullptr;
    Globals::CurrentContent = nullptr;
    opened.reset();
    testworld::ClearWorld();
  }
  TickDocument(const TickDocument&) = delete;
  TickDocument& operator=(const TickDocument&) = delete;
};

// The first start is untimed. Each pass then advances the headless clock by 50 ms without waiting.
template <class Start>
void RunTicks(benchmark::State& state, TickDocument& w, Start start) {
  if (!w.error.empty()) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  HeadlessPlatform& clock = testworld::Headless();
  start();
  for (auto _ : state) {
    auto* t = dynamic_cast<TsfTimer*>(Globals::dret.get());
    // A timer with pas at 2 is still ticked; at 1 it is replaced first, so the ending of an
    // animation is never timed.
    if (!t || t->pas <= 1) {
      state.PauseTiming();
      // Dropped explicitly because start builds the new timer before its assignment would release
      // the old one.
      Globals::dret.reset();
      start();
      state.ResumeTiming();
    }
    clock.AdvanceTimers(50);
  }
  state.counters["shapes"] = static_cast<double>(w.shapes.count());
  // The timer holds a pointer to the caller's operation, which is destroyed before w when the
  // caller returns.
  Globals::dret.reset();
}

void BM_FlipTick(benchmark::State& state) {
  TickDocument w;
  auto flip = Operation::Make<Retourner>();
  // C and P lie on x = 0, and the direction from one to the other is a quarter turn, hence the
  // angle.
  flip->C = BasicPoint(0, 0);
  flip->P = BasicPoint(0, 2);
  flip->angle = M_PI / 2;
  RunTicks(state, w, [&] { Globals::dret = std::make_unique<RetTimer>(w.shapes, flip.get()); });
}
// A fixed count spares the library's search for one, which would rebuild and reopen the document
// at each trial.
BENCHMARK(BM_FlipTick)->Iterations(240)->Unit(benchmark::kMicrosecond);

void BM_TransformTick(benchmark::State& state) {
  TickDocument w;
  std::unique_ptr<AppliquerTsf> apply;
  // On an error apply stays null, which is harmless: RunTicks returns before it calls start.
  if (w.error.empty()) {
    Shape* a = w.doc->TheObjects.GetShape(w.arc);
    if (!a) {
      state.SkipWithError("no arc");
      return;
    }
    auto t = Transformation::Make(a, Transformation::Rotation, 0, 1);
    // The rotation is made after the opening, so the arc and the operation share this one object.
    a->EditRare().tsfi.edit().AddObject(t);
    apply = Operation::Make<AppliquerTsf>();
    apply->Tsf = t;
  }
  RunTicks(state, w, [&] { Globals::dret = std::make_unique<TsfTimer>(w.shapes, apply.get()); });
}
BENCHMARK(BM_TransformTick)->Iterations(240)->Unit(benchmark::kMicrosecond);

}  // namespace
