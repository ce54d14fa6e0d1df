// Filing a read document's shapes into their stored figures: the filing
// gives exactly the figures that AddToFigure gives shape by shape, growing
// them in place while it can and by AddToFigure once it cannot; and the
// precedence matrix of each figure filed holds what Figure::precede answers
// for every pair of its sub-figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/FigureFiling.h"
#include "model/Point.h"
#include "shapes/Arc.h"
#include "shapes/Droite.h"
#include "shapes/FreeCircle.h"
#include "shapes/Polygon.h"
#include "shapes/Rect.h"
#include "shapes/Trap.h"
#include "shapes/TriangIso.h"
#include "shapes/Triangle.h"
#include "support/FigureDump.h"
#include "support/GeneratedFigures.h"
#include "support/TestWorld.h"

namespace {

// How the stored figure identifiers are given.
enum class Ids {
  // One per group of shapes sharing points, as the program saves them.
  Saved,
  // The same, a few shapes naming another group's.
  Mixed,
  // One per shape: every shape in a figure of its own.
  Apart,
  // One per group, but each point built from a shape in a figure of its
  // own, as the program files a midpoint it builds.
  BuiltApart,
};

// A document of random shapes of the real classes over a pool of points,
// finished without figures, and the figure identifier stored for each.
struct World {
  std::unique_ptr<WindContent> doc = std::make_unique<WindContent>();
  std::vector<Shape*> shapes;
  std::vector<std::int64_t> figIds;

