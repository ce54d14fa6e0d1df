// The figure update of a drag step: the driver by deformation kind, the
// put-back of points, carrying a sub-figure along its map and checking it,
// the general update, the rebuilding of a collapsed sub-figure, the default
// map and the bound on rules that start over.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/FigureFixtures.h"
#include "model/Intersec.h"
#include "shapes/Droite.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

class FigureUpdateDriver : public FigureWorld {
protected:
  void SetUp() override {
    FigureWorld::SetUp();
    top = Figure::Constructor();
  }

  // A drag step in progress: the snapshot taken, p moved to `to`.
  void Drag(Point* p, BasicPoint to) {
    top->Save();
    p->MoveTo(to);
    p->Modified = true;
    top->pointmobile() = p;
  }

  Shape* Line(Point* a, Point* b) { return Segment(a, b, 1); }

  std::shared_ptr<Figure> top;
};

TEST_F(FigureUpdateDriver, NoPointFailsAndKeepsTheDraggedPoint) {
  Point* a = Pt(0, 0);
  Sub(*top, {Make({a, Pt(1, 0)}, 4)}, {a}, 4);
  top->pointmobile() = a;
  EXPECT_FALSE(top->update1(nullptr));
  EXPECT_EQ(top->pointmobile(), a);
}

TEST_F(FigureUpdateDriver, AFailedSubFigureFailsTheStepAfterEverySubFigureRan) {
  Point* a = Pt(0, 0);
  Point* b = Pt(1, 0);
  Point* c = Pt(5, 5);
  Point* d = Pt(6, 5);
  Sub(*top, {Make({a, b}, -1)}, {a, b}, -1);
  Sub(*top, {Make({c, d}, 4)}, {c, d}, 4);
  top->ListerPrecedences();
  EXPECT_FALSE(top->update1(a));
  EXPECT_EQ(top->pointmobile(), a);
  // The general sub-figure was updated all the same.
  EXPECT_TRUE(c->Modified);
  EXPECT_TRUE(d->Modified);
}

// A standard triangle A(0,0) B(1,0) C(0,1) whose B is dragged along the x
// axis: the similarity about A has determinant k^2.
TEST_F(FigureUpdateDriver, StandardKindReplacesAFarDeterminantByTheIdentity) {
  struct Case {
    double det;
    bool applied;
  };
  for (const Case& c : {Case{1.5, false}, Case{0.5, false}, Case{1.005, true}}) {
    SCOPED_TRACE(c.det);
    top = Figure::Constructor();
    Point* A = Pt(0, 0);
    Point* B = Pt(1, 0);
    Point* C = Pt(0, 1);
    Shape* t = Triangle(A, B, C, 0);
    t->std = true;
    Figure* f = Sub(*top, {t}, {A, B, C}, 0);
    const double k = std::sqrt(c.det);
    Drag(B, BasicPoint(k, 0));
    EXPECT_EQ(f->subfigupdate(), c.applied);
    ExpectPoint(C->Bpt, 0, c.applied ? k : 1);
    ExpectPoint(A->Bpt, 0, 0);
  }
}

TEST_F(FigureUpdateDriver, StandardKindWithoutStandardShapeRunsTheGeneralUpdate) {
  Point* A = Pt(0, 0);
  Point* B = Pt(1, 0);
  Point* C = Pt(0, 1);
  Figure* f = Sub(*top, {Triangle(A, B, C, 0)}, {A, B, C}, 0);
  Drag(B, BasicPoint(3, 0));
  EXPECT_TRUE(f->subfigupdate());
  ExpectPoint(C->Bpt, 0, 1);
  for (Point* p : {A, B, C}) EXPECT_TRUE(p->Modified);
}

