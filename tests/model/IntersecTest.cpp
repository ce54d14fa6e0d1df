// The intersection record beyond its first computation: arcs and
// tangencies, the order of equal crossings, the re-seating of its points as
// the shapes move, the crossings that existing points hold, its macro entry.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Intersec.h"
#include "model/PointFixtures.h"
#include "platform/XmlDocument.h"
#include "shapes/Arc.h"
#include "shapes/DSect.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

class IntersecWorld : public PointWorld {
protected:
    // The arc about c from a to b, anticlockwise.
    Arc* ArcOf(BasicPoint c, BasicPoint a, BasicPoint b) {
        auto* k = list().make<Arc>(Pt(c.x, c.y), Pt(a.x, a.y), Pt(b.x, b.y));
        doc->Addshape(k);
        return k;
    }
    // A polygon on existing points.
    ::Polygon* PolyOn(std::vector<Point*> vertices) {
        auto* g = list().make<::Polygon>(std::move(vertices));
        doc->Addshape(g);
        return g;
    }
    static void MoveLine(Shape* s, BasicPoint a, BasicPoint b) {
        s->Points[0]->MoveTo(a);
        s->Points[1]->MoveTo(b);
    }
    // The cells held by the point of identifier id.
    static int Held(const Intersec& r, std::int64_t id) {
        int n = 0;
        for (std::size_t i = 0; i < r.ids.size(); ++i)
            for (std::size_t j = 0; j < r.ids[i].size(); ++j) n += r.bezet[i][j] && r.ids[i][j] == id;
        return n;
    }
};

// --- Kernels

class IntersecKernels : public IntersecWorld {};

TEST_F(IntersecKernels, ATangencyCountsOnASideOnlyWithinItsExtent) {
    struct Case {
        BasicPoint a, b;
        std::int64_t kind;
        bool counts;
    };
    Circle* c = Circ({0, 0}, {10, 0});
    // The foot of the tangent is (0, 10).
    const Case cases[] = {
        {{-20, 10}, {20, 10}, 2, true},   // a segment over the foot
        {{5, 10}, {20, 10}, 2, false},    // a segment that stops short
        {{5, 10}, {20, 10}, 1, false},    // a half-line pointing away
        {{20, 10}, {5, 10}, 1, true},     // a half-line pointing to it
        {{5, 10}, {20, 10}, 0, true},     // a whole line
    };
    for (const Case& k : cases) {
        Intersec r(Line(k.a, k.b, k.kind), c);
        r.computeinter();
        SCOPED_TRACE(testing::Message() << k.a.x << " " << k.kind);
        ExpectPoint(r.bptinters[0][0], 0, 10);
        ExpectPoint(r.bptinters[0][1], 0, 10);
        EXPECT_EQ(r.val[0][0], k.counts);
        EXPECT_EQ(r.val[0][1], k.counts);
        EXPECT_EQ(r.somevalidpoint, k.counts);
    }
}

TEST_F(IntersecKernels, ALineCrossesAnArcOnlyInsideIt) {
    // The quarter of circle in the first quadrant.
    Arc* a = ArcOf({0, 0}, {10, 0}, {0, 10});
    const double x = std::sqrt(75.0);
    // Along +x the outside crossing comes first, along -x the inside one.
    Intersec right(Line({-20, 5}, {20, 5}, 0), a);
    right.computeinter();
    EXPECT_EQ(right.sh2, a);
    ExpectPoint(right.bptinters[0][0], -x, 5);
    EXPECT_FALSE(right.val[0][0]);
    EXPECT_TRUE(right.val[0][1]);
    Intersec left(Line({20, 5}, {-20, 5}, 0), a);
    left.computeinter();
    EXPECT_TRUE(left.val[0][0]);
    EXPECT_FALSE(left.val[0][1]);
    // A point put on the line and the arc finds the inside crossing.
    Point* p = Pt(-x, 5);
    p->adjustinter(left.sh1, a);
    EXPECT_TRUE(p->Invalid);
    Point* q = Pt(x - 1, 5);
    q->adjustinter(left.sh1, a);
    EXPECT_FALSE(q->Invalid);
    ExpectPoint(q->Bpt, x, 5, 1e-9);
}

