// A slide step's attraction search reads the shapes near the slid shapes'
// vertices from one grid of reaches: on generated documents crowded with
// every kind of shape the search treats apart (points, segments, lines,
// half-lines, circles, arcs, polygons, bands, sectors, points on shapes),
// on a lattice so that many scores tie, with hidden, grouped, invalid and
// non-attracting shapes, every shape's search and every figure's finds
// what the walk over the whole list finds.  ANIMVORLAS_SLIDE_DOCUMENTS sets
// how many documents (default 12).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "app/Globals.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "model/ReachGrid.h"
#include "render/CustomCanvas1.h"
#include "shapes/Arc.h"
#include "shapes/Bande.h"
#include "shapes/Droite.h"
#include "shapes/FreeCircle.h"
#include "shapes/Polygon.h"
#include "shapes/Repere.h"
#include "shapes/Secteur.h"
#include "shapes/Triangle.h"
#include "support/GeneratedFigures.h"
#include "support/TestWorld.h"

namespace {

int Documents() {
  const char* v = std::getenv("ANIMVORLAS_SLIDE_DOCUMENTS");
  const int n = v ? std::atoi(v) : 12;
  return n > 0 ? n : 0;
}

struct Found {
  std::int64_t score = 0;
  BasicPoint position;
  Shape* attracted = nullptr;
  Shape* attracting = nullptr;
  Shape* second = nullptr;
  bool operator==(const Found& o) const {
    return score == o.score && position.x == o.position.x && position.y == o.position.y &&
           attracted == o.attracted && attracting == o.attracting && second == o.second;
  }
};

struct Counts {
  std::int64_t asked = 0, attracted = 0, byPoint = 0, byOutline = 0, seconds = 0, figures = 0;
  // Of the figures' searches past an attraction by a point: shapes taken
  // on a tie, and seconds that a shape not taken carried on.
  std::int64_t ties = 0, carried = 0;
};

class SlideMagnetism : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    // 25 pixels a unit: the attraction distance is 0.32.
    testworld::InstallCanvas(800, 600, 25);
  }

  // About n shapes within a square of `side` units.
  void Build(int n, int side) {
    doc = &testworld::NewDocument();
    ObjectsList& l = doc->TheObjects;
    l.SetId(-1);
    doc->Addshape(l.make<Repere>());
    const auto at = [&] {
      // A lattice of a tenth, now and then off it.
      const auto cells = static_cast<std::uint32_t>(10 * side);
      BasicPoint p(static_cast<double>(random() % cells) / 10, static_cast<double>(random() % cells) / 10);
      if (random() % 4 == 0) p = p + BasicPoint(static_cast<double>(random() % 100) / 1000, 0);
      return p;
    };
    std::vector<Point*> points;
    const auto point = [&] {
      // Often a point made before: shapes share vertices.
      if (!points.empty() && random() % 3 == 0) return points[random() % points.size()];
      Point* p = l.make<Point>(at());
      p->EndConstruction();
      points.push_back(p);
      return p;
    };
    std::vector<Shape*> made;
    const auto finish = [&](Shape* s) {
      s->EndConstruction();
      doc->Addshape(s);
      made.push_back(s);
    };
    for (int i = 0; i < n; ++i) {
      switch (random() % 12) {
        case 0:
        case 1: finish(point()); break;
        case 2:
        case 3: finish(l.make<Droite>(point(), point(), std::int64_t{2})); break;
        case 4: finish(l.make<Droite>(point(), point(), static_cast<std::int64_t>(random() % 2))); break;
        case 5: finish(l.make<FreeCircle>(point(), point())); break;
        case 6: finish(l.make<Arc>(point(), point(), point())); break;
        case 7: finish(l.make<Triangle>(point(), point(), point())); break;
        case 8: finish(l.make<::Polygon>(std::vector<Point*>{point(), point(), point(), point()})); break;
        case 9: finish(random() % 2 ? static_cast<Shape*>(l.make<Secteur>(at())) : l.make<Bande>(at())); break;
        default:
          if (!made.empty()) {
            Shape* support = made[random() % made.size()];
            if (!support->IsPointClass() && !support->Points.empty() && support->Points[0]) {
              Point* p = l.make<Point>(support->Points[0]->Bpt + BasicPoint(0.05, 0.05));
              p->PutOn(support);
              p->EndConstruction();
            }
          }
      }
    }
    // Marks that keep a shape or a point from attracting.
    for (Shape* s : made) {
      const auto mark = [&](Shape* x) {
        if (!x) return;
        const auto k = random() % 40;
        if (k == 0) x->Hidden = true;
        if (k == 1) x->Attracting = false;
        if (k == 2) x->Invalid = true;
        if (k == 3 || k == 4) x->IDGroupe = static_cast<std::int64_t>(random() % 2);
      };
      mark(s);
      for (Point* c : s->Childs) mark(c);
    }
    testworld::FileInGroups(*doc);
  }

  // s's search, its results given as the caller's: within a step's grid,
  // or over the whole list.
  Found Search(Shape* s, const Found& given, bool grid) {
    Found f = given;
    std::optional<ReachGrid::Scope> step;
    if (grid) step.emplace();
    f.score = s->Magnetisme(f.position, f.attracted, f.attracting, f.second);
    return f;
  }

  // A figure's search as Figure::Magnetisme carries it from shape to
  // shape, each shape's over the whole list.
  Found WholeFigureSearch(Figure* F, Counts* counts = nullptr) {
    Found f;
    BasicPoint wpos;
    Shape* wattracted = nullptr;
    Shape* wattracting = nullptr;
    Shape* wsecond = nullptr;
    // Whether the shape that named the carried attracting one was taken.
    bool carriedTaken = true;
    for (std::int64_t i = 0; i < F->Shapes.count(); ++i) {
      Shape* s = F->Shapes.item(i);
      if (!s) continue;
      Shape* const carried = wattracting;
      const std::int64_t score = s->Magnetisme(wpos, wattracted, wattracting, wsecond);
      const bool taken = score >= f.score && wattracting && wattracting->Fig != F;
      if (counts && taken && f.score > 10) {
        if (score == f.score) ++counts->ties;
        if (carried && !carriedTaken && wsecond == carried && wsecond->Fig != F) ++counts->carried;
      }
      if (score > 0) carriedTaken = taken;
      if (taken) {
        f.position = wpos;
        f.attracted = wattracted;
        f.attracting = wattracting;
        if (wsecond && wsecond->Fig != F) f.second = wsecond;
        f.score = score;
      }
    }
    if (f.score > 0 && f.attracting == f.second) f.second = nullptr;
    return f;
  }

  std::mt19937 random{58};
  WindContent* doc = nullptr;
};

