// Points shared by two figures and the precedence between two sub-figures.
#include <gtest/gtest.h>

#include "model/FigureFixtures.h"

namespace {

// The counts for one ordered pair of figures. Both CountsOf and the expected braces fill it by
// position, so the field order matters: {0, 1, 1} means no true common vertex, one common vertex
// and one common point.
struct Counts {
  std::int64_t trueSomm, somm, pts;
};

Counts CountsOf(Figure& a, Figure& b) { return {a.NbTrueSommCommuns(&b), a.NbSommCommuns(&b), a.NbPtsCommuns(&b)}; }

void ExpectCounts(Figure& a, Figure& b, Counts want) {
  // Each count is checked with the figures in both roles, so this helper only suits cases where
  // the result is symmetric.
  for (auto [x, y] : {std::pair<Figure*, Figure*>{&a, &b}, {&b, &a}}) {
    const Counts got = CountsOf(*x, *y);
    EXPECT_EQ(got.trueSomm, want.trueSomm);
    EXPECT_EQ(got.somm, want.somm);
    EXPECT_EQ(got.pts, want.pts);
  }
}

}  // namespace

using FigureCommonPointsTest = FigureWorld;

TEST_F(FigureCommonPointsTest, SharedVerticesCountUnlessOnTwoShapes) {
  Point* free = Pt();
  Point* inter = Pt(1, 0);
  inter->forme = 2;
  Point* macroInter = Pt(2, 0);
  macroInter->forme = 3;
  auto a = Loose({free, inter, macroInter, Pt(5, 5)});
  auto b = Loose({free, inter, macroInter, Pt(6, 6)});
  // Three vertices are shared, but those with forme 2 and 3 drop out and leave only free. The
  // corners at (5, 5) and (6, 6) belong to one figure each.
  ExpectCounts(*a, *b, {1, 1, 1});
  // A figure against itself: its vertices on fewer than two shapes.
  EXPECT_EQ(a->NbTrueSommCommuns(a.get()), 2);
  EXPECT_EQ(Loose({})->NbPtsCommuns(a.get()), 0);
}

TEST_F(FigureCommonPointsTest, ConstructedPointsCountAgainstVertices) {
  Point* c = Pt();
  auto a = Loose({c});
  auto b = Loose({});
  b->PtsConsted().addShape(c);
  // c is a vertex of a but only a constructed point of b, so it is missing from the true count and
  // present in the other two.
  ExpectCounts(*a, *b, {0, 1, 1});

  // Vertex and constructed point of b: counted once, by the vertex rule.
  b->Somm.AddObject(c);
  ExpectCounts(*a, *b, {1, 1, 1});
  c->forme = 2;
  // c is still in b's PtsConsted, yet that link does not bring it back once its forme of 2 rules
  // it out as a vertex.
  ExpectCounts(*a, *b, {0, 0, 0});

  // Constructed point of both, vertex of neither.
  Point* d = Pt(3, 3);
  auto e = Loose({});
  auto g = Loose({});
  e->PtsConsted().addShape(d);
  g->PtsConsted().addShape(d);
  ExpectCounts(*e, *g, {0, 0, 0});
}

TEST_F(FigureCommonPointsTest, IntersectionOfTwoShapesOfASiblingCounts) {
  Point* v = Pt(1, 1);
  Shape* s1 = Segment(Pt(0, 0), Pt(2, 2));
  Shape* s2 = Segment(Pt(0, 2), Pt(2, 0));
  // forme is set by hand here and has to agree with the two supports added to PointSur below.
  v->forme = 2;
  v->EditRare().PointSur.edit().addShape(s1);
  v->EditRare().PointSur.edit().addShape(s2);
  std::shared_ptr<Figure> parent = Figure::Constructor();
  Figure* a = Sub(*parent, {}, {v}, 4);
  Figure* b = Sub(*parent, {s1, s2}, {}, 4);
  b->PtsSur().addShape(v);
  EXPECT_EQ(a->NbPtsCommuns(b), 1);
  EXPECT_EQ(b->NbPtsCommuns(a), 1);
  // The vertex count stays at zero, so the 1 above comes from the intersection rule alone.
  EXPECT_EQ(a->NbSommCommuns(b), 0);

  // A support found first in an earlier sub-figure fails the test.
  std::shared_ptr<Figure> parent2 = Figure::Constructor();
  // Creation order matters: this sub-figure must come before b2 so that s1 is found here first.
  Figure* early = Sub(*parent2, {s1}, {}, 4);
  Figure* a2 = Sub(*parent2, {}, {v}, 4);
  Figure* b2 = Sub(*parent2, {s1, s2}, {}, 4);
  b2->PtsSur().addShape(v);
  EXPECT_EQ(a2->NbPtsCommuns(b2), 0);
  EXPECT_NE(early, nullptr);

  // With one support only, or between top-level figures: nothing.
  v->EditRare().PointSur.edit().RemoveObject(s2);
  // forme is still 2, so it is the shortened support list that removes the point.
  EXPECT_EQ(a->NbPtsCommuns(b), 0);
  v->EditRare().PointSur.edit().addShape(s2);
  auto top = Loose({v});
  b->Supfig = nullptr;
  // Comparing with the vertex count, not with zero, shows that the point count adds nothing of its
  // own here.
  EXPECT_EQ(top->NbPtsCommuns(b), top->NbSommCommuns(b));
}

