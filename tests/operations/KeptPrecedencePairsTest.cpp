// The keys and pairs a figure of many sub-figures keeps from one ordering
// to the next.  Random steps, as a user takes them, on a fan, a strip and a
// generated mix: shapes of several kinds filed on points already there,
// points put on shapes, centres, duplicates, deletions through the tool,
// their undo and redo.  After every step the pairs found through the kept
// keys are those a search from nothing finds, the precedence matrix is what
// every pair's precedence says, and the document is, byte for byte, the one
// the same steps make when no figure keeps its keys.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "geometry/Matrix.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/PrecedencePairs.h"
#include "operations/Delete.h"
#include "operations/EditingFixtures.h"
#include "shapes/Arc.h"
#include "shapes/Droite.h"
#include "shapes/FreeCircle.h"
#include "shapes/Polygon.h"
#include "shapes/TriangIso.h"
#include "shapes/Triangle.h"
#include "support/FigureDump.h"
#include "support/GeneratedFigures.h"

namespace {

using Pairs = std::vector<std::pair<std::int64_t, std::int64_t>>;

class KeptPrecedencePairsTest : public EditingWorld {
protected:
  void TearDown() override {
    SetPrecedencePairsKept(true);
    EditingWorld::TearDown();
  }

  // The figures that keep keys: their kept pairs are those found from
  // nothing, and their matrix is every pair's precedence.
  void ExpectKeptPairsAsFound(const std::string& step) {
    for (std::int64_t k = 0; k < doc->TheFigs.count(); ++k) {
      Figure* f = doc->TheFigs.item(k);
      if (!f) continue;
      const std::int64_t n = f->Subs.count();
      ExpectEveryPrecedence(*f, step);
      Figure::FilingState* filing = f->FilingIfAny();
      if (!filing || !filing->precedence || n < 2) continue;
      if (n >= 16) ++kept_;
      Pairs kept, fresh;
      const bool keptSome = PrecedenceCandidates(*f, n - 1, kept);
      auto held = std::move(filing->precedence);
      const bool freshSome = PrecedenceCandidates(*f, n - 1, fresh);
      filing->precedence = std::move(held);
      ASSERT_EQ(keptSome, freshSome) << step;
      ASSERT_EQ(kept, fresh) << step << ": figure " << k << " of " << n << " sub-figures";
    }
  }
  void ExpectEveryPrecedence(Figure& f, const std::string& step) {
    const std::int64_t n = f.Subs.count();
    const Figure& read = f;
    if (n < 2 || !read.HasWorkState() || !read.Mat() || read.Mat()->nc != n) return;
    for (std::int64_t i = 0; i < n; ++i)
      for (std::int64_t j = 0; j < n; ++j) {
        if (i == j) continue;
        ASSERT_EQ(read.Mat()->At(i, j), f.Subs.item(i)->precede(f.Subs.item(j)) ? 1 : 0)
            << step << ": " << i << " " << j << " of " << n;
      }
  }

  // The document after each step, as written and as filed.
  std::string State() { return Written() + testworld::FigureDump(*doc); }

  Point* Alive(std::mt19937& random) {
    for (int tries = 0; tries < 20 && !points_.empty(); ++tries)
      if (Point* p = Get<Point>(points_[random() % points_.size()])) return p;
    return nullptr;
  }
  Point* Fresh(double x, double y) {
    Point* p = Pt(x, y);
    p->EndConstruction();
    points_.push_back(p->id);
    return p;
  }

