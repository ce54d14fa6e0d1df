// The order of update of a list of figures, its precedences found without
// asking every pair: on generated documents (the segment mix of points,
// segments and their midpoints; the quarter mix of segments, a strip of
// quadrilaterals and duplicated points; fans of triangles and segments with
// points on them and division points, filed shape by shape into figures of
// many sub-figures; segments on the midpoints of segments, in chains), for
// the document's whole figure list and for the
// figures a press on a point gathers, the precedence matrix, its closure
// pass and the order are what asking every pair gives.
// ANIMVORLAS_ORDER_DOCUMENTS sets how many documents of each mix (default
// 3).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <vector>

#include "geometry/MatrixnD.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/FigurePrecedences.h"
#include "model/Point.h"
#include "shapes/Droite.h"
#include "shapes/Triangle.h"
#include "support/GeneratedFigures.h"
#include "support/TestWorld.h"

namespace {

int Documents() {
  const char* v = std::getenv("ANIMVORLAS_ORDER_DOCUMENTS");
  const int n = v ? std::atoi(v) : 3;
  return n > 0 ? n : 0;
}

// Every pair asked, then the one closure pass as it reads the matrix.
MatrixnD EveryPair(FigsList& figs) {
  const std::int64_t n = figs.count();
  MatrixnD c(n);
  for (std::int64_t i = 0; i < n; ++i)
    for (std::int64_t j = 0; j < n; ++j)
      if (i != j && figs.item(i) && figs.item(j) && figs.item(i)->precede(figs.item(j))) c.Set(i, j, 1);
  for (std::int64_t j = 0; j < n; ++j)
    for (std::int64_t k = 0; k < n; ++k) {
      if (k == j || c.At(j, k) != 1) continue;
      for (const MatrixnD::Entry& e : c.Row(k))
        if (e.column != j && e.column != k && e.value == 1) c.Set(j, e.column, 1);
    }
  return c;
}

// Each position before the first placed one it precedes.
std::vector<std::int64_t> InsertedOneByOne(const MatrixnD& m, std::int64_t n) {
  std::vector<std::int64_t> index;
  for (std::int64_t j = 0; j < n; ++j) {
    std::size_t i = 0;
    while (i < index.size() && m.At(j, index[i]) == 0) ++i;
    index.insert(index.begin() + static_cast<std::ptrdiff_t>(i), j);
  }
  return index;
}

struct Counts {
  std::int64_t lists = 0, figures = 0, precedences = 0, chained = 0;
};

class FigureListPrecedence : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas();
  }

  WindContent& Fresh() {
    testworld::ClearWorld();
    testworld::ResetWorld();
    testworld::InstallCanvas();
    return testworld::NewDocument();
  }

  // Fans of triangles about hubs, their sides segments, with points on the
  // sides and midpoints of them, filed shape by shape.
  void Fans(WindContent& doc, int fans, int blades) {
    ObjectsList& l = doc.TheObjects;
    auto vertex = [&](double x, double y) {
      Point* p = l.make<Point>(BasicPoint(x, y));
      p->EndConstruction();
      return p;
    };
    auto finish = [&](Shape* s) {
      s->EndConstruction();
      s->AddToFigure();
      return s;
    };
    for (int f = 0; f < fans; ++f) {
      Point* hub = vertex(30.0 * f, 0);
      Point* last = vertex(30.0 * f + 10, 0);
      for (int i = 1; i <= blades; ++i) {
        const double a = M_PI * i / blades;
        Point* next = vertex(30.0 * f + 10 * std::cos(a), 10 * std::sin(a));
        auto* side = static_cast<Droite*>(finish(l.make<Droite>(hub, next, std::int64_t{2})));
        finish(l.make<Triangle>(hub, last, next));
        if (i % 3 == 0) {
          Point* on = l.make<Point>(next->Bpt * 0.5 + hub->Bpt * 0.5);
          on->PutOn(side);
          on->EndConstruction();
          on->AddToFigure();
        }
        if (i % 4 == 0) testworld::Midpoint(doc, side)->AddToFigure();
        last = next;
      }
    }
  }

  // Segments, their midpoints, segments from each midpoint to a new point
  // and their midpoints in turn: figures in chains of precedences.
  void Chains(WindContent& doc, int n, std::mt19937& random) {
    testworld::Generated(doc, testworld::Filing::Reader, [&] {
      std::vector<Droite*> segments;
      auto point = [&] {
        return testworld::FinishedPoint(doc, BasicPoint(random() % 40, random() % 40));
      };
      for (int i = 0; i < n; ++i) {
        auto* s = doc.TheObjects.make<Droite>(point(), point(), std::int64_t{2});
        s->EndConstruction();
        segments.push_back(s);
      }
      for (int depth = 0; depth < 3; ++depth) {
        std::vector<Droite*> next;
        for (Droite* s : segments) {
          Point* m = testworld::Midpoint(doc, s);
          if (random() % 3 == 0) continue;
          auto* t = doc.TheObjects.make<Droite>(m, point(), std::int64_t{2});
          t->EndConstruction();
          next.push_back(t);
        }
        segments = next;
      }
    });
  }

  void Check(FigsList& figs, Counts& counts) {
    const std::int64_t n = figs.count();
    if (n < 2) return;
    ++counts.lists;
    counts.figures += n;
    std::vector<std::pair<std::int64_t, std::int64_t>> found;
    ASSERT_TRUE(FigurePrecedences(figs, n, [&](std::int64_t i, std::int64_t j) { found.emplace_back(i, j); }));
    std::int64_t asked = 0;
    for (std::int64_t i = 0; i < n; ++i)
      for (std::int64_t j = 0; j < n; ++j)
        if (i != j && figs.item(i)->precede(figs.item(j))) ++asked;
    ASSERT_EQ(static_cast<std::int64_t>(found.size()), asked);
    for (const auto& [i, j] : found) ASSERT_TRUE(figs.item(i)->precede(figs.item(j))) << i << " " << j;
    counts.precedences += asked;
    const MatrixnD every = EveryPair(figs);
    figs.CreerMatricePrecedences(n);
    for (std::int64_t i = 0; i < n; ++i)
      for (std::int64_t j = 0; j < n; ++j) {
        ASSERT_EQ(figs.Mat()->At(i, j), every.At(i, j)) << i << " " << j;
        counts.chained += every.At(i, j) != 0 && !figs.item(i)->precede(figs.item(j)) ? 1 : 0;
      }
    figs.CreerIndex();
    EXPECT_EQ(figs.Index(), InsertedOneByOne(every, n));
  }

  // The document's figures, and those a press on some of its points
  // gathers, each list in its own order.
  void CheckDocument(WindContent& doc, std::mt19937& random, Counts& counts) {
    FigsList all;
    for (std::int64_t i = 0; i < doc.TheFigs.count(); ++i) all.AddObject(doc.TheFigs.item(i));
    Check(all, counts);
    std::vector<Point*> points;
    for (const auto& s : doc.TheObjects.Store())
      if (Point* p = s->ThisPoint(); p && p->Fig) points.push_back(p);
    for (int k = 0; k < 6 && !points.empty(); ++k) {
      Point* p = points[random() % points.size()];
      Figure* F = p->Fig;
      F->listerassociatedfigures();
      FigsList gathered;
      gathered.AddObject(F);
      if (F->AssocFigs())
        for (std::int64_t i = 0; i < F->AssocFigs()->count(); ++i) gathered.AddObject(F->AssocFigs()->item(i));
      Check(gathered, counts);
    }
  }
};

