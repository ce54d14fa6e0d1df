// Shapes finished one after the other, as a user builds them, on figures
// where many sub-figures share one point (a fan around its hub) or share
// points in a chain (a strip): after each filing, the precedence matrix the
// figure holds is what Figure::precede answers for every pair of its
// sub-figures.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "shapes/Arc.h"
#include "shapes/Droite.h"
#include "shapes/FreeCircle.h"
#include "shapes/Polygon.h"
#include "shapes/Rect.h"
#include "shapes/TriangIso.h"
#include "shapes/Triangle.h"
#include "support/TestWorld.h"
#include "transform/Transformation.h"

namespace {

// Builds figures one shape at a time and, after each filing, compares the matrix the figure holds
// with fresh answers of precede for its sub-figures. Fan supplies hub and rim points, while Finish
// and OnShape create, finish and file an object, then end in ExpectEveryPrecedence. The helpers
// allocate through doc, which SetUp and EachInANewDocument point at a new document, so points of
// one case must not be carried into the next. The later tests build a figure by hand, or reorder
// one after deletions, splits and merges.
class FilingPrecedenceTest : public TestWorld {
public:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas();
    doc = &testworld::NewDocument();
  }

  // The vertex is finished but not filed: AddToFigure is not called here, so its Fig is worth
  // reading only once a shape using it has been filed.
  Point* Vertex(double x, double y) {
    Point* p = doc->TheObjects.make<Point>(BasicPoint(x, y));
    p->EndConstruction();
    return p;
  }
  Point* Rim(int i, int n) {
    // The angles cover half a circle: with n = 24, i = 0 gives (10, 0), i = 12 gives (0, 10) and i
    // = 24 gives (-10, 0), up to rounding. So n sectors need n + 1 rim points.
    const double a = M_PI * i / n;
    return Vertex(10 * std::cos(a), 10 * std::sin(a));
  }
  // each(hub, from, to) for the n sectors of a fan, in turn.
  void Fan(int n, const std::function<void(Point*, Point*, Point*)>& each) {
    Point* hub = Vertex(0, 0);
    Point* last = Rim(0, n);
    for (int i = 1; i <= n; ++i) {
      Point* next = Rim(i, n);
      each(hub, last, next);
      // The far point of one sector is the near point of the next, so neighbours share two
      // vertices, and sectors further apart share the hub alone.
      last = next;
    }
  }
  // Finished and filed, then the figure it joined checked.
  template <class T, class... A>
  T* Finish(A&&... args) {
    T* s = doc->TheObjects.make<T>(std::forward<A>(args)...);
    s->EndConstruction();
    s->AddToFigure();
    // A fatal failure in the check leaves only ExpectEveryPrecedence, not Finish. Building goes on
    // until EachInANewDocument asks HasFatalFailure at the end of the case.
    ExpectEveryPrecedence(s->Fig);
    return s;
  }
  Point* OnShape(Shape* support, Shape* second = nullptr) {
    // The point starts at the support's first vertex, so the support needs at least one entry in
    // Points.
    Point* p = doc->TheObjects.make<Point>(support->Points[0]->Bpt);
    p->PutOn(support);
    if (second) p->PutOn(second);
    p->EndConstruction();
    p->AddToFigure();
    ExpectEveryPrecedence(p->Fig);
    return p;
  }

  void ExpectEveryPrecedence(Figure* f) {
    ASSERT_NE(f, nullptr);
    const std::int64_t n = f->Subs.count();
    // A figure with fewer than two sub-figures has no pair to compare, and is not required to hold
    // a matrix.
    if (n < 2) return;
    ASSERT_TRUE(f->Mat());
    // The size is asserted before any cell is read, since the loops below index the matrix with
    // positions in Subs.
    ASSERT_EQ(f->Mat()->nc, n);
    for (std::int64_t i = 0; i < n; ++i)
      for (std::int64_t j = 0; j < n; ++j)
        if (i != j) {
          // Both (i, j) and (j, i) are compared, because precedence has a direction: 3 sub-figures
          // give 6 comparisons. The diagonal is left out.
          ASSERT_EQ(f->Mat()->At(i, j), f->Subs.item(i)->precede(f->Subs.item(j)) ? 1 : 0)
              << name << ": " << i << " " << j << " of " << n;
        }
  }

