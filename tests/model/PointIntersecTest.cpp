// Intersection points: the record of a pair of shapes, its crossings, and a
// point attached to it, simulated on it or found through it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/Intersec.h"
#include "model/PointFixtures.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

class PointIntersec : public PointWorld {};

TEST_F(PointIntersec, APointPutOnTwoShapesTakesTheirCrossingOnce) {
    Droite* a = Line({-20, 0}, {20, 0}, 0);
    Droite* b = Line({10, -20}, {10, 20}, 2);
    Point* p = Pt(12, 3);
    p->adjustinter(a, b);
    ExpectPoint(p->Bpt, 10, 0);
    EXPECT_EQ(p->forme, 2);
    EXPECT_EQ(p->Liberte, 0);
    EXPECT_FALSE(p->Invalid);
    EXPECT_EQ(p->Numside(), (std::vector<std::int64_t>{0, 0}));
    EXPECT_NEAR(p->location()[0], 0.75, 1e-9);
    EXPECT_NEAR(p->location()[1], 0.5, 1e-9);
    std::shared_ptr<Intersec> rec = p->GetInter();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->pts, std::vector<Point*>{p});
    EXPECT_TRUE(rec->bezet[0][0]);
    EXPECT_EQ(rec->ids[0][0], p->id);
    // The same pair again, in the other order: no second record.
    Point* q = Pt(10, 1);
    q->adjustinter(b, a);
    EXPECT_EQ(doc->TheIntersecs.count(), 1);
    // Its one crossing is taken: q finds none free and is invalid.
    EXPECT_TRUE(q->Invalid);
    EXPECT_EQ(rec->pts.size(), 1u);
}

TEST_F(PointIntersec, APointOnAnInvalidShapeEndsInvalid) {
    Droite* a = Line({-20, 0}, {20, 0}, 0);
    Droite* b = Line({10, -20}, {10, 20}, 0);
    b->Invalid = true;
    Point* p = Pt(10, 0);
    p->adjustinter(a, b);
    EXPECT_EQ(p->GetInter()->pts, std::vector<Point*>{p});
    EXPECT_TRUE(p->Invalid);
}

TEST_F(PointIntersec, OnOneShapeOnlyThereIsNoRecordToFind) {
    Droite* a = Line({-20, 0}, {20, 0}, 0);
    Point* p = Pt(3, 2);
    p->adjustinter(a);
    p->adjustinter(a, nullptr);
    EXPECT_EQ(p->PointSur()->count(), 1);
    EXPECT_EQ(p->forme, 1);
    EXPECT_FALSE(p->drapmagn);
    ExpectPoint(p->Bpt, 3, 0);
    // Even when a record holds the point.
    auto rec = std::make_shared<Intersec>(a, Line({0, -9}, {0, 9}, 0));
    rec->pts.push_back(p);
    doc->TheIntersecs.AddObject(rec);
    EXPECT_EQ(p->GetInter(), nullptr);
}

TEST_F(PointIntersec, SimulatingUsesThePointsOwnPair) {
    Droite* a = Line({-20, 0}, {20, 0}, 0);
    Droite* b = Line({10, -20}, {10, 20}, 0);
    Point* p = Pt(10, 0);
    p->adjustinter(a, b);
    // The record's one crossing is held by p itself: no free crossing,
    // though a and c cross within reach.
    Droite* c = Line({12, -20}, {12, 20}, 0);
    EXPECT_FALSE(p->SimulInter(a, c));
    Point* free = Pt(13, 1);
    ExpectPoint(free->SimulInter(a, c), 12, 0);
    EXPECT_FALSE(Pt(50, 50)->SimulInter(a, c));  // out of reach
    EXPECT_EQ(doc->TheIntersecs.count(), 1);      // no record kept
}

class IntersecRecord : public PointWorld {};

TEST_F(IntersecRecord, TheCircleIsTheSecondShapeAndTheTableFollowsTheSides) {
    Circle* c = Circ({0, 0}, {10, 0});
    ::Polygon* t = Poly({{-20, -5}, {20, -5}, {0, 30}});
    Intersec r(c, t);
    EXPECT_EQ(r.sh1, t);
    EXPECT_EQ(r.sh2, c);
    EXPECT_EQ(r.nlig, 2);
    EXPECT_EQ(r.ncol, 1);
    Circle* older = Circ({5, 0}, {6, 0});
    Circle* younger = Circ({9, 0}, {12, 0});
    Intersec cc(younger, older);
    EXPECT_EQ(cc.sh1, older);
    EXPECT_EQ(cc.nlig, 0);
    EXPECT_EQ(cc.ncol, 1);
}

