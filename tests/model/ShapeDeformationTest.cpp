// A shape's own part of a drag step: its deformation kind, the old and new
// places of its vertices, the similarity-or-affinity map of its first three
// vertices, and the rules of arcs and disc sectors with one, two or three
// moved vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "model/ConstructionCodes.h"
#include "model/DeformationFixtures.h"
#include "model/DeformationKinds.h"

namespace {

using deffix::ExpectIdentity;
using deffix::ExpectSends;
using testgeo::ExpectPoint;

constexpr double Pi = std::numbers::pi;

class ShapeDeformation : public DeformationWorld {};

// --- Deformation kind.

struct KindCase {
  const char* name;
  std::vector<ShapeKind> classes;
  int vertices;
  std::int64_t arcs;
  std::int64_t oper;  // None: no construction record
  bool standard;
  std::int64_t expected;
};

constexpr std::int64_t None = -1;

TEST_F(ShapeDeformation, KindComesFromClassConstructionAndStandardFlag) {
  using S = ShapeKind;
  namespace K = DeformationKind;
  namespace C = ConstructionCode;
  const std::vector<KindCase> cases{
      {"Point", {S::Point}, 1, 0, None, false, K::General},
      {"Circle", {S::Circle}, 2, 0, None, false, K::General},
      {"Lacet", {S::Lacet}, 3, 0, None, false, K::General},
      {"Polygon", {S::Polygon, S::Lacet}, 5, 0, None, false, K::General},
      {"Triangle", {S::Triangle, S::Polygon}, 3, 0, None, false, K::General},
      {"Quadri", {S::Quadri, S::Polygon}, 4, 0, None, false, K::General},
      {"Repere", {S::Repere}, 2, 0, None, false, K::General},
      {"Supphom", {S::Supphom}, 3, 0, None, false, K::General},
      {"FreeDroite", {S::Droite, S::Bipoint}, 2, 0, None, false, K::Similarity},
      {"Parallel", {S::Droite, S::Bipoint}, 2, 0, C::Parallel, false, K::ParaPerp},
      {"Perpendicular", {S::Droite, S::Bipoint}, 2, 0, C::Perpendicular, false, K::ParaPerp},
      {"Duplicate", {S::Droite, S::Bipoint}, 2, 0, C::Duplicate, false, K::Similarity},
      {"FreeCircle", {S::FreeCircle, S::Circle}, 2, 0, None, false, K::Similarity},
      {"Polreg", {S::Polreg, S::Polygon}, 5, 0, None, false, K::Similarity},
      {"TriangRectIso", {S::TriangRectIso, S::TriangRect, S::TriangIso, S::Triangle}, 3, 0, None, false, K::Similarity},
      {"Polyqcq3", {S::Polyqcq, S::Polygon}, 3, 0, None, false, K::Affine},
      {"Polyqcq4", {S::Polyqcq, S::Polygon}, 4, 0, None, false, K::General},
      {"Polyqcq3WithArc", {S::Polyqcq, S::Polygon}, 3, 1, None, false, K::General},
      {"Parallelogram", {S::Parallelogram, S::Quadri}, 4, 0, None, false, K::Affine},
      {"Bande", {S::Bande, S::Polygon}, 4, 0, None, false, K::Affine},
      {"Secteur", {S::Secteur, S::DSect, S::Lacet}, 3, 1, None, false, K::Affine},
      {"Rect", {S::Rect, S::Parallelogram, S::Quadri}, 4, 0, None, false, K::Special},
      {"Losange", {S::Losange, S::Parallelogram, S::Quadri}, 4, 0, None, false, K::Special},
      {"TriangIso", {S::TriangIso, S::Triangle}, 3, 0, None, false, K::Special},
      {"TriangRect", {S::TriangRect, S::Triangle}, 3, 0, None, false, K::Special},
      {"Arc", {S::Arc, S::Circle}, 3, 1, None, false, K::Special},
      {"DSect", {S::DSect, S::Lacet}, 3, 1, None, false, K::Special},
      {"HalfDsk", {S::HalfDsk, S::DSect, S::Lacet}, 3, 1, None, false, K::Special},
      {"Trap", {S::Trap, S::Quadri}, 4, 0, None, false, K::Trapezoid},
      {"TrapIso", {S::TrapIso, S::Trap, S::Quadri}, 4, 0, None, false, K::Trapezoid},
      {"TrapRect", {S::TrapRect, S::Trap, S::Quadri}, 4, 0, None, false, K::Trapezoid},
      {"StandardPolygon", {S::StandardPolygon, S::Polygon}, 4, 0, None, true, K::Standard},
      {"NonStandardCube", {S::Cube, S::StandardPolygon, S::Polygon}, 7, 0, None, false, K::General},
      {"StandardArc", {S::Arc, S::Circle}, 3, 1, None, true, K::Standard},
      {"ImageOfARect", {S::Rect, S::Parallelogram, S::Quadri}, 4, 0, C::Image, false, K::Standard},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    Shape* s = Make(Pts(c.vertices), DeformationKind::None, c.classes);
    s->narcs = c.arcs;
    if (c.oper != None) Construct(s, Pt(), c.oper);
    s->std = c.standard;
    s->Autos();
    EXPECT_EQ(s->Auto, c.expected);
  }
}

TEST_F(ShapeDeformation, ArcsAndSectorsAreSpecialFromTheirConstruction) {
  EXPECT_EQ(MakeArc(Pt(0, 0), Pt(4, 0), Pt(0, 4))->Auto, DeformationKind::Special);
  EXPECT_EQ(MakeSector(Pt(0, 0), Pt(4, 0), Pt(0, 4))->Auto, DeformationKind::Special);
}

// --- Old and new places.

TEST_F(ShapeDeformation, OldAndNewPlacesComeFromTheSubFigureSnapshot) {
  Point* A = Pt(0, 0);
  Point* B = Pt(4, 0);
  Point* C = Pt(0, 3);
  Shape* t = Triangle(A, B, C);
  Figure* f = Of(t, DeformationKind::Affine);
  Point* on = Pt(2, 0);
  Point* built = Pt(1, 1);
  f->PtsSur().AddObject(on);
  f->PtsConsted().AddObject(built);
  Snapshot();
  Move(B, BasicPoint(5, 1));
  on->MoveTo(BasicPoint(3, 0));
  built->MoveTo(BasicPoint(9, 9));

  BasicPoint O0, O1, O2, N0, N1, N2;
  t->epnp(O0, O1, O2, N0, N1, N2);
  ExpectPoint(O1, 4, 0);
  ExpectPoint(N1, 5, 1);
  ExpectPoint(O2, 0, 3);
  ExpectPoint(N2, 0, 3);

  ExpectPoint(t->GetOldBpt(B), 4, 0);
  ExpectPoint(t->GetOldBpt(on), 2, 0);
  ExpectPoint(t->GetOldBpt(built), 1, 1);
  EXPECT_FALSE(t->GetOldBpt(Pt(7, 7)));

  // A vertex the sub-figure does not list keeps the old place passed in.
  f->Somm.RemoveObject(C);
  O2 = BasicPoint(-1, -1);
  t->epnp(O0, O1, O2, N0, N1, N2);
  ExpectPoint(O2, -1, -1);
  ExpectPoint(N2, 0, 3);
}

TEST_F(ShapeDeformation, FirstModifiedVertexIsNamedByItsPlaceInTheShape) {
  Point* A = Pt(0, 0);
  Point* B = Pt(4, 0);
  Point* C = Pt(0, 3);
  Shape* t = Triangle(A, B, C);
  Figure* f = Sub(*top, {t}, {C, A, B}, DeformationKind::Affine);
  Snapshot();
  Move(B, BasicPoint(5, 0));
  f->NbPtsModif();
  std::int64_t n = -7;
  EXPECT_EQ(t->inispeupdate1(n), B);
  EXPECT_EQ(n, 1);
}

// --- The similarity-or-affinity map of vertices 0, 1, 2.

struct TriangleCase {
  const char* name;
  BasicPoint o[3];
  BasicPoint n[3];
  // 'A' the affinity of the triangles, 'S' the similarity of vertices 1
  // and 2, 'J' vertex 2 joins vertex 1 and the similarity of vertices 1
  // and 0, '-' no map.
  char answer;
};

TEST_F(ShapeDeformation, SimilarityOrAffinityByTheFlatnessOfTheTriangles) {
  const std::vector<TriangleCase> cases{
      {"BothTrianglesProper", {{0, 0}, {4, 0}, {0, 3}}, {{1, 1}, {5, 2}, {0, 4}}, 'A'},
      {"BarelyChanged", {{0, 0}, {4, 0}, {0, 3}}, {{0, 0}, {4, 0}, {0, 3.001}}, 'A'},
      {"OldFlatCentreBetween", {{0, 0}, {-2, 0}, {3, 0}}, {{0, 0}, {0, 2}, {1, 1}}, 'S'},
      {"NewFlatCentreBetween", {{0, 0}, {4, 0}, {0, 3}}, {{0, 0}, {-2, 0}, {3, 0}}, 'S'},
      {"OldOnOneRay", {{0, 0}, {2, 0}, {5, 0}}, {{1, 1}, {3, 2}, {0, 4}}, 'J'},
      {"NewOnOneRay", {{0, 0}, {2, 0}, {0, 2}}, {{0, 0}, {0, 2}, {0, 5}}, 'J'},
      // Flat through the tolerance of alignes, at 0.005 radian from the ray.
      {"FlatAtAnOpenAngle", {{0, 0}, {1, 0}, {1, 0.005}}, {{0, 0}, {1, 0}, {1, 0.005}}, '-'},
  };
  for (const TriangleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Point* V[3] = {Pt(c.o[0].x, c.o[0].y), Pt(c.o[1].x, c.o[1].y), Pt(c.o[2].x, c.o[2].y)};
    Shape* t = Triangle(V[0], V[1], V[2]);
    Of(t, DeformationKind::Affine);
    for (int i = 0; i < 3; ++i) Move(V[i], c.n[i]);
    for (Point* v : V) v->Modified = false;
    const std::optional<Matrix> M = t->AffiOrSimili();
    switch (c.answer) {
      case 'A':
        for (int i = 0; i < 3; ++i) ExpectSends(M, c.o[i], c.n[i]);
        EXPECT_FALSE(V[2]->Modified);
        break;
      case 'S':
        ExpectSends(M, c.o[1], c.n[1]);
        ExpectSends(M, c.o[2], c.n[2]);
        break;
      case 'J':
        ExpectPoint(V[2]->Bpt, c.n[1].x, c.n[1].y);
        EXPECT_TRUE(V[2]->Modified);
        ExpectSends(M, c.o[1], c.n[1]);
        ExpectSends(M, c.o[0], c.n[0]);
        break;
      default:
        EXPECT_FALSE(M);
    }
  }
}

// --- One moved vertex of an arc.

class ArcRules : public DeformationWorld {
protected:
  void SetUp() override {
    DeformationWorld::SetUp();
    C = Pt(0, 0);
    A = Pt(4, 0);
    B = Pt(0, 4);
  }
  Arc* Build(std::vector<Point*> extra = {}) {
    arc = MakeArc(C, A, B);
    sub = Of(arc, DeformationKind::Special, std::move(extra));
    return arc;
  }
  std::optional<Matrix> One(Point* moved, BasicPoint to) {
    Move(moved, to, true);
    return arc->Modifier1(sub->Somm.GetPosition(moved));
  }
  Point* C = nullptr;
  Point* A = nullptr;
  Point* B = nullptr;
  Arc* arc = nullptr;
  Figure* sub = nullptr;
};

TEST_F(ArcRules, DraggedCentreTurnsAndScalesTheArcAboutItsFirstPoint) {
  Build();
  const std::optional<Matrix> M = One(C, BasicPoint(1, 0));
  ExpectSends(M, BasicPoint(0, 0), BasicPoint(1, 0));
  ExpectSends(M, BasicPoint(4, 0), BasicPoint(4, 0));
  // Radius 3 now, the quarter turn kept.
  ExpectSends(M, BasicPoint(0, 4), BasicPoint(1, 3));
}

TEST_F(ArcRules, DraggedLastPointComesBackOntoTheCircleAlongItsRay) {
  Build();
  const std::optional<Matrix> M = One(B, BasicPoint(3, 3));
  const double r = 4 / std::sqrt(2.0);
  ExpectPoint(B->Bpt, r, r);
  ExpectSends(M, BasicPoint(0, 4), BasicPoint(r, r));
  ExpectSends(M, BasicPoint(4, 0), BasicPoint(4, 0));
}

TEST_F(ArcRules, LastPointDraggedOntoTheCentreStaysThere) {
  Build();
  One(B, BasicPoint(0.005, 0));
  ExpectPoint(B->Bpt, 0.005, 0);
}

TEST_F(ArcRules, OneOtherVertexOnAShapeKeepsItWithAFreeLastPointAndACrossingGivesTheIdentity) {
  On(A, LineThrough({-10, 0}, {10, 0}));
  Build();
  // The first point on its line stays: the arc turns and scales about it,
  // as a free arc does.
  const std::optional<Matrix> M = One(C, BasicPoint(1, 0));
  ExpectSends(M, BasicPoint(4, 0), BasicPoint(4, 0));
  ExpectSends(M, BasicPoint(0, 4), BasicPoint(1, 3));
  // The last point on two shapes.
  B->forme = 2;
  ExpectIdentity(arc->Modifier1(0));
}

TEST_F(ArcRules, LastPointOnALineGoesWhereTheNewCircleMeetsIt) {
  A->MoveTo(BasicPoint(5, 0));
  B->MoveTo(BasicPoint(3, 4));
  Shape* line = LineThrough({-10, 4}, {10, 4});
  On(B, line);
  Build();
  const std::optional<Matrix> M = One(C, BasicPoint(0, 1));
  // Radius sqrt(26) about (0, 1): y = 4 is met at x = +-sqrt(17); the
  // crossing nearer the old place of the last point wins.
  ExpectSends(M, BasicPoint(3, 4), BasicPoint(std::sqrt(17.0), 4));
  ExpectSends(M, BasicPoint(5, 0), BasicPoint(5, 0));
  // The rule takes the last point there itself: a point on a segment is
  // put back by its place along it, not by the map.
  ExpectPoint(B->Bpt, std::sqrt(17.0), 4);
  // Two other vertices on shapes: the same rule.
  On(A, LineThrough({-10, 0}, {10, 0}));
  const std::optional<Matrix> M2 = arc->Modifier1(0);
  ExpectSends(M2, BasicPoint(3, 4), BasicPoint(std::sqrt(17.0), 4));
  EXPECT_TRUE(arc->Modifier12(0)->Equal(*arc->Modifier11(0)));
}

TEST_F(ArcRules, ThreeOtherVerticesOnShapesGiveNoMap) {
  Point* D = Pt(7, 7);
  On(A, LineThrough({-10, 0}, {10, 0}));
  On(B, LineThrough({-10, 4}, {10, 4}));
  On(D, LineThrough({-10, 7}, {10, 7}));
  Build({D});
  EXPECT_FALSE(One(C, BasicPoint(0, 1)));
}

TEST_F(ArcRules, ASectorWhoseLastPointMissesItsLineGetsAMapWithoutColumns) {
  Shape* line = LineThrough({-10, 20}, {10, 20});
  On(B, line);
  DSect* s = MakeSector(C, A, B);
  sub = Of(s);
  Move(C, BasicPoint(0, 1), true);
  const std::optional<Matrix> M = s->Modifier1(0);
  ASSERT_TRUE(M);
  EXPECT_TRUE(M->Null());
}

TEST_F(ArcRules, VerticesAreReadThroughThePointsTheSubFigureNames) {
  arc = MakeArc(C, A, B);
  sub = Sub(*top, {arc}, {B, C, A}, DeformationKind::Special);
  Snapshot();
  Move(B, BasicPoint(3, 3), true);
  // B is at place 0 of the sub-figure and vertex 2 of the arc.
  arc->Modifier1(0);
  ExpectPoint(B->Bpt, 4 / std::sqrt(2.0), 4 / std::sqrt(2.0));
}

// --- Two moved vertices.

TEST_F(ArcRules, FirstAndLastPointsMovedCarryTheCentre) {
  Build();
  Move(A, BasicPoint(6, 2), true);
  Move(B, BasicPoint(2, 6));
  const std::optional<Matrix> M = arc->Modifier2(1, 2);
  ExpectSends(M, BasicPoint(0, 0), BasicPoint(2, 2));
  EXPECT_TRUE(M->Equal(*arc->Modifier2(2, 1)));
  // With the centre on a shape nothing follows.
  C->forme = 1;
  ExpectIdentity(arc->Modifier2(1, 2));
}

TEST_F(ArcRules, CentreAndLastPointMovedPullTheLastPointToTheRadius) {
  Build();
  Move(C, BasicPoint(1, 0), true);
  Move(B, BasicPoint(1, 5));
  const std::optional<Matrix> M = arc->Modifier2(0, 2);
  // Radius 3 from the new centre to the first point.
  ExpectPoint(B->Bpt, 1, 3);
  ExpectSends(M, BasicPoint(0, 4), BasicPoint(1, 3));
  ExpectSends(M, BasicPoint(4, 0), BasicPoint(4, 0));
  // Onto the new centre: it stays.
  Move(B, BasicPoint(1.005, 0));
  arc->Modifier2(0, 2);
  ExpectPoint(B->Bpt, 1.005, 0);
  // The first point on a shape: nothing moves.
  A->forme = 1;
  Move(B, BasicPoint(1, 5));
  ExpectIdentity(arc->Modifier2(0, 2));
  ExpectPoint(B->Bpt, 1, 5);
}

TEST_F(ArcRules, CentreAndFirstPointMovedSendTheLastPointByTheArcAngle) {
  Build();
  // The first point twice as far on its ray, the centre in place: the arc
  // angle stays a quarter turn and its image of the first point is (0, 8).
  Move(C, BasicPoint(0, 0), true);
  Move(A, BasicPoint(8, 0));
  const std::optional<Matrix> M = arc->Modifier2(0, 1);
  EXPECT_NEAR(arc->ArcAngle, Pi / 2, 1e-12);
  // A free last point goes to the image, on the new circle, marked.
  ExpectPoint(B->Bpt, 0, 8);
  EXPECT_TRUE(B->Modified);
  ExpectSends(M, BasicPoint(0, 4), BasicPoint(0, 8));

  // On one shape too.
  top->Restore();
  B->Modified = false;
  On(B, LineThrough({-10, 4}, {10, 4}));
  Move(C, BasicPoint(0, 0), true);
  Move(A, BasicPoint(8, 0));
  const std::optional<Matrix> M2 = arc->Modifier2(0, 1);
  ExpectPoint(B->Bpt, 0, 8);
  EXPECT_TRUE(B->Modified);
  ExpectSends(M2, BasicPoint(0, 4), BasicPoint(0, 8));
}

TEST_F(ArcRules, ASectorFollowsTheSameRuleWithItsOwnArcAngle) {
  B->MoveTo(BasicPoint(0, -4));
  DSect* s = MakeSector(C, A, B);
  EXPECT_EQ(s->Ori, -1);
  sub = Of(s);
  Move(C, BasicPoint(0, 0), true);
  Move(A, BasicPoint(8, 0));
  s->Modifier2(0, 1);
  EXPECT_NEAR(s->ArcAngle, -Pi / 2, 1e-12);
  ExpectPoint(B->Bpt, 0, -8);
}

// Two moved vertices of another shape, by the count of fixed vertices.
class FixesShape : public figfix::KindShape {
public:
  using KindShape::KindShape;
  Point* asked = nullptr;
  std::optional<Matrix> Modifier2fixes(Point* p) override {
    asked = p;
    return Matrix(5.0);
  }
  using Shape::Modifier2fixes;
};

TEST_F(ShapeDeformation, TwoMovedVerticesOfAnotherShapeByItsFixedVertices) {
  Point* P = Pt(0, 0);
  Point* Q = Pt(4, 0);
  Point* R = Pt(4, 2);
  Point* S = Pt(0, 2);
  auto* rect = doc->TheObjects.make<FixesShape>(std::vector<Point*>{P, Q, R, S},
                                                std::vector<ShapeKind>{ShapeKind::Rect, ShapeKind::Quadri});
  Figure* f = Of(rect, DeformationKind::Special);
  Move(P, BasicPoint(1, 1), true);
  Move(Q, BasicPoint(1, 5));
  // No fixed vertex: the similarity of the two, whatever the others did.
  const std::optional<Matrix> M = rect->Modify2(P, Q);
  ExpectSends(M, BasicPoint(0, 0), BasicPoint(1, 1));
  ExpectSends(M, BasicPoint(4, 0), BasicPoint(1, 5));
  ExpectSends(M, BasicPoint(4, 2), BasicPoint(-1, 5));
  // A point the snapshot does not know: a map without columns.
  EXPECT_TRUE(rect->Modify2(P, Pt(9, 9))->Null());
  // One fixed vertex: the shape's own rule for the dragged vertex.
  f->NbUnModif() = 1;
  EXPECT_TRUE(rect->Modify2(P, Q)->Equal(Matrix(5.0)));
  EXPECT_EQ(rect->asked, P);
  top->pointmobile() = Pt(8, 8);
  ExpectIdentity(rect->Modify2(P, Q));
  f->NbUnModif() = 2;
  EXPECT_FALSE(rect->Modify2(P, Q));
  // The base has no rule with one fixed vertex, nor with two given points.
  EXPECT_FALSE(rect->Shape::Modifier2fixes(P));
  EXPECT_FALSE(rect->Modifier2fixes(P, Q));
  EXPECT_FALSE(rect->Modifier1fixe(P, Q));
}

// --- Three moved vertices.

class ThreeMoved : public ArcRules {
protected:
  std::optional<Matrix> Three(BasicPoint c, BasicPoint a, BasicPoint b, Point* dragged) {
    Move(C, c, dragged == C);
    Move(A, a, dragged == A);
    Move(B, b, dragged == B);
    return arc->Modifier3();
  }
};

TEST_F(ThreeMoved, FreeVerticesPutTheLastPointOnTheCircleFirst) {
  Build();
  const std::optional<Matrix> M = Three({1, 1}, {5, 1}, {1, 6}, C);
  ExpectPoint(B->Bpt, 1, 5);
  ExpectSends(M, BasicPoint(0, 0), BasicPoint(1, 1));
  ExpectSends(M, BasicPoint(0, 4), BasicPoint(1, 5));
  // The last point on the centre stays, and the ends are not at one distance.
  ExpectIdentity(Three({1, 1}, {5, 1}, {1.005, 1}, C));
}

TEST_F(ThreeMoved, CentreOnALineGoesToTheBisectorOfTheEnds) {
  // An arc of one radius, its centre on y = 2.
  C->MoveTo(BasicPoint(2, 2));
  On(C, LineThrough({-10, 2}, {10, 2}));
  Build();
  const std::optional<Matrix> M = Three({-3, 2}, {10, 0}, {0, 10}, A);
  ExpectPoint(C->Bpt, 2, 2);
  ExpectSends(M, BasicPoint(4, 0), BasicPoint(10, 0));
}

TEST_F(ThreeMoved, FirstPointOnAShapeWithTheLastPointDragged) {
  On(A, LineThrough({-10, 0}, {10, 0}));
  Build();
  Three({0, 0}, {5, 0}, {0, 8}, B);
  ExpectPoint(B->Bpt, 0, 5);
  ExpectPoint(A->Bpt, 5, 0);
}

TEST_F(ThreeMoved, FirstPointOnALineMeetsTheCircleThroughTheLastPoint) {
  On(A, LineThrough({-10, 0}, {10, 0}));
  Build();
  Three({0, 0}, {4.2, 0}, {0, 5}, C);
  ExpectPoint(A->Bpt, 5, 0);
}

TEST_F(ThreeMoved, LastPointOnALineTheNewCircleMissesIsInvalidated) {
  Shape* line = LineThrough({-10, 4}, {10, 4});
  On(B, line);
  Build();
  ExpectIdentity(Three({0, 0}, {2, 0}, {0, 4}, A));
  EXPECT_TRUE(B->Invalid);
  ExpectPoint(B->Bpt, 0, 4);
  // Met again by a larger circle: placed, validated, and the map follows.
  const std::optional<Matrix> M = Three({0, 0}, {5, 0}, {0, 4}, A);
  ExpectPoint(B->Bpt, -3, 4);
  EXPECT_FALSE(B->Invalid);
  ExpectSends(M, BasicPoint(4, 0), BasicPoint(5, 0));
}

TEST_F(ThreeMoved, SectorWithBothEndsOnShapesAndTheLastOneMissed) {
  On(A, LineThrough({-10, 0}, {10, 0}));
  On(B, LineThrough({-10, 4}, {10, 4}));
  DSect* s = MakeSector(C, A, B);
  sub = Of(s);
  Move(C, BasicPoint(0, 0), true);
  Move(A, BasicPoint(2, 0));
  Move(B, BasicPoint(0, 4));
  B->Modified = false;
  ExpectIdentity(s->Modifier3());
  EXPECT_TRUE(B->Invalid);
  EXPECT_FALSE(B->Modified);
  ExpectPoint(B->Bpt, 0, 4);
}

TEST_F(ThreeMoved, SectorWhoseLastPointLiesOnACircleItDoesNotMeet) {
  On(A, LineThrough({-10, 0}, {10, 0}));
  On(B, CircleThrough({0, 20}, {0, 16}));
  DSect* s = MakeSector(C, A, B);
  sub = Of(s);
  Move(C, BasicPoint(0, 0), true);
  Move(A, BasicPoint(2, 0));
  B->Modified = false;
  const std::optional<Matrix> M = s->Modifier3();
  ExpectPoint(B->Bpt, 0, 4);
  EXPECT_TRUE(B->Modified);
  EXPECT_FALSE(B->Invalid);
  ExpectSends(M, BasicPoint(4, 0), BasicPoint(2, 0));
}

TEST_F(ThreeMoved, CentreAndFirstPointOnShapesPlaceTheFirstPointOnTheCircle) {
  On(C, LineThrough({0, -10}, {0, 10}));
  On(A, LineThrough({-10, 0}, {10, 0}));
  Build();
  Move(C, BasicPoint(0, 1), true);
  Move(B, BasicPoint(0, 6));
  A->Modified = false;
  const std::optional<Matrix> M = arc->Modifier3();
  // The circle of centre (0, 1) through (0, 6) meets y = 0 at x = +-sqrt(24).
  ExpectPoint(A->Bpt, std::sqrt(24.0), 0);
  EXPECT_TRUE(A->Modified);
  ExpectSends(M, BasicPoint(0, 0), BasicPoint(0, 1));
}

TEST_F(ThreeMoved, AllOnShapesFollowTheSimilarityOfTheCentre) {
  On(C, LineThrough({0, -10}, {0, 10}));
  On(A, LineThrough({-10, 0}, {10, 0}));
  On(B, LineThrough({-10, 4}, {10, 4}));
  Build();
  const std::optional<Matrix> M = Three({0, 1}, {4, 0}, {0, 4}, C);
  // Each end stays on its line, both at sqrt(10) from the new centre.
  ExpectPoint(A->Bpt, 3, 0);
  ExpectPoint(B->Bpt, 1, 4);
  ExpectSends(M, BasicPoint(0, 0), BasicPoint(0, 1));
  ExpectSends(M, BasicPoint(0, 4), BasicPoint(1, 4));
}

TEST_F(ThreeMoved, AllOnShapesWithoutASimilarityAndTheLastPointDragged) {
  On(C, LineThrough({-10, -10}, {10, 10}));
  On(A, LineThrough({-10, 0}, {10, 0}));
  On(B, LineThrough({0, -10}, {0, 10}));
  Build();
  // The first point's line turned about the new centre runs parallel to
  // the last point's line.
  ExpectIdentity(Three({1, 1}, {4, 0}, {0, 4}, B));
  ExpectPoint(B->Bpt, 0, 4);
}

TEST_F(ThreeMoved, MoreThanThreeVerticesOnShapesGiveNoMap) {
  Point* D = Pt(7, 7);
  for (Point* p : {C, A, B, D}) On(p, LineThrough({-10, p->Bpt.y}, {10, p->Bpt.y}));
  Build({D});
  EXPECT_FALSE(Three({1, 0}, {4, 0}, {0, 4}, C));
}

}  // namespace