TEST_F(FigureListPrecedence, EveryListIsOrderedAsAskingEveryPairOrdersIt) {
  Counts counts;
  std::mt19937 random(58);
  for (int d = 0; d < Documents(); ++d) {
    {
      WindContent& doc = Fresh();
      testworld::BuildSegmentMix(doc, 150 + 100 * d, testworld::Filing::Reader, static_cast<std::uint32_t>(d + 1));
      CheckDocument(doc, random, counts);
    }
    if (HasFatalFailure()) return;
    {
      WindContent& doc = Fresh();
      testworld::BuildQuarterMix(doc, 80 + 40 * d);
      CheckDocument(doc, random, counts);
    }
    if (HasFatalFailure()) return;
    {
      WindContent& doc = Fresh();
      Fans(doc, 2 + d, 12 + 6 * d);
      CheckDocument(doc, random, counts);
    }
    if (HasFatalFailure()) return;
    {
      WindContent& doc = Fresh();
      Chains(doc, 20 + 10 * d, random);
      CheckDocument(doc, random, counts);
    }
    if (HasFatalFailure()) return;
  }
  std::cout << "figure lists ordered: " << counts.lists << " lists of " << counts.figures << " figures, "
            << counts.precedences << " precedences, " << counts.chained << " more by the closure pass\n";
  EXPECT_GT(counts.precedences, 0);
}

}  // namespace
