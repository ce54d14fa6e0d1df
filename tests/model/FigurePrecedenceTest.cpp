// The precedence matrix of a figure's sub-figures, its powers and column
// sums, and the merging of the sub-figures on a precedence cycle.
#include <gtest/gtest.h>

#include "model/FigureFixtures.h"

namespace {

std::vector<std::vector<double>> Rows(const MatrixnD& m) {
  std::vector<std::vector<double>> rows(static_cast<std::size_t>(m.nc));
  for (std::int64_t i = 0; i < m.nc; ++i)
    for (std::int64_t j = 0; j < m.nc; ++j) rows[static_cast<std::size_t>(i)].push_back(m.At(i, j));
  return rows;
}

}  // namespace

class FigurePrecedenceTest : public FigureWorld {
protected:
  void SetUp() override {
    FigureWorld::SetUp();
    parent = Figure::Constructor();
  }

  // Sub-figure `from` precedes `to`: a constructed point of `from` is a
  // vertex of `to`.  Kind 4 sub-figures precede nothing by their kinds.
  void Precedes(Figure* from, Figure* to) {
    Point* c = Pt(static_cast<double>(++made), 0);
    from->PtsConsted().addShape(c);
    to->Somm.AddObject(c);
  }
  Figure* General() { return Sub(*parent, {}, {Pt(100.0 + ++made, 7)}, 4); }
  // Two similarity sub-figures sharing two vertices precede each other.
  void TwoCycle(Figure* a, Figure* b) {
    Point* p = Pt(200.0 + ++made, 1);
    Point* q = Pt(300.0 + ++made, 1);
    for (Figure* f : {a, b}) {
      f->Auto = 1;
      f->Somm.AddObject(p);
      f->Somm.AddObject(q);
    }
  }

  std::shared_ptr<Figure> parent;
  int made = 0;
};

TEST_F(FigurePrecedenceTest, FewerThanTwoSubFiguresChangeNothing) {
  parent->ListerPrecedences();
  EXPECT_FALSE(parent->Mat().has_value());
  General();
  parent->ListerPrecedences();
  EXPECT_FALSE(parent->Mat().has_value());
  EXPECT_FALSE(parent->M1().has_value());
  EXPECT_TRUE(parent->MP().empty());
  EXPECT_TRUE(parent->Sommes().empty());
}

TEST_F(FigurePrecedenceTest, TwoUnrelatedSubFiguresGiveZeroMatrices) {
  General();
  General();
  parent->ListerPrecedences();
  ASSERT_TRUE(parent->Mat().has_value());
  EXPECT_EQ(parent->Mat()->nc, 2);
  EXPECT_TRUE(parent->Mat()->Null());
  ASSERT_EQ(parent->MP().size(), 2u);
  EXPECT_TRUE(parent->MP()[1].Null());
  // The powers after a null one are empty: so are their sums.
  EXPECT_EQ(parent->Sommes(), (std::vector<std::vector<double>>{{0, 0}, {}}));
}

TEST_F(FigurePrecedenceTest, OneWayPrecedenceIsKeptWithItsPowersAndSums) {
  Figure* a = General();
  Figure* b = General();
  Precedes(a, b);
  parent->ListerPrecedences();
  EXPECT_EQ(parent->Subs.count(), 2);
  EXPECT_EQ(Rows(*parent->Mat()), (std::vector<std::vector<double>>{{0, 1}, {0, 0}}));
  ASSERT_EQ(parent->MP().size(), 2u);
  EXPECT_EQ(Rows(parent->MP()[0]), Rows(*parent->Mat()));
  EXPECT_TRUE(parent->MP()[1].Null());
  EXPECT_EQ(parent->Sommes(), (std::vector<std::vector<double>>{{0, 1}, {0, 0}}));
}