  using Cases = std::vector<std::pair<std::string, std::function<void(FilingPrecedenceTest&)>>>;
  // Each case built in a document of its own, until one fails.
  void EachInANewDocument(const Cases& cases) {
    for (const auto& [label, build] : cases) {
      testworld::ClearWorld();
      testworld::ResetWorld();
      testworld::InstallCanvas();
      // doc has to be replaced before build runs, as Vertex, Finish and OnShape allocate through
      // it.
      doc = &testworld::NewDocument();
      name = label;
      build(*this);
      if (HasFatalFailure()) return;
    }
  }

  WindContent* doc = nullptr;
  // Label of the running case, printed with the pair of indices when a comparison fails.
  std::string name;
};

TEST_F(FilingPrecedenceTest, EveryFilingLeavesThePrecedenceOfEveryPair) {
  // A const int with a constant initializer can be read in the lambdas below without being
  // captured.
  const int n = 24;
  const Cases figures{
      {"fan of triangles",
       [](FilingPrecedenceTest& t) {
         t.Fan(n, [&t](Point* hub, Point* from, Point* to) { t.Finish<Triangle>(hub, from, to); });
       }},
      {"strip of triangles",
       [](FilingPrecedenceTest& t) {
         std::vector<Point*> p;
         // Heights alternate between 0 and 1, so three consecutive points are never in line.
         // Neighbouring triangles share two points and triangles two apart share one; n triangles
         // take n + 2 points.
         for (int i = 0; i < n + 2; ++i) p.push_back(t.Vertex(i, i % 2));
         for (int i = 0; i < n; ++i) t.Finish<Triangle>(p[i], p[i + 1], p[i + 2]);
       }},
      {"shapes of several kinds around a hub",
       [](FilingPrecedenceTest& t) {
         Point* hub = t.Vertex(0, 0);
         std::vector<Point*> rim;
         for (int i = 0; i <= n; ++i) rim.push_back(t.Rim(i, n));
         // The bound leaves room for rim[i + 2]: with n = 24 the last i is 22, and rim[24] is the
         // last point.
         for (int i = 0; i + 2 <= n; ++i) {
           Point* a = rim[i];
           Point* b = rim[i + 1];
           switch (i % 7) {
             case 0: t.Finish<Droite>(hub, a, std::int64_t{2}); break;
             case 1: t.Finish<TriangIso>(std::vector<Point*>{hub, a, b}); break;
             case 2: t.Finish<Polygon>(std::vector<Point*>{hub, a, b, rim[i + 2]}); break;
             case 3: t.Finish<Rect>(std::vector<Point*>{hub, a, b, rim[i + 2]}); break;
             case 4: t.Finish<FreeCircle>(hub, a); break;
             case 5: t.Finish<Arc>(hub, a, b); break;
             default: t.Finish<Triangle>(hub, a, b); break;
           }
         }
       }},
      {"points on the shapes of a fan",
       [](FilingPrecedenceTest& t) {
         std::vector<Shape*> sides;
         t.Fan(n, [&](Point* hub, Point* from, Point* to) {
           sides.push_back(t.Finish<Droite>(hub, to, std::int64_t{2}));
           t.Finish<Triangle>(hub, from, to);
           // The new side is already counted, so with 24 sectors this runs at sizes 3, 6, 9 and so
           // on. At 12 and 24 both lines run, and the second always finds at least four sides,
           // which keeps size() - 2 in range.
           if (sides.size() % 3 == 0) t.OnShape(sides.back());
           if (sides.size() % 4 == 0) t.OnShape(sides[sides.size() - 2], sides.back());
         });
       }},
      {"division points of a fan's sides",
       [](FilingPrecedenceTest& t) {
         t.Fan(n, [&t](Point* hub, Point* from, Point* to) {
           Shape* side = t.Finish<Droite>(hub, to, std::int64_t{2});
           Point* p = t.doc->TheObjects.make<Point>(BasicPoint(0, 0));
           // Finish cannot be used here, as it ends the construction at once. SetConstructedBy
           // comes first because Data is reached through ConstructedBy, and the data must be in
           // place, in this order, before EndConstruction.
           p->SetConstructedBy(side, ConstructionCode::DivisionPoint);
           for (ConstructionInfo::Datum d : {ConstructionInfo::Datum(static_cast<Shape*>(hub)),
                                             ConstructionInfo::Datum(static_cast<Shape*>(to)),
                                             ConstructionInfo::Datum(3.0), ConstructionInfo::Datum(1.0)})
             p->ConstructedBy->Data.push_back(d);
           p->EndConstruction();
           p->AddToFigure();
           t.ExpectEveryPrecedence(p->Fig);
           // The triangle stands on p instead of the side's far end, so it depends on a point that
           // is itself built from the side.
           t.Finish<Triangle>(hub, from, p);
         });
       }},
  };
  EachInANewDocument(figures);
}

