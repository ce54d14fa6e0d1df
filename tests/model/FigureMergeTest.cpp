// Merging the sub-figures of one parent: inclusions, and sub-figures of one
// kind sharing enough vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "model/FigureFiling.h"
#include "model/FigureFixtures.h"

class FigureMergeTest : public FigureWorld {
protected:
  void SetUp() override {
    FigureWorld::SetUp();
    parent = Figure::Constructor();
    a = Pt(0, 0);
    b = Pt(1, 0);
    c = Pt(0, 1);
    d = Pt(1, 1);
  }
  std::shared_ptr<Figure> parent;
  Point *a, *b, *c, *d;
};

namespace {

// Each sub-figure's kind and lists, in order.
std::vector<std::vector<const void*>> SubsDump(const Figure& parent) {
  std::vector<std::vector<const void*>> out;
  for (const auto& sub : parent.Subs.Objects) {
    std::vector<const void*> v{reinterpret_cast<const void*>(sub->Auto)};
    for (const ObjectsList* l : {static_cast<const ObjectsList*>(&sub->Shapes), static_cast<const ObjectsList*>(&sub->Somm),
                                 static_cast<const ObjectsList*>(&sub->PtsSur()),
                                 static_cast<const ObjectsList*>(&sub->PtsConsted())}) {
      for (std::int64_t k = 0; k < l->count(); ++k) v.push_back(l->item(k));
      v.push_back(nullptr);
    }
    out.push_back(v);
  }
  return out;
}

// Two parents built alike, one merged by comparing every pair, the other
// through the index: the same sub-figures are left.  Gives how many
// sub-figures merged.
std::size_t ExpectIndexedMergeAsPlain(const std::function<std::shared_ptr<Figure>()>& build, std::uint32_t seed) {
  const std::shared_ptr<Figure> plain = build();
  const std::shared_ptr<Figure> indexed = build();
  const std::size_t before = static_cast<std::size_t>(plain->Subs.count());
  plain->fusionnerinclusions();
  FigureFiling::FuseInclusions(*indexed);
  EXPECT_EQ(SubsDump(*indexed), SubsDump(*plain)) << "seed " << seed;
  return before - static_cast<std::size_t>(plain->Subs.count());
}

}  // namespace

TEST_F(FigureMergeTest, NothingToMergeBelowTwoSubFigures) {
  parent->fusionnerinclusions();
  Figure* only = Sub(*parent, {}, {a}, 4);
  parent->fusionnerinclusions();
  parent->fusionnerautosimaff();
  EXPECT_EQ(SubsOf(*parent), std::vector<Figure*>{only});
}

TEST_F(FigureMergeTest, SameVerticesMergeTheLaterIntoTheEarlier) {
  Shape* s1 = Triangle(a, b, c, 4);
  Shape* s2 = Triangle(a, b, c, 4);
  Figure* p = Sub(*parent, {s1}, {a, b, c}, 4);
  Sub(*parent, {s2}, {a, b, c}, 4);
  parent->fusionnerinclusions();
  EXPECT_EQ(SubsOf(*parent), std::vector<Figure*>{p});
  EXPECT_EQ(ShapesOf(*p), (std::vector<Shape*>{s1, s2}));
  EXPECT_EQ(p->Auto, 4);
}

TEST_F(FigureMergeTest, LargerLaterSubFigureMergesIntoTheIncludedEarlierOne) {
  Figure* p = Sub(*parent, {}, {a, b, c}, 4);
  Sub(*parent, {}, {a, b, c, d}, 4);
  parent->fusionnerinclusions();
  EXPECT_EQ(SubsOf(*parent), std::vector<Figure*>{p});
  EXPECT_EQ(SommOf(*p), (std::vector<Shape*>{a, b, c, d}));
}

TEST_F(FigureMergeTest, EarlierSimilarityMergesIntoALaterGeneral) {
  Figure* first = Sub(*parent, {}, {a, b}, 1);
  Figure* general = Sub(*parent, {}, {a, b, c}, 4);
  Figure* apart = Sub(*parent, {}, {d}, 4);
  parent->fusionnerinclusions();
  // The first test is refused by the kinds; the second merges the segment's
  // sub-figure into the general one.  The position is examined again.
  EXPECT_EQ(SubsOf(*parent), (std::vector<Figure*>{general, apart}));
  EXPECT_EQ(general->Auto, 4);
  (void)first;
}

