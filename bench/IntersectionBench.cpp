// Intersection points on the program's own path: a figure built in code,
// saved by the program and opened as the window opens a document, then a
// drag step through FigsList::Update (painting excluded) that re-seats its
// intersection points.  Two figures: 20 lines crossing pairwise (190
// points), dragged by a point of one line; a circle crossing a star polygon
// of 100 vertices at 20 points, dragged by a vertex next to a crossing.
// Then the opening alone of a document holding 1,000 intersection points.
// The counter "valid" is the share of intersection points valid after the
// last step.
#include <benchmark/benchmark.h>

#include "BuiltDocument.h"
#include "DragWorld.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/Ouvrir.h"
#include "platform/FolderItem.h"
#include "shapes/Droite.h"
#include "shapes/FreeCircle.h"
#include "shapes/Polygon.h"
#include "shapes/Repere.h"
#include "support/TestWorld.h"

namespace {

// A line through a and b, and an intersection point at `at` of s and t,
// filed with them.
Droite* Line(Builder& b, BasicPoint a, BasicPoint c) {
  return b.File(b.list().make<Droite>(b.Pt(a), b.Pt(c), std::int64_t{0}));
}
Point* Crossing(Builder& b, BasicPoint at, Shape* s, Shape* t) {
  Point* p = b.Pt(at);
  p->adjustinter(s, t);
  p->placerptsursurfigure();
  p->Mobility();
  return p;
}

// The crossing of the lines through a, a + u and through b, b + v.
BasicPoint Meet(BasicPoint a, BasicPoint u, BasicPoint b, BasicPoint v) {
  const double d = u.x * v.y - u.y * v.x;
  const double t = ((b.x - a.x) * v.y - (b.y - a.y) * v.x) / d;
  return a + u * t;
}

// n lines tangent to the circle of radius r about c, in n directions over a
// half turn: every two of them cross, and each crossing gets its point.
// The lines are returned.
std::vector<Droite*> CrossingLines(Builder& b, int n, double r, BasicPoint c) {
  std::vector<Droite*> lines;
  std::vector<BasicPoint> at, dir;
  for (int i = 0; i < n; ++i) {
    const double a = M_PI * (i + 0.5) / n;
    at.push_back(c + BasicPoint(r * std::cos(a), r * std::sin(a)));
    dir.emplace_back(-std::sin(a), std::cos(a));
    lines.push_back(Line(b, at.back(), at.back() + dir.back() * 2));
  }
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) Crossing(b, Meet(at[i], dir[i], at[j], dir[j]), lines[i], lines[j]);
  return lines;
}

// The figure build(b) makes, saved and opened into a fresh current
// document; the identifier build returns is looked up there.
Shape* Opened(DragWorld& w, const std::function<std::int64_t(Builder&)>& build) {
  std::int64_t id = 0;
  if (!BuildSaveOpen(w, "crossings.fkw", [&](Builder& b) { id = build(b); })) return nullptr;
  return w.doc->TheObjects.GetShape(id);
}

void Validity(benchmark::State& state, DragWorld& w) {
  double all = 0, valid = 0;
  for (const auto& s : w.doc->TheObjects.Store()) {
    auto* p = dynamic_cast<Point*>(s.get());
    if (!p || !p->PointSur() || p->PointSur()->count() != 2 || s->deleted) continue;
    ++all;
    valid += p->Invalid ? 0 : 1;
  }
  state.counters["crossings"] = all;
  state.counters["valid"] = all > 0 ? valid / all : 0;
}

// The drag steps of `dragged` timed, then the crossings counted.
void DragAndTime(benchmark::State& state, DragWorld& w, Point* dragged) {
  if (!dragged) {
    state.SkipWithError("the document did not open");
    return;
  }
  w.Drag(dragged);
  Run(state, w);
  Validity(state, w);
}

void BM_DragLinesCrossingPairwise(benchmark::State& state) {
  DragWorld w;
  auto* dragged = dynamic_cast<Point*>(Opened(w, [](Builder& b) {
    return CrossingLines(b, 20, 3, BasicPoint(0, 0))[0]->Points[0]->id;
  }));
  DragAndTime(state, w, dragged);
}
BENCHMARK(BM_DragLinesCrossingPairwise)->Unit(benchmark::kMicrosecond);

void BM_DragStarAcrossACircle(benchmark::State& state) {
  DragWorld w;
  auto* dragged = dynamic_cast<Point*>(Opened(w, [](Builder& b) {
    // 100 vertices about the origin at radii 4.5 and 5 in turn, but for ten
    // spikes reaching 7; the circle of radius 6 crosses the two sides of
    // each spike.
    const int n = 100;
    std::vector<Point*> v;
    std::vector<BasicPoint> at;
    for (int k = 0; k < n; ++k) {
      const double a = 2 * M_PI * k / n;
      const double r = k % 2 == 0 ? 4.5 : (k % 10 == 1 ? 7 : 5);
      at.emplace_back(r * std::cos(a), r * std::sin(a));
      v.push_back(b.Pt(at.back()));
    }
    auto* star = b.list().make<Polygon>(v);
    star->fam = 6;
    star->forme = n - 3;
    b.File(star);
    auto* circle = b.File(b.list().make<FreeCircle>(b.Pt({0, 0}), b.Pt({6, 0})));
    for (int k = 1; k < n; k += 10)
      for (int side : {-1, 1}) {
        // Where the side from the spike's foot to its tip meets radius 6.
        const BasicPoint foot = at[static_cast<std::size_t>((k + side + n) % n)];
        const BasicPoint d = at[static_cast<std::size_t>(k)] - foot;
        const double A = d.x * d.x + d.y * d.y, B = 2 * (foot.x * d.x + foot.y * d.y),
                     C = foot.x * foot.x + foot.y * foot.y - 36;
        const double t = (-B + std::sqrt(B * B - 4 * A * C)) / (2 * A);
        Crossing(b, foot + d * t, star, circle);
      }
    return v[0]->id;
  }));
  DragAndTime(state, w, dragged);
}
BENCHMARK(BM_DragStarAcrossACircle)->Unit(benchmark::kMicrosecond);

// 45 lines crossing pairwise (990 points) and 5 more apart (10).
void BM_OpenThousandCrossings(benchmark::State& state) {
  DragWorld w;
  if (!Opened(w, [](Builder& b) {
        CrossingLines(b, 45, 3, BasicPoint(0, 0));
        CrossingLines(b, 5, 2, BasicPoint(10, 5));
        return std::int64_t{0};
      })) {
    state.SkipWithError("the document did not open");
    return;
  }
  const auto path = testworld::DocumentsFolder() / "crossings.fkw";
  for (auto _ : state) {
    state.PauseTiming();
    w.doc = &testworld::NewDocument();
    w.doc->Addshape(w.doc->TheObjects.make<Repere>());
    state.ResumeTiming();
    Ouvrir op{FolderItem(path)};
    if (!op.Opened) {
      state.SkipWithError((op.Refusal + ": " + op.Reason).c_str());
      break;
    }
  }
  Validity(state, w);
}
BENCHMARK(BM_OpenThousandCrossings)->Unit(benchmark::kMillisecond);

}  // namespace