// A shape held by two sub-figures is read, where a rule reads its
// sub-figure, in the first: an image sharing a vertex with that first one
// only precedes the later sub-figure holding the shape too.
TEST_F(FilingPrecedenceTest, AShapeHeldTwiceIsReadInItsFirstSubFigure) {
  std::shared_ptr<Figure> top = Figure::Constructor();
  // Keeps an owning pointer to each sub-figure for the whole test, since top->Subs is handed raw
  // ones.
  std::vector<std::shared_ptr<Figure>> subs;
  for (int i = 0; i < 3; ++i) {
    subs.push_back(Figure::Constructor());
    top->Subs.AddObject(subs.back().get());
    subs.back()->Supfig = top.get();
  }
  auto shape = [&](Point* p, Point* q, Point* r) {
    Triangle* t = doc->TheObjects.make<Triangle>(p, q, r);
    t->EndConstruction();
    return t;
  };
  Triangle* b = shape(Vertex(0, 0), Vertex(4, 0), Vertex(0, 4));
  Point* shared = Vertex(9, 9);
  Triangle* a = shape(shared, Vertex(12, 9), Vertex(9, 12));
  Triangle* source = shape(Vertex(20, 0), Vertex(24, 0), Vertex(20, 4));
  Triangle* support = shape(Vertex(30, 0), Vertex(34, 0), Vertex(30, 4));
  // Held in a local because the construction data receive only its raw pointer.
  auto tsf = std::make_shared<Transformation>(2, support);
  a->SetConstructedBy(source, ConstructionCode::Image);
  a->ConstructedBy->Data.emplace_back(tsf.get());
  // b in the first and the last; the first also holds a's vertex.
  for (Figure* f : {subs[0].get(), subs[2].get()}) {
    f->Shapes.addShape(b);
    for (Point* v : b->Points) f->Somm.AddObject(v);
  }
  // Gives the first sub-figure a vertex of a without giving it a itself; the last one holds b but
  // not this vertex.
  subs[0]->Somm.AddObject(shared);
  subs[1]->Shapes.addShape(a);
  for (Point* v : a->Points) subs[1]->Somm.AddObject(v);
  for (Shape* s : {static_cast<Shape*>(a), static_cast<Shape*>(b)}) s->Fig = top.get();
  for (const auto& f : subs) f->Auto = DeformationKind::General;

  // Makes sure the pair under test really is a precedence, so the comparison below cannot succeed
  // on a matrix of zeros alone.
  ASSERT_TRUE(subs[1]->precede(subs[2].get()));
  // The matrix alone: a cycle merge would take the second holding away.
  top->CreerMatricePrecedences(top->Subs.count());
  name = "shape held twice";
  ExpectEveryPrecedence(top.get());
  // The triangles belong to the document while top ends with this test, so their pointers to it
  // are cleared first.
  for (Shape* s : {static_cast<Shape*>(a), static_cast<Shape*>(b)}) s->Fig = nullptr;
}