  // points: the size of the pool of free points, 0 for one that grows
  // with size; crowded: every shape stores a kind of its own choosing.
  World(std::uint32_t seed, int size, Ids ids, int points = 0, bool crowded = false) {
    Globals::CurrentContent = doc.get();
    doc->isaundoredo = true;
    std::mt19937 random(seed);
    auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % static_cast<std::uint32_t>(n)); };
    ObjectsList& l = doc->TheObjects;
    std::vector<Point*> pool;
    auto point = [&] {
      Point* p = l.make<Point>(BasicPoint(static_cast<double>(random() % 200) / 10.0, static_cast<double>(random() % 200) / 10.0));
      p->EndConstruction();
      pool.push_back(p);
      shapes.push_back(p);
      return p;
    };
    auto some = [&](std::size_t k) {
      std::vector<Point*> v;
      while (v.size() < k) {
        Point* p = pool[pick(pool.size())];
        if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
      }
      return v;
    };
    auto finish = [&](Shape* s) {
      s->EndConstruction();
      shapes.push_back(s);
      return s;
    };
    for (int i = 0; i < (points > 0 ? points : size / 8 + 4); ++i) point();
    std::vector<Shape*> lines;
    for (int i = 0; i < size; ++i) {
      const auto v = some(4);
      switch (random() % 13) {
        case 0:
        case 1:
        case 2:
          lines.push_back(finish(l.make<Droite>(v[0], v[1], std::int64_t{2})));
          break;
        case 3:
          finish(l.make<Triangle>(v[0], v[1], v[2]));
          break;
        case 4:
          finish(l.make<Polygon>(std::vector<Point*>{v[0], v[1], v[2], v[3]}));
          break;
        case 5:
          finish(l.make<TriangIso>(std::vector<Point*>{v[0], v[1], v[2]}));
          break;
        case 6:
          finish(random() % 2 ? static_cast<Shape*>(l.make<Rect>(std::vector<Point*>{v[0], v[1], v[2], v[3]}))
                              : static_cast<Shape*>(l.make<Trap>(std::vector<Point*>{v[0], v[1], v[2], v[3]})));
          break;
        case 7:
          finish(random() % 2 ? static_cast<Shape*>(l.make<FreeCircle>(v[0], v[1]))
                              : static_cast<Shape*>(l.make<Arc>(v[0], v[1], v[2])));
          break;
        case 8:
          if (!lines.empty()) {
            // A point on one line, or on two (an intersection).
            Point* p = point();
            p->PutOn(lines[pick(lines.size())]);
            if (random() % 2) p->PutOn(lines[pick(lines.size())]);
          }
          break;
        case 9: {
          // A division point of a line, or of the segment between a point
          // and another (built from the first point).
          Shape* from = !lines.empty() && random() % 3 ? lines[pick(lines.size())] : static_cast<Shape*>(v[0]);
          Point* p = point();
          p->SetConstructedBy(from, ConstructionCode::DivisionPoint);
          for (ConstructionInfo::Datum d : {ConstructionInfo::Datum(static_cast<Shape*>(v[0])),
                                            ConstructionInfo::Datum(static_cast<Shape*>(v[1])),
                                            ConstructionInfo::Datum(3.0), ConstructionInfo::Datum(1.0)})
            p->ConstructedBy->Data.push_back(d);
          break;
        }
        case 10: {
          Point* p = point();
          p->SetConstructedBy(v[0], ConstructionCode::DuplicatedPoint);
          p->ConstructedBy->Data.emplace_back(1.5);
          break;
        }
        case 11:
          // A damaged document's links: a point naming a line it is not
          // listed on, a division point its line does not list.
          if (!lines.empty()) {
            Point* p = point();
            Shape* line = lines[pick(lines.size())];
            if (random() % 2) {
              p->EditRare().PointSur.edit().addShape(line);
              p->EditRare().location.push_back(0);
              p->EditRare().Numside.push_back(-1);
              p->forme = p->PointSur()->count();
            } else {
              p->SetConstructedBy(line, ConstructionCode::DivisionPoint);
              line->RemoveConstructedShape(p);
            }
          }
          break;
        default:
          // A shape on the vertices of one made before.
          if (shapes.size() > pool.size()) {
            Shape* s = shapes[pool.size() + pick(shapes.size() - pool.size())];
            if (!s->IsKindOf(ShapeKind::Point) && s->Points.size() >= 2)
              lines.push_back(finish(l.make<Droite>(s->Points[0], s->Points[1], std::int64_t{2})));
          }
          break;
      }
    }
    // A document stores each shape's kind: some name another.
    for (Shape* s : shapes)
      if (!s->IsKindOf(ShapeKind::Point) && (crowded || random() % 3 == 0))
        s->Auto = static_cast<std::int64_t>(random() % 7);
    // Groups of shapes sharing points.
    std::vector<std::size_t> parent(shapes.size());
    std::iota(parent.begin(), parent.end(), 0);
    std::function<std::size_t(std::size_t)> root = [&](std::size_t i) {
      return parent[i] == i ? i : parent[i] = root(parent[i]);
    };
    auto index = [&](Shape* s) {
      return static_cast<std::size_t>(std::find(shapes.begin(), shapes.end(), s) - shapes.begin());
    };
    auto join = [&](Shape* a, Shape* b) {
      const std::size_t i = index(a), j = index(b);
      if (i < shapes.size() && j < shapes.size()) parent[root(i)] = root(j);
    };
    for (Shape* s : shapes) {
      for (Point* p : s->Points) join(s, p);
      for (Point* p : s->Childs) join(s, p);
      if (s->ConstructedBy && s->ConstructedBy->Shape) join(s, s->ConstructedBy->Shape);
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      std::int64_t n = static_cast<std::int64_t>(root(i)) + 1;
      if (ids == Ids::Apart || (ids == Ids::Mixed && random() % 8 == 0) ||
          (ids == Ids::BuiltApart && shapes[i]->centerordivpoint()))
        n = static_cast<std::int64_t>(i) + 1000;
      figIds.push_back(n);
    }
    // The reader meets them in document order, not in making order.
    std::vector<std::size_t> order(shapes.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    std::vector<Shape*> s2;
    std::vector<std::int64_t> n2;
    for (std::size_t i : order) {
      s2.push_back(shapes[i]);
      n2.push_back(figIds[i]);
    }
    shapes = s2;
    figIds = n2;
    doc->isaundoredo = false;
  }
  ~World() { Globals::CurrentContent = nullptr; }
};