TEST_F(IntersecKernels, TwoArcsMeetOnlyWhereBothHoldTheCrossing) {
    // The circles of radius 10 about (0, 0) and (15, 0) cross at
    // (7.5, +-6.61).
    const double h = std::sqrt(100 - 56.25);
    Arc* first = ArcOf({0, 0}, {10, 0}, {0, 10});
    Arc* facingAway = ArcOf({15, 0}, {25, 0}, {15, 10});
    Intersec none(first, facingAway);
    none.computeinter();
    EXPECT_FALSE(none.somevalidpoint);
    Arc* facing = ArcOf({15, 0}, {15, 10}, {5, 0});
    Intersec one(first, facing);
    one.computeinter();
    ASSERT_TRUE(one.somevalidpoint);
    const int upper = one.bptinters[0][0]->y > 0 ? 0 : 1;
    ExpectPoint(one.bptinters[0][upper], 7.5, h, 1e-9);
    EXPECT_TRUE(one.val[0][upper]);
    EXPECT_FALSE(one.val[0][1 - upper]);
}

TEST_F(IntersecKernels, AChainWithAnArcSideIsNeverComputed) {
    auto* sector = list().make<DSect>(Pt(0, 0), Pt(10, 0), Pt(0, 10));
    doc->Addshape(sector);
    Intersec r(Line({-20, 5}, {20, 5}, 0), sector);
    r.somevalidpoint = true;
    r.computeinter();
    EXPECT_TRUE(r.somevalidpoint);
    for (const auto& row : r.bptinters)
        for (const auto& cell : row) EXPECT_FALSE(cell);
    // A point put on such a pair finds no crossing.
    Point* p = Pt(5, 5);
    p->adjustinter(r.sh1, sector);
    EXPECT_TRUE(p->Invalid);
}

TEST_F(IntersecKernels, OnlyACrossingFarAheadOfTheFirstSideCountsAsParallel) {
    // Side 0 runs from (0, 0) to (10, 0); the other side's line meets its
    // line about 10000 units behind its first point.
    Intersec behind(Poly({{0, 0}, {10, 0}, {5, -5}}), Poly({{0, 100}, {10, 100.1}, {5, 120}}));
    behind.computeinter();
    ExpectPoint(behind.bptinters[0][0], -10000, 0, 1e-3);
    EXPECT_FALSE(behind.val[0][0]);
    EXPECT_FALSE(behind.drappara);
}

TEST_F(IntersecKernels, EqualCrossingsGoToTheLowerRowThenTheLowerColumn) {
    // The x axis crosses the diamond at its two side vertices.
    ::Polygon* square = Poly({{0, -5}, {5, 0}, {0, 5}, {-5, 0}});
    Intersec r(square, Line({-20, 0}, {20, 0}, 0));
    r.computeinter();
    Point* p = Pt(0, 0);
    std::int64_t i = -1, j = -1;
    // Sides 0 and 1 meet the axis at (5, 0), sides 2 and 3 at (-5, 0): all
    // four at 5.
    EXPECT_NEAR(r.nearest(p, i, j), 5, 1e-9);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 0);
    ExpectPoint(r.locatepoint(BasicPoint(0, 0)), 5, 0);
    // Columns: a line through the centre of a circle, the point halfway.
    Intersec c(Line({-20, 0}, {20, 0}, 0), Circ({0, 0}, {10, 0}));
    c.computeinter();
    EXPECT_NEAR(c.nearest(p, i, j), 10, 1e-9);
    EXPECT_EQ(j, 0);
}

