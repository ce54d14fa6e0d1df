// A point's move carried on: the dragged point's first move with its two
// corrections, the update of a moved point, the points built from a point
// following it and its source following it back, and the placing of
// centres and division points from their records.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "geometry/TriBPoint.h"
#include "macros/InfoMac.h"
#include "model/FigsList.h"
#include "model/ConstructionCodes.h"
#include "model/DeformationKinds.h"
#include "model/FigureFixtures.h"
#include "model/TransfosList.h"
#include "operations/Duplicate.h"
#include "operations/Modifier.h"
#include "operations/Retourner.h"
#include "platform/Timer.h"
#include "support/GeometryExpect.h"
#include "transform/Transformation.h"

namespace {

using testgeo::ExpectPoint;

constexpr double kPi = 3.14159265358979323846;

// A shape of the given classes that records the points it is asked to keep
// on itself.
class PlacingShape : public figfix::KindShape {
public:
  using KindShape::KindShape;
  void Positionner(Point* p) override { placed.push_back(p); }
  std::vector<Point*> placed;
};

// A circle: its centre is its first vertex.
class Round : public figfix::KindShape {
public:
  Round(ObjectsList& list, std::vector<Point*> vertices)
      : KindShape(list, std::move(vertices), {ShapeKind::Circle}) {}
  std::optional<BasicPoint> GetGravityCenter() override { return Points[0]->Bpt; }
};

class PointUpdate : public FigureWorld {
protected:
  void SetUp() override {
    FigureWorld::SetUp();
    top = Figure::Constructor();
  }
  void TearDown() override {
    doc->CurrentOperation = nullptr;
    FigureWorld::TearDown();
  }

  // A point built from source by the record (oper, data), at `at`.
  Point* Built(Point* source, std::int64_t oper, std::vector<ConstructionInfo::Datum> data, BasicPoint at) {
    Point* p = Pt(at.x, at.y);
    p->SetConstructedBy(source, oper);
    p->ConstructedBy->Data = std::move(data);
    return p;
  }
  Point* Dup(Point* source, const Matrix& D) { return Built(source, ConstructionCode::Duplicate, {D}, D * source->Bpt); }

  void Current(Operation* op) { doc->CurrentOperation = op; }