// The keys of a figure of many sub-figures are kept from one filing to the
// next: after a deletion, a split, merges of sub-figures or a shared vertex
// gaining a parent that names another shape, the next ordering still gives
// every pair's precedence.
TEST_F(FilingPrecedenceTest, KeptKeysFollowDeletionsSplitsMergesAndNewParents) {
  const int n = 20;
  // A fan whose figure keeps its keys.
  struct Sectors {
    // The cases unpack this struct by position, as hub, rim, sectors; changing the order of the
    // fields changes what they receive.
    Point* hub = nullptr;
    std::vector<Point*> rim;
    std::vector<Shape*> sectors;
  };
  auto fan = [](FilingPrecedenceTest& t) {
    Sectors f;
    f.hub = t.Vertex(0, 0);
    for (int i = 0; i <= n; ++i) f.rim.push_back(t.Rim(i, n));
    for (int i = 0; i < n; ++i) f.sectors.push_back(t.Finish<Triangle>(f.hub, f.rim[i], f.rim[i + 1]));
    // Without kept keys the cases would pass without testing them. EXPECT is used because ASSERT
    // cannot return from a lambda that yields a value.
    EXPECT_TRUE(f.hub->Fig->FilingIfAny() && f.hub->Fig->FilingIfAny()->precedence);
    return f;
  };
  auto reordered = [](FilingPrecedenceTest& t, Shape* s) {
    ASSERT_NE(s->Fig, nullptr);
    // Orders again without any filing, so the check sees what the deletion alone left behind.
    s->Fig->ListerPrecedences();
    t.ExpectEveryPrecedence(s->Fig);
  };
  const Cases cases{
      {"sectors deleted, then others filed",
       [&](FilingPrecedenceTest& t) {
         auto [hub, rim, sectors] = fan(t);
         // Deletes sectors 10, 0 and 19: one inside the fan, then both ends. The hub serves as the
         // way to the figure after each.
         for (int i : {n / 2, 0, n - 1}) {
           sectors[i]->Delete();
           reordered(t, hub);
         }
         t.Finish<Triangle>(hub, rim[n / 2], rim[n / 2 + 1]);
         // Joins the two ends of the fan. Hub, rim[0] and rim[n] lie in line up to rounding, so
         // this triangle is flat.
         t.Finish<Triangle>(hub, rim[0], rim[n]);
       }},
      {"two fans split by deleting their bridge",
       [&](FilingPrecedenceTest& t) {
         auto [hub, rim, sectors] = fan(t);
         Point* other = t.Vertex(30, 0);
         std::vector<Point*> far;
         // Mirrors the first fan below the axis around (30, 0), from far[0] at (40, 0) to far[n]
         // at (20, 0), with no vertex in common with it.
         for (int i = 0; i <= n; ++i) far.push_back(t.Vertex(30 + 10 * std::cos(M_PI * i / n), -10 * std::sin(M_PI * i / n)));
         for (int i = 0; i < n; ++i) t.Finish<Triangle>(other, far[i], far[i + 1]);
         Shape* bridge = t.Finish<Triangle>(rim[0], far[0], t.Vertex(20, 5));
         // The deletion can split something only if the bridge has first brought both fans into
         // one figure.
         ASSERT_EQ(hub->Fig, other->Fig);
         bridge->Delete();
         reordered(t, hub);
         reordered(t, other);
         t.Finish<Triangle>(hub, rim[1], t.Vertex(1, 9));
         t.Finish<Triangle>(other, far[1], t.Vertex(31, -9));
       }},
      {"sub-figures merged by a shape over several sectors",
       [&](FilingPrecedenceTest& t) {
         auto [hub, rim, sectors] = fan(t);
         // Sector i uses rim[i] and rim[i + 1], so the polygon spans sectors 3 to 5 and the
         // rectangle 8 and 9. The Droite lies between sectors 11 and 12, and the last triangle
         // touches its sectors without using the hub.
         t.Finish<Polygon>(std::vector<Point*>{hub, rim[3], rim[4], rim[5], rim[6]});
         t.Finish<Rect>(std::vector<Point*>{hub, rim[8], rim[9], rim[10]});
         t.Finish<Droite>(hub, rim[12], std::int64_t{2});
         t.Finish<Triangle>(rim[14], rim[15], rim[16]);
       }},
      {"the hub gains a parent duplicating a sector",
       [&](FilingPrecedenceTest& t) {
         auto [hub, rim, sectors] = fan(t);
         Triangle* copy = t.doc->TheObjects.make<Triangle>(hub, t.Vertex(-3, -1), t.Vertex(-1, -3));
         // Set before EndConstruction, which is why the copy is not made with Finish. The copy
         // shares the hub with the fan while naming sector 10 as its parent.
         copy->SetConstructedBy(sectors[n / 2], ConstructionCode::Duplicate);
         copy->EndConstruction();
         copy->AddToFigure();
         t.ExpectEveryPrecedence(copy->Fig);
         t.Finish<Triangle>(hub, rim[2], t.Vertex(-2, 5));
       }},
  };
  EachInANewDocument(cases);
}

}  // namespace
