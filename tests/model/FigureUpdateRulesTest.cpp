// The maps of the deformation kinds: similarity, affine, special (handing
// over to the constrained shape's rules), trapezoid and parallel lines.
// The constrained shapes' own rules stand here as recording shapes that
// answer a map naming the rule.
#include <gtest/gtest.h>

#include <string>

#include "model/FigureFixtures.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

// A constrained shape whose rules answer k times the identity, k naming the
// rule, and record the points they were given.
class RuleShape : public figfix::KindShape {
public:
  using KindShape::KindShape;
  std::string called;
  std::vector<Shape*> args;
  bool checked = true;
  std::optional<Matrix> Answer(const char* rule, double k, std::vector<Shape*> a = {}) {
    called = rule;
    args = std::move(a);
    return Matrix(k);
  }
  std::optional<Matrix> Modifier1(std::int64_t) override { return Answer("Modifier1", 2); }
  std::optional<Matrix> Modifier1fixe(Point* F, Point* M) override { return Answer("Modifier1fixe", 3, {F, M}); }
  std::optional<Matrix> Modifier2(std::int64_t, std::int64_t) override { return Answer("Modifier2", 4); }
  std::optional<Matrix> Modifier2fixes(Point* M) override { return Answer("Modifier2fixes", 5, {M}); }
  std::optional<Matrix> Modifier3(Point* a, Point* b, Point* c) override {
    return Answer("Modifier3", 6, {a, b, c});
  }
  using Shape::Modifier3;
  std::optional<Matrix> prppupdate0() override { return Answer("prppupdate0", 7); }
  std::optional<Matrix> prppupdate1() override { return Answer("prppupdate1", 8); }
  std::optional<Matrix> prppupdate2() override { return Answer("prppupdate2", 9); }
  bool check() override {
    called += "check";
    return checked;
  }
  bool trapupdate1(Point* p) override { return Answer("trapupdate1", 1, {p}), true; }
  bool trapupdate2(Point* p, Point* q) override { return Answer("trapupdate2", 1, {p, q}), true; }
  bool trapupdate3(Point* p, Point* q, Point* r) override { return Answer("trapupdate3", 1, {p, q, r}), true; }
};

const std::vector<ShapeKind> kRect{ShapeKind::Rect, ShapeKind::Parallelogram, ShapeKind::Quadri};
const std::vector<ShapeKind> kIso{ShapeKind::TriangIso, ShapeKind::Triangle};
const std::vector<ShapeKind> kRight{ShapeKind::TriangRect, ShapeKind::Triangle};
const std::vector<ShapeKind> kArc{ShapeKind::Arc, ShapeKind::Circle};
const std::vector<ShapeKind> kTrap{ShapeKind::Trap, ShapeKind::Quadri};
const std::vector<ShapeKind> kTrapIso{ShapeKind::TrapIso, ShapeKind::Trap, ShapeKind::Quadri};

class FigureRules : public FigureWorld {
protected:
  void SetUp() override {
    FigureWorld::SetUp();
    top = Figure::Constructor();
  }
  RuleShape* Rule(std::vector<Point*> v, std::vector<ShapeKind> kinds, std::int64_t kind = 3) {
    auto* s = doc->TheObjects.make<RuleShape>(std::move(v), std::move(kinds));
    s->Auto = kind;
    return s;
  }
  // A sub-figure of shape s on its vertices, snapshot taken, fixed vertices
  // reset as at a drag's start.
  Figure* Of(Shape* s, std::int64_t kind) {
    Figure* f = Sub(*top, {s}, {}, kind);
    for (Point* p : s->Points) {
      f->Somm.AddObject(p);
      top->Somm.AddObject(p);
    }
    top->Save();
    top->CancelfixedPoints();
    return f;
  }
  // Moves p (the first one dragged) in the step.
  void Move(Point* p, BasicPoint to, bool dragged = false) {
    p->MoveTo(to);
    p->Modified = true;
    if (dragged) top->pointmobile() = p;
  }
  Shape* OnLine(Point* p) {
    Shape* s = Segment(Pt(p->Bpt.x - 10, p->Bpt.y), Pt(p->Bpt.x + 10, p->Bpt.y));
    p->PutOn(s);
    return s;
  }
  std::shared_ptr<Figure> top;
};

