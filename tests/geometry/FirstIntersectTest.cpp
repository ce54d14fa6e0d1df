// First intersection of a line or a circle with the side of a shape.
#include <gtest/gtest.h>

#include <memory>

#include "geometry/BiBPoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "shapes/Circle.h"
#include "shapes/Polygon.h"
#include "support/FakeShapes.h"
#include "support/GeometryExpect.h"
#include "support/TestWorld.h"
#include "shapes/Droite.h"

using testgeo::ExpectPoint;

namespace {

class FirstIntersectTest : public TestWorld {
protected:
    // The base fixture is set up first, then the canvas. The overloads that take a bound point
    // look for the side within the magnetic distance, which comes from that canvas.
    void SetUp() override {
        TestWorld::SetUp();
        testworld::InstallCanvas();  // magnetic distance 8 / 25 = 0.32
    }
    Point* Pt(double x, double y) { return list.make<Point>(BasicPoint(x, y)); }
    // The constructor already supplies Points[0], the centre, so the point pushed here becomes
    // Points[1], the one on the rim. The skeleton is built only once both are in place, since the
    // radius is the distance between them.
    Circle* MakeCircle(BasicPoint c, BasicPoint on) {
        Circle* k = list.make<Circle>(2, c);
        Point* q = list.make<Point>(on);
        k->Points.push_back(q);
        k->SetPoint(q);
        k->createcoord();
        return k;
    }
    Polygon* MakePolygon(std::vector<BasicPoint> pos) { return list.make<Polygon>(nBpoint(pos)); }
    // Kind 0 is met along the whole line and kind 2 only between its two points, so the last
    // argument decides whether a crossing past an end counts.
    Droite* MakeLine(BasicPoint a, BasicPoint b, std::int64_t kind) {
        return list.make<Droite>(Pt(a.x, a.y), Pt(b.x, b.y), kind);
    }