TEST_F(IntersecKernels, APointsOwnCellComesFirstAndNeighboursAreCountedWithinReach) {
    Circle* c = Circ({0, 0}, {10, 0});
    // Tangent: both columns at (0, 10).
    Intersec r(Line({-20, 10}, {20, 10}, 0), c);
    r.computeinter();
    Point* p = Pt(0, 10);
    p->forme = 2;
    p->EditRare().Numside.assign(2, 0);
    p->EditRare().Numside[1] = 1;
    std::int64_t i = -1, j = -1;
    EXPECT_EQ(r.nearest(p, i, j), 0);
    EXPECT_EQ(j, 1);
    // No free crossing: 10000, and the point's own cell.
    r.bezet[0][0] = r.bezet[0][1] = true;
    EXPECT_EQ(r.nearest(p, i, j), 10000);
    EXPECT_EQ(j, 1);
    EXPECT_FALSE(r.locatepoint(BasicPoint(0, 10)));
    // Neighbours: strictly within the magnetic distance (8), itself left out.
    r.pts = {p, Pt(0, 17.9), Pt(0, 18), Pt(3, 10)};
    EXPECT_EQ(r.nbnear(p), 2);
}

TEST_F(IntersecKernels, APointConditionedByAnInvalidPointIsFiledButStaysInvalid) {
    Droite* a = Line({-20, 0}, {20, 0}, 0);
    Droite* b = Line({0, -20}, {0, 20}, 0);
    Point* condition = Pt(50, 50);
    condition->Invalid = true;
    Point* p = Pt(1, 1);
    p->conditionedby = condition;
    p->adjustinter(a, b);
    std::shared_ptr<Intersec> r = p->GetInter();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->pts, std::vector<Point*>{p});
    ExpectPoint(p->Bpt, 0, 0);
    EXPECT_TRUE(p->Invalid);
    EXPECT_FALSE(r->bezet[0][0]);
    EXPECT_EQ(r->ids[0][0], p->id);
    EXPECT_EQ(r->Combien(), 1);
}

// --- Re-seating after a move

class IntersecReseat : public IntersecWorld {};

TEST_F(IntersecReseat, APointFollowsItsCrossingWhileItExistsAndWaitsWhileItDoesNot) {
    Circle* c = Circ({0, 0}, {10, 0});
    Droite* s = Line({-20, 5}, {0, 5}, 2);
    Point* p = Pt(-8, 5);
    p->adjustinter(s, c);
    std::shared_ptr<Intersec> r = p->GetInter();
    ASSERT_TRUE(r);
    const double x = std::sqrt(75.0);
    ExpectPoint(p->Bpt, -x, 5, 1e-9);
    // Several steps, the last one far: the point stays on its crossing.
    for (double y : {4.0, 2.0, -3.0, -8.0}) {
        MoveLine(s, {-20, y}, {0, y});
        r->update(p);
        EXPECT_FALSE(p->Invalid) << y;
        ExpectPoint(p->Bpt, -std::sqrt(100 - y * y), y, 1e-9);
        EXPECT_EQ(p->Numside()[1], 0);
    }
    // The segment leaves the circle: the point keeps its place and its
    // sides, and lets its crossing go.
    const BasicPoint last = p->Bpt;
    MoveLine(s, {-20, 12}, {0, 12});
    r->update(p);
    EXPECT_TRUE(p->Invalid);
    ExpectPoint(p->Bpt, last.x, last.y);
    EXPECT_EQ(p->Numside()[1], 0);
    EXPECT_FALSE(r->bezet[0][0]);
    EXPECT_EQ(r->ids[0][0], 0);
    EXPECT_EQ(r->pts, std::vector<Point*>{p});
    // Back across the circle: the point takes the free crossing nearest to
    // it, however far, and is valid again.
    MoveLine(s, {-20, 6}, {0, 6});
    r->update(p);
    EXPECT_FALSE(p->Invalid);
    ExpectPoint(p->Bpt, -8, 6, 1e-9);
    // It waits while one of its shapes is invalid, seated all the same.
    MoveLine(s, {-20, 12}, {0, 12});
    r->update(p);
    c->Invalid = true;
    MoveLine(s, {-20, 0}, {0, 0});
    r->update(p);
    EXPECT_TRUE(p->Invalid);
    ExpectPoint(p->Bpt, -10, 0, 1e-9);
    EXPECT_EQ(Held(*r, p->id), 1);
}