TEST_F(FigureMergeTest, IntersectionVertexIsIncludedWhenBothShapesAre) {
  Shape* l1 = Segment(c, d);
  Shape* l2 = Segment(Pt(5, 5), Pt(6, 6));
  Point* x = Pt(0.5, 0.5);
  x->forme = 2;
  x->EditRare().PointSur.edit().addShape(l1);
  x->EditRare().PointSur.edit().addShape(l2);
  Figure* p = Sub(*parent, {}, {a, x}, 4);
  Figure* s = Sub(*parent, {l1}, {a, b}, 4);
  // One of the two shapes missing: x is not included, a alone is common.
  EXPECT_FALSE(parent->fusionsubfigs(p, s));
  s->Shapes.addShape(l2);
  EXPECT_TRUE(parent->fusionsubfigs(p, s));
  EXPECT_NE(s->Somm.GetPosition(x), -1);
  // The caller removes the included one.
  EXPECT_EQ(parent->Subs.count(), 2);
}

TEST_F(FigureMergeTest, SpecialSubFiguresMergeOnlyIntoSimilarityOnes) {
  Figure* s1 = Sub(*parent, {}, {a, b, c}, 3);
  Sub(*parent, {}, {a, b, c}, 3);
  parent->fusionnerinclusions();
  EXPECT_EQ(parent->Subs.count(), 2);

  for (bool similarFirst : {true, false}) {
    std::shared_ptr<Figure> f = Figure::Constructor();
    Figure* first = Sub(*f, {}, {a, b, c}, similarFirst ? 1 : 3);
    Figure* second = Sub(*f, {}, {a, b, c, d}, similarFirst ? 3 : 1);
    Figure* similar = similarFirst ? first : second;
    f->fusionnerinclusions();
    EXPECT_EQ(SubsOf(*f), std::vector<Figure*>{similar});
    EXPECT_EQ(similar->Somm.count(), 4);
    EXPECT_EQ(similar->Auto, 1);
  }

  std::shared_ptr<Figure> two = Figure::Constructor();
  Figure* similar = Sub(*two, {}, {a, b}, 1);
  Figure* special = Sub(*two, {}, {a, b, c}, 3);
  EXPECT_FALSE(two->fusionsubfigs(similar, special));
  EXPECT_EQ(two->Subs.count(), 2);
  (void)s1;
}

TEST_F(FigureMergeTest, EmptySubFigureIsIncluded) {
  Figure* p = Sub(*parent, {}, {a, b}, 4);
  Sub(*parent, {}, {}, 4);
  parent->fusionnerinclusions();
  EXPECT_EQ(SubsOf(*parent), std::vector<Figure*>{p});
  // Kinds that stop both tests keep the pair apart.
  std::shared_ptr<Figure> f = Figure::Constructor();
  Sub(*f, {}, {a}, 2);
  Sub(*f, {}, {}, 4);
  f->fusionnerinclusions();
  EXPECT_EQ(f->Subs.count(), 2);
}

TEST_F(FigureMergeTest, Concat1NeedsTheThreshold) {
  Shape* s = Segment(a, c);
  Figure* p = Sub(*parent, {}, {a, b}, 4);
  Figure* q = Sub(*parent, {s}, {a, c, d}, 4);
  parent->concat1(p, q, 2);
  EXPECT_EQ(parent->Subs.count(), 2);
  parent->concat1(p, q, 1);
  EXPECT_EQ(SubsOf(*parent), std::vector<Figure*>{p});
  EXPECT_EQ(SommOf(*p), (std::vector<Shape*>{a, b, c, d}));
  EXPECT_EQ(ShapesOf(*p), std::vector<Shape*>{s});
}

TEST_F(FigureMergeTest, SimilarityPairsOnTwoVerticesAffineOnThree) {
  Figure* s1 = Sub(*parent, {}, {a, b}, 1);
  Sub(*parent, {}, {a, b, d}, 1);
  Figure* f1 = Sub(*parent, {}, {a, b, c}, 2);
  Figure* f2 = Sub(*parent, {}, {a, b, d}, 2);
  parent->fusionnerautosimaff();
  EXPECT_EQ(SubsOf(*parent), (std::vector<Figure*>{s1, f1, f2}));
  f2->Somm.AddObject(c);
  parent->fusionnerautosimaff();
  EXPECT_EQ(SubsOf(*parent), (std::vector<Figure*>{s1, f1}));
  // Different kinds never merge here.
  std::shared_ptr<Figure> mixed = Figure::Constructor();
  Sub(*mixed, {}, {a, b, c}, 1);
  Sub(*mixed, {}, {a, b, c}, 2);
  Sub(*mixed, {}, {a, b, c}, 4);
  mixed->fusionnerautosimaff();
  EXPECT_EQ(mixed->Subs.count(), 3);
}

