// The arc's angle upkeep with its frozen orientation, and the place an arc
// chooses for its end point on the end point's support after the centre or
// the start point moved.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/DeformationFixtures.h"

namespace {

using testgeo::ExpectPoint;

constexpr double Pi = std::numbers::pi;

class ArcShape : public DeformationWorld {};

BasicPoint Polar(double r, double a) { return BasicPoint(r * std::cos(a), r * std::sin(a)); }

TEST_F(ArcShape, OrientationFreezesOnceThePolarAnglesDifferByMoreThanFourTenths) {
  struct Case {
    double start, end;
    bool frozen;
    std::int64_t ori;
  };
  // Rays at 6.2 and 0.1 are 0.18 apart, but their polar angles differ by 6.1.
  const Case cases[] = {{0.0, 0.39, false, 1}, {0.0, 0.41, true, 1}, {6.2, 0.1, true, 1}, {1.2, 1.0, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    Point* B = Pt(Polar(5, c.end).x, Polar(5, c.end).y);
    Arc* arc = MakeArc(Pt(0, 0), Pt(Polar(5, c.start).x, Polar(5, c.start).y), B);
    arc->drapori = false;
    arc->computearcangle();
    EXPECT_EQ(arc->drapori, c.frozen);
    EXPECT_EQ(arc->Ori, c.ori);
  }
}

TEST_F(ArcShape, AFrozenArcDraggedBackAcrossItsStartRayCoversTheRestOfTheCircle) {
  Point* B = Pt(0, 5);
  Arc* arc = MakeArc(Pt(0, 0), Pt(5, 0), B);
  EXPECT_EQ(arc->Ori, 1);
  EXPECT_NEAR(arc->ArcAngle, Pi / 2, 1e-12);
  B->MoveTo(Polar(5, -0.1));
  arc->computearcangle();
  EXPECT_EQ(arc->Ori, 1);
  EXPECT_NEAR(arc->ArcAngle, 2 * Pi - 0.1, 1e-12);
}

// --- The end point's new place.

class ArcEnd : public DeformationWorld {
protected:
  // An arc of centre (0, 0) and radius 5 whose end point, at `end`, lies on
  // support; the snapshot is taken there.
  Arc* Build(BasicPoint end, Shape* support, BasicPoint start = {5, 0}) {
    E = Pt(end.x, end.y);
    On(E, support);
    arc = MakeArc(Pt(0, 0), Pt(start.x, start.y), E);
    sub = Of(arc);
    return arc;
  }
  Point* E = nullptr;
  Arc* arc = nullptr;
  Figure* sub = nullptr;
};

TEST_F(ArcEnd, AnEndPointOnTwoShapesGetsNoPlace) {
  Shape* line = LineThrough({-10, 4}, {10, 4});
  Build({3, 4}, line);
  E->forme = 2;
  EXPECT_FALSE(arc->ArcComputeFirstIntersect(line));
  ExpectPoint(E->Bpt, 3, 4);
}

TEST_F(ArcEnd, ACircleItDoesNotMeetLeavesTheEndWhereItIs) {
  for (BasicPoint centre : {BasicPoint(0, 0), BasicPoint(30, 0)}) {
    Shape* circle = CircleThrough(centre, centre + BasicPoint(2, 0));
    Build({3, 4}, circle);
    ExpectPoint(arc->ArcComputeFirstIntersect(circle), 3, 4);
  }
}

TEST_F(ArcEnd, ASegmentCrossedOnceGivesThatCrossing) {
  // x = 3 meets the circle at (3, 4) and (3, -4); the segment holds only
  // the first, although the end was nearer the second.
  Shape* segment = LineThrough({3, 0}, {3, 10}, 2);
  Build({3, 0.1}, segment);
  ExpectPoint(arc->ArcComputeFirstIntersect(segment), 3, 4);
}

TEST_F(ArcEnd, ATangentLineGivesItsTouchingPoint) {
  Shape* line = LineThrough({-10, 5}, {10, 5});
  Build({0.5, 5}, line);
  ExpectPoint(arc->ArcComputeFirstIntersect(line), 0, 5, 1e-6);
}

TEST_F(ArcEnd, AnotherArcCountsByItsWholeCircle) {
  // The supporting arc runs from (4, 0) a quarter turn down about (8, 0);
  // its circle meets the arc's circle above the axis too.
  Arc* support = MakeArc(Pt(8, 0), Pt(4, 0), Pt(8, -4));
  Build({4.5, 2}, support);
  const double x = 73.0 / 16;
  ExpectPoint(arc->ArcComputeFirstIntersect(support), x, std::sqrt(25 - x * x), 1e-9);
}

TEST_F(ArcEnd, TwoCrossingsAndAnEndPutBackGoByTheArcsSense) {
  struct Case {
    double y;
    BasicPoint expected;
  };
  // y = 3 above: the first crossing counterclockwise from the start; y = -3
  // below, the arc turning clockwise: the first crossing clockwise.
  for (const Case& c : {Case{3, {4, 3}}, Case{-3, {4, -3}}}) {
    SCOPED_TRACE(c.y);
    Shape* line = LineThrough({-10, c.y}, {10, c.y});
    Build({4, c.y}, line);
    EXPECT_EQ(arc->Ori, c.y > 0 ? 1 : -1);
    Move(E, BasicPoint(4.5, c.y));
    ExpectPoint(arc->ArcComputeFirstIntersect(line), c.expected.x, c.expected.y);
    // The end went back to its old place.
    ExpectPoint(E->Bpt, 4, c.y);
    EXPECT_FALSE(E->Modified);
  }
}

TEST_F(ArcEnd, TwoCrossingsAndTheEndKeptGoNearestItsOldPlace) {
  Shape* line = LineThrough({-10, 3}, {10, 3});
  Build({-3.9, 3}, line);
  ExpectPoint(arc->ArcComputeFirstIntersect(line), -4, 3);
  // Equally far from both: the first the crossing routine gives.
  Build({0, 3}, line);
  ExpectPoint(arc->ArcComputeFirstIntersect(line), -4, 3);
}

}  // namespace