TEST_F(FigureCommonPointsTest, NbSubFigCountsSubFiguresByTheirPointLists) {
  Point* p = Pt();
  std::shared_ptr<Figure> parent = Figure::Constructor();
  Sub(*parent, {}, {p}, 4);
  Sub(*parent, {}, {p}, 4);
  Figure* third = Sub(*parent, {}, {}, 4);
  third->PtsSur().addShape(p);
  Figure* fourth = Sub(*parent, {}, {}, 4);
  fourth->Shapes.addShape(p);
  // The first two hold p as a vertex and the third in PtsSur. The fourth has it only in Shapes and
  // is not counted, which leaves 3.
  EXPECT_EQ(parent->NbSubFig(p), 3);
  EXPECT_EQ(Figure::Constructor()->NbSubFig(p), 0);
}

TEST_F(FigureCommonPointsTest, ConstructedPointLinksDecideWhateverTheKinds) {
  Point* c = Pt();
  auto f = Loose({}, 4);
  auto g = Loose({c}, 4);
  f->PtsConsted().addShape(c);
  // Both figures are of kind 4, a pairing that gives false in the kinds table below even with
  // three shared vertices, so the constructed point alone decides.
  EXPECT_TRUE(f->precede(g.get()));
  EXPECT_FALSE(g->precede(f.get()));

  Point* built = Pt(1, 1);
  Construct(built, c, 10);
  auto h = Loose({built}, 4);
  // f does not hold built itself; the link runs through its source c, which is in f's PtsConsted.
  EXPECT_TRUE(f->precede(h.get()));
  EXPECT_FALSE(h->precede(f.get()));
}

namespace {
struct KindsCase {
  std::int64_t a, b;
  int common;
  bool expected;
};
}  // namespace

TEST_F(FigureCommonPointsTest, KindsAndTrueCommonVerticesDecide) {
  // The rows pin the thresholds: 1 before 1 needs two shared vertices, since one gives false,
  // while 2 before 4 needs three, since two gives false.
  const KindsCase cases[] = {
      {1, 1, 2, true},  {1, 2, 2, true},  {1, 4, 2, true},  {1, 1, 1, false}, {2, 1, 2, false},
      {2, 4, 3, true},  {3, 4, 3, true},  {5, 4, 3, true},  {2, 4, 2, false}, {4, 1, 3, false},
      {4, 4, 3, false}, {-1, 4, 3, false}, {0, 1, 3, false}, {6, 4, 3, false},
  };
  for (const KindsCase& c : cases) {
    // Fresh points for each row keep the figures of one case from sharing anything with those of
    // another.
    std::vector<Point*> shared = Pts(c.common);
    auto f = Loose({}, c.a);
    auto g = Loose({}, c.b);
    for (Point* p : shared) {
      f->Somm.AddObject(p);
      g->Somm.AddObject(p);
    }
    EXPECT_EQ(f->precede(g.get()), c.expected) << c.a << " before " << c.b << " sharing " << c.common;
  }
}

TEST_F(FigureCommonPointsTest, SpecialAndSimilarityPrecedeEachOtherOrNeither) {
  Point* p = Pt();
  Point* q = Pt(1, 0);
  auto special = Loose({p, q}, 3);
  auto similar = Loose({p, q}, 1);
  // No vertex on a constructed shape: neither precedes.
  EXPECT_TRUE(special->HasPointOnConstructedShape(similar.get()));
  EXPECT_FALSE(special->precede(similar.get()));
  EXPECT_FALSE(similar->precede(special.get()));

  // A vertex on a line built from a shape that the similarity lacks.
  Shape* base = Segment(Pt(5, 5), Pt(6, 6));
  Shape* parallel = Segment(Pt(0, 1), Pt(1, 1));
  Construct(parallel, base, 1);
  Point* on = Pt(0.5, 1);
  on->forme = 1;
  on->EditRare().PointSur.edit().addShape(parallel);
  special->Somm.AddObject(on);
  // The answer is true while no vertex qualifies and turns false once one does, so read it as the
  // reverse of its name.
  EXPECT_FALSE(special->HasPointOnConstructedShape(similar.get()));
  EXPECT_TRUE(special->precede(similar.get()));
  // Both directions hold at once, so precede is not a strict order and a caller cannot infer one
  // answer from the other.
  EXPECT_TRUE(similar->precede(special.get()));

  // The source is a shape of the similarity: neither again.
  similar->Shapes.addShape(base);
  EXPECT_TRUE(special->HasPointOnConstructedShape(similar.get()));
  // Only points on exactly one shape are looked at.
  on->forme = 2;
  // With base gone again, only the forme of 2 can account for the answer going back to true.
  similar->Shapes.RemoveObject(base);
  EXPECT_TRUE(special->HasPointOnConstructedShape(similar.get()));
}