    ObjectsList list;
};

TEST_F(FirstIntersectTest, LineAgainstCircleTakesTheCrossingNearerToTheReference) {
    // Centre (0, 3) and radius 5: on y = 0, x * x + 9 = 25, so the crossings are (-4, 0) and (4,
    // 0). The reference (3, 1) is about 1.4 from the second and 7.1 from the first.
    Circle* c = MakeCircle({0, 3}, {0, 8});
    BiBPoint line({0, 0}, {1, 0});
    ExpectPoint(line.ComputeDroiteFirstIntersect(*c, 0, {3, 1}), 4, 0);
    ExpectPoint(line.ComputeDroiteFirstIntersect(*c, 0, {-1, 0}), -4, 0);
    // Equally far: the crossing met first from First towards Second.
    ExpectPoint(line.ComputeDroiteFirstIntersect(*c, 0, {0, 7}), -4, 0);
    // Only the order of the two points changes here. Going from (1, 0) towards (0, 0), x = 4 is
    // met before x = -4, so the tie at the same reference falls the other way.
    BiBPoint back({1, 0}, {0, 0});
    ExpectPoint(back.ComputeDroiteFirstIntersect(*c, 0, {0, 7}), 4, 0);

    // A tangent line counts as a crossing: radius 5 about (0, 5) just touches y = 0 at the origin.
    // Raising the centre to (0, 6) leaves a gap of 1 and no answer.
    ExpectPoint(line.ComputeDroiteFirstIntersect(*MakeCircle({0, 5}, {0, 10}), 0, {9, 9}), 0, 0);
    EXPECT_FALSE(line.ComputeDroiteFirstIntersect(*MakeCircle({0, 6}, {0, 11}), 0, {0, 0}));
}

TEST_F(FirstIntersectTest, LineAgainstLineShapesIsBoundedByTheirKind) {
    BiBPoint line({0, 0}, {1, 0});
    Droite* through = MakeLine({2, -1}, {2, 1}, 2);
    // A line shape has a single support, so index 5 gives the same crossing as the overload with a
    // bound point.
    ExpectPoint(line.ComputeDroiteFirstIntersect(*through, 5, {0, 0}), 2, 0);
    Point* bound = Pt(2, 0.5);
    ExpectPoint(line.ComputeDroiteFirstIntersect(*through, *bound), 2, 0);
    // The crossing lies 1 beyond the segment's end; as a line it is met.
    EXPECT_FALSE(line.ComputeDroiteFirstIntersect(*MakeLine({2, 1}, {2, 3}, 2), 0, {0, 0}));
    ExpectPoint(line.ComputeDroiteFirstIntersect(*MakeLine({2, 1}, {2, 3}, 0), 0, {0, 0}), 2, 0);
    // The lines y = 0 and y = 1 are parallel, so even an unbounded kind gives an empty answer.
    EXPECT_FALSE(line.ComputeDroiteFirstIntersect(*MakeLine({0, 1}, {1, 1}, 0), 0, {0, 0}));
}

TEST_F(FirstIntersectTest, LineAgainstPolygonCutsTheSideUnderTheBoundPointAsASegment) {
    Polygon* square = MakePolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    Point* onSide0 = Pt(2, 0);
    // The bound point only picks the side, here y = 0 from x = 0 to 4; the answer is the crossing
    // (3, 0), not the bound point (2, 0). The same line also cuts y = 4, which is not considered.
    ExpectPoint(BiBPoint({3, -1}, {3, 1}).ComputeDroiteFirstIntersect(*square, *onSide0), 3, 0);
    // x = 6 meets the line of side 0 at (6, 0), past its end at x = 4, so there is no answer.
    EXPECT_FALSE(BiBPoint({6, -1}, {6, 1}).ComputeDroiteFirstIntersect(*square, *onSide0));
    // Side 1 by index, whatever the bound point.
    ExpectPoint(BiBPoint({0, 1}, {1, 1}).ComputeDroiteFirstIntersect(*square, 1, {0, 0}), 4, 1);

    Point* away = Pt(2, 2);  // farther than the magnetic distance from every side
    // The line does cut the square at (3, 0), and the circle below reaches it at (4, 3). The empty
    // answers come from finding no side under the bound point.
    EXPECT_FALSE(BiBPoint({3, -1}, {3, 1}).ComputeDroiteFirstIntersect(*square, *away));
    EXPECT_FALSE(BiBPoint({3, 3}, {4, 3}).ComputeCircleFirstIntersect(*square, *away));
}

// A vertex moved since the skeleton was built is met where it is now.
TEST_F(FirstIntersectTest, TargetsAreCutWhereTheirVerticesAreNow) {
    Polygon* square = MakePolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    // Side 0 now ends at x = 6 instead of 4. Both crossings expected at (5, 0) would be off the
    // side if the old vertex were used.
    square->Points[1]->MoveTo(BasicPoint(6, 0));
    Point* onSide0 = Pt(5, 0);
    ExpectPoint(BiBPoint({5, -1}, {5, 1}).ComputeDroiteFirstIntersect(*square, *onSide0), 5, 0);
    // Centre (1, 3) and radius 5 give x = 1 - 4 = -3 and x = 1 + 4 = 5 on y = 0; only 5 lies on
    // the side.
    ExpectPoint(BiBPoint({1, 3}, {6, 3}).ComputeCircleFirstIntersect(*square, *onSide0), 5, 0);

    Circle* c = MakeCircle({0, 0}, {0, 5});
    // Both points move up by 3, so the radius stays 5 and only the centre tells old from new. A
    // stale centre at the origin would cut y = 0 at x = 5 instead of 4.
    c->Points[0]->MoveTo(BasicPoint(0, 3));
    c->Points[1]->MoveTo(BasicPoint(0, 8));
    ExpectPoint(c->GetGravityCenter(), 0, 3);
    EXPECT_DOUBLE_EQ(c->GetRadius(), 5);
    ExpectPoint(BiBPoint({0, 0}, {1, 0}).ComputeDroiteFirstIntersect(*c, 0, {3, 1}), 4, 0);
}

TEST_F(FirstIntersectTest, CircleAgainstCircleKeepsTheFirstCrossingWithinAMargin) {
    // Two circles of radius 5 with centres 8 apart meet at x = 4, y = 3 and y = -3.
    Circle* target = MakeCircle({8, 0}, {8, 5});
    const BiBPoint circle({0, 0}, {5, 0});
    struct Case { BasicPoint bound; BasicPoint expected; };
    // The first crossing, (4, 3), is kept unless the other is nearer by more than a margin. From
    // (4, -0.004) the distances are 3.004 and 2.996, and a gain of 0.008 is not enough; from (4,
    // -2.995) they are 5.995 and 0.005, so the second wins.
    for (const Case& c : {Case{{4, 2.5}, {4, 3}}, Case{{4, -2.995}, {4, -3}},
                          Case{{4, -0.004}, {4, 3}}}) {
        SCOPED_TRACE(c.bound.getString());
        Point* p = Pt(c.bound.x, c.bound.y);
        ExpectPoint(circle.ComputeCircleFirstIntersect(*target, *p), c.expected.x, c.expected.y);
    }
    // By index, the nearer crossing wins outright.
    ExpectPoint(circle.ComputeCircleFirstIntersect(*target, 0, {4, -0.004}), 4, -3);
}

TEST_F(FirstIntersectTest, CircleMissingACircleAnswersTheBoundPointByPointOnly) {
    const BiBPoint circle({0, 0}, {5, 0});
    Point* p = Pt(1, 2);
    // One target is too far away, its centre 20 from the other with radii 5 and 5; the other lies
    // wholly inside, radius 3 about the same centre.
    for (Circle* target : {MakeCircle({20, 0}, {25, 0}), MakeCircle({0, 0}, {3, 0})}) {
        // With a bound point, a miss gives back that point's own place, so a caller cannot tell it
        // from a crossing by testing for an answer. The overload by index gives none.
        ExpectPoint(circle.ComputeCircleFirstIntersect(*target, *p), 1, 2);
        EXPECT_FALSE(circle.ComputeCircleFirstIntersect(*target, 0, {1, 2}));
    }
}

TEST_F(FirstIntersectTest, CircleAgainstStraightSidesHonoursTheirExtent) {
    // Radius 5 about (0, 3) cuts y = 0 at x = -4 and x = 4, while side 0 of the polygon runs from
    // x = 0 to 10.
    const BiBPoint circle({0, 3}, {0, 8});
    Polygon* pg = MakePolygon({{0, 0}, {10, 0}, {10, -5}});
    Point* onSide = Pt(-3.9, 0.1);  // not on the side's segment: no side under it
    EXPECT_FALSE(circle.ComputeCircleFirstIntersect(*pg, *onSide));
    Point* nearLeft = Pt(1, 0.1);
    ExpectPoint(circle.ComputeCircleFirstIntersect(*pg, *nearLeft), 4, 0);
    // The extent of the side comes before nearness: the reference sits exactly on (-4, 0), but
    // that crossing is off the side, so (4, 0) is given.
    ExpectPoint(circle.ComputeCircleFirstIntersect(*pg, 0, {-4, 0}), 4, 0);

    // Kind 0 has no ends, so both crossings stand and the reference chooses between them.
    Droite* line = MakeLine({0, 0}, {10, 0}, 0);
    ExpectPoint(circle.ComputeCircleFirstIntersect(*line, 0, {-3, 0}), -4, 0);
    ExpectPoint(circle.ComputeCircleFirstIntersect(*line, 0, {3, 0}), 4, 0);
}

TEST_F(FirstIntersectTest, DispatchByKindAndTargetsOfNoClass) {
    Circle* c = MakeCircle({0, 3}, {0, 8});
    Point* p = Pt(3, 0);
    BiBPoint line({0, 0}, {1, 0});
    // The first argument selects how the two points are read: 0 as a line, 1 as a circle given by
    // centre and rim point. Another value such as 2 gives no answer.
    ExpectPoint(line.ComputeFirstIntersect(0, *c, *p), 4, 0);
    EXPECT_FALSE(line.ComputeFirstIntersect(2, *c, *p));
    ExpectPoint(BiBPoint({8, 0}, {13, 0}).ComputeFirstIntersect(1, *MakeCircle({0, 0}, {5, 0}), *Pt(4, 2.5)),
                4, 3);

    // A target that is no line, circle or polygon gives an empty answer in all four overloads,
    // even by bound point, unlike a circle that misses a circle.
    fakes::Blob* blob = list.make<fakes::Blob>(std::vector<Point*>{Pt(0, 0), Pt(1, 0)});
    EXPECT_FALSE(line.ComputeDroiteFirstIntersect(*blob, *p));
    EXPECT_FALSE(line.ComputeDroiteFirstIntersect(*blob, 0, {0, 0}));
    EXPECT_FALSE(line.ComputeCircleFirstIntersect(*blob, *p));
    EXPECT_FALSE(line.ComputeCircleFirstIntersect(*blob, 0, {0, 0}));
}

}  // namespace