// A similarity segment whose other vertex is constructed has no fixed
// vertex: no map, the sub-figure waits; the next step with a map rebuilds
// it and succeeds.
TEST_F(FigureUpdateDriver, KindsWithoutMapWaitAndAreRebuiltAtTheNextMap) {
  Point* A = Pt(0, 0);
  Point* B = Pt(2, 0);
  Figure* f = Sub(*top, {Line(A, B)}, {A, B}, 1);
  f->PtsConsted().AddObject(A);
  top->CancelfixedPoints();
  Drag(B, BasicPoint(0, 2));
  EXPECT_TRUE(f->subfigupdate());
  EXPECT_TRUE(f->tobereconstructed);
  ExpectPoint(A->Bpt, 0, 0);
  ExpectPoint(B->Bpt, 0, 2);

  f->PtsConsted().RemoveAll();
  top->canceloldbpts();
  top->enablemodifyall();
  Drag(B, BasicPoint(0, 4));
  EXPECT_TRUE(f->subfigupdate());
  EXPECT_FALSE(f->tobereconstructed);
  ExpectPoint(A->Bpt, 0, 0);
}

TEST_F(FigureUpdateDriver, ParallelKindWithoutLineFallsBackToTheGeneralUpdate) {
  Point* A = Pt(0, 0);
  Point* B = Pt(2, 0);
  Figure* f = Sub(*top, {Line(A, B)}, {A, B}, 6);
  Drag(B, BasicPoint(0, 2));
  EXPECT_TRUE(f->subfigupdate());
  EXPECT_FALSE(f->tobereconstructed);
  EXPECT_TRUE(A->Modified);
}

// A moved vertex and no second fixed vertex: neither rule has a map.
TEST_F(FigureUpdateDriver, WithoutMapEuclideanRuleFailsAndAffineRuleSucceeds) {
  Point* A = Pt(0, 0);
  Point* B = Pt(2, 0);
  Point* C = Pt(0, 2);
  Figure* f = Sub(*top, {Triangle(A, B, C)}, {A, B, C}, 2);
  A->Liberte = 0;
  f->PtsConsted().AddObject(C);
  top->CancelfixedPoints();
  Drag(B, BasicPoint(3, 1));
  EXPECT_TRUE(f->Modifaffine());
  EXPECT_EQ(f->fx1(), 0);
  EXPECT_EQ(f->fx2(), -1);
  ExpectPoint(C->Bpt, 0, 2);

  Point* D = Pt(0, 0);
  Point* E = Pt(2, 0);
  Figure* g = Sub(*top, {Line(D, E)}, {D, E}, 1);
  g->PtsConsted().AddObject(D);
  top->CancelfixedPoints();
  top->canceloldbpts();
  Drag(E, BasicPoint(0, 2));
  EXPECT_FALSE(g->ModifEucli());
}

TEST_F(FigureUpdateDriver, PutBackOnlyAMovedPointOnOneShapeThatIsNotPinned) {
  Point* A = Pt(0, 0);
  Point* B = Pt(4, 0);
  Shape* line = Line(A, B);
  Point* P = Pt(1, 0);
  P->PutOn(line);
  Point* built = Pt(1, 1);
  P->ConstructedShapes.push_back(built);
  Figure* f = Sub(*top, {line}, {A, B}, 1);
  f->PtsSur().AddObject(P);
  top->PtsSur().AddObject(P);
  top->PtsConsted().AddObject(built);
  P->Fig = top.get();
  built->Fig = top.get();
  top->Save();
  P->MoveTo(BasicPoint(2, 0));
  P->Modified = true;
  built->MoveTo(BasicPoint(2, 1));
  top->pointmobile() = A;

  P->unmodifiable = true;
  EXPECT_FALSE(f->replacerpoint(P));
  P->unmodifiable = false;
  top->pointmobile() = P;
  EXPECT_FALSE(f->replacerpoint(P));
  top->pointmobile() = A;
  EXPECT_FALSE(f->replacerpoint(B));  // free
  ExpectPoint(P->Bpt, 2, 0);

  EXPECT_TRUE(f->replacerpoint(P));
  ExpectPoint(P->Bpt, 1, 0);
  EXPECT_FALSE(P->Modified);
  ExpectPoint(built->Bpt, 1, 1);

  Point* X = Pt(1, 0);
  X->forme = 2;
  X->Modified = true;
  EXPECT_FALSE(f->replacerpoint(X));
}

// --- Applying a map.