// --- The first crossing of a sector's arc side with the support of its
// last point.

TEST_F(ShapeDeformation, SectorEndMeetsItsSupportNearestItsOldPlaceOrFirstFromTheDraggedStart) {
  struct Case {
    const char* name;
    BasicPoint oldEnd;
    bool startDragged;
    // 'x': the line x = 0.5; 't': the tangent x = 1; 'f': the far line
    // y = 5; 'c': a circle it misses; 'o': a concentric circle.
    char support;
    std::optional<BasicPoint> expected;
  };
  const double h = std::sqrt(0.75);
  const std::vector<Case> cases{
      {"NearerTheOldPlace", {0.6, -0.7}, false, 'x', BasicPoint(0.5, -h)},
      {"EquallyFarTakesTheFirstGiven", {2, 0}, false, 'x', BasicPoint(0.5, -h)},
      {"FirstCounterclockwiseFromTheDraggedStart", {0.6, -0.7}, true, 'x', BasicPoint(0.5, h)},
      {"Tangent", {1, 0.2}, false, 't', BasicPoint(1, 0)},
      {"FarLine", {0, 5}, false, 'f', std::nullopt},
      {"CircleMissed", {3, 3}, false, 'c', BasicPoint(3, 3)},
      {"Concentric", {3, 3}, false, 'o', BasicPoint(3, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shape* S = nullptr;
    switch (c.support) {
      case 'x': S = LineThrough({0.5, -10}, {0.5, 10}); break;
      case 't': S = LineThrough({1, -10}, {1, 10}); break;
      case 'f': S = LineThrough({-10, 5}, {10, 5}); break;
      case 'c': S = CircleThrough({10, 0}, {11, 0}); break;
      default: S = CircleThrough({0, 0}, {3, 0}); break;
    }
    Point* A = Pt(1, 0);
    Point* B = Pt(c.oldEnd.x, c.oldEnd.y);
    On(B, S);
    DSect* s = MakeSector(Pt(0, 0), A, B);
    Of(s);
    top->pointmobile() = c.startDragged ? A : nullptr;
    const std::optional<BasicPoint> P = s->ArcComputeFirstIntersect(S);
    if (c.expected)
      ExpectPoint(P, c.expected->x, c.expected->y, 1e-9);
    else
      EXPECT_FALSE(P);
    // On two shapes: nothing, whatever the support.
    B->forme = 2;
    EXPECT_FALSE(s->ArcComputeFirstIntersect(S));
  }
}
