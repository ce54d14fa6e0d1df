// The order in which the sub-figures are re-solved for a dragged point.
#include <gtest/gtest.h>

#include <utility>

#include "model/FigureFixtures.h"

// Checks the order of sub-figure positions that listersubfigs leaves in Rang for the point p. A
// test adds sub-figures to parent, writes their precedences straight into the matrix, powers and
// sums instead of deriving them from geometry, then gives p to some sub-figures and reads the
// order. The sub-figures must exist before Precedences runs, since it sizes its data by their
// count, and the helpers act on whatever parent points to at the time. The last two tests set Rang
// themselves and query it.
class FigureOrderTest : public FigureWorld {
protected:
  void SetUp() override {
    FigureWorld::SetUp();
    parent = Figure::Constructor();
    p = Pt(50, 50);
  }

  void Subs(int n) {
    for (int i = 0; i < n; ++i) Sub(*parent, {}, {Pt(i, -1)}, 4);
  }
  void Holds(int i) { parent->Subs.item(i)->Somm.AddObject(p); }

  // The precedence data of the sub-figures as the figure keeps it: the
  // matrix of the given precedences, its powers and their column sums.
  void Precedences(std::vector<std::pair<int, int>> edges) {
    const std::int64_t n = parent->Subs.count();
    MatrixnD m(n);
    for (auto [i, j] : edges) m.Set(i, j, 1);
    parent->Mat() = m;
    parent->MP() = {m};
    // Entry k is the matrix to the power k + 1, so its (i, j) counts the chains of k + 1 steps
    // from i to j.
    for (std::int64_t k = 1; k < n; ++k) parent->MP().push_back(*(m * parent->MP().back()));
    parent->Sommes().assign(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n)));
    for (std::size_t k = 0; k < parent->MP().size(); ++k)
      for (std::int64_t l = 0; l < n; ++l) parent->Sommes()[k][static_cast<std::size_t>(l)] = parent->MP()[k].SommCol(l);
  }

  std::vector<std::int64_t> Order() {
    parent->listersubfigs(p);
    return parent->Rang().vector();
  }

  std::shared_ptr<Figure> parent;
  Point* p = nullptr;
};

using Rang = std::vector<std::int64_t>;

TEST_F(FigureOrderTest, NoneOrOneSubFigure) {
  EXPECT_EQ(Order(), Rang{});
  Subs(1);
  // Whatever the precedence data says.
  parent->Mat().reset();
  EXPECT_EQ(Order(), Rang{0});
}

TEST_F(FigureOrderTest, DeepestHolderFirstWithItsPredecessors) {
  Subs(4);
  // Column 2 sums to 2 in the matrix and to 1 in its square (the chain 0, 1, 2), while column 3 is
  // null: holder 2 goes before holder 3, behind its predecessors 0 and 1.
  Precedences({{0, 1}, {1, 2}, {0, 2}});
  Holds(2);
  Holds(3);
  EXPECT_EQ(Order(), (Rang{0, 1, 2, 3}));
}

TEST_F(FigureOrderTest, HoldersFirstThenTheOthers) {
  Subs(4);
  Precedences({{0, 1}, {1, 2}, {0, 2}});
  Holds(3);
  EXPECT_EQ(Order(), (Rang{3, 0, 1, 2}));
}

TEST_F(FigureOrderTest, PointHeldByNoneOrdersAll) {
  Subs(3);
  Precedences({{0, 1}, {1, 2}});
  EXPECT_EQ(Order(), (Rang{0, 1, 2}));
  // On a shape of the sub-figure counts as held; a constructed point not.
  parent->Subs.item(2)->PtsConsted().addShape(p);
  parent->Subs.item(1)->PtsSur().addShape(p);
  EXPECT_EQ(Order(), (Rang{0, 1, 2}));
}

TEST_F(FigureOrderTest, EqualHoldersWithoutPredecessorsHigherFirst) {
  Subs(3);
  Precedences({});
  Holds(0);
  Holds(2);
  EXPECT_EQ(Order(), (Rang{2, 0, 1}));
}

TEST_F(FigureOrderTest, PredecessorReachingByALongerChainIsNotDescended) {
  Subs(4);
  // 3 reaches 2 only through 0, by 3, 0, 2 or 3, 0, 1, 2, and not in one step. It is left to the
  // end, even though it precedes 0.
  Precedences({{3, 0}, {0, 1}, {1, 2}, {0, 2}});
  Holds(2);
  EXPECT_EQ(Order(), (Rang{0, 1, 2, 3}));
}

