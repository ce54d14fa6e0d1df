// A drag of the support of a transformation on the program's own path: a
// segment carrying a translation and 300 triangles' images by it, a second
// segment whose translation takes 100 of those images further, built in
// code, saved by the program and opened as the window opens a document.
// One step of the point drag's own update moves an end of the first
// segment, so the translation is made again and its images, and theirs by
// the second translation, are placed again (painting excluded).  The
// counter "placed" is the share of the images that lie where the map of
// their transformation takes their source after a last step, which leaves
// the support away from where it was saved.
#include <benchmark/benchmark.h>

#include "BuiltDocument.h"
#include "DragWorld.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "document/WindContent.h"
#include "model/Point.h"
#include "model/TransfosList.h"
#include "operations/Modifier.h"
#include "shapes/Droite.h"
#include "shapes/Polygon.h"
#include "transform/Transformation.h"

namespace {

struct Built {
  std::int64_t dragged = 0;
  std::vector<std::int64_t> sources, images;  // image k is of source k
};

Droite* Segment(Builder& b, BasicPoint a, BasicPoint c) {
  return b.File(b.list().make<Droite>(b.Pt(a), b.Pt(c), std::int64_t{2}));
}
Polygon* Triangle(Builder& b, BasicPoint at) {
  auto* s =
      b.list().make<Polygon>(std::vector<Point*>{b.Pt(at), b.Pt(at + BasicPoint(0.4, 0)), b.Pt(at + BasicPoint(0, 0.3))});
  s->fam = 6;
  s->forme = 0;
  return b.File(s);
}
Transformation* Translation(Shape* s) {
  std::shared_ptr<Transformation> t = Transformation::Make(s, 1, 0, 1);
  s->EditRare().tsfi.edit().AddObject(t);
  return t.get();
}
// The image of s by t, as applying t makes it.
Shape* ImageOf(Builder& b, Transformation* t, Shape* s) {
  Shape* c = b.File(s->Paste(b.list(), BasicPoint(0, 0)));
  t->setconstructioninfos(s, c);
  t->Appliquer(s, c);
  return c;
}

Built Build(Builder& b) {
  Built out;
  Droite* first = Segment(b, {-9, -9}, {-8, -9});
  Droite* second = Segment(b, {-9, 9}, {-9, 8});
  Transformation* t1 = Translation(first);
  Transformation* t2 = Translation(second);
  for (int k = 0; k < 300; ++k) {
    Shape* s = Triangle(b, BasicPoint(-8 + 0.5 * (k % 30), -6 + 0.5 * (k / 30)));
    Shape* i = ImageOf(b, t1, s);
    out.sources.push_back(s->id);
    out.images.push_back(i->id);
    if (k % 3 == 0) {
      out.sources.push_back(i->id);
      out.images.push_back(ImageOf(b, t2, i)->id);
    }
  }
  b.doc.Optimize();
  out.dragged = first->Points[1]->id;
  return out;
}

// The share of the images whose vertices are their source's moved by the
// map of their transformation.
double Placed(WindContent& doc, const Built& built) {
  std::size_t placed = 0;
  for (std::size_t k = 0; k < built.images.size(); ++k) {
    Shape* s = doc.TheObjects.GetShape(built.sources[k]);
    Shape* i = doc.TheObjects.GetShape(built.images[k]);
    Transformation* t = s && i && i->ConstructedBy ? i->ConstructedBy->TransformationAt(0) : nullptr;
    if (!t) continue;
    bool at = true;
    for (std::int64_t v = 0; v < s->npts; ++v) {
      const BasicPoint want = t->M * s->Points[static_cast<std::size_t>(v)]->Bpt;
      const BasicPoint got = i->Points[static_cast<std::size_t>(v)]->Bpt;
      at = at && std::abs(want.x - got.x) <= 1e-9 && std::abs(want.y - got.y) <= 1e-9;
    }
    placed += at ? 1 : 0;
  }
  return built.images.empty() ? 0 : static_cast<double>(placed) / static_cast<double>(built.images.size());
}

void BM_DragTheSupportOf400Images(benchmark::State& state) {
  DragWorld w;
  Built ids;
  const bool opened = BuildSaveOpen(w, "transformations.fkw", [&](Builder& b) { ids = Build(b); });
  auto* dragged = opened ? dynamic_cast<Point*>(w.doc->TheObjects.GetShape(ids.dragged)) : nullptr;
  if (!dragged) {
    state.SkipWithError("the document did not open");
    return;
  }
  // The point drag's own gathering of figures and drag step.
  std::unique_ptr<Modifier> drag = Operation::Make<Modifier>();
  w.doc->CurrentOperation = drag.get();
  drag->pointmobile = dragged;
  drag->InitFigs();
  if (drag->cancel) {
    state.SkipWithError("the figures of the dragged point could not be ordered");
    w.doc->CurrentOperation = nullptr;
    return;
  }
  const BasicPoint from = dragged->Bpt;
  bool odd = false;
  for (auto _ : state) {
    drag->UpdateFigs(odd ? from : from + BasicPoint(0.01, 0.02));
    odd = !odd;
  }
  // One step further, so that the map differs from the one the images were
  // saved with.
  drag->UpdateFigs(from + BasicPoint(0.3, 0.1));
  const bool moved = dragged->Bpt.Distance(from + BasicPoint(0.3, 0.1)) < 1e-9;
  state.counters["figures"] = static_cast<double>(drag->Figs.count());
  state.counters["images"] = static_cast<double>(ids.images.size());
  state.counters["transformations"] = static_cast<double>(w.doc->TheTransfos.count());
  state.counters["placed"] = moved ? Placed(*w.doc, ids) : 0;
  w.doc->CurrentOperation = nullptr;
}
BENCHMARK(BM_DragTheSupportOf400Images)->Unit(benchmark::kMicrosecond);

}  // namespace