void ExpectSends(const std::optional<Matrix>& M, BasicPoint from, BasicPoint to) {
  ASSERT_TRUE(M);
  ASSERT_FALSE(M->Null());
  ExpectPoint(*M * from, to.x, to.y, 1e-7);
}

void ExpectIdentity(const std::optional<Matrix>& M) {
  ASSERT_TRUE(M);
  testgeo::ExpectMap(*M, BasicPoint(1, 0), BasicPoint(0, 1), BasicPoint(0, 0));
}

// --- Similarity.

TEST_F(FigureRules, SimilarityOfOneMovedVertexTurnsAboutTheFirstFixedVertex) {
  Point* A = Pt(0, 0);
  Point* B = Pt(2, 0);
  Point* C = Pt(0, 2);
  Figure* f = Of(Triangle(A, B, C, 1), 1);
  ExpectIdentity(f->AutosimUpdate());
  Move(B, BasicPoint(0, 2), true);
  const std::optional<Matrix> M = f->AutosimUpdate();
  ExpectSends(M, BasicPoint(0, 0), BasicPoint(0, 0));
  ExpectSends(M, BasicPoint(2, 0), BasicPoint(0, 2));
  ExpectSends(M, BasicPoint(0, 2), BasicPoint(-2, 0));
  // Two vertices that cannot move: the sub-figure does not follow.
  A->Liberte = C->Liberte = 0;
  ExpectIdentity(f->AutosimUpdate());
}

TEST_F(FigureRules, SimilarityKeepsAnUnmovedVertexOnALineWhereItWas) {
  Point* A = Pt(0, 0);
  Point* B = Pt(2, 0);
  OnLine(A);
  Figure* f = Of(Segment(A, B), 1);
  Move(B, BasicPoint(3, 1), true);
  const std::optional<Matrix> M = f->AutosimUpdate();
  ExpectSends(M, BasicPoint(0, 0), BasicPoint(0, 0));
  ExpectSends(M, BasicPoint(2, 0), BasicPoint(3, 1));
  A->Liberte = 1;
  Point* C = Pt(9, 9);
  C->Liberte = 0;
  f->Somm.AddObject(C);
  EXPECT_FALSE(f->AutosimUpdate());
}

// Two moved vertices, an unmoved one on a line, the second moved one
// dragged: a homothety about the first one's old position.
TEST_F(FigureRules, SimilarityOfTwoMovedVerticesBesideALineOnlyScales) {
  Point* A = Pt(0, 0);
  Point* B = Pt(2, 0);
  Point* C = Pt(0, 2);
  OnLine(C);
  Figure* f = Of(Triangle(A, B, C, 1), 1);
  Move(A, BasicPoint(0, 0));
  Move(B, BasicPoint(0, 4), true);
  const std::optional<Matrix> M = f->AutosimUpdate();
  ExpectSends(M, BasicPoint(1, 0), BasicPoint(2, 0));
  ExpectPoint(B->Bpt, 4, 0);
  EXPECT_TRUE(B->Modified);
}

TEST_F(FigureRules, SimilarityOfThreeMovedVerticesOnNoShapeIsTheDefaultMap) {
  Point* A = Pt(0, 0);
  Point* B = Pt(2, 0);
  Point* C = Pt(0, 2);
  Figure* f = Of(Triangle(A, B, C, 1), 1);
  Move(A, BasicPoint(1, 1), true);
  Move(B, BasicPoint(3, 1));
  Move(C, BasicPoint(1, 3));
  ExpectSends(f->AutosimUpdate(), BasicPoint(5, 5), BasicPoint(6, 6));
  // The dragged point and one unmoved vertex on shapes: nothing to put
  // back, the identity.
  A->MoveTo(BasicPoint(0, 0));
  OnLine(A);
  A->MoveTo(BasicPoint(1, 1));
  Point* D = Pt(7, 7);
  OnLine(D);
  f->Somm.AddObject(D);
  ExpectIdentity(f->AutosimUpdate());
}