TEST_F(IntersecReseat, APointGoesRoundAVertexAndComesBackToItsSide) {
    // A nearly flat vertex at (10.1, 0) crossed by a horizontal line: above
    // it the right crossing lies on side 1, below it on side 0, and the two
    // lie within 0.01 of each other while the line passes the vertex.
    ::Polygon* g = Poly({{10, -10}, {10.1, 0}, {10, 10}, {-10, 10}, {-10, -10}});
    Droite* d = Line({-20, 1}, {20, 1}, 0);
    Point* p = Pt(10, 1);
    p->adjustinter(g, d);
    std::shared_ptr<Intersec> r = p->GetInter();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->sh1, g);
    ASSERT_EQ(p->Numside()[0], 1);
    auto at = [&](double y) {
        MoveLine(d, {-20, y}, {20, y});
        r->update(p);
        EXPECT_FALSE(p->Invalid) << y;
    };
    for (double y : {0.5, 0.005, -0.005, -0.012, -0.5, -1.0}) at(y);
    EXPECT_EQ(p->Numside()[0], 0);
    ExpectPoint(p->Bpt, 10.09, -1, 1e-9);
    // Its former crossing is free again.
    EXPECT_EQ(r->ids[1][0], 0);
    EXPECT_FALSE(r->bezet[1][0]);
    EXPECT_EQ(Held(*r, p->id), 1);
    // And back up, onto its first side again.
    for (double y : {-0.5, -0.005, 0.005, 0.012, 0.5, 1.0}) at(y);
    EXPECT_EQ(p->Numside()[0], 1);
    ExpectPoint(p->Bpt, 10.09, 1, 1e-9);
    EXPECT_EQ(r->ids[0][0], 0);
    EXPECT_EQ(Held(*r, p->id), 1);
}

TEST_F(IntersecReseat, AnInvalidPointOfTwoCirclesKeepsItsOwnCrossingWhileANeighbourIsNear) {
    for (bool neighbour : {true, false}) {
        SCOPED_TRACE(neighbour);
        testworld::NewDocument();
        doc = Globals::CurrentContent;
        Circle* a = Circ({0, 0}, {5, 0});
        Circle* b = Circ({8, 0}, {13, 0});
        Point* p = Pt(4, 3);
        p->adjustinter(a, b);
        Point* q = Pt(4, -3);
        if (neighbour) q->adjustinter(a, b);
        std::shared_ptr<Intersec> r = p->GetInter();
        ASSERT_TRUE(r);
        const std::int64_t own = p->Numside()[1];
        auto moveB = [&](double cx) {
            b->Points[0]->MoveTo(BasicPoint(cx, 0));
            b->Points[1]->MoveTo(BasicPoint(cx + 5, 0));
            r->update(p);
            if (neighbour) r->update(q);
        };
        moveB(30);
        ASSERT_TRUE(p->Invalid);
        // Back on the other side: the crossings swap columns, so p's own
        // column lies on the far crossing.
        moveB(-8);
        EXPECT_FALSE(p->Invalid);
        if (neighbour) {
            EXPECT_EQ(p->Numside()[1], own);
            ExpectPoint(p->Bpt, -4, -3, 1e-9);
        } else {
            EXPECT_NE(p->Numside()[1], own);
            ExpectPoint(p->Bpt, -4, 3, 1e-9);
        }
    }
}

TEST_F(IntersecReseat, ACellIsTakenOnlyWhenItHasAPositionAndNoOtherHolder) {
    Intersec r(Line({-20, 0}, {20, 0}, 0), Circ({0, 0}, {10, 0}));
    r.computeinter();
    Point* p = Pt(9, 0);
    r.Addpoint(p);
    ASSERT_EQ(p->Numside()[1], 1);
    Point* other = Pt(-3, 3);
    r.ids[0][0] = other->id;
    r.validerpoint(p, 0, 0);
    ExpectPoint(p->Bpt, 10, 0);
    EXPECT_EQ(p->Numside()[1], 1);
    r.ids[0][0] = 0;
    r.bptinters[0][0].reset();
    r.validerpoint(p, 0, 0);
    ExpectPoint(p->Bpt, 10, 0);
    // Identifier 0 and a position: taken, and the old cell is let go.
    r.computeinter();
    r.validerpoint(p, 0, 0);
    ExpectPoint(p->Bpt, -10, 0);
    EXPECT_EQ(p->Numside()[1], 0);
    EXPECT_EQ(r.ids[0][0], p->id);
    EXPECT_EQ(r.ids[0][1], 0);
    EXPECT_FALSE(r.bezet[0][1]);
}

