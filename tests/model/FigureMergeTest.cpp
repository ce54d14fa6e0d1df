// Merging the sub-figures of one parent: inclusions, and sub-figures of one
// kind sharing enough vertices.
#include <gtest/gtest.h>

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
  x->PointSur.edit().addShape(l1);
  x->PointSur.edit().addShape(l2);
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
