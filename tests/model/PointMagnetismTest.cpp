// The attraction of a point by another point and by one shape, the reach
// test and the landing places on lines, half-lines, segments and sides.  The
// canvas shows one pixel a unit: the reach is 8.
#include <gtest/gtest.h>

#include <vector>

#include "model/PointFixtures.h"
#include "shapes/Arc.h"
#include "shapes/Circle.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

class PointMagnetism : public PointWorld {
protected:
  void SetUp() override {
    PointWorld::SetUp();
  }
  Droite* Line(BasicPoint a, BasicPoint b, std::int64_t kind) {
    return list().make<Droite>(Pt(a.x, a.y), Pt(b.x, b.y), kind);
  }
  std::int64_t Ask(Point* p, Shape* s) {
    position = BasicPoint(-1, -1);
    attracting = nullptr;
    return p->Magnetism2(s, position, attracting);
  }
  BasicPoint position;
  Shape* attracting = nullptr;
};

TEST_F(PointMagnetism, APointAttractsStrictlyWithinReachByItsPixelDistance) {
  Point* p = Pt(0, 0);
  BasicPoint at(-1, -1);
  EXPECT_EQ(p->Magnetism3(Pt(8, 0), at), 0);
  ExpectPoint(at, -1, -1);
  EXPECT_EQ(p->Magnetism3(Pt(2.2, 0), at), 9997);
  EXPECT_EQ(p->Magnetism3(Pt(0, 2.7), at), 9997);
  ExpectPoint(at, 0, 2.7);
  EXPECT_EQ(p->Magnetism3(p, at), 0);

  // Through the shape test: reached at exactly 8, not attracted, but named.
  Point* q = Pt(8, 0);
  EXPECT_EQ(Ask(p, q), 0);
  EXPECT_EQ(attracting, q);
  ExpectPoint(position, -1, -1);
  attracting = q;
  EXPECT_EQ(p->Magnetism2(p, position, attracting), 0);
  EXPECT_EQ(attracting, nullptr);
}

TEST_F(PointMagnetism, AShapesPointsComeBeforeItsOutline) {
  Point* a = Pt(0, 0);
  Point* b = Pt(40, 0);
  auto* s = list().make<Droite>(a, b, std::int64_t{2});
  Point* p = Pt(3, 1);
  EXPECT_EQ(Ask(p, s), 9996);
  EXPECT_EQ(attracting, a);
  // A hidden point of a shape is left out, unless the shape is standard.
  a->Hidden = true;
  EXPECT_EQ(Ask(p, s), 10);
  EXPECT_EQ(attracting, s);
  ExpectPoint(position, 3, 0);
  s->std = true;
  EXPECT_EQ(Ask(p, s), 9996);
}

TEST_F(PointMagnetism, OutlinesOfLinesHalfLinesAndSegments) {
  struct Case {
    std::int64_t kind;
    BasicPoint at;
    std::int64_t score;
    BasicPoint landing;
  };
  const Case cases[] = {
      {0, {-20, 3}, 10, {-20, 0}}, {1, {-20, 3}, 0, {}},      {1, {35, 3}, 10, {35, 0}},
      {2, {29, 3}, 0, {}},         {2, {5, 7.9}, 10, {5, 0}}, {2, {5, 8}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.at.x);
    Droite* line = Line({0, 0}, {20, 0}, c.kind);
    Point* p = Pt(c.at.x, c.at.y);
    EXPECT_EQ(Ask(p, line), c.score);
    if (c.score > 0) {
      ExpectPoint(position, c.landing.x, c.landing.y);
      EXPECT_EQ(attracting, line);
    }
  }
}

TEST_F(PointMagnetism, APolygonSideAndACircleAttractByTheirOutline) {
  fakes::Polygon* t = Tri(Pt(0, 0), Pt(40, 0), Pt(0, 40));
  EXPECT_EQ(Ask(Pt(20, 3), t), 10);
  ExpectPoint(position, 20, 0);
  // Inside the circle at exactly the reach from it: attracted.
  auto* c = list().make<Circle>(std::vector<Point*>{Pt(0, 0), Pt(30, 0)});
  EXPECT_EQ(Ask(Pt(0, 22), c), 10);
  ExpectPoint(position, 0, 30);
  EXPECT_EQ(attracting, c);
  EXPECT_EQ(Ask(Pt(0, 21.9), c), 0);
}