// The precedence matrix of each figure of doc against Figure::precede of
// every pair of its sub-figures.
void ExpectEveryPrecedence(WindContent& doc, std::uint32_t seed) {
  for (std::int64_t k = 0; k < doc.TheFigs.count(); ++k) {
    Figure* f = doc.TheFigs.item(k);
    const std::int64_t n = f->Subs.count();
    if (n < 2) continue;
    f->CreerMatricePrecedences(n);
    for (std::int64_t i = 0; i < n; ++i)
      for (std::int64_t j = 0; j < n; ++j)
        if (i != j) {
          ASSERT_EQ(f->Mat()->At(i, j), f->Subs.item(i)->precede(f->Subs.item(j)) ? 1 : 0)
              << "seed " << seed << " figure " << k << " " << i << " " << j;
        }
  }
}

class FigureFilingTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas();
  }
};

TEST_F(FigureFilingTest, GivesTheFiguresThatFilingShapeByShapeGives) {
  struct Case {
    Ids ids;
    bool inPlace;
  };
  for (const Case c : {Case{Ids::Saved, true}, Case{Ids::Mixed, false}, Case{Ids::Apart, false},
                       Case{Ids::BuiltApart, false}}) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
      const int size = 8 + static_cast<int>(seed % 5) * 12;
      World reference(seed, size, c.ids);
      for (std::size_t i = 0; i < reference.shapes.size(); ++i) {
        Shape* s = reference.shapes[i];
        s->AddToFigure(reference.doc->TheFigs.GetFigure(reference.figIds[i]), reference.figIds[i]);
      }
      World filed(seed, size, c.ids);
      bool grewInPlace = true;
      {
        FigureFiling filing(*filed.doc);
        for (std::size_t i = 0; i < filed.shapes.size(); ++i) filing.File(filed.shapes[i], filed.figIds[i]);
        grewInPlace = filing.InPlace();
      }
      const std::string expected = testworld::FigureDump(*reference.doc);
      ASSERT_EQ(testworld::FigureDump(*filed.doc), expected) << "seed " << seed;
      // Documents saved as they are take the cheap path to the end.
      if (c.inPlace) {
        EXPECT_TRUE(grewInPlace) << "seed " << seed;
      }
      ExpectEveryPrecedence(*filed.doc, seed);
    }
  }
}

// The mixes of the open benchmarks as the program saves them, each
// midpoint in a figure of its own, at two sizes: the reader's filing keeps
// its cheap path to the end and leaves the figures, and the text a save
// writes, as AddToFigure shape by shape leaves them.
TEST_F(FigureFilingTest, ProgramSavedMixesKeepTheCheapPathWithTheSameFigures) {
  struct Mix {
    const char* name;
    std::function<bool(WindContent&, testworld::Filing)> build;
  };
  const Mix mixes[] = {
      {"segments 400", [](WindContent& d, testworld::Filing f) { return testworld::BuildSegmentMix(d, 400, f, 3); }},
      {"segments 2000", [](WindContent& d, testworld::Filing f) { return testworld::BuildSegmentMix(d, 2000, f); }},
      {"quarters 800", [](WindContent& d, testworld::Filing f) { return testworld::BuildQuarterMix(d, 800, f); }},
  };
  for (const Mix& mix : mixes) {
    SCOPED_TRACE(mix.name);
    std::string figures[2], texts[2];
    for (const testworld::Filing how : {testworld::Filing::Reader, testworld::Filing::ShapeByShape}) {
      const int k = how == testworld::Filing::Reader ? 0 : 1;
      WindContent& doc = testworld::NewDocument();
      const bool inPlace = mix.build(doc, how);
      if (k == 0) {
        EXPECT_TRUE(inPlace);
      }
      figures[k] = testworld::FigureDump(doc);
      auto x = doc.MakeXML();
      ASSERT_TRUE(x);
      texts[k] = x->ToString();
    }
    EXPECT_EQ(figures[0], figures[1]);
    EXPECT_TRUE(texts[0] == texts[1]);
  }
}