TEST_F(SlideMagnetism, TheGridFindsWhatTheWholeListFinds) {
  Counts counts;
  const int documents = Documents();
  for (int d = 0; d <= documents; ++d) {
    // Crowded, then sparser; the last one longer than the shapes a search
    // reads in turn before it makes the grid of reaches.
    if (d < documents) Build(60 + 40 * (d % 4), 4 << (d % 3));
    else Build(2600, 96);
    ObjectsList& l = doc->TheObjects;
    std::vector<Shape*> shapes;
    for (std::int64_t i = 1; i < l.count(); ++i)
      if (Shape* s = l.item(i)) shapes.push_back(s);
    for (Shape* s : shapes) {
      // What the caller passes in stays unless a candidate wins.
      Found given;
      given.position = BasicPoint(-7, -7);
      given.attracting = random() % 2 ? shapes[random() % shapes.size()] : nullptr;
      given.second = random() % 2 ? shapes[random() % shapes.size()] : nullptr;
      const Found whole = Search(s, given, false);
      const Found near = Search(s, given, true);
      ++counts.asked;
      ASSERT_TRUE(whole == near) << "document " << d << ", shape " << s->id << ": " << whole.score << " "
                                 << near.score;
      if (whole.score > 0) ++counts.attracted;
      if (whole.score > 10) ++counts.byPoint;
      if (whole.score == 10) ++counts.byOutline;
      if (whole.score > 0 && whole.second && whole.second != given.second) ++counts.seconds;
    }
    for (std::int64_t i = 0; i < doc->TheFigs.count(); ++i) {
      Figure* f = doc->TheFigs.item(i);
      if (!f) continue;
      Found found;
      found.score = f->Magnetisme(found.position, found.attracted, found.attracting, found.second);
      ASSERT_TRUE(WholeFigureSearch(f, &counts) == found) << "document " << d << ", figure " << f->idfig;
      ++counts.figures;
    }
    testworld::ClearWorld();
    testworld::ResetWorld();
    testworld::InstallCanvas(800, 600, 25);
  }
  std::cout << "slide attraction: " << documents + 1 << " documents, " << counts.asked << " shapes searched, "
            << counts.attracted << " attracted (" << counts.byPoint << " by a point, " << counts.byOutline
            << " by an outline), " << counts.seconds << " with a second, " << counts.figures << " figures ("
            << counts.ties << " ties past a point)\n";
  EXPECT_GT(counts.byPoint, 0);
  EXPECT_GT(counts.ties, 0);
  EXPECT_GT(counts.byOutline, 0);
  EXPECT_GT(counts.seconds, 0);
}