// Three moved vertices of an arc: its end is put back, and the similarity
// follows the start point and the centre.
TEST_F(FigureRules, SimilarityOfAnArcWithThreeMovedVertices) {
  Point* Z = Pt(0, 0);
  Point* A = Pt(1, 0);
  Point* E = Pt(0, 1);
  OnLine(E);
  Figure* f = Of(Make({Z, A, E}, 1, kArc), 1);
  Move(Z, BasicPoint(1, 0));
  Move(A, BasicPoint(1, 2), true);
  Move(E, BasicPoint(0.5, 1));
  const std::optional<Matrix> M = f->AutosimUpdate();
  ExpectSends(M, BasicPoint(0, 0), BasicPoint(1, 0));
  ExpectSends(M, BasicPoint(1, 0), BasicPoint(1, 2));
  ExpectSends(M, BasicPoint(0, 1), BasicPoint(-1, 0));
  ExpectPoint(E->Bpt, 0, 1);
  EXPECT_FALSE(E->Modified);
}

// --- Affine.

// One moved vertex of a quadrilateral: the two vertices after it in the
// list stay, and so not the first fixed candidates (the first two others);
// the list wraps round.
TEST_F(FigureRules, AffineMapOfOneMovedVertexKeepsTheNextTwo) {
  struct Case {
    int moved;
    BasicPoint to;
    // Where the four corners of (0,0) (2,0) (2,2) (0,2) end.
    std::vector<BasicPoint> corners;
  };
  const Case cases[] = {
      {1, BasicPoint(3, 1), {BasicPoint(1, 1), BasicPoint(3, 1), BasicPoint(2, 2), BasicPoint(0, 2)}},
      {2, BasicPoint(3, 3), {BasicPoint(0, 0), BasicPoint(3, 1), BasicPoint(3, 3), BasicPoint(0, 2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moved);
    top = Figure::Constructor();
    const std::vector<BasicPoint> from{BasicPoint(0, 0), BasicPoint(2, 0), BasicPoint(2, 2), BasicPoint(0, 2)};
    std::vector<Point*> v;
    for (const BasicPoint& b : from) v.push_back(Pt(b.x, b.y));
    Figure* f = Of(Make(v, 2), 2);
    ExpectIdentity(f->Autoaffupdate());
    Move(v[static_cast<std::size_t>(c.moved)], c.to, true);
    const std::optional<Matrix> M = f->Autoaffupdate();
    for (std::size_t i = 0; i < from.size(); ++i) ExpectSends(M, from[i], c.corners[i]);
  }
}

TEST_F(FigureRules, AffineMapOfOneMovedVertexWithThreeVerticesThatCannotMove) {
  Point* A = Pt(0, 0);
  Point* B = Pt(2, 0);
  Point* C = Pt(0, 2);
  Point* D = Pt(5, 5);
  Figure* f = Of(Triangle(A, B, C), 2);
  Move(C, BasicPoint(1, 3), true);
  for (Point* p : {A, B, D}) p->Liberte = 0;
  f->Somm.AddObject(D);
  ExpectIdentity(f->Autoaffupdate());
}

TEST_F(FigureRules, AffineMapOfTwoMovedVerticesTakesAConstructedVertexAsThird) {
  Point* A = Pt(0, 0);
  Point* B = Pt(2, 0);
  Point* C = Pt(0, 2);
  Point* K = Pt(2, 2);
  Figure* f = Of(Make({A, B, C, K}, 2), 2);
  Construct(K, A, 10);
  Move(A, BasicPoint(1, 0), true);
  Move(B, BasicPoint(3, 0));
  K->MoveTo(BasicPoint(2, 4));
  const std::optional<Matrix> M = f->Autoaffupdate();
  ExpectSends(M, BasicPoint(2, 2), BasicPoint(2, 4));
  ExpectSends(M, BasicPoint(0, 0), BasicPoint(1, 0));
}

// Of two constructed vertices, the last one in the list is the third pair.
TEST_F(FigureRules, AffineMapOfTwoMovedVerticesTakesTheLastConstructedVertex) {
  Point* A = Pt(0, 0);
  Point* B = Pt(2, 0);
  Point* K1 = Pt(0, 2);
  Point* K2 = Pt(2, 2);
  Figure* f = Of(Make({A, B, K1, K2}, 2), 2);
  Construct(K1, A, 10);
  Construct(K2, A, 10);
  Move(A, BasicPoint(1, 0), true);
  Move(B, BasicPoint(3, 0));
  K1->MoveTo(BasicPoint(0, 5));
  K2->MoveTo(BasicPoint(2, 4));
  const std::optional<Matrix> M = f->Autoaffupdate();
  ExpectSends(M, BasicPoint(2, 2), BasicPoint(2, 4));
  ExpectSends(M, BasicPoint(0, 2), BasicPoint(0, 4));
}

// Two moved vertices and two held ones: the first held one goes where its
// side meets the line through the dragged vertex parallel to the second's
// side; with those sides parallel the map is the identity.
TEST_F(FigureRules, TwoMovedVerticesWithTwoHeldOnes) {
  // p held on the one side of the segment from a to b.
  const auto hold = [this](Point* p, BasicPoint a, BasicPoint b) {
    Shape* s = Segment(Pt(a.x, a.y), Pt(b.x, b.y));
    s->createcoord();
    p->PutOn(s);
    p->EditRare().Numside = {0};
  };
  for (bool dragQ : {false, true}) {
    SCOPED_TRACE(dragQ);
    top = Figure::Constructor();
    Point* P = Pt(0, 0);
    Point* Q = Pt(2, 0);
    Point* S1 = Pt(0, 2);
    Point* S2 = Pt(2, 2);
    hold(S1, BasicPoint(-10, 2), BasicPoint(10, 2));
    hold(S2, BasicPoint(2, -10), BasicPoint(2, 10));
    Figure* f = Of(Make({P, Q, S1, S2}, 2), 2);
    Move(P, BasicPoint(1, 0), !dragQ);
    Move(Q, BasicPoint(2, 1), dragQ);
    const std::optional<Matrix> M = f->Autoaffupdate();
    ExpectSends(M, BasicPoint(0, 0), BasicPoint(1, 0));
    ExpectSends(M, BasicPoint(2, 0), BasicPoint(2, 1));
    // The line runs through the dragged vertex's new place.
    ExpectSends(M, BasicPoint(0, 2), dragQ ? BasicPoint(2, 2) : BasicPoint(1, 2));
  }
  // Both held vertices on horizontal sides: the sides never meet.
  top = Figure::Constructor();
  Point* P = Pt(0, 0);
  Point* Q = Pt(2, 0);
  Point* S1 = Pt(0, 2);
  Point* S2 = Pt(2, 3);
  hold(S1, BasicPoint(-10, 2), BasicPoint(10, 2));
  hold(S2, BasicPoint(-10, 3), BasicPoint(10, 3));
  Figure* f = Of(Make({P, Q, S1, S2}, 2), 2);
  Move(P, BasicPoint(1, 0), true);
  Move(Q, BasicPoint(2, 1));
  ExpectIdentity(f->Autoaffupdate());
}

TEST_F(FigureRules, ThreeMovedCornersCompleteTheParallelogram) {
  Point* A = Pt(0, 0);
  Point* B = Pt(2, 0);
  Point* C = Pt(3, 1);
  Point* D = Pt(1, 1);
  Figure* f = Of(Make({A, B, C, D}, 2, {ShapeKind::Parallelogram, ShapeKind::Quadri}), 2);
  Move(A, BasicPoint(0, 1), true);
  Move(B, BasicPoint(2, 0));
  Move(C, BasicPoint(4, 2));
  ExpectSends(f->Autoaffupdate(), BasicPoint(0, 0), BasicPoint(0, 1));
  ExpectPoint(D->Bpt, 2, 3);
  EXPECT_TRUE(D->Modified);
}

TEST_F(FigureRules, AffineRuleWithMoreHeldVerticesThanItCanUse) {
  Point* A = Pt(0, 0);
  Point* B = Pt(2, 0);
  Point* C = Pt(0, 2);
  Point* D = Pt(5, 0);
  Point* E = Pt(6, 0);
  OnLine(D);
  OnLine(E);
  Figure* f = Of(Make({A, B, C, D, E}, 2), 2);
  Move(A, BasicPoint(1, 0), true);
  Move(B, BasicPoint(3, 0));
  Move(C, BasicPoint(1, 2));
  EXPECT_FALSE(f->Autoaffupdate());  // two held vertices
  E->EditRare().PointSur.edit().RemoveAll();
  E->forme = 0;
  E->Mobility();
  ExpectIdentity(f->Autoaffupdate());  // one, nothing put back
  // Four moved with two held unmoved ones: nothing can be put back.
  OnLine(E);
  Point* G = Pt(8, 8);
  f->Somm.AddObject(G);
  Move(G, BasicPoint(8, 9));
  ExpectIdentity(f->Autoaffupdate());
  for (int i = 0; i < 5; ++i) f->Somm.AddObject(Pt(20 + i, 0));
  for (int i = 6; i < 10; ++i) f->Somm.item(i)->Modified = true;
  ExpectIdentity(f->Autoaffupdate());
}

TEST_F(FigureRules, TwoHeldVerticesNeedTheDraggedPointAmongTheMovedOnes) {
  Point* P = Pt(0, 0);
  Point* Q = Pt(2, 0);
  Point* S1 = Pt(0, 2);
  Point* S2 = Pt(2, 2);
  Shape* l1 = OnLine(S1);
  Shape* l2 = OnLine(S2);
  Figure* f = Of(Make({P, Q, S1, S2}, 2), 2);
  Move(P, BasicPoint(0, 1));
  Move(Q, BasicPoint(2, 1));
  top->pointmobile() = S1;
  EXPECT_FALSE(f->AutoAffUpDate2Bis(l1, l2, P, Q, S1, S2));
}

// --- Special.

TEST_F(FigureRules, SpecialRuleOfOneMovedVertexHandsOverToTheShape) {
  struct Case {
    std::vector<ShapeKind> kinds;
    int pinned;
    bool onLine;
    const char* rule;  // nullptr: no map
  };
  const Case cases[] = {
      {kArc, 0, false, "Modifier1"},       {kIso, 1, false, "Modifier1fixe"},
      {kIso, 2, false, "Modifier2fixes"},  {kIso, 0, true, nullptr},
      {kRect, 0, true, "Modifier1fixe"},   {kRight, 3, false, "identity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule ? c.rule : "none");
    top = Figure::Constructor();
    std::vector<Point*> v{Pt(0, 0), Pt(2, 0), Pt(2, 1), Pt(0, 1)};
    RuleShape* s = Rule(v, c.kinds);
    Figure* f = Of(s, 3);
    for (int i = 0; i < c.pinned; ++i) v[static_cast<std::size_t>(1 + i)]->Liberte = 0;
    if (c.onLine) OnLine(v[2]);
    Move(v[0], BasicPoint(0, -1), true);
    const std::optional<Matrix> M = f->autospeupdate();
    if (!c.rule) {
      EXPECT_FALSE(M);
    } else if (std::string(c.rule) == "identity") {
      ExpectIdentity(M);
    } else {
      EXPECT_EQ(s->called, c.rule);
      ASSERT_TRUE(M);
    }
  }
}

TEST_F(FigureRules, SpecialRuleWithoutFixedVertexGivesNoMap) {
  std::vector<Point*> v{Pt(0, 0), Pt(2, 0), Pt(0, 2)};
  RuleShape* s = Rule(v, kIso);
  Figure* f = Of(s, 3);
  f->PtsConsted().AddObject(v[1]);
  f->PtsConsted().AddObject(v[2]);
  Move(v[0], BasicPoint(0, -1), true);
  EXPECT_FALSE(f->autospeupdate());
  EXPECT_EQ(s->called, "");
}

TEST_F(FigureRules, SpecialRuleOfTwoMovedVerticesFixesTheOneNotGuidedByTheDrag) {
  std::vector<Point*> v{Pt(0, 0), Pt(2, 0), Pt(2, 1), Pt(0, 1)};
  RuleShape* s = Rule(v, kRect);
  Figure* f = Of(s, 3);
  Move(v[0], BasicPoint(0, -1));
  Move(v[1], BasicPoint(2, -1), true);
  f->autospeupdate();
  EXPECT_EQ(s->called, "Modifier1fixe");
  EXPECT_EQ(s->args, (std::vector<Shape*>{v[0], v[1]}));
  v[0]->EditRare().Guide = v[1];
  f->autospeupdate();
  EXPECT_EQ(s->args, (std::vector<Shape*>{v[1], v[0]}));

  RuleShape* iso = Rule({v[0], v[1], v[2]}, kIso);
  top = Figure::Constructor();
  Figure* g = Of(iso, 3);
  Move(v[0], BasicPoint(0, -1));
  Move(v[1], BasicPoint(2, -1), true);
  g->autospeupdate();
  EXPECT_EQ(iso->called, "Modifier2");
}

TEST_F(FigureRules, SpecialRuleOfThreeOrFourMovedVertices) {
  std::vector<Point*> v{Pt(0, 0), Pt(2, 0), Pt(2, 1), Pt(0, 1)};
  RuleShape* s = Rule(v, kRect);
  Figure* f = Of(s, 3);
  Move(v[0], BasicPoint(0, -1), true);
  Move(v[1], BasicPoint(2, -1));
  Move(v[2], BasicPoint(2, 0));
  f->autospeupdate();
  EXPECT_EQ(s->called, "Modifier3");
  EXPECT_EQ(s->args, (std::vector<Shape*>{v[0], v[1], v[2]}));

  // Four moved: vertex 0, dragged or not, and the free vertices other than
  // the dragged one lose their mark; the three-vertex rule runs on the
  // first three of the unchanged list.
  Move(v[3], BasicPoint(0, 0));
  s->called.clear();
  f->autospeupdate();
  EXPECT_EQ(s->called, "Modifier3");
  EXPECT_EQ(s->args, (std::vector<Shape*>{v[0], v[1], v[2]}));
  EXPECT_FALSE(v[0]->Modified);
  EXPECT_FALSE(v[1]->Modified);
  EXPECT_FALSE(v[2]->Modified);
  EXPECT_FALSE(v[3]->Modified);

  RuleShape* right = Rule({v[0], v[1], v[2]}, kRight);
  top = Figure::Constructor();
  Figure* g = Of(right, 3);
  for (Point* p : {v[0], v[1], v[2]}) Move(p, p->Bpt + BasicPoint(1, 0), p == v[0]);
  ExpectIdentity(g->autospeupdate());
}

// --- Trapezoid.

TEST_F(FigureRules, TrapezoidRuleByTheNumberOfMovedVertices) {
  std::vector<Point*> v{Pt(0, 0), Pt(4, 0), Pt(3, 2), Pt(1, 2)};
  RuleShape* t = Rule(v, kTrap, 5);
  Figure* f = Of(t, 5);
  EXPECT_TRUE(f->subfigupdate());
  for (Point* p : v) EXPECT_TRUE(p->Modified);
  for (Point* p : v) p->Modified = false;

  Move(v[0], BasicPoint(0, -1), true);
  EXPECT_TRUE(f->autotrapupdate());
  EXPECT_EQ(t->called, "trapupdate1");
  Move(v[1], BasicPoint(4, -1));
  f->fx1() = 3;
  EXPECT_TRUE(f->autotrapupdate());
  EXPECT_EQ(t->called, "trapupdate2");
  EXPECT_EQ(f->fx1(), 3);
  Move(v[2], BasicPoint(3, 1));
  EXPECT_TRUE(f->autotrapupdate());
  EXPECT_EQ(t->args, (std::vector<Shape*>{v[0], v[1], v[2]}));

  Point* extra = Pt(9, 9);
  f->Somm.AddObject(extra);
  Move(v[3], BasicPoint(1, 1));
  Move(extra, BasicPoint(9, 8));
  EXPECT_FALSE(f->autotrapupdate());
}

TEST_F(FigureRules, FourMovedVerticesOfAPlainTrapezoidRestoreParallelBases) {
  std::vector<Point*> v{Pt(0, 0), Pt(4, 0), Pt(3, 2), Pt(1, 2)};
  RuleShape* t = Rule(v, kTrap, 5);
  Figure* f = Of(t, 5);
  OnLine(v[2]);
  for (Point* p : v) Move(p, p->Bpt + BasicPoint(0, 1), p == v[0]);
  v[2]->MoveTo(BasicPoint(3, 4));
  EXPECT_TRUE(f->autotrapupdate());
  // On the line through vertex 3, parallel to base 0-1.
  ExpectPoint(v[2]->Bpt, 3, 3);
  EXPECT_EQ(t->called, "");

  RuleShape* iso = Rule(v, kTrapIso, 5);
  top = Figure::Constructor();
  Figure* g = Of(iso, 5);
  for (Point* p : v) Move(p, p->Bpt, p == v[0]);
  iso->checked = false;
  EXPECT_FALSE(g->autotrapupdate());
  EXPECT_EQ(iso->called, "check");
  Construct(iso, t, 3);
  EXPECT_TRUE(g->autotrapupdate());
}

TEST_F(FigureRules, IsoscelesTrapezoidWithMostVerticesPinnedOnlyChecks) {
  std::vector<Point*> v{Pt(0, 0), Pt(4, 0), Pt(3, 2), Pt(1, 2)};
  RuleShape* t = Rule(v, kTrapIso, 5);
  Figure* f = Of(t, 5);
  for (int i = 1; i < 4; ++i) v[static_cast<std::size_t>(i)]->Liberte = 0;
  Move(v[0], BasicPoint(0, -1), true);
  t->checked = false;
  EXPECT_FALSE(f->autotrapupdate());
  EXPECT_EQ(t->called, "check");
}

// --- Parallel and perpendicular.

TEST_F(FigureRules, ParallelRuleAsksTheFirstConstructedLineByMovedVertices) {
  Point* A = Pt(0, 0);
  Point* B = Pt(2, 0);
  Point* C = Pt(0, 1);
  Point* D = Pt(2, 1);
  Shape* seg = Segment(A, B);
  RuleShape* para = Rule({C, D}, {ShapeKind::Droite, ShapeKind::Bipoint}, 6);
  Construct(para, seg, 1);
  Figure* f = Sub(*top, {seg, para}, {A, B, C, D}, 6);
  const char* rules[] = {"prppupdate0", "prppupdate1", "prppupdate2"};
  for (int m = 0; m < 3; ++m) {
    f->autoprppupdate();
    EXPECT_EQ(para->called, rules[m]);
    f->Somm.item(m)->Modified = true;
  }
  EXPECT_FALSE(f->autoprppupdate());
}

}  // namespace
