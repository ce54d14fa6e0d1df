// The attraction of a point by another point, by one shape, by the document
// in drawing order and by the grid; the reach test and the landing places on
// lines, half-lines, segments and sides.  The canvas shows one pixel a unit:
// the reach is 8.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/PointFixtures.h"
#include "shapes/Arc.h"
#include "shapes/Circle.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

// A cube's outline corners 0 to 5 and its inner corner 6, by the shape
// interface.
class Cube : public fakes::Chain {
public:
    using fakes::Chain::Chain;
    bool IsKindOf(ShapeKind k) const override {
        return k == ShapeKind::Cube || k == ShapeKind::Polygon || k == ShapeKind::Lacet;
    }
};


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

TEST_F(PointMagnetism, ACubeAttractsAlongItsOutlineThenItsInnerEdgesByForm) {
    // A hexagon outline of radius 100 about (0, 0), the inner corner at its
    // centre.
    std::vector<Point*> v;
    for (int i = 0; i < 6; ++i) v.push_back(Pt(100 * std::cos(TwoPi * i / 6), 100 * std::sin(TwoPi * i / 6)));
    v.push_back(Pt(0, 0));
    auto* cube = list().make<Cube>(v);
    const BasicPoint c1 = v[1]->Bpt * 0.5;  // halfway to corner 1
    const BasicPoint c2 = v[2]->Bpt * 0.5;  // halfway to corner 2
    BasicPoint at;
    Shape* attracting = nullptr;
    // Form 0: the inner edges run to corners 1, 3 and 5.
    cube->forme = 0;
    const BasicPoint from(c1.x, c1.y + 2);
    const BasicPoint u = v[1]->Bpt.normer();
    EXPECT_EQ(Pt(from.x, from.y)->Magnetism2(cube, at, attracting), 10);
    ExpectPoint(at, u.x * (from * u), u.y * (from * u), 1e-9);
    EXPECT_EQ(attracting, cube);
    EXPECT_EQ(Pt(c2.x, c2.y + 2)->Magnetism2(cube, at, attracting), 0);
    // Form 1: to corners 0, 2 and 4.
    cube->forme = 1;
    EXPECT_EQ(Pt(c2.x, c2.y + 2)->Magnetism2(cube, at, attracting), 10);
    // On the line of outline edge 0 past corner 0, out of the corner's
    // reach but within that of edge 5: edge 0 stops the search, its clamped
    // place is too far, edge 5 is not tried.
    const BasicPoint past = v[0]->Bpt + (v[0]->Bpt - v[1]->Bpt).normer() * 8.6;
    Point* p = Pt(past.x, past.y);
    ASSERT_LT(p->Bpt.Distance(v[5]->Bpt, v[0]->Bpt), 8);
    EXPECT_EQ(p->Magnetism2(cube, at, attracting), 0);
}

// The dragged point of a document's attraction; filed like any point.
class PointMagnetismDocument : public PointWorld {
protected:
    void SetUp() override {
        PointWorld::SetUp();
        Axes();
    }
    Point* Dragged(double x, double y) { return Pt(x, y); }
    std::int64_t Attract(Point* p, Shape*& first, Shape*& second, BasicPoint& at) {
        first = nullptr;
        second = nullptr;
        return p->Magnetisme(at, first, second);
    }
};

TEST_F(PointMagnetismDocument, TheFrontMostOutlineWinsAndAPointBeatsEveryOutline) {
    Droite* back = Line({-100, 0}, {100, 0}, 0);
    Droite* front = Line({-100, 6}, {100, 6}, 0);
    Point* p = Dragged(50, 1);
    Shape *first, *second;
    BasicPoint at;
    EXPECT_EQ(Attract(p, first, second, at), 10);
    EXPECT_EQ(first, front);
    EXPECT_EQ(second, back);
    ExpectPoint(at, 50, 6);
    Point* near = Pt(53, 2);
    EXPECT_EQ(Attract(p, first, second, at), 9996);
    EXPECT_EQ(first, near);
    ExpectPoint(at, 53, 2);
}

TEST_F(PointMagnetismDocument, NothingThatHoldsThePointNorTheBackEntryAttractsIt) {
    Droite* holder = Line({-100, 0}, {100, 0}, 0);
    Point* p = Dragged(50, 1);
    p->PutOn(holder);
    Shape *first, *second;
    BasicPoint at(-1, -1);
    EXPECT_EQ(Attract(p, first, second, at), 0);
    EXPECT_EQ(first, nullptr);
    ExpectPoint(at, -1, -1);
    // The object at the back of the drawing order never attracts.
    doc->plans[0] = Line({-100, 3}, {100, 3}, 0)->id;
    doc->plans.pop_back();
    EXPECT_EQ(Attract(p, first, second, at), 0);
}

TEST_F(PointMagnetismDocument, TheMarksThatCountAreThoseOfWhatAttracts) {
    Droite* hidden = Line({-100, 0}, {100, 0}, 2);
    hidden->Hidden = true;
    Point* p = Dragged(50, 1);
    Shape *first, *second;
    BasicPoint at;
    EXPECT_EQ(Attract(p, first, second, at), 0);
    // Its visible end still attracts.
    Point* end = Dragged(99, 1);
    EXPECT_GT(Attract(end, first, second, at), 9990);
    EXPECT_EQ(first, hidden->Points[1]);
    // The same vertex met as an entry and through its shape is no second.
    EXPECT_EQ(second, nullptr);
    // A hidden vertex of a standard shape answers for its shape, and the
    // walk rejects it: the shape gives nothing, not even its outline.
    Droite* standard = Line({-100, 50}, {100, 50}, 2);
    standard->std = true;
    standard->Points[0]->Hidden = true;
    EXPECT_EQ(Attract(Dragged(-97, 51), first, second, at), 0);
}

TEST_F(PointMagnetismDocument, AnEntryIsFoundByItsIdentifierWhereverItIsHeld) {
    Droite* s = Line({-100, 0}, {100, 0}, 2);
    Point* end = s->Points[1];
    // Held by its segment alone, its place in the drawing order unknown to
    // it; the segment out of the drawing order; an entry that names nothing.
    doc->TheObjects.RemoveObject(end);
    end->plan = -1;
    doc->plans.erase(std::find(doc->plans.begin(), doc->plans.end(), s->id));
    doc->plans.push_back(end->id);
    doc->plans.push_back(987654);
    Shape *first, *second;
    BasicPoint at;
    EXPECT_EQ(Attract(Dragged(97, 0), first, second, at), 9997);
    EXPECT_EQ(first, end);
}

TEST_F(PointMagnetismDocument, NoGridNoPull) {
    Point* p = Dragged(0.4, 0.4);
    BasicPoint at(7, 7);
    EXPECT_EQ(p->GridMagnetism(at), 0);
    ExpectPoint(at, 7, 7);
}

}  // namespace