// A vertex passes strictly within a hundredth of its image: exactly 0.01
// away fails.
TEST_F(FigureUpdateDriver, CheckPassesWithinAHundredthOfTheImage) {
  for (double off : {0.0099, 0.01}) {
    SCOPED_TRACE(off);
    top = Figure::Constructor();
    Point* A = Pt(0, 0);
    Point* B = Pt(1, 0);
    Figure* f = Sub(*top, {Triangle(A, B, Pt(0, 1))}, {A, B}, 2);
    f->Save();
    B->MoveTo(BasicPoint(1, off));
    ASSERT_EQ(B->Bpt.Distance(BasicPoint(1, 0)), off);
    EXPECT_EQ(f->checksimaff(Matrix(1.0)), off < 0.01);
  }
}

TEST_F(FigureUpdateDriver, CheckLeavesOutVerticesThatNeedNotFollowTheMap) {
  Point* A = Pt(0, 0);
  Point* B = Pt(1, 0);
  Shape* t = Triangle(A, B, Pt(0, 1));
  Figure* f = Sub(*top, {t}, {A, B}, 2);
  f->Save();
  B->MoveTo(BasicPoint(5, 5));
  const Matrix I(1.0);
  EXPECT_FALSE(f->checksimaff(I));
  B->Invalid = true;
  EXPECT_TRUE(f->checksimaff(I));
  B->Invalid = false;
  Construct(B, A, 4);
  EXPECT_TRUE(f->checksimaff(I));
  // A duplicated point lying on one shape is checked.
  Construct(B, A, 10);
  B->PutOn(Segment(Pt(9, 9), Pt(10, 9)));
  EXPECT_FALSE(f->checksimaff(I));
  B->ConstructedBy.reset();
  Point* other = Pt(7, 7);
  B->PutOn(Segment(other, Pt(8, 8)));
  EXPECT_TRUE(f->checksimaff(I));  // an intersection vertex

  std::shared_ptr<Figure> empty = Figure::Constructor();
  EXPECT_TRUE(empty->checksimaff(I));
}

TEST_F(FigureUpdateDriver, CheckLeavesOutTheFreeEndOfAConstructedParallel) {
  Point* A = Pt(0, 0);
  Point* B = Pt(1, 0);
  Shape* para = Line(B, Pt(3, 0));
  Construct(para, Line(Pt(0, 5), Pt(1, 5)), 1);
  B->parents.insert(B->parents.begin(), para);
  Figure* f = Sub(*top, {Triangle(A, Pt(4, 4), Pt(0, 1))}, {A, B}, 2);
  f->Save();
  B->MoveTo(BasicPoint(2, 0));
  EXPECT_TRUE(f->checksimaff(Matrix(1.0)));
  B->PutOn(Line(Pt(-1, -1), Pt(5, -1)));
  EXPECT_FALSE(f->checksimaff(Matrix(1.0)));
}

TEST_F(FigureUpdateDriver, ArcFirstShapePassesTheCheckWhateverTheMap) {
  Point* A = Pt(0, 0);
  Figure* f = Sub(*top, {Make({A, Pt(1, 0), Pt(0, 1)}, 3, {ShapeKind::Arc, ShapeKind::Circle})}, {A}, 3);
  f->Save();
  A->MoveTo(BasicPoint(9, 9));
  EXPECT_TRUE(f->checksimaff(Matrix(1.0)));
}

// A vertex on a shape that the map takes off it is left unmarked, for its
// support to place; one the map leaves on it is marked, for the other
// figures it belongs to.
TEST_F(FigureUpdateDriver, VerticesOnShapesAreMarkedOnlyWhereTheMapLeavesThemOnTheirShape) {
  const auto line = [&](BasicPoint a, BasicPoint b) {
    Droite* d = doc->TheObjects.make<Droite>(Pt(a.x, a.y), Pt(b.x, b.y), 0);
    doc->TheObjects.addShape(d);
    return d;
  };
  Point* A = Pt(0, 0);
  Point* B = Pt(1, 0);
  Point* C = Pt(2, 0);
  B->PutOn(line({-5, 0}, {5, 0}));
  C->PutOn(line({2, -5}, {2, 5}));
  Figure* f = Sub(*top, {Triangle(A, B, C)}, {A, B, C}, 1);
  f->updatesomm(Translationmatrix(BasicPoint(0, 1)));
  ExpectPoint(A->Bpt, 0, 1);
  ExpectPoint(C->Bpt, 2, 1);
  EXPECT_TRUE(A->Modified);
  EXPECT_FALSE(B->Modified);
  EXPECT_TRUE(C->Modified);
}