  std::shared_ptr<Figure> top;
};

// --- The dragged point's first move.

TEST_F(PointUpdate, AFreePointGoesExactlyWhereItIsDraggedAndRefreshesItsParents) {
  Point* a = Pt(0, 0);
  Point* b = Pt(1, 0);
  Shape* seg = Segment(a, b);
  seg->updatecoord();
  b->updatefirstpoint(BasicPoint(4, 3));
  ExpectPoint(b->Bpt, 4, 3);
  EXPECT_TRUE(b->Modified);
  EXPECT_FALSE(a->Modified);
  ExpectPoint(seg->coord->Tab[1], 4, 3);
}

TEST_F(PointUpdate, TheSecondPointOfAPerpendicularSlidesAlongItsLine) {
  struct Case {
    const char* name;
    bool second;      // the dragged point is the line's second point
    bool twoParents;  // and another shape holds it too
    BasicPoint expected;
  };
  // The line from (0, 0) to (1, 1), dragged to (3, 1): the projection is (2, 2).
  for (const Case& c : {Case{"second point", true, false, BasicPoint(2, 2)},
                        Case{"first point", false, false, BasicPoint(3, 1)},
                        Case{"second point of two shapes", true, true, BasicPoint(3, 1)}}) {
    SCOPED_TRACE(c.name);
    Point* a = c.second ? Pt(0, 0) : Pt(1, 1);
    Point* b = c.second ? Pt(1, 1) : Pt(0, 0);
    Shape* line = Segment(a, b);
    Construct(line, Pt(9, 9), ConstructionCode::Perpendicular);
    Point* dragged = c.second ? b : a;
    if (c.twoParents) Segment(dragged, Pt(5, 5));
    dragged->updatefirstpoint(BasicPoint(3, 1));
    ExpectPoint(dragged->Bpt, c.expected.x, c.expected.y);
  }
}

TEST_F(PointUpdate, APointOnAShapeTiedToOthersMovesBySteps) {
  struct Case {
    const char* name;
    int copies;       // duplicates built from the point
    bool isCopy;      // the point is a duplicate itself
    double distance;  // of the target along the segment
    bool animation;
    double reached;   // how far the point goes
  };
  const std::vector<Case> cases = {
      {"one copy: no step", 1, false, 5, false, 5},
      {"two copies: a step", 2, false, 5, false, 0.2},
      {"a copy itself: a step", 0, true, 5, false, 0.2},
      {"0.15 away: a step all the same", 2, false, 0.15, false, 0.2},
      {"0.05 away: reached", 2, false, 0.05, false, 0.05},
      {"while an animation runs: reached", 2, false, 5, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shape* seg = Segment(Pt(-10, 0), Pt(10, 0));
    Point* p = Pt(0, 0);
    p->PutOn(seg);
    for (int i = 0; i < c.copies; ++i) Dup(p, Translationmatrix(BasicPoint(0, 5 + i)));
    if (c.isCopy) {
      Point* source = Pt(0, -3);
      p->SetConstructedBy(source, ConstructionCode::Duplicate);
      p->ConstructedBy->Data = {Translationmatrix(BasicPoint(0, 3))};
    }
    if (c.animation)
      Globals::dret = std::make_unique<Timer>();
    else
      Globals::dret.reset();
    p->updatefirstpoint(BasicPoint(c.distance, 0));
    ExpectPoint(p->Bpt, c.reached, 0, 1e-12);
    Globals::dret = nullptr;
  }
}

TEST_F(PointUpdate, ASpecialSubFigureLeavesTheDraggedPointToItsRule) {
  for (std::int64_t kind : {DeformationKind::Special, DeformationKind::Similarity}) {
    SCOPED_TRACE(kind);
    top = Figure::Constructor();
    Point* a = Pt(0, 0);
    Point* b = Pt(1, 0);
    Shape* seg = Segment(a, b);
    Sub(*top, {seg}, {a, b}, kind);
    Point* copy = Dup(a, Translationmatrix(BasicPoint(0, 1)));
    a->updatefirstpoint(BasicPoint(2, 2));
    ExpectPoint(a->Bpt, 2, 2);
    EXPECT_TRUE(a->Modified);
    // Only the update carries the move on to the copy.
    const bool special = kind == DeformationKind::Special;
    ExpectPoint(copy->Bpt, special ? 0 : 2, special ? 1 : 3);
  }
}

// --- The update of a moved point.

TEST_F(PointUpdate, AnArcKeepsAPointThatNothingPlacedYet) {
  auto* arc = doc->TheObjects.make<PlacingShape>(std::vector<Point*>{Pt(0, 0), Pt(1, 0), Pt(0, 1)},
                                                  std::vector<ShapeKind>{ShapeKind::Arc, ShapeKind::Circle});
  arc->narcs = 1;
  arc->createcoord();
  Point* p = Pt(1, 1);
  p->PutOn(arc);
  arc->placed.clear();  // the putting on asks the support too
  p->UpdateShape();
  EXPECT_EQ(arc->placed, std::vector<Point*>{p});
  EXPECT_FALSE(p->Modified);
  p->Modified = true;
  p->UpdateShape();
  EXPECT_EQ(arc->placed.size(), 1u);
}

TEST_F(PointUpdate, ACircleRebuildsItsArcPiecesWithItsOrientation) {
  Point* centre = Pt(0, 0);
  Point* rim = Pt(1, 0);
  Shape* circle = Make({centre, rim}, 1, {ShapeKind::Circle});
  circle->narcs = 1;
  circle->createcoord();
  rim->MoveTo(BasicPoint(0, 2));
  rim->UpdateShape();
  ExpectPoint(circle->coord->Tab[1], 0, 2);
  // The first piece ends a third of a turn on from the rim point.
  ASSERT_TRUE(circle->coord->extre[0]);
  ExpectPoint(*circle->coord->extre[0], 2 * std::cos(kPi / 2 + 2 * kPi / 3), 2 * std::sin(kPi / 2 + 2 * kPi / 3));
}

TEST_F(PointUpdate, AMacroPointOnAShapeHandsItsParameterToItsStep) {
  Shape* seg = Segment(Pt(0, 0), Pt(4, 0));
  Point* p = Pt(1, 0);
  p->PutOn(seg, 0.25);
  p->forme = 1;  // placing at a parameter leaves the count to its caller
  p->ifmac = std::make_shared<InfoMac>();
  p->UpdateShape();
  EXPECT_DOUBLE_EQ(p->ifmac->location, 0.25);
}

TEST_F(PointUpdate, AnIntersectionPointFollowsTheMapOfItsOneSubFigure) {
  const Matrix quarter = RotationMatrix(BasicPoint(0, 0), kPi / 2);
  struct Case {
    const char* name;
    bool sameSub;
    bool twoShapes;
    bool follows;
  };
  for (const Case& c : {Case{"two shapes of one sub-figure", true, true, true},
                        Case{"shapes of two sub-figures", false, true, false},
                        Case{"one shape", true, false, false}}) {
    SCOPED_TRACE(c.name);
    top = Figure::Constructor();
    Shape* s0 = Segment(Pt(-1, 0), Pt(3, 0));
    Shape* s1 = Segment(Pt(2, -1), Pt(2, 1));
    Sub(*top, {s0}, {}, 1);
    if (c.sameSub) {
      top->Subs.item(0)->Shapes.addShape(s1);
      top->Shapes.addShape(s1);
      s1->Fig = top.get();
    } else {
      Sub(*top, {s1}, {}, 1);
    }
    Point* p = Pt(2, 0);
    p->PutOn(s0);
    if (c.twoShapes) p->PutOn(s1);
    Point* copy = Dup(p, Translationmatrix(BasicPoint(0, 1)));
    p->UpdateShape(quarter);
    ExpectPoint(p->Bpt, c.follows ? 0 : 2, c.follows ? 2 : 0);
    EXPECT_EQ(p->Modified, c.follows);
    ExpectPoint(copy->Bpt, c.follows ? 0 : 2, c.follows ? 3 : 1);
  }
}

// --- Points built from a point follow it.

TEST_F(PointUpdate, CopiesFollowTheirSourceOnlyWhileNoFigureMotionRuns) {
  Modifier drag;
  SelectAndDragOperation slide;
  Retourner flip;
  Duplicate duplicate;
  SelectOperation select;
  struct Case {
    const char* name;
    Operation* op;
    bool follows;
  };
  for (const Case& c : {Case{"no operation", nullptr, true}, Case{"point drag", &drag, true},
                        Case{"other operation", &select, true}, Case{"slide", &slide, false},
                        Case{"flip", &flip, false}, Case{"duplicate", &duplicate, false}}) {
    SCOPED_TRACE(c.name);
    Current(c.op);
    Point* a = Pt(0, 0);
    Point* copy = Dup(a, Translationmatrix(BasicPoint(0, 1)));
    Point* cut = Built(a, ConstructionCode::Cut, {Translationmatrix(BasicPoint(1, 0))}, BasicPoint(1, 0));
    Point* further = Dup(copy, Translationmatrix(BasicPoint(0, 1)));
    a->MoveTo(BasicPoint(3, 3));
    a->Modified = true;
    a->UpdateShape();
    ExpectPoint(copy->Bpt, c.follows ? 3 : 0, c.follows ? 4 : 1);
    ExpectPoint(cut->Bpt, c.follows ? 4 : 1, c.follows ? 3 : 0);
    ExpectPoint(further->Bpt, c.follows ? 3 : 0, c.follows ? 5 : 2);
    // Flagged and updated whether moved or not.
    EXPECT_TRUE(copy->Modified);
    EXPECT_TRUE(further->Modified);
  }
}

TEST_F(PointUpdate, ImagesAndMergedPointsFollowByTheirRecords) {
  Point* a = Pt(0, 0);
  Point* other = Pt(10, 0);
  auto tsf = std::make_shared<Transformation>(1, Pt(5, 5));
  tsf->M = Translationmatrix(BasicPoint(1, 2));
  auto unbuilt = std::make_shared<Transformation>(1, Pt(6, 6));
  unbuilt->M = Matrix();
  Point* image = Built(a, ConstructionCode::Image, {tsf.get()}, BasicPoint(1, 2));
  Point* stale = Built(a, ConstructionCode::Image, {unbuilt.get()}, BasicPoint(7, 7));
  Point* merged = Built(a, ConstructionCode::Merge, {Translationmatrix(BasicPoint(0, -1))}, BasicPoint(0, -1));
  // Merged from `other` and a without a source: each pair ties one point.
  Point* both = Pt(0, 5);
  both->ConstructedBy = std::make_unique<ConstructionInfo>(nullptr, ConstructionCode::Merge);
  both->ConstructedBy->Data = {other, Translationmatrix(BasicPoint(-10, 6)), a, Translationmatrix(BasicPoint(0, 5))};
  a->AddConstructedShape(both);
  other->AddConstructedShape(both);
  other->Modified = true;  // its own source is not placed back here

  a->MoveTo(BasicPoint(2, 0));
  a->Modified = true;
  a->UpdateShape();
  ExpectPoint(image->Bpt, 3, 2);
  ExpectPoint(stale->Bpt, 7, 7);
  EXPECT_TRUE(stale->Modified);
  ExpectPoint(merged->Bpt, 2, -1);
  ExpectPoint(both->Bpt, 2, 5);
}

TEST_F(PointUpdate, ADuplicatedPointSitsOnItsSideAsItsModelSitsOnItsOwn) {
  struct Case {
    const char* name;
    std::int64_t offset;
    bool sameShape;
    std::int64_t side;
    double location;
  };
  // The model lies on side 1 of a square at parameter 0.3.
  for (const Case& c : {Case{"same side of the same shape", 0, true, 1, 0.7},
                        Case{"next side of the same shape", 1, true, 2, 0.3},
                        Case{"offset past the last side", 3, true, 0, 0.3},
                        Case{"same side of another shape", 0, false, 1, 0.3}}) {
    SCOPED_TRACE(c.name);
    Shape* square = Make({Pt(0, 0), Pt(1, 0), Pt(1, 1), Pt(0, 1)}, 4, {ShapeKind::Polygon, ShapeKind::Lacet});
    Shape* other = Make({Pt(5, 0), Pt(6, 0), Pt(6, 1), Pt(5, 1)}, 4, {ShapeKind::Polygon, ShapeKind::Lacet});
    Point* model = Pt(1, 0.3);
    model->PutOn(square, 0.3);
    model->EditRare().Numside = {1};
    Point* copy = Built(model, ConstructionCode::DuplicatedPoint, {c.offset}, BasicPoint(9, 9));
    copy->PutOn(c.sameShape ? square : other, 0.5);
    copy->EditRare().Numside = {-1};
    model->Modified = true;
    model->updateconstructedpoints();
    EXPECT_EQ(copy->Numside()[0], c.side);
    EXPECT_DOUBLE_EQ(copy->location()[0], c.location);
  }
}

TEST_F(PointUpdate, DraggingACopyPlacesItsSourceBack) {
  struct Case {
    const char* name;
    Matrix map;
    bool sourceFlagged;
    BasicPoint source;  // where the source ends
  };
  const Matrix flat(BasicPoint(1, 0), BasicPoint(0, 0), BasicPoint(0, 0));
  for (const Case& c : {Case{"source free", Translationmatrix(BasicPoint(1, 1)), false, BasicPoint(4, 4)},
                        Case{"source already moved", Translationmatrix(BasicPoint(1, 1)), true, BasicPoint(0, 0)},
                        Case{"map without inverse", flat, false, BasicPoint(0, 0)}}) {
    SCOPED_TRACE(c.name);
    Point* a = Pt(0, 0);
    Point* b = Built(a, ConstructionCode::Duplicate, {c.map}, c.map * a->Bpt);
    Point* sibling = Dup(a, Translationmatrix(BasicPoint(0, -1)));
    a->Modified = c.sourceFlagged;
    b->updatefirstpoint(BasicPoint(5, 5));
    ExpectPoint(a->Bpt, c.source.x, c.source.y);
    EXPECT_TRUE(a->Modified);
    // The source's own update carries the move to its other copies.
    if (!c.sourceFlagged) ExpectPoint(sibling->Bpt, c.source.x, c.source.y - 1);
  }
}

TEST_F(PointUpdate, AMergedPointPlacesBackTheOtherPointItWasMergedFrom) {
  Point* a = Pt(0, 0);
  Point* b = Pt(10, 0);
  Point* c = Pt(0, 1);
  c->ConstructedBy = std::make_unique<ConstructionInfo>(nullptr, ConstructionCode::Merge);
  c->ConstructedBy->Data = {a, Translationmatrix(BasicPoint(0, 1)), b, Translationmatrix(BasicPoint(-10, 1))};
  a->AddConstructedShape(c);
  b->AddConstructedShape(c);
  a->updatefirstpoint(BasicPoint(2, 2));
  ExpectPoint(c->Bpt, 2, 3);
  ExpectPoint(b->Bpt, 12, 2);
  EXPECT_TRUE(b->Modified);
}

TEST_F(PointUpdate, CentresAndDivisionPointsDoNotMoveTheirSources) {
  Point* a = Pt(0, 0);
  Point* b = Pt(2, 0);
  Shape* seg = Segment(a, b);
  Point* middle = Pt(1, 0);
  middle->SetConstructedBy(seg, ConstructionCode::DivisionPoint);
  middle->ConstructedBy->Data = {a, b, std::int64_t{2}, std::int64_t{1}};
  Point* copy = Dup(middle, Translationmatrix(BasicPoint(0, 1)));
  middle->MoveTo(BasicPoint(1, 5));
  middle->Modified = true;
  middle->UpdateShape();
  ExpectPoint(copy->Bpt, 1, 6);
  ExpectPoint(a->Bpt, 0, 0);
  EXPECT_FALSE(a->Modified);
  EXPECT_FALSE(seg->Modified);
}

// A point the step has flagged is neither moved nor updated again, but a
// copy or an image that no longer stands at its map: its source moved after
// it was placed, and it follows.
TEST_F(PointUpdate, AFlaggedPointIsNeitherMovedNorUpdatedAgainUnlessItsMapMoved) {
  Point* a = Pt(0, 0);
  Point* b = Dup(a, Translationmatrix(BasicPoint(1, 0)));
  Point* c = Dup(b, Translationmatrix(BasicPoint(1, 0)));
  Point* merged = Built(a, ConstructionCode::Merge, {Translationmatrix(BasicPoint(0, -1))}, BasicPoint(0, -1));
  b->Modified = true;
  merged->Modified = true;
  a->Modified = true;
  a->UpdateShape();
  ExpectPoint(b->Bpt, 1, 0);
  EXPECT_FALSE(c->Modified);
  a->updatefirstpoint(BasicPoint(0, 3));
  ExpectPoint(b->Bpt, 1, 3);
  ExpectPoint(c->Bpt, 2, 3);
  ExpectPoint(merged->Bpt, 0, -1);
}

TEST_F(PointUpdate, CyclesOfRecordsEnd) {
  // Two points merged from each other, and a ring of three copies.
  Point* a = Pt(0, 0);
  Point* b = Pt(1, 0);
  a->SetConstructedBy(b, ConstructionCode::Merge);
  a->ConstructedBy->Data = {Translationmatrix(BasicPoint(-1, 0))};
  b->SetConstructedBy(a, ConstructionCode::Merge);
  b->ConstructedBy->Data = {Translationmatrix(BasicPoint(1, 0))};
  a->updatefirstpoint(BasicPoint(5, 5));
  ExpectPoint(a->Bpt, 5, 5);
  ExpectPoint(b->Bpt, 6, 5);

  Point* p = Pt(0, 0);
  Point* q = Dup(p, Translationmatrix(BasicPoint(1, 0)));
  Point* r = Dup(q, Translationmatrix(BasicPoint(1, 0)));
  p->SetConstructedBy(r, ConstructionCode::Duplicate);
  p->ConstructedBy->Data = {Translationmatrix(BasicPoint(-2, 0))};
  q->updatefirstpoint(BasicPoint(1, 4));
  ExpectPoint(r->Bpt, 2, 4);
  ExpectPoint(p->Bpt, 0, 4);
}

// --- Centres and division points.

TEST_F(PointUpdate, CentresAndDivisionPointsArePlacedFromTheirRecords) {
  struct Case {
    const char* name;
    std::vector<ShapeKind> classes;
    std::int64_t ori;
    BasicPoint b1, b2;
    bool oneEnd;  // both ends are one point
    std::int64_t n, k;
    BasicPoint expected;
  };
  const double h = std::sqrt(0.5);
  const std::vector<Case> cases = {
      {"segment, first end", {ShapeKind::Droite}, 0, {0, 0}, {4, 2}, false, 4, 0, {0, 0}},
      {"segment, second end", {ShapeKind::Droite}, 0, {0, 0}, {4, 2}, false, 4, 4, {4, 2}},
      {"segment, a quarter", {ShapeKind::Droite}, 0, {0, 0}, {4, 2}, false, 4, 1, {1, 0.5}},
      {"ends closer than 0.01", {ShapeKind::Droite}, 0, {1, 1}, {1.005, 1}, false, 3, 2, {1, 1}},
      {"line between its ends", {}, 0, {0, 0}, {2, 0}, false, 2, 1, {1, 0}},
      {"quarter arc, positive", {ShapeKind::Circle}, 1, {1, 0}, {0, 1}, false, 2, 1, {h, h}},
      {"three-quarter arc, negative", {ShapeKind::Circle}, -1, {1, 0}, {0, 1}, false, 2, 1, {-h, -h}},
      {"whole circle from one point", {ShapeKind::Circle}, -1, {1, 0}, {1, 0}, true, 4, 1, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Point* centre = Pt(0, 0);
    Point* e1 = Pt(c.b1.x, c.b1.y);
    Point* e2 = c.oneEnd ? e1 : Pt(c.b2.x, c.b2.y);
    Shape* s = c.classes == std::vector<ShapeKind>{ShapeKind::Circle}
                   ? doc->TheObjects.make<Round>(std::vector<Point*>{centre, e1})
                   : Make({centre, e1}, 1, c.classes);
    s->Ori = c.ori;
    s->updatecoord();
    Point* d = Pt(9, 9);
    Construct(d, s, ConstructionCode::DivisionPoint);
    d->ConstructedBy->Data = {e1, e2, c.n, c.k};
    d->repositioncstedpoint();
    ExpectPoint(d->Bpt, c.expected.x, c.expected.y);
  }
}

TEST_F(PointUpdate, ADivisionOfAClosedChainUsesTheSideItDivides) {
  Point* A = Pt(0, 0);
  Point* B = Pt(2, 0);
  Point* C = Pt(0, 2);
  Shape* chain = Make({A, B, C}, 4, {ShapeKind::Lacet});
  chain->Ori = 1;
  chain->updatecoord();
  // Side 1, from B to C, is an arc about the origin.
  chain->coord->curved[1] = 1;
  chain->coord->centres[1] = BasicPoint(0, 0);
  auto divide = [&](Point* e1, Point* e2, std::int64_t side) {
    Point* d = Pt(9, 9);
    Construct(d, chain, ConstructionCode::DivisionPoint);
    d->ConstructedBy->Data = {e1, e2, std::int64_t{2}, std::int64_t{1}, side};
    d->repositioncstedpoint();
    return d->Bpt;
  };
  ExpectPoint(divide(A, B, 0), 1, 0);
  ExpectPoint(divide(B, C, 1), std::sqrt(2.0), std::sqrt(2.0));
}

TEST_F(PointUpdate, CentresFollowTheirShapeAndOtherRecordsLeaveThePoint) {
  Shape* t = Triangle(Pt(0, 0), Pt(3, 0), Pt(0, 3));
  Point* g = Pt(7, 7);
  Construct(g, t, ConstructionCode::Centre);
  g->repositioncstedpoint();
  ExpectPoint(g->Bpt, 1, 1);

  // A shape of the base class has no centre.
  auto* plain = doc->TheObjects.make<fakes::Kinded>(std::vector<Point*>{Pt(0, 0), Pt(1, 0)});
  Point* none = Pt(7, 7);
  Construct(none, plain, ConstructionCode::Centre);
  none->repositioncstedpoint();
  ExpectPoint(none->Bpt, 7, 7);

  Point* a = Pt(0, 0);
  Point* b = Pt(2, 0);
  Shape* seg = Segment(a, b);
  for (std::int64_t code : {ConstructionCode::FixedPoint, ConstructionCode::SelfIntersection}) {
    Point* p = Pt(5, 5);
    Construct(p, seg, code);
    p->repositioncstedpoint();
    ExpectPoint(p->Bpt, 5, 5);
  }
  // A division into no parts is no division: nothing is computed.
  Point* zero = Pt(5, 5);
  Construct(zero, seg, ConstructionCode::DivisionPoint);
  zero->ConstructedBy->Data = {a, b, std::int64_t{0}, std::int64_t{1}};
  zero->repositioncstedpoint();
  ExpectPoint(zero->Bpt, 5, 5);
}

}  // namespace

// --- A drag of several steps through the figure update.

namespace {

class DragSteps : public FigureWorld {
protected:
  void TearDown() override {
    doc->CurrentOperation = nullptr;
    FigureWorld::TearDown();
  }
  // The drag as the point drag runs it, step after step, on the figure of
  // s and those of `others`; true when every step was followed.
  bool Drag(Shape* s, Point* p, const std::vector<BasicPoint>& steps, std::vector<Shape*> others = {}) {
    std::vector<std::shared_ptr<Figure>> held{Figure::Constructor(s)};
    for (Shape* o : others) held.push_back(Figure::Constructor(o));
    FigsList figs;
    for (const auto& f : held) {
      figs.Index().push_back(figs.count());
      figs.AddObject(f.get());
    }
    Modifier drag;
    drag.pointmobile = p;
    doc->CurrentOperation = &drag;
    bool all = true;
    for (const BasicPoint& to : steps) {
      figs.enablemodifyall();
      figs.save();
      const bool ok = figs.Update(p, to);
      if (!ok) figs.restore();
      figs.canceloldbpts();
      all = all && ok;
    }
    doc->CurrentOperation = nullptr;
    return all;
  }
  static double Cross(BasicPoint u, BasicPoint v) { return u.x * v.y - u.y * v.x; }
};

TEST_F(DragSteps, ACopyFollowsAVertexOfASimilarityFigureThroughTheDrag) {
  // The right triangle A(0,0) B(4,0) C(0,3), B dragged in five steps: C
  // moves with the similarity and its copy outside the figure follows.
  Point* A = Pt(0, 0);
  Point* B = Pt(4, 0);
  Point* C = Pt(0, 3);
  Shape* t = Triangle(A, B, C, 1);
  Point* copy = Pt(10, 3);
  copy->SetConstructedBy(C, ConstructionCode::Duplicate);
  copy->ConstructedBy->Data = {Translationmatrix(BasicPoint(10, 0))};
  EXPECT_TRUE(Drag(t, B, {{4.5, 0.5}, {5, 1}, {5, 2}, {4, 3}, {3.5, 3.5}}, {copy}));
  ExpectPoint(B->Bpt, 3.5, 3.5);
  const double ab = A->Bpt.Distance(B->Bpt);
  EXPECT_NEAR(A->Bpt.Distance(C->Bpt) / ab, 0.75, 1e-9);
  EXPECT_NEAR(B->Bpt.Distance(C->Bpt) / ab, 1.25, 1e-9);
  EXPECT_GT(Cross(B->Bpt - A->Bpt, C->Bpt - A->Bpt), 0);
  ExpectPoint(copy->Bpt, C->Bpt.x + 10, C->Bpt.y);
}

// A point that counts its moves.
class CountingPoint : public Point {
public:
  using Point::Point;
  void MoveTo(const std::optional<BasicPoint>& p) override {
    ++moves;
    Point::MoveTo(p);
  }
  int moves = 0;
};

TEST_F(DragSteps, APointReachedByTwoCopiesMovesOnceAStep) {
  // B and C are copies of the vertex A; D is merged from a copy of each, so
  // each step reaches it along two paths.
  Point* A = Pt(0, 0);
  Shape* seg = Segment(A, Pt(5, 5));
  auto copyOf = [&](Point* source, BasicPoint v) {
    Point* p = Pt(source->Bpt.x + v.x, source->Bpt.y + v.y);
    p->SetConstructedBy(source, ConstructionCode::Duplicate);
    p->ConstructedBy->Data = {Translationmatrix(v)};
    return p;
  };
  Point* B = copyOf(A, {1, 0});
  Point* C = copyOf(A, {0, 1});
  auto* D = doc->TheObjects.make<CountingPoint>(BasicPoint(1, 1));
  D->ConstructedBy = std::make_unique<ConstructionInfo>(nullptr, ConstructionCode::Merge);
  D->ConstructedBy->Data = {B, Translationmatrix(BasicPoint(0, 1)), C, Translationmatrix(BasicPoint(1, 0))};
  B->AddConstructedShape(D);
  C->AddConstructedShape(D);
  EXPECT_TRUE(Drag(seg, A, {{1, 0}, {2, 1}, {3, 3}}, {B, C, D}));
  ExpectPoint(B->Bpt, 4, 3);
  ExpectPoint(C->Bpt, 3, 4);
  ExpectPoint(D->Bpt, 4, 4);
  EXPECT_EQ(D->moves, 3);
}

}  // namespace
