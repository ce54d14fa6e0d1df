// The choice of a sub-figure's fixed vertices and the counts of moved and
// attached vertices.
#include <gtest/gtest.h>

#include "model/FigureFixtures.h"

namespace {

using V = std::vector<std::int64_t>;

// Each test gives a sub-figure of top some vertices, sets their state by hand (dragged, moved, on
// a shape, Liberte at 0), then runs the choice or a count. Results are indices from 0 into the
// vertex list given to Sub, so {1, 2} means its second and third vertices.
class FixedPoints : public FigureWorld {
protected:
  void SetUp() override {
    FigureWorld::SetUp();
    top = Figure::Constructor();
  }
  // Vertices of one sub-figure; p dragged (and moved) when given.
  Figure* Of(std::initializer_list<Point*> vertices, Point* dragged, std::int64_t kind = 2) {
    Figure* f = Sub(*top, {}, vertices, kind);
    top->Save();
    top->CancelfixedPoints();
    top->pointmobile() = dragged;
    if (dragged) dragged->Modified = true;
    // The moved vertices are listed from their Modified flags, so this must come after the dragged
    // point is marked.
    f->NbPtsModif();
    return f;
  }
  Shape* On(Point* p) {
    Shape* s = Segment(Pt(-50, -50), Pt(-49, -50));
    p->PutOn(s);
    return s;
  }
  std::shared_ptr<Figure> top;
};

TEST_F(FixedPoints, FreeUnmovedVerticesAreFixedInRankedOrderThenPruned) {
  Point* A = Pt(0, 0);
  Point* B = Pt(4, 0);
  Point* C = Pt(0, 4);
  Point* D = Pt(2, 0);  // in line with the old position of A and B
  Figure* f = Of({A, B, C, D}, A);
  f->Choixpointsfixes();
  EXPECT_EQ(f->NbUnModif(), 0);
  // A is dragged, which leaves B, C and D (1, 2, 3); the list is cut to two entries, and these
  // become fx1 and fx2.
  EXPECT_EQ(f->PointsFixes(), (V{1, 2}));
  EXPECT_EQ(f->fx1(), 1);
  EXPECT_EQ(f->fx2(), 2);
}

TEST_F(FixedPoints, EqualRanksKeepTheirOrderInTheList) {
  Point* A = Pt(0, 0);
  Point* B = Pt(4, 0);
  Point* C = Pt(0, 4);
  Point* D = Pt(5, 7);
  Make({A, B, C, D}, 2);
  // This puts B and D ahead of C, which one shape holds; B precedes D as in the vertex list, hence
  // {1, 3, 2}.
  Make({B, D}, 2);  // B and D are held by two shapes
  Figure* f = Of({A, B, C, D}, A);
  f->Choixpointsfixes();
  EXPECT_EQ(f->ptfx0(), (V{1, 3, 2}));
  f->Choixpointsfixes();
  EXPECT_EQ(f->ptfx0(), (V{1, 3, 2}));
  // A special sub-figure on an arc keeps the vertex order.
  Figure* g = Sub(*top, {Make({A, B, C}, 3, {ShapeKind::Arc})}, {A, B, C, D}, 3);
  // The ranking is called directly here, so its candidates are flagged by hand, one entry per
  // vertex; the 0 leaves A out.
  g->nff() = {0, 1, 1, 1};
  g->classementptsfix(1);
  EXPECT_EQ(g->ptfx0(), (V{1, 2, 3}));
}

TEST_F(FixedPoints, VerticesThatCannotMoveComeFirstAndAreMarked) {
  Point* A = Pt(0, 0);
  Point* B = Pt(4, 0);
  Point* C = Pt(0, 4);
  Point* built = Pt(9, 1);
  Construct(built, A, 4);
  Point* dup = Pt(9, 2);
  // Built from A like the point above, but with another construction code: the code decides
  // whether a constructed point is marked.
  Construct(dup, A, 10);
  Point* fixedByForm = Pt(3, 9);
  fixedByForm->Liberte = 0;
  Figure* f = Of({A, B, C, built, dup, fixedByForm}, A);
  f->Choixpointsfixes();
  EXPECT_TRUE(built->unmodifiable);
  EXPECT_FALSE(dup->unmodifiable);
  EXPECT_EQ(f->NbUnModif(), 2);
  EXPECT_EQ((V{f->PointsFixes()[0], f->PointsFixes()[1]}), (V{3, 5}));
}

TEST_F(FixedPoints, MovedConstructedAndDraggedVerticesAreNeverFixed) {
  Point* A = Pt(0, 0);
  Point* moved = Pt(4, 0);
  moved->Liberte = 0;
  moved->Modified = true;
  Point* cons = Pt(0, 4);
  cons->Liberte = 0;
  A->Liberte = 0;
  A->unmodifiable = true;
  // Of would also set A->Modified; here A must be left out for being dragged alone. All three
  // vertices have Liberte at 0, which would otherwise put them first.
  Figure* f = Sub(*top, {}, {A, moved, cons}, 2);
  f->PtsConsted().AddObject(cons);
  top->pointmobile() = A;
  top->CancelfixedPoints();
  f->NbPtsModif();
  f->Choixpointsfixes();
  EXPECT_TRUE(f->PointsFixes().empty());
  // A choice that finds nothing writes neither field, so -1 is the value from before the call.
  EXPECT_EQ(f->fx1(), -1);
  EXPECT_EQ(f->fx2(), -1);
}

TEST_F(FixedPoints, CornersOfTwoConstrainedTrianglesAndPinnedIntersectionsCannotMove) {
  Point* A = Pt(0, 0);
  Point* R = Pt(1, 1);
  Point* S = Pt(2, 2);
  Make({A, R, Pt(5, 0)}, 3, {ShapeKind::TriangRect, ShapeKind::Triangle});
  Make({Pt(6, 0), R, Pt(7, 0)}, 3, {ShapeKind::TriangRect, ShapeKind::Triangle});
  // S is a corner of one such triangle, R of two, so R alone of the pair is marked. A is in two as
  // well but is dragged, so the count of 2 is R and X.
  Make({A, S, Pt(8, 0)}, 3, {ShapeKind::TriangRect, ShapeKind::Triangle});
  Point* X = Pt(3, 3);
  Shape* s1 = On(X);
  Shape* s2 = Segment(Pt(3, -9), Pt(3, 9));
  X->PutOn(s2);
  s1->Modified = s2->Modified = true;
  Figure* f = Of({A, R, S, X}, A);
  f->Choixpointsfixes();
  EXPECT_TRUE(R->unmodifiable);
  EXPECT_FALSE(S->unmodifiable);
  EXPECT_TRUE(X->unmodifiable);
  EXPECT_EQ(f->NbUnModif(), 2);
}

TEST_F(FixedPoints, ACandidateOnAShapeOfTheFigureIsFixedBeforeAFreeOne) {
  Point* A = Pt(0, 0);
  Point* freeC = Pt(4, 0);
  Point* onShape = Pt(0, 4);
  On(onShape);
  Point* lonely = Pt(5, 5);
  On(lonely);  // on a shape, not among the figure's points on shapes
  Figure* f = Of({A, freeC, onShape, lonely}, A);
  // The list is top's and is read when the choice runs, so filling it after Of is in time. It puts
  // onShape (2) ahead of freeC (1).
  top->PtsSur().AddObject(onShape);
  f->Choixpointsfixes();
  EXPECT_EQ(f->PointsFixes(), (V{2, 1}));
}

TEST_F(FixedPoints, PruningKeepsTheFirstEntriesAfterThoseThatCannotMove) {
  Point* A = Pt(0, 0);
  Point* P0 = Pt(1, 0);
  P0->Liberte = 0;
  Point* C1 = Pt(2, 0);
  Point* C2 = Pt(3, 0);
  Figure* f = Of({A, P0, C1, C2}, A);
  f->Choixpointsfixes();
  EXPECT_EQ(f->NbUnModif(), 1);
  // P0 cannot move and takes the first of two places, C1 the second; C2 (3) is dropped.
  EXPECT_EQ(f->PointsFixes(), (V{1, 2}));
}

TEST_F(FixedPoints, AChoiceThatFindsNothingKeepsThePreviousOne) {
  Point* A = Pt(0, 0);
  Figure* f = Of({A}, A);
  // Neither value can be an index in a figure of one vertex, so finding them again shows that
  // nothing was written.
  f->fx1() = 3;
  f->fx2() = 4;
  f->Choixpointsfixes();
  EXPECT_EQ(f->fx1(), 3);
  EXPECT_EQ(f->fx2(), 4);
}

// --- Counts.

TEST_F(FixedPoints, MovedVerticesAreListedInOrder) {
  std::vector<Point*> p = Pts(5);
  Figure* f = Sub(*top, {}, {p[0], p[1], p[2], p[3], p[4]}, 2);
  // A stale entry: the count must rebuild the list, not add to it.
  f->ListPtsModifs() = {0};
  EXPECT_EQ(f->NbPtsModif(), 0);
  EXPECT_TRUE(f->ListPtsModifs().empty());
  p[1]->Modified = p[3]->Modified = true;
  EXPECT_EQ(f->NbPtsModif(), 2);
  EXPECT_EQ(f->ListPtsModifs(), (V{1, 3}));
  EXPECT_EQ(f->NbModif(), 2);
}

// Each overload's test on one vertex, by its state.
TEST_F(FixedPoints, EachCountHasItsOwnTestOfAnAttachedVertex) {
  struct Case {
    const char* state;
    bool a, b, c, d;
  };
  // Columns a to d are the expected answers of NbSommSur called with no argument, (0), (0, 0) and
  // (0, -1, 7). A moved vertex on a line counts in the first alone, an unmodifiable one in the
  // last two.
  const Case cases[] = {
      {"moved, on a line", true, false, false, false},
      {"unmodifiable, on a line", false, false, true, true},
      {"guided, on nothing", false, true, false, false},
      {"own guide, on a line", true, true, true, true},
      {"on a line, fixed by form", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    top = Figure::Constructor();
    Point* P = Pt(0, 0);
    const std::string s = c.state;
    // The label itself drives the set-up, so rewording a state in the table also changes what is
    // built.
    if (s.find("on a line") != std::string::npos) On(P);
    if (s == "moved, on a line") P->Modified = true;
    if (s == "unmodifiable, on a line") P->unmodifiable = true;
    if (s == "guided, on nothing") {
      P->EditRare().Guide = Pt(1, 1);
      P->Liberte = 1;
    }
    if (s == "own guide, on a line") P->EditRare().Guide = P;
    if (s == "on a line, fixed by form") P->Liberte = 0;
    Figure* f = Sub(*top, {}, {Pt(9, 9), P}, 2);
    EXPECT_EQ(f->NbSommSur(), c.a ? 1 : 0);
    EXPECT_EQ(f->NbSommSur(0), c.b ? 1 : 0);
    EXPECT_EQ(f->NbSommSur(0, 0), c.c ? 1 : 0);
    EXPECT_EQ(f->NbSommSur(0, -1, 7), c.d ? 1 : 0);
    // P is the second vertex, hence index 1.
    EXPECT_EQ(f->ListSommSur(), c.d ? V{1} : V{});
    EXPECT_EQ(f->NbSommSur(1), 0);
  }
}

}  // namespace