TEST_F(FigureUpdateDriver, PointsOnCirclesKeepTheirPlaceOthersFollowTheMap) {
  Shape* circle = Make({Pt(0, 0), Pt(1, 0)}, 1, {ShapeKind::Circle});
  Shape* seg = Line(Pt(0, 0), Pt(4, 0));
  Point* onCircle = Pt(1, 0);
  onCircle->PutOn(circle);
  Point* onSeg = Pt(2, 0);
  onSeg->PutOn(seg);
  Figure* f = Sub(*top, {circle, seg}, {}, 1);
  f->PtsSur().AddObject(onCircle);
  f->PtsSur().AddObject(onSeg);
  f->UpdatePtsSur(Translationmatrix(BasicPoint(0, 3)));
  ExpectPoint(onCircle->Bpt, 1, 0);
  ExpectPoint(onSeg->Bpt, 2, 3);
  EXPECT_TRUE(onCircle->Modified);
  EXPECT_TRUE(onSeg->Modified);
}

TEST_F(FigureUpdateDriver, CentresAreRecomputedAndConstructedVerticesMovedOnce) {
  Point* A = Pt(0, 0);
  Point* B = Pt(2, 0);
  Point* C = Pt(0, 2);
  Shape* t = Triangle(A, B, C);
  Point* centre = Pt(7, 7);
  Construct(centre, t, 0);
  Point* dup = Pt(1, 1);
  Construct(dup, A, 3);
  Figure* f = Sub(*top, {t}, {A, B, C, dup}, 2);
  f->PtsConsted().AddObject(centre);
  f->PtsConsted().AddObject(dup);
  const Matrix M = Translationmatrix(BasicPoint(1, 0));
  f->updatesomm(M);
  f->updateptsconsted(M);
  ExpectPoint(dup->Bpt, 2, 1);
  ASSERT_TRUE(t->GetGravityCenter());
  ExpectPoint(centre->Bpt, t->GetGravityCenter()->x, t->GetGravityCenter()->y);
  EXPECT_TRUE(centre->Modified);
}

TEST_F(FigureUpdateDriver, ShapesUpdatedWithoutMapSkipInvalidOnes) {
  Shape* good = Line(Pt(0, 0), Pt(1, 0));
  Shape* bad = Line(Pt(0, 1), Pt(1, 1));
  bad->Invalid = true;
  Figure* f = Sub(*top, {good, bad}, {}, 4);
  f->Updateshapes();
  EXPECT_TRUE(good->Modified);
  EXPECT_FALSE(bad->Modified);
  f->Updateshapes(Matrix(1.0));
  EXPECT_TRUE(bad->Modified);
}

// --- General update, rebuilding, default map.

TEST_F(FigureUpdateDriver, GeneralUpdateMarksEveryVertexAndTheConstructedPoints) {
  Point* A = Pt(0, 0);
  Point* B = Pt(1, 0);
  Shape* t = Triangle(A, B, Pt(0, 1), 4);
  Point* centre = Pt(5, 5);
  Construct(centre, t, 0);
  Figure* f = Sub(*top, {t}, {A, B}, 4);
  f->PtsConsted().AddObject(centre);
  Drag(B, BasicPoint(3, 0));
  f->QQupdateshapes();
  EXPECT_TRUE(A->Modified);
  EXPECT_TRUE(B->Modified);
  ExpectPoint(B->Bpt, 3, 0);
  EXPECT_TRUE(centre->Modified);
  EXPECT_TRUE(t->Modified);
}