// A midpoint filed into a figure of its own, then more shapes filed into
// its segment's figure or its own: AddToFigure's merge names the growing
// figure in every member it lists, the midpoint too, and so does the
// cheap path; once its segment's figure took it back, a shape on it goes
// by AddToFigure.
TEST_F(FigureFilingTest, AMidpointFiledApartGivesTheFiguresOfAddToFigure) {
  // The shapes, by index: 0 a, 1 b, 2 segment ab, 3 its midpoint m, 4 c,
  // 5 segment bc, 6 segment mc.
  auto make = [](WindContent& doc) {
    Globals::CurrentContent = &doc;
    doc.isaundoredo = true;
    Point* a = testworld::FinishedPoint(doc, BasicPoint(0, 0));
    Point* b = testworld::FinishedPoint(doc, BasicPoint(4, 0));
    auto* ab = doc.TheObjects.make<Droite>(a, b, std::int64_t{2});
    ab->EndConstruction();
    Point* m = testworld::Midpoint(doc, ab);
    Point* c = testworld::FinishedPoint(doc, BasicPoint(4, 3));
    auto* bc = doc.TheObjects.make<Droite>(b, c, std::int64_t{2});
    bc->EndConstruction();
    auto* mc = doc.TheObjects.make<Droite>(m, c, std::int64_t{2});
    mc->EndConstruction();
    doc.isaundoredo = false;
    return std::vector<Shape*>{a, b, ab, m, c, bc, mc};
  };
  struct Case {
    const char* name;
    std::vector<std::size_t> order;
    std::vector<std::int64_t> ids;
    bool inPlace;
    // The shape whose figure the midpoint names at the end.
    std::size_t namedBy;
  };
  const Case cases[] = {
      {"the segment's figure grows", {0, 1, 2, 3, 4, 5}, {1, 1, 1, 4, 1, 1}, true, 2},
      {"a segment from the midpoint joins its figure", {0, 1, 2, 3, 4, 6}, {1, 1, 1, 4, 4, 4}, true, 6},
      {"a segment from the midpoint after its segment's figure took it back",
       {0, 1, 2, 3, 4, 5, 6}, {1, 1, 1, 4, 1, 1, 4}, false, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindContent reference, filed;
    const std::vector<Shape*> r = make(reference);
    for (std::size_t i = 0; i < c.order.size(); ++i)
      r[c.order[i]]->AddToFigure(reference.TheFigs.GetFigure(c.ids[i]), c.ids[i]);
    const std::vector<Shape*> f = make(filed);
    bool inPlace = false;
    {
      FigureFiling filing(filed);
      for (std::size_t i = 0; i < c.order.size(); ++i) filing.File(f[c.order[i]], c.ids[i]);
      inPlace = filing.InPlace();
    }
    EXPECT_EQ(inPlace, c.inPlace);
    EXPECT_EQ(testworld::FigureDump(filed), testworld::FigureDump(reference));
    EXPECT_EQ(f[3]->Fig, f[c.namedBy]->Fig);
    Globals::CurrentContent = nullptr;
  }
}

// Shapes crowded on a few points, each of a stored kind, merge their
// sub-figures in chains: a sub-figure taking in another then takes in
// those it now includes, and one taken in leaves its turn to the taker.
TEST_F(FigureFilingTest, GivesTheFiguresOfShapesCrowdedOnFewPoints) {
  for (std::uint32_t seed = 1; seed <= 1500; ++seed) {
    const int size = 3 + static_cast<int>(seed % 6);
    World reference(seed, size, Ids::Saved, 5, true);
    for (std::size_t i = 0; i < reference.shapes.size(); ++i) {
      Shape* s = reference.shapes[i];
      s->AddToFigure(reference.doc->TheFigs.GetFigure(reference.figIds[i]), reference.figIds[i]);
    }
    World filed(seed, size, Ids::Saved, 5, true);
    {
      FigureFiling filing(*filed.doc);
      for (std::size_t i = 0; i < filed.shapes.size(); ++i) filing.File(filed.shapes[i], filed.figIds[i]);
    }
    ASSERT_EQ(testworld::FigureDump(*filed.doc), testworld::FigureDump(*reference.doc)) << "seed " << seed;
    ExpectEveryPrecedence(*filed.doc, seed);
  }
}

}  // namespace