TEST_F(IntersecRecord, ALineMeetsACircleInTheOrderOfItsDirection) {
    Circle* c = Circ({0, 0}, {10, 0});
    Droite* d = Line({-30, 0}, {30, 0}, 0);
    Intersec r(d, c);
    r.computeinter();
    ASSERT_TRUE(r.somevalidpoint);
    ExpectPoint(r.bptinters[0][0], -10, 0);
    ExpectPoint(r.bptinters[0][1], 10, 0);
    // A segment that ends inside keeps only the crossing it reaches.
    Droite* s = Line({-30, 0}, {0, 0}, 2);
    Intersec in(s, c);
    in.computeinter();
    EXPECT_TRUE(in.val[0][0]);
    EXPECT_FALSE(in.val[0][1]);
    ExpectPoint(in.bptinters[0][1], 10, 0);
    // Tangent: both columns at the foot, which counts only on the extent of
    // a segment.
    Intersec tg(Line({-20, 10}, {40, 10}, 2), c);
    tg.computeinter();
    EXPECT_TRUE(tg.val[0][0] && tg.val[0][1]);
    ExpectPoint(tg.bptinters[0][0], 0, 10);
    ExpectPoint(tg.bptinters[0][1], 0, 10);
    Intersec off(Line({20, 10}, {40, 10}, 2), c);
    off.computeinter();
    EXPECT_FALSE(off.val[0][0] || off.val[0][1]);
    ExpectPoint(off.bptinters[0][0], 0, 10);
    EXPECT_FALSE(off.somevalidpoint);
    // Missed.
    Intersec miss(Line({-30, 20}, {30, 20}, 0), c);
    miss.computeinter();
    EXPECT_FALSE(miss.somevalidpoint);
    EXPECT_FALSE(miss.bptinters[0][0]);
}

TEST_F(IntersecRecord, TwoCirclesCrossOnTheirRadicalAxis) {
    struct Case {
        BasicPoint c2, r2;
        bool crossing;
    };
    Circle* c = Circ({0, 0}, {5, 0});
    const Case cases[] = {
        {{8, 0}, {13, 0}, true},   // crossing at (4, -3) and (4, 3)
        {{10, 0}, {15, 0}, true},  // tangent at (5, 0)
        {{0, 0}, {5, 0}, false},   // the same circle
        {{0, 0}, {3, 0}, false},   // concentric
        {{30, 0}, {31, 0}, false}, // apart
    };
    for (const Case& k : cases) {
        Intersec r(c, Circ(k.c2, k.r2));
        r.computeinter();
        EXPECT_EQ(r.somevalidpoint, k.crossing) << k.c2.x;
    }
    Intersec r(c, Circ({8, 0}, {13, 0}));
    EXPECT_EQ(r.computeintercercles(), 2);
    ExpectPoint(r.bptinters[0][0], 4, -3);
    ExpectPoint(r.bptinters[0][1], 4, 3);
    Intersec same(c, Circ({0, 0}, {0, 5}));
    EXPECT_EQ(same.computeintercercles(), 3);
}

TEST_F(IntersecRecord, SidesCrossingOutsideTheirExtentsOrTooFar) {
    ::Polygon* t = Poly({{0, 0}, {10, 0}, {0, 10}});
    Droite* s = Line({20, -5}, {20, 5}, 2);
    Intersec r(t, s);
    r.computeinter();
    // Side 0's line meets the segment's: stored, but outside side 0.
    ExpectPoint(r.bptinters[0][0], 20, 0);
    EXPECT_FALSE(r.val[0][0]);
    // Parallel sides: nothing stored.
    Intersec p(Line({0, 0}, {10, 0}, 0), Line({0, 5}, {10, 5}, 0));
    p.computeinter();
    EXPECT_FALSE(p.bptinters[0][0]);
    EXPECT_FALSE(p.drappara);
    // Two nearly parallel sides of polygons whose carrying lines cross more
    // than 998 lengths past the first side's first point.
    Intersec far(Poly({{0, 0}, {10, 0}, {5, -5}}), Poly({{0, 100}, {10, 99.9}, {5, 120}}));
    far.computeinter();
    EXPECT_FALSE(far.val[0][0]);
    EXPECT_TRUE(far.drappara);
    ExpectPoint(far.bptinters[0][0], 10000, 0, 1e-6);
}

TEST_F(IntersecRecord, FreeCrossingsAreLocatedWithinReach) {
    Circle* c = Circ({0, 0}, {10, 0});
    Droite* d = Line({-30, 0}, {30, 0}, 0);
    Intersec r(d, c);
    r.computeinter();
    ExpectPoint(r.locatepoint(BasicPoint(9, 1)), 10, 0);
    ExpectPoint(r.locatepoint(BasicPoint(-18, 0)), -10, 0);  // at the reach
    EXPECT_FALSE(r.locatepoint(BasicPoint(0, 0)));
    // Two points in turn near one crossing: the second takes the other one
    // only when it lies within reach.
    Point* first = Pt(9, 0);
    r.Addpoint(first);
    ExpectPoint(first->Bpt, 10, 0);
    EXPECT_EQ(first->Numside(), (std::vector<std::int64_t>{0, 1}));
    EXPECT_NEAR(first->location()[1], 0, 1e-9);
    Point* second = Pt(9, 0);
    r.Addpoint(second);
    EXPECT_TRUE(second->Invalid);
    EXPECT_EQ(r.pts, std::vector<Point*>{first});
    Point* third = Pt(-9, 0);
    r.Addpoint(third);
    ExpectPoint(third->Bpt, -10, 0);
    EXPECT_NEAR(third->location()[1], 0.5, 1e-9);
    // A point already filed changes nothing.
    third->Invalid = true;
    r.Addpoint(third);
    EXPECT_TRUE(third->Invalid);
}

}  // namespace