namespace {

// A point that records the supports it is put back on.
class PlacedPoint : public Point {
public:
  using Point::Point;
  std::vector<Shape*> putOn;
  std::vector<double> at;
  void PutOn(Shape* s) override {
    if (!updating_) putOn.push_back(s);
    Point::PutOn(s);
  }
  void PutOn(Shape* s, double r) override {
    if (!updating_) {
      putOn.push_back(s);
      at.push_back(r);
    }
    Point::PutOn(s, r);
  }
  // The point's own update puts it back on its support as well: only the
  // figure update's own put-backs are recorded.
  void UpdateShape() override {
    const bool was = updating_;
    updating_ = true;
    Point::UpdateShape();
    updating_ = was;
  }
  using Point::UpdateShape;

private:
  bool updating_ = false;
};

// An intersection record that re-places its points at a given position.
class PlacingIntersec : public Intersec {
public:
  PlacingIntersec(Shape* a, Shape* b, BasicPoint where) : Intersec(a, b), where_(where) {}
  std::vector<Point*> updated;
  void update(Point* p) override {
    updated.push_back(p);
    p->MoveTo(where_);
  }

private:
  BasicPoint where_;
};

}  // namespace

// Vertices on one shape that the step moved more than a hundredth are put
// back on it; the others only follow.  Every vertex is marked.
TEST_F(FigureUpdateDriver, GeneralUpdatePutsMovedVerticesBackOnTheirSupport) {
  auto* far = doc->TheObjects.make<PlacedPoint>(BasicPoint(1, 0));
  auto* near = doc->TheObjects.make<PlacedPoint>(BasicPoint(2, 0));
  auto* free = doc->TheObjects.make<PlacedPoint>(BasicPoint(0, 1));
  auto* still = doc->TheObjects.make<PlacedPoint>(BasicPoint(3, 0));
  Shape* line = Line(Pt(-10, 0), Pt(10, 0));
  for (PlacedPoint* p : {far, near, still}) p->PutOn(line);
  Shape* q = Make({far, near, free, still}, 4);
  Sub(*top, {q}, {far, near, free, still}, 4);
  top->Save();
  for (PlacedPoint* p : {far, near, free, still}) p->putOn.clear();
  far->MoveTo(BasicPoint(1, 0.02));
  near->MoveTo(BasicPoint(2, 0.005));
  free->MoveTo(BasicPoint(0, 5));
  top->Subs.item(0)->QQupdateshapes();
  EXPECT_EQ(far->putOn, std::vector<Shape*>{line});
  EXPECT_TRUE(near->putOn.empty());
  EXPECT_TRUE(free->putOn.empty());
  EXPECT_TRUE(still->putOn.empty());
  for (Point* p : {static_cast<Point*>(far), static_cast<Point*>(near), static_cast<Point*>(free),
                   static_cast<Point*>(still)})
    EXPECT_TRUE(p->Modified);
}

// Points on shapes after the vertices: one on a single shape keeps its
// place on it and is marked; an intersection point is re-placed by its
// pair's record and left unmarked; one whose pair has no record stays.
TEST_F(FigureUpdateDriver, GeneralUpdateReplacesPointsOnShapes) {
  Point* A = Pt(0, 0);
  Point* B = Pt(4, 0);
  Shape* ab = Line(A, B);
  Shape* cross = Line(Pt(2, -2), Pt(2, 2));
  Shape* other = Line(Pt(3, -2), Pt(3, 2));
  auto rec = std::make_shared<PlacingIntersec>(ab, cross, BasicPoint(2, 0.5));
  doc->TheIntersecs.AddObject(rec);
  // Filed in the pair's record by hand: the stand-in lines give no
  // crossings to compute.
  Point* X = Pt(2, 0);
  X->PutOn(ab);
  X->PutOn(cross);
  rec->pts.push_back(X);
  Point* Y = Pt(3, 0);
  Y->PutOn(ab);
  Y->PutOn(other);
  auto* onOne = doc->TheObjects.make<PlacedPoint>(BasicPoint(1, 0));
  onOne->PutOn(ab, 0.25);
  onOne->forme = 1;  // placing at a parameter leaves the count to its caller
  onOne->putOn.clear();
  onOne->at.clear();
  // An affine sub-figure: its shapes do not re-place their intersection
  // points themselves.
  Figure* f = Sub(*top, {ab, cross, other}, {A, B}, 2);
  for (Point* p : {X, Y, static_cast<Point*>(onOne)}) f->PtsSur().AddObject(p);
  ASSERT_EQ(X->forme, 2);
  ASSERT_EQ(Y->forme, 2);
  f->EndQQupdateshapes();
  EXPECT_EQ(rec->updated, std::vector<Point*>{X});
  ExpectPoint(X->Bpt, 2, 0.5);
  EXPECT_FALSE(X->Modified);
  ExpectPoint(Y->Bpt, 3, 0);
  EXPECT_FALSE(Y->Modified);
  EXPECT_EQ(onOne->putOn, std::vector<Shape*>{ab});
  EXPECT_EQ(onOne->at, std::vector<double>{0.25});
  EXPECT_TRUE(onOne->Modified);
}