// Past an attraction by a point, a shape that cannot score as much still
// passes on the attracting shape it names.  A on a point P and D on a
// point Q score most; B, C and E lie a little off the points T0, T1 and T2,
// nearer in turn.  The figure's shapes in order: AB, BC, BE, CD.  BC and
// BE, naming T1 and T2, are not taken; CD names no second of its own and
// takes what BE names.
TEST_F(SlideMagnetism, AShapeNotTakenPassesOnTheShapeItNames) {
  doc = &testworld::NewDocument();
  std::vector<Point*> chain;
  Point *q = nullptr, *t2 = nullptr;
  testworld::Generated(*doc, testworld::Filing::Reader, [&] {
    ObjectsList& l = doc->TheObjects;
    testworld::FinishedPoint(*doc, BasicPoint(0, 0));
    q = testworld::FinishedPoint(*doc, BasicPoint(6, 0));
    testworld::FinishedPoint(*doc, BasicPoint(2, 0.1));
    testworld::FinishedPoint(*doc, BasicPoint(4, 0.05));
    t2 = testworld::FinishedPoint(*doc, BasicPoint(2, -2.04));
    for (const BasicPoint& p : {BasicPoint(0, 0), BasicPoint(2, 0), BasicPoint(4, 0), BasicPoint(6, 0), BasicPoint(2, -2)})
      chain.push_back(testworld::FinishedPoint(*doc, p));
    for (const auto& [i, j] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{1, 4}, std::pair{2, 3}})
      l.make<Droite>(chain[i], chain[j], std::int64_t{2})->EndConstruction();
  });
  Figure* F = chain[0]->Fig;
  ASSERT_NE(F, nullptr);
  ASSERT_EQ(F->Shapes.count(), 4);
  Found found;
  found.score = F->Magnetisme(found.position, found.attracted, found.attracting, found.second);
  Counts counts;
  EXPECT_TRUE(WholeFigureSearch(F, &counts) == found);
  EXPECT_EQ(found.score, 10000);
  EXPECT_EQ(found.attracting, q);
  EXPECT_EQ(found.second, t2);
  EXPECT_EQ(counts.carried, 1);
}

// The document of the saved mix of segments, points and midpoints, each of
// its figures slid a little in turn: the largest figure's search through
// the grid is the whole list's.
TEST_F(SlideMagnetism, ASlidFigureOfTheSegmentMixFindsWhatTheWholeListFinds) {
  doc = &testworld::NewDocument();
  testworld::InstallCanvas(800, 600, 12);
  testworld::BuildSegmentMix(*doc, 600);
  std::int64_t compared = 0, attracted = 0;
  for (std::int64_t i = 0; i < doc->TheFigs.count(); ++i) {
    Figure* f = doc->TheFigs.item(i);
    if (!f || f->Shapes.count() < 2) continue;
    for (const BasicPoint& step : {BasicPoint(0.3, 0.1), BasicPoint(-0.25, 0.4)}) {
      f->Move(Translationmatrix(step));
      Found found;
      found.score = f->Magnetisme(found.position, found.attracted, found.attracting, found.second);
      ASSERT_TRUE(WholeFigureSearch(f) == found) << "figure " << f->idfig;
      ++compared;
      attracted += found.score > 0 ? 1 : 0;
    }
  }
  std::cout << "slid figures of the segment mix: " << compared << " searches, " << attracted << " attracted\n";
  EXPECT_GT(attracted, 0);
}