TEST_F(IntersecReseat, TheRecordLeavesTheDocumentWithItsLastPoint) {
    Droite* a = Line({-20, 0}, {20, 0}, 0);
    Circle* c = Circ({0, 0}, {10, 0});
    Point* p = Pt(9, 0);
    Point* q = Pt(-9, 0);
    p->adjustinter(a, c);
    q->adjustinter(a, c);
    std::shared_ptr<Intersec> r = p->GetInter();
    ASSERT_EQ(r->pts.size(), 2u);
    r->Removepoint(p);
    EXPECT_EQ(doc->TheIntersecs.count(), 1);
    EXPECT_TRUE(r->bezet[0][1]);
    EXPECT_EQ(r->ids[0][1], p->id);
    r->Removepoint(q);
    EXPECT_EQ(doc->TheIntersecs.count(), 0);
}

TEST_F(IntersecReseat, TheMacroEntryNamesThePointSeatedLast) {
    Intersec r(Line({-20, 0}, {20, 0}, 0), Circ({0, 0}, {10, 0}));
    r.computeinter();
    XmlDocument x;
    XmlElement step = x.CreateElement("Operation");
    doc->MacroCreation = true;
    EXPECT_TRUE(r.ToMac(x, step).IsNull());
    Point* p = Pt(9, 0);
    r.Addpoint(p);
    XmlElement e = r.ToMac(x, step);
    ASSERT_FALSE(e.IsNull());
    ASSERT_GE(e.ChildCount(), 1);
    EXPECT_EQ(e.Child(0).AsElement().GetAttribute("Id"), std::to_string(p->id));
    // Nothing is written while no macro is recorded.
    doc->MacroCreation = false;
    EXPECT_TRUE(r.ToMac(x, step).IsNull());
}

// --- Crossings held by existing points

class IntersecHeld : public IntersecWorld {};

TEST_F(IntersecHeld, ASharedVertexHoldsTheCrossingsAtItOneMoreInEachComputation) {
    Point* v = Pt(0, 0);
    ::Polygon* t1 = PolyOn({v, Pt(10, 0), Pt(0, 10)});
    ::Polygon* t2 = PolyOn({v, Pt(-10, -3), Pt(-3, -10)});
    Intersec r(t1, t2);
    r.computeinter();
    // Sides 0 and 2 of each triangle meet at v: four crossings, two held.
    EXPECT_EQ(Held(r, v->id), 2);
    r.computeinter();
    EXPECT_EQ(Held(r, v->id), 4);
    // No intersection point can be put there.
    Point* p = Pt(0.5, 0.5);
    r.Addpoint(p);
    EXPECT_TRUE(p->Invalid);
    EXPECT_TRUE(r.pts.empty());
}

TEST_F(IntersecHeld, APointBuiltOnAShapeHoldsTheCrossingWhereItLies) {
    Droite* s = Line({0, 0}, {10, 0}, 2);
    Point* division = Pt(5, 0);
    division->SetConstructedBy(s, ConstructionCode::DivisionPoint);
    Point* inside = Pt(2, 2);
    inside->SetConstructedBy(s, ConstructionCode::Centre);
    Intersec r(s, Line({5, -5}, {5, 5}, 2));
    r.computeinter();
    EXPECT_TRUE(r.bezet[0][0]);
    EXPECT_EQ(r.ids[0][0], division->id);
    // A crossing away from every built point is free.
    Intersec free(s, Line({7, -5}, {7, 5}, 2));
    free.computeinter();
    EXPECT_FALSE(free.bezet[0][0]);
    // An intersection point of the two shapes holds nothing as a vertex.
    Point* shared = Pt(0, 0);
    Droite* a = Seg(shared, Pt(10, 0));
    Droite* b = Seg(shared, Pt(0, 10));
    shared->forme = 2;
    Intersec none(a, b);
    none.computeinter();
    EXPECT_FALSE(none.bezet[0][0]);
    EXPECT_TRUE(none.val[0][0]);
}

}  // namespace