TEST_F(FigureOrderTest, SimilarityHoldingTwoVerticesOfAnAffineComesAfter) {
  Subs(2);
  Figure* similar = parent->Subs.item(0);
  Figure* affine = parent->Subs.item(1);
  similar->Auto = 1;
  affine->Auto = 2;
  Point* a = Pt(7, 7);
  similar->Somm.AddObject(a);
  affine->Somm.AddObject(a);
  Precedences({{0, 1}});
  Holds(1);
  EXPECT_EQ(Order(), (Rang{0, 1}));
  // The matrix still says that 0 precedes 1; the second shared vertex alone turns the order round.
  Point* b = Pt(8, 8);
  similar->Somm.AddObject(b);
  affine->Somm.AddObject(b);
  EXPECT_EQ(Order(), (Rang{1, 0}));
}

TEST_F(FigureOrderTest, TwoSubFiguresOnACycleOfThree) {
  Subs(3);
  Precedences({{0, 1}, {1, 0}});
  Holds(0);
  EXPECT_EQ(Order(), (Rang{1, 0, 2}));
}

TEST_F(FigureOrderTest, CycleThroughEverySubFigureEndsWithEachOnce) {
  // A lone shape and its lone duplicate precede each other.
  Subs(2);
  Precedences({{0, 1}, {1, 0}});
  Holds(0);
  EXPECT_EQ(Order(), (Rang{1, 0}));
  // Both now hold p with equal sums, so the higher position, 1, is taken first and its predecessor
  // 0 goes ahead of it.
  Holds(1);
  EXPECT_EQ(Order(), (Rang{0, 1}));

  std::shared_ptr<Figure> ring = Figure::Constructor();
  parent = ring;
  Subs(3);
  Precedences({{0, 1}, {1, 2}, {2, 0}});
  Holds(1);
  EXPECT_EQ(Order(), (Rang{2, 0, 1}));
}

TEST_F(FigureOrderTest, PrecedenceDataOfAnotherSizeIsReadAsNoPrecedence) {
  Subs(2);
  Precedences({{0, 1}});
  // The matrix stays 2 by 2, so positions 2 and 3 lie outside it.
  Sub(*parent, {}, {}, 4);
  Sub(*parent, {}, {}, 4);
  Holds(3);
  const Rang order = Order();
  EXPECT_EQ(order.size(), 4u);
  EXPECT_EQ(order.front(), 3);
  // Fewer sub-figures than the matrix: no position beyond them.
  std::shared_ptr<Figure> small = Figure::Constructor();
  parent = small;
  Subs(2);
  MatrixnD full(5);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) full.Set(i, j, 1.0);
  parent->Mat() = full;
  parent->MP().clear();
  parent->Sommes() = {{1, 1}};
  Holds(0);
  EXPECT_EQ(Order(), (Rang{1, 0}));
}

TEST_F(FigureOrderTest, RangQueries) {
  Subs(3);
  Precedences({{0, 2}, {1, 2}});
  parent->Rang() = {0};
  EXPECT_EQ(parent->GetRang(0), 0);
  EXPECT_EQ(parent->GetRang(1), -1);
  EXPECT_TRUE(parent->OKToInsert(1));
  // 2 needs both 0 and 1 in Rang, and 1 is not there yet.
  EXPECT_FALSE(parent->OKToInsert(2));
  parent->Rang() = {0, 1};
  EXPECT_TRUE(parent->OKToInsert(2));
}

TEST_F(FigureOrderTest, CommonPointWithPrecedingLooksUpToThePosition) {
  Subs(3);
  Figure* s0 = parent->Subs.item(0);
  Figure* s2 = parent->Subs.item(2);
  Point* q = Pt(9, 9);
  s0->Somm.AddObject(q);
  s2->PtsSur().addShape(q);
  // The argument is the last position of this order to look at: 0 reaches sub-figure 1 alone, 1
  // reaches s0 as well.
  parent->Rang() = {1, 0, 2};
  // Through s2's point on a shape, a vertex of s0.
  EXPECT_FALSE(s2->HasCommonPointWithPreceding(0));
  EXPECT_TRUE(s2->HasCommonPointWithPreceding(1));
  // q is a vertex of s0 but only a point on a shape for s2, which this count leaves out.
  EXPECT_EQ(s2->NbPtsCommuns(s0), 0);
  // Past the end of the parent's order: the positions that exist.
  EXPECT_TRUE(s2->HasCommonPointWithPreceding(10));
  EXPECT_FALSE(Figure::Constructor()->HasCommonPointWithPreceding(0));
}