// A grid keeps the points that stayed from the last grid of the same
// list: after each edit between two grids (a figure slid, slid back, one
// point moved, a shape hidden and shown again, a shape added, most of the
// shapes moved), what it finds near every point and beside it is what a
// grid made afresh finds.
TEST_F(SlideMagnetism, AGridKeptFromTheLastFindsWhatANewOneFinds) {
  doc = &testworld::NewDocument();
  testworld::InstallCanvas(800, 600, 12);
  testworld::BuildSegmentMix(*doc, 600);
  ObjectsList& l = doc->TheObjects;
  const double md = Globals::can->MagneticDist;
  // The largest figure of less than a quarter of the shapes: the others
  // stay.
  Figure* largest = nullptr;
  for (std::int64_t i = 0; i < doc->TheFigs.count(); ++i)
    if (Figure* f = doc->TheFigs.item(i); f && 4 * f->Shapes.count() < l.count() &&
                                           (!largest || f->Shapes.count() > largest->Shapes.count()))
      largest = f;
  ASSERT_NE(largest, nullptr);
  Point* lone = nullptr;
  for (std::int64_t i = 1; i < l.count() && !lone; ++i)
    if (Point* p = l.item(i) ? l.item(i)->ThisPoint() : nullptr; p && p->Fig != largest) lone = p;
  ASSERT_NE(lone, nullptr);
  Shape* segment = nullptr;
  for (std::int64_t i = 1; i < l.count() && !segment; ++i)
    if (Shape* s = l.item(i); s && !s->IsPointClass()) segment = s;
  ASSERT_NE(segment, nullptr);
  // Every point's place, the vertices of shapes too.
  std::vector<std::pair<Point*, BasicPoint>> start;
  for (std::int64_t i = 1; i < l.count(); ++i)
    if (Shape* s = l.item(i)) {
      if (Point* p = s->ThisPoint()) start.emplace_back(p, p->Bpt);
      for (Point* c : s->Childs)
        if (c) start.emplace_back(c, c->Bpt);
    }
  const auto sorted = [](std::vector<ReachGrid::Pull> v) {
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
      return a.at != b.at ? a.at < b.at : a.distance < b.distance;
    });
    return v;
  };
  const auto same = [](const std::vector<ReachGrid::Pull>& a, const std::vector<ReachGrid::Pull>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
      if (a[k].at != b[k].at || a[k].distance != b[k].distance) return false;
    return true;
  };
  const auto edits = std::vector<std::pair<const char*, std::function<void()>>>{
      {"made", [] {}},
      {"slid", [&] { largest->Move(Translationmatrix(BasicPoint(0.4, 0.1))); }},
      {"slid again", [&] { largest->Move(Translationmatrix(BasicPoint(0.3, -0.2))); }},
      {"slid back", [&] {
         for (auto& [p, at] : start) p->SetBpt(at);
       }},
      {"one point moved", [&] { lone->MoveTo(lone->Bpt + BasicPoint(0.5, 0.5)); }},
      {"hidden", [&] { segment->Hidden = true; }},
      {"shown", [&] { segment->Hidden = false; }},
      {"added", [&] { testworld::FinishedPoint(*doc, lone->Bpt + BasicPoint(0.1, 0)); }},
      {"all moved", [&] {
         for (std::int64_t i = 0; i < doc->TheFigs.count(); ++i)
           if (Figure* f = doc->TheFigs.item(i)) f->Move(Translationmatrix(BasicPoint(0.2, 0.3)));
       }},
  };
  std::int64_t found = 0;
  for (const auto& [name, edit] : edits) {
    edit();
    // The first takes the layers the last grid left, and leaves them to the
    // next, being let go first; the second, made while it lives, makes its
    // own.
    std::optional<ReachGrid> kept;
    kept.emplace(l, md);
    const ReachGrid fresh(l, md);
    for (std::int64_t i = 1; i < l.count(); ++i) {
      Point* p = l.item(i) ? l.item(i)->ThisPoint() : nullptr;
      if (!p) continue;
      for (const BasicPoint& at : {p->Bpt, p->Bpt + BasicPoint(md / 2, -md / 3)}) {
        const Point* v = at == p->Bpt ? p : nullptr;
        std::vector<ReachGrid::Pull> a, b;
        kept->Pulling(at, v, a);
        fresh.Pulling(at, v, b);
        ASSERT_TRUE(same(sorted(a), sorted(b))) << name << ", near point " << p->id;
        found += static_cast<std::int64_t>(a.size());
      }
    }
    kept.reset();
  }
  EXPECT_GT(found, 0);
}

}  // namespace