TEST_F(PointMagnetism, AnArcAttractsOnlyWithinItsAngle) {
  Arc* arc = list().make<Arc>(Pt(0, 0), Pt(30, 0), Pt(0, 30));
  EXPECT_EQ(Ask(Pt(20, 20), arc), 10);
  ExpectPoint(position, 30 / std::sqrt(2.0), 30 / std::sqrt(2.0));
  EXPECT_EQ(Ask(Pt(-20, -20), arc), 0);
}

TEST_F(PointMagnetism, ReachByClass) {
  Point* p = Pt(0, 0);
  EXPECT_TRUE(p->PossibleAttractionWith(Pt(8, 0)));
  EXPECT_FALSE(p->PossibleAttractionWith(Pt(8.1, 0)));
  // A line by its own hit test: strictly within reach.
  EXPECT_FALSE(p->PossibleAttractionWith(Line({-9, 8}, {9, 8}, 0)));
  EXPECT_TRUE(p->PossibleAttractionWith(Line({-9, 7.9}, {9, 7.9}, 0)));
  // A segment 2 reaches beyond its end misses; half a reach beyond, not.
  EXPECT_FALSE(p->PossibleAttractionWith(Line({-36, 4}, {-16, 4}, 2)));
  EXPECT_TRUE(p->PossibleAttractionWith(Line({-24, 4}, {-4, 4}, 2)));
  // Other shapes by the disc of their bounding radius, widened by the reach.
  fakes::Chain* wide = list().make<fakes::Chain>(std::vector<Point*>{Pt(100, 0), Pt(200, 0)});
  EXPECT_TRUE(Pt(95, 0)->PossibleAttractionWith(wide));
  EXPECT_FALSE(Pt(90, 0)->PossibleAttractionWith(wide));
  EXPECT_FALSE(p->PossibleAttractionWith(nullptr));
}

TEST_F(PointMagnetism, LandingPlaces) {
  Point* p = Pt(4, 3);
  const BasicPoint o(0, 0), e(10, 0);
  ExpectPoint(p->ProjectionOnAttractingSegment(o, e), 4, 0);
  EXPECT_TRUE(p->ProjectionOnAttractingDroite(Line(o, e, 2)));
  struct Case {
    BasicPoint at;
    BasicPoint segment, half;
  };
  // Beyond an end the segment gives that end and the half-line its origin.
  for (const Case& c : {Case{{12, 1}, {10, 0}, {12, 0}}, Case{{-2, 5}, {0, 0}, {0, 0}}, Case{{30, 2}, {10, 0}, {30, 0}}}) {
    Point* q = Pt(c.at.x, c.at.y);
    ExpectPoint(q->ProjectionOnAttractingSegment(o, e), c.segment.x, c.segment.y);
    ExpectPoint(q->ProjectionOnAttractingDemidroite(o, e), c.half.x, c.half.y);
  }
  // A line, half-line or segment gives nothing beyond a bounded end.
  Point* q = Pt(12, 1);
  EXPECT_FALSE(q->ProjectionOnAttractingDroite(Line(o, e, 2)));
  ExpectPoint(q->ProjectionOnAttractingDroite(Line(o, e, 1)), 12, 0);
  EXPECT_FALSE(Pt(-1, 1)->ProjectionOnAttractingDroite(Line(o, e, 1)));
  ExpectPoint(Pt(-1, 1)->ProjectionOnAttractingDroite(Line(o, e, 0)), -1, 0);

  // The last side of a quadrilateral runs from vertex 3 to vertex 0; an arc
  // side lands on its whole circle.
  auto* quad = list().make<fakes::Polygon>(std::vector<Point*>{Pt(0, 0), Pt(10, 0), Pt(10, 10), Pt(0, 10)});
  ExpectPoint(Pt(-1, 5)->ProjectionOnAttractingSide(quad, 3), 0, 5);
  quad->updatecoord();
  quad->coord->curved[1] = 1;
  quad->coord->centres[1] = BasicPoint(5, 0);
  ExpectPoint(Pt(5, 20)->ProjectionOnAttractingSide(quad, 1), 5, 5);
  ExpectPoint(Pt(5.001, 0)->ProjectionOnAttractingSide(quad, 1), 5.001, 0);
}

}  // namespace