TEST_F(FigureUpdateDriver, RebuildingStopsAtACollapsedShape) {
  Point* A = Pt(1, 1);
  Point* C = Pt(1.004, 1);
  Shape* flat = Triangle(A, Pt(1, 1.002), C);
  Point* D = Pt(5, 5);
  Shape* other = Line(D, Pt(6, 6));
  Figure* f = Sub(*top, {flat, other}, {}, 2);
  f->reconstruct();
  ExpectPoint(C->Bpt, 1, 1);
  EXPECT_FALSE(D->Modified);

  C->MoveTo(BasicPoint(3, 1));
  f->reconstruct();
  EXPECT_TRUE(A->Modified);
  EXPECT_TRUE(D->Modified);
}

TEST_F(FigureUpdateDriver, DefaultMapFollowsTheFirstMovedVertices) {
  Point* A = Pt(0, 0);
  Point* B = Pt(1, 0);
  Figure* f = Sub(*top, {Line(A, B)}, {A, B}, 1);
  Drag(B, BasicPoint(0, 2));
  A->Modified = true;
  f->NbPtsModif();
  const std::optional<Matrix> M = f->DefaultMatrix();
  ASSERT_TRUE(M);
  testgeo::ExpectMap(*M, BasicPoint(0, 2), BasicPoint(-2, 0), BasicPoint(0, 0));
  f->Auto = 4;
  EXPECT_FALSE(f->DefaultMatrix());
}

// A rectangle dragged by a vertex on a line, two free vertices moved, and
// the fourth unmoved on a line: the special rule puts back nothing and
// would start over for ever.
TEST_F(FigureUpdateDriver, ARuleThatStartsOverWithoutEndFailsAndRestoresTheSubFigure) {
  Point* V0 = Pt(0, 0);
  Point* V1 = Pt(2, 0);
  Point* V2 = Pt(2, 1);
  Point* V3 = Pt(0, 1);
  V0->PutOn(Line(Pt(-5, 0), Pt(-4, 0)));
  V3->PutOn(Line(Pt(-5, 1), Pt(-4, 1)));
  Shape* rect = Make({V0, V1, V2, V3}, 3, {ShapeKind::Rect, ShapeKind::Parallelogram, ShapeKind::Quadri});
  Figure* f = Sub(*top, {rect}, {V0, V1, V2, V3}, 3);
  Drag(V0, BasicPoint(0.5, 0));
  V1->MoveTo(BasicPoint(2.5, 0));
  V1->Modified = true;
  V2->MoveTo(BasicPoint(2.5, 1));
  V2->Modified = true;
  EXPECT_FALSE(f->subfigupdate());
  ExpectPoint(V0->Bpt, 0, 0);
  ExpectPoint(V1->Bpt, 2, 0);
  ExpectPoint(V2->Bpt, 2, 1);
  EXPECT_FALSE(f->restartsexhausted);
  // Every nested entry has ended: the next one is the first again.
  const Figure::RuleEntry next(*f);
  EXPECT_TRUE(next.ok);
  EXPECT_EQ(next.walk.Nesting(), 1);
}

}  // namespace