  // One random step, named for the messages.
  std::string Step(std::mt19937& random) {
    const double x = static_cast<double>(random() % 400) / 20.0 - 10.0;
    const double y = static_cast<double>(random() % 400) / 20.0 - 10.0;
    Point* a = Alive(random);
    Point* b = Alive(random);
    if (!a || !b || a == b) {
      Fresh(x, y);
      return "a point";
    }
    switch (random() % 12) {
      case 0:
      case 1:
      case 2: {
        File(list().make<Triangle>(a, b, Fresh(x, y)));
        return "a triangle";
      }
      case 3:
        LineOn(a, b, static_cast<std::int64_t>(random() % 3));
        return "a line";
      case 4:
        File(list().make<FreeCircle>(a, b));
        return "a circle";
      case 5:
        File(list().make<Arc>(a, b, Fresh(x, y)));
        return "an arc";
      case 6:
        File(list().make<TriangIso>(std::vector<Point*>{a, b, Fresh(x, y)}));
        return "an isosceles triangle";
      case 7: {
        Polygon* p = PolyOn({a, b, Fresh(x, y), Fresh(y, x)});
        if (random() % 2) p->GetGC();
        return "a polygon";
      }
      case 8: {
        Shape* support = nullptr;
        for (Shape* s : a->parents)
          if (s && !s->IsPointClass()) support = s;
        if (!support) return "nothing";
        On(Fresh(a->Bpt.x, a->Bpt.y), support);
        return "a point on a shape";
      }
      case 9: {
        Shape* source = nullptr;
        for (Shape* s : a->parents)
          if (s && s->IsKindOf(ShapeKind::Polygon)) source = s;
        if (!source) return "nothing";
        Triangle* copy = list().make<Triangle>(a, Fresh(x, y), Fresh(y, x));
        copy->SetConstructedBy(source, ConstructionCode::Duplicate);
        copy->ConstructedBy->Data.emplace_back(Matrix(1.0));
        File(copy);
        return "a duplicate";
      }
      default: {
        // A deletion where a point stands, then maybe its undo, and redo.
        const std::int64_t done = doc->TotalOperation;
        Click(Install<Delete>(), a->Bpt);
        if (doc->TotalOperation == done) return "no deletion";
        const int after = static_cast<int>(random() % 3);
        if (after >= 1) doc->UndoLastOperation();
        if (after == 2) doc->RedoLastOperation();
        return after == 0 ? "a deletion" : after == 1 ? "a deletion undone" : "a deletion undone and redone";
      }
    }
  }

  // The states after each of the steps on what start() builds.
  std::vector<std::string> Run(bool kept, std::uint32_t seed, const std::function<void()>& start, int steps) {
    SetPrecedencePairsKept(kept);
    StartBuilding();
    points_.clear();
    start();
    Reopen();
    std::vector<std::string> states;
    std::mt19937 random(seed);
    for (int i = 0; i < steps; ++i) {
      const std::string what = "step " + std::to_string(i) + ", " + Step(random);
      if (kept) {
        ExpectKeptPairsAsFound(what);
        if (HasFatalFailure()) return states;
      }
      states.push_back(what + "\n" + State());
    }
    doc->CurrentOperation = nullptr;
    return states;
  }

  // The same steps, with kept keys and without, give the same documents.
  void ExpectSameWithAndWithout(std::uint32_t seed, const std::function<void()>& start, int steps) {
    const std::vector<std::string> with = Run(true, seed, start, steps);
    if (HasFatalFailure()) return;
    const std::vector<std::string> without = Run(false, seed, start, steps);
    ASSERT_EQ(with.size(), without.size());
    for (std::size_t i = 0; i < with.size(); ++i) ASSERT_EQ(with[i], without[i]);
  }

  // A fan of n sectors about a hub, and a strip of n triangles.
  void FanAndStrip(int n) {
    Point* hub = Fresh(0, 0);
    std::vector<Point*> rim;
    for (int i = 0; i <= n; ++i) rim.push_back(Fresh(8 * std::cos(M_PI * i / n), 8 * std::sin(M_PI * i / n)));
    for (int i = 0; i < n; ++i) File(list().make<Triangle>(hub, rim[i], rim[i + 1]));
    std::vector<Point*> strip;
    for (int i = 0; i < n + 2; ++i) strip.push_back(Fresh(-10 + i, -6 + i % 2));
    for (int i = 0; i < n; ++i) File(list().make<Triangle>(strip[i], strip[i + 1], strip[i + 2]));
  }

  std::vector<std::int64_t> points_;
  // The checks of figures of many sub-figures that keep their keys.
  int kept_ = 0;
};

TEST_F(KeptPrecedencePairsTest, RandomStepsOnAFanAndAStrip) {
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    ExpectSameWithAndWithout(seed, [this] { FanAndStrip(20); }, 60);
    if (HasFatalFailure()) return;
  }
  // The steps did order figures of many sub-figures through kept keys.
  EXPECT_GT(kept_, 100);
}

TEST_F(KeptPrecedencePairsTest, RandomStepsOnAGeneratedMix) {
  auto mix = [this] {
    testworld::BuildSegmentMix(*doc, 200, testworld::Filing::Reader, 5);
    for (const auto& s : list().Store())
      if (s->IsPointClass() && list().GetPosition(s.get()) != -1) points_.push_back(s->id);
    // Triangles on the mix's points, filed one by one, tie its figures.
    std::mt19937 random(11);
    for (int i = 0; i < 40; ++i) {
      Point* a = Get<Point>(points_[random() % points_.size()]);
      Point* b = Get<Point>(points_[random() % points_.size()]);
      if (a && b && a != b) File(list().make<Triangle>(a, b, Fresh(a->Bpt.x + 0.5, b->Bpt.y + 0.5)));
    }
  };
  ExpectSameWithAndWithout(4, mix, 50);
  EXPECT_GT(kept_, 20);
}

}  // namespace