// A chain a, b, c with d apart and a shortcut from a to c: the powers count
// the chains of each length, the null ones included, and the sums add each
// column of each power.
TEST_F(FigurePrecedenceTest, ChainPowersCountTheChainsOfEachLength) {
  Figure* a = General();
  Figure* b = General();
  Figure* c = General();
  General();
  Precedes(a, b);
  Precedes(b, c);
  Precedes(a, c);
  parent->ListerPrecedences();
  ASSERT_EQ(parent->Subs.count(), 4);
  using Rows4 = std::vector<std::vector<double>>;
  EXPECT_EQ(Rows(*parent->Mat()), (Rows4{{0, 1, 1, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
  ASSERT_EQ(parent->MP().size(), 4u);
  EXPECT_EQ(Rows(parent->MP()[0]), Rows(*parent->Mat()));
  EXPECT_EQ(Rows(parent->MP()[1]), (Rows4{{0, 0, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
  EXPECT_TRUE(parent->MP()[2].Null());
  EXPECT_TRUE(parent->MP()[3].Null());
  EXPECT_EQ(parent->Sommes(), (Rows4{{0, 1, 2, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}, {}}));
}

// A vertex of a sub-figure built from a constructed point of another: the
// other precedes it, wherever the two lie among the sub-figures.
TEST_F(FigurePrecedenceTest, AVertexBuiltFromAConstructedPointFollowsIt) {
  Figure* a = General();
  General();
  Figure* b = General();
  Point* c = Pt(50, 0);
  a->PtsConsted().addShape(c);
  b->Somm.item(0)->SetConstructedBy(c, 3);
  parent->ListerPrecedences();
  EXPECT_EQ(Rows(*parent->Mat()), (std::vector<std::vector<double>>{{0, 0, 1}, {0, 0, 0}, {0, 0, 0}}));
}

TEST_F(FigurePrecedenceTest, TwoCycleMergesIntoTheFirst) {
  Figure* a = General();
  Figure* b = General();
  TwoCycle(a, b);
  Point* onlyB = b->Somm.item(0);
  parent->ListerPrecedences();
  ASSERT_EQ(SubsOf(*parent), std::vector<Figure*>{a});
  EXPECT_NE(a->Somm.GetPosition(onlyB), -1);
  EXPECT_EQ(parent->Mat()->nc, 1);
  EXPECT_TRUE(parent->Mat()->Null());
  EXPECT_EQ(parent->MP().size(), 1u);
  EXPECT_EQ(parent->Sommes(), (std::vector<std::vector<double>>{{0}}));
  // Its kind comes from its shapes again: none, so standard.
  EXPECT_EQ(a->Auto, 0);
}

TEST_F(FigurePrecedenceTest, ThreeCycleMergesAndTheOthersAreRenumbered) {
  Figure* x = General();
  Figure* a = General();
  Figure* y = General();
  Figure* b = General();
  Figure* c = General();
  Precedes(a, b);
  Precedes(b, c);
  Precedes(c, a);
  Precedes(y, b);
  Point* vb = b->Somm.item(0);
  Point* vc = c->Somm.item(0);
  parent->ListerPrecedences();

  ASSERT_EQ(SubsOf(*parent), (std::vector<Figure*>{x, a, y}));
  EXPECT_NE(a->Somm.GetPosition(vb), -1);
  EXPECT_NE(a->Somm.GetPosition(vc), -1);
  // y preceded b: now it precedes the merged sub-figure at position 1.
  EXPECT_EQ(Rows(*parent->Mat()), (std::vector<std::vector<double>>{{0, 0, 0}, {0, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(parent->MP().size(), 3u);
  EXPECT_EQ(parent->Sommes().size(), 3u);
  EXPECT_EQ(parent->Sommes()[0], (std::vector<double>{0, 1, 0}));
}

TEST_F(FigurePrecedenceTest, TwoTwoCyclesMergeOneAfterTheOther) {
  Figure* a = General();
  Figure* b = General();
  Figure* c = General();
  Figure* d = General();
  TwoCycle(a, d);
  TwoCycle(b, c);
  parent->ListerPrecedences();
  EXPECT_EQ(SubsOf(*parent), (std::vector<Figure*>{a, b}));
  EXPECT_EQ(a->Somm.count(), 4);
  EXPECT_EQ(b->Somm.count(), 4);
  EXPECT_TRUE(parent->Mat()->Null());
}

TEST_F(FigurePrecedenceTest, WalkTakesTheFirstCandidatePreceded) {
  Figure* a = General();
  Figure* b = General();
  Figure* c = General();
  Figure* d = General();
  TwoCycle(a, d);
  TwoCycle(b, c);
  Precedes(a, b);
  Point* ofB = b->Somm.item(2);
  parent->ListerPrecedences();
  // a and b merge, although b lies on no cycle with a; the merged
  // sub-figure, of no kind, is then only preceded by c and d.
  EXPECT_EQ(SubsOf(*parent), (std::vector<Figure*>{a, c, d}));
  EXPECT_NE(a->Somm.GetPosition(ofB), -1);
}

TEST_F(FigurePrecedenceTest, LoneShapeAndItsDuplicateStayApart) {
  Point* p = Pt();
  Point* q = Pt(1, 0);
  Shape* s = Segment(p, q);
  Shape* t = Segment(Pt(0, 3), Pt(1, 3));
  Construct(t, s, 3);
  Figure* a = Sub(*parent, {s}, {}, 1);
  Figure* b = Sub(*parent, {t}, {}, 1);
  TwoCycle(a, b);
  parent->ListerPrecedences();
  EXPECT_EQ(SubsOf(*parent), (std::vector<Figure*>{a, b}));
  EXPECT_EQ(Rows(*parent->Mat()), (std::vector<std::vector<double>>{{0, 1}, {1, 0}}));
}

TEST_F(FigurePrecedenceTest, WalkEndingAtTheLastCandidateMergesNothing) {
  // The pair kept apart at the square meets again at the fourth power as
  // the only candidates: the walk finds no third step and stops there.
  Shape* s = Segment(Pt(), Pt(1, 0));
  Shape* t = Segment(Pt(0, 3), Pt(1, 3));
  Construct(t, s, 3);
  Figure* a = Sub(*parent, {s}, {}, 1);
  Figure* b = Sub(*parent, {t}, {}, 1);
  TwoCycle(a, b);
  Figure* c = General();
  Figure* d = General();
  parent->ListerPrecedences();
  EXPECT_EQ(SubsOf(*parent), (std::vector<Figure*>{a, b, c, d}));
  EXPECT_EQ(parent->Mat()->nc, 4);
  EXPECT_EQ(parent->MP().size(), 4u);
}

TEST_F(FigurePrecedenceTest, MergedSubFiguresTakeTheKindOfTheirShapes) {
  Shape* s1 = Segment(Pt(), Pt(1, 0), 1);
  Shape* s2 = Segment(Pt(5, 5), Pt(6, 5), 1);
  Figure* a = Sub(*parent, {s1}, {}, 1);
  Figure* b = Sub(*parent, {s2}, {}, 1);
  TwoCycle(a, b);
  parent->ListerPrecedences();
  ASSERT_EQ(parent->Subs.count(), 1);
  EXPECT_EQ(ShapesOf(*a), (std::vector<Shape*>{s1, s2}));
  EXPECT_EQ(a->Auto, 1);
}