// Random sub-figures of every kind crowded on a few points, some of them
// points lying on two shapes or built from one: merging them through the
// index of shared points leaves the sub-figures, in their order, with the
// members and kinds that comparing every pair leaves.
TEST_F(FigureMergeTest, IndexedMergeLeavesWhatComparingEveryPairLeaves) {
  std::vector<Point*> pool{a, b, c, d};
  for (int i = 0; i < 3; ++i) pool.push_back(Pt(i + 2, 3));
  std::vector<Shape*> shapes;
  for (std::size_t i = 0; i + 1 < pool.size(); ++i) shapes.push_back(Segment(pool[i], pool[i + 1]));
  for (std::size_t i = 0; i + 2 < shapes.size(); i += 2) {
    Point* p = Pt(static_cast<double>(i), -1);
    p->EditRare().PointSur.edit().AddObject(shapes[i]);
    p->EditRare().PointSur.edit().AddObject(shapes[i + 2]);
    p->forme = 2;
    pool.push_back(p);
  }
  struct Spec {
    std::vector<Shape*> shapes;
    std::vector<Point*> somm, sur, consted;
    std::int64_t kind;
  };
  std::size_t merges = 0;
  for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
    std::mt19937 random(seed);
    auto some = [&](auto& from, std::size_t lo, std::size_t hi) {
      std::vector<std::decay_t<decltype(from[0])>> v;
      const std::size_t n = lo + random() % (hi - lo + 1);
      while (v.size() < n) {
        auto x = from[random() % from.size()];
        if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
      }
      return v;
    };
    std::vector<Spec> specs(2 + random() % 8);
    for (Spec& sp : specs) {
      sp.shapes = some(shapes, 1, 2);
      sp.somm = some(pool, 1, 5);
      sp.sur = some(pool, 0, 1);
      sp.consted = some(pool, 0, 1);
      sp.kind = static_cast<std::int64_t>(random() % 7);
    }
    auto build = [&specs] {
      std::shared_ptr<Figure> parent = Figure::Constructor();
      for (const Spec& sp : specs) {
        std::shared_ptr<Figure> f = Figure::Constructor();
        for (Shape* t : sp.shapes) f->Shapes.AddObject(t);
        for (Point* p : sp.somm) f->Somm.AddObject(p);
        for (Point* p : sp.sur) f->PtsSur().AddObject(p);
        for (Point* p : sp.consted) f->PtsConsted().AddObject(p);
        f->Auto = sp.kind;
        f->Supfig = parent.get();
        parent->Subs.AddObject(f.get());
      }
      return parent;
    };
    merges += ExpectIndexedMergeAsPlain(build, seed);
    if (HasFailure()) return;
  }
  // The cases merge often enough to follow chains of merges.
  EXPECT_GT(merges, 1000u);
}

// A fan's sub-figures share the hub; some hold only the hub and a rim
// point, or the hub alone, or (in some cases) hold the hub twice, as a
// vertex and as a point on a shape.
TEST_F(FigureMergeTest, IndexedMergeAroundAHubLeavesWhatComparingEveryPairLeaves) {
  const int n = 40;
  std::vector<Point*> rim;
  for (int i = 0; i <= n; ++i) rim.push_back(Pt(std::cos(M_PI * i / n), std::sin(M_PI * i / n)));
  std::size_t merges = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    auto build = [&] {
      std::shared_ptr<Figure> fan = Figure::Constructor();
      std::mt19937 random(seed);
      for (int i = 0; i < n; ++i) {
        std::shared_ptr<Figure> f = Figure::Constructor();
        f->Somm.AddObject(a);
        switch (random() % 6) {
          case 0: break;
          case 1: f->Somm.AddObject(rim[i]); break;
          case 2:
            // Held twice by one sub-figure, in some of the cases only.
            if (seed % 3 == 0) f->PtsSur().AddObject(a);
            [[fallthrough]];
          default:
            f->Somm.AddObject(rim[i]);
            f->Somm.AddObject(rim[i + 1]);
            break;
        }
        f->Auto = static_cast<std::int64_t>(random() % 7);
        f->Supfig = fan.get();
        fan->Subs.AddObject(f.get());
      }
      return fan;
    };
    merges += ExpectIndexedMergeAsPlain(build, seed);
    if (HasFailure()) return;
  }
  // Enough of them merge to follow the hub's sub-figures.
  EXPECT_GT(merges, 200u);
}

// A figure of many sub-figures keeps what its merge read; the next merge
// into a figure led by those sub-figures compares again only those that
// changed.  Kinds changed, vertices added or taken away, a vertex set on
// two shapes, sub-figures taken out and new ones after them: each round
// leaves what comparing every pair leaves.
TEST_F(FigureMergeTest, KeptMergeFollowsWhatChangedSinceAsComparingEveryPair) {
  const int n = 40;
  std::vector<Point*> rim;
  for (int i = 0; i <= n; ++i) rim.push_back(Pt(std::cos(M_PI * i / n), std::sin(M_PI * i / n)));
  Shape* s1 = Segment(rim[0], rim[1]);
  Shape* s2 = Segment(rim[2], rim[3]);
  std::size_t merges = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    for (Point* p : rim) {
      p->forme = 0;
      p->EditRare().PointSur.edit().RemoveAll();
    }
    std::mt19937 random(seed);
    auto fan = [&](Figure& f, std::mt19937 pick) {
      for (int i = 0; i < n; ++i) {
        std::vector<Point*> v{a};
        if (pick() % 4) v.push_back(rim[i]);
        if (pick() % 3) v.push_back(rim[i + 1]);
        Figure* s = Sub(f, {}, {}, static_cast<std::int64_t>(pick() % 7));
        for (Point* p : v) s->Somm.AddObject(p);
      }
    };
    std::shared_ptr<Figure> plain = Figure::Constructor(), kept = Figure::Constructor();
    const std::uint32_t built = random();
    fan(*plain, std::mt19937(built));
    fan(*kept, std::mt19937(built));
    plain->fusionnerinclusions();
    FigureFiling::FuseInclusions(*kept);
    for (int round = 0; round < 4 && kept->Subs.count() >= 16; ++round) {
      ASSERT_TRUE(kept->FilingIfAny() && kept->FilingIfAny()->fusion) << "seed " << seed;
      // The same changes on both, sub-figure by position.
      const std::uint32_t change = random();
      auto next = [&](const std::shared_ptr<Figure>& from, bool plainSide) {
        std::mt19937 pick(change);
        std::shared_ptr<Figure> to = Figure::Constructor();
        std::vector<Figure*> subs;
        for (std::int64_t i = 0; i < from->Subs.count(); ++i) subs.push_back(from->Subs.item(i));
        std::vector<Figure*> out;
        for (Figure* s : subs) {
          switch (pick() % 12) {
            case 0: s->Auto = static_cast<std::int64_t>(pick() % 7); break;
            case 1: s->Somm.AddObject(rim[pick() % rim.size()]); break;
            case 2:
              if (s->Somm.count() > 1) s->Somm.RemoveObject(s->Somm.item(s->Somm.count() - 1));
              break;
            case 3: continue;
            case 4:
              // Once per round for the shared point: both sides read it.
              if (plainSide) {
                Point* p = rim[pick() % rim.size()];
                p->forme = 2;
                p->EditRare().PointSur.edit().RemoveAll();
                p->EditRare().PointSur.edit().AddObject(s1);
                p->EditRare().PointSur.edit().AddObject(s2);
              } else {
                pick();
              }
              s->Shapes.AddObject(s1);
              s->Shapes.AddObject(s2);
              break;
            default: break;
          }
          out.push_back(s);
        }
        for (Figure* s : out) {
          to->Subs.AddObject(s);
          s->Supfig = to.get();
        }
        fan(*to, std::mt19937(change));
        return to;
      };
      std::shared_ptr<Figure> plainNext = next(plain, true);
      std::shared_ptr<Figure> keptNext = next(kept, false);
      const std::size_t before = static_cast<std::size_t>(plainNext->Subs.count());
      plainNext->fusionnerinclusions();
      FigureFiling::FuseInclusions(*keptNext, kept.get());
      ASSERT_EQ(SubsDump(*keptNext), SubsDump(*plainNext)) << "seed " << seed << " round " << round;
      merges += before - static_cast<std::size_t>(plainNext->Subs.count());
      plain = plainNext;
      kept = keptNext;
    }
  }
  for (Point* p : rim) p->EditRare().PointSur.edit().RemoveAll();
  EXPECT_GT(merges, 100u);
}
