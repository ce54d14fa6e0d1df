// Keeping parallels and perpendiculars in their relation while their figure
// deforms: the maps for 0, 1 and 2 moved vertices and the re-placing of a
// point on its support.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/FigureFixtures.h"
#include "model/PointsList.h"
#include "shapes/Circle.h"
#include "shapes/Droite.h"
#include "shapes/Polygon.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

class DroiteUpkeepTest : public FigureWorld {
protected:
    void SetUp() override {
        FigureWorld::SetUp();
        top = Figure::Constructor();
    }

    Polygon* Poly(std::vector<BasicPoint> v) { return doc->TheObjects.make<Polygon>(nBpoint(std::move(v))); }
    Point* Flag(double x, double y) { return doc->TheObjects.make<fakes::FlagPoint>(BasicPoint(x, y)); }

    // A line of a sub-figure of kind 6, parallel (1) or perpendicular (2) to
    // side `side` of ref, on p0 and p1, the snapshot taken.
    Droite* Kept(Point* p0, Point* p1, Shape* ref, std::int64_t oper = ConstructionCode::Parallel, std::int64_t side = 0) {
        Droite* d = doc->TheObjects.make<Droite>(p0, p1, std::int64_t{2});
        d->SetConstructedBy(ref, oper);
        d->ConstructedBy->Data.emplace_back(side);
        sub = Sub(*top, {d}, {p0, p1}, 6);
        sub->Save();
        return d;
    }

    // Puts p on side k of s.
    static void On(Point* p, Shape* s, std::int64_t k) {
        p->EditRare().PointSur.edit().addShape(s);
        p->EditRare().location.push_back(0);
        p->EditRare().Numside.push_back(k);
        p->forme = p->PointSur()->count();
        s->SetPoint(p);
    }
    static void Moved(Point* p, BasicPoint to) {
        p->MoveTo(to);
        p->Modified = true;
    }

    Circle* Round(BasicPoint c, double r) {
        Circle* k = doc->TheObjects.make<Circle>(std::int64_t{2}, c);
        Point* q = Pt(c.x + r, c.y);
        k->Points.push_back(q);
        k->SetPoint(q);
        k->updatecoord();
        return k;
    }

    std::shared_ptr<Figure> top;
    Figure* sub = nullptr;
};

TEST_F(DroiteUpkeepTest, NoVertexMovedTheLineTakesTheReferenceDirectionAboutItsFirstPoint) {
    Polygon* ref = Poly({{0, 0}, {10, 0}, {0, 10}});
    Point* p0 = Pt(0, 5);
    Point* p1 = Pt(-20, 5);
    Droite* d = Kept(p0, p1, ref);
    // The reference side turns; the line lies against its direction.
    ref->Points[1]->MoveTo(BasicPoint(10, 1));
    const auto M = d->prppupdate0();
    ASSERT_TRUE(M && !M->Null());
    const BasicPoint w = BasicPoint(10, 1).normer();
    ExpectPoint(*M * BasicPoint(0, 5), 0, 5);
    ExpectPoint(*M * BasicPoint(-20, 5), -20 * w.x, 5 - 20 * w.y);

    // A line of length 0 gives no map.
    Point* q = Pt(3, 3);
    Droite* dot = Kept(q, Pt(3, 3), ref);
    EXPECT_TRUE(dot->prppupdate0()->Null());
}

TEST_F(DroiteUpkeepTest, TheFirstPointMovedTheSecondFollowsOnItsSupport) {
    Polygon* ref = Poly({{0, 0}, {10, 0}, {0, 10}});
    Polygon* square = Poly({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
    Point* p0 = Pt(0, 5);
    Point* p1 = Pt(10, 5);
    On(p1, square, 1);
    Droite* d = Kept(p0, p1, ref);
    Moved(p0, {0, 30});
    // Where the new line meets the side's line, beyond the side's ends; p1
    // itself stays.
    auto M = d->prppupdate1();
    ASSERT_TRUE(M && !M->Null());
    ExpectPoint(*M * BasicPoint(10, 5), 10, 30);
    ExpectPoint(*M * BasicPoint(0, 5), 0, 30);
    ExpectPoint(p1->Bpt, 10, 5);

    // A support side parallel to the reference: no map.
    p1->EditRare().Numside[0] = 0;
    EXPECT_TRUE(d->prppupdate1()->Null());
}

TEST_F(DroiteUpkeepTest, TheFirstPointMovedTheSecondOnACircleOrAnotherShape) {
    Polygon* ref = Poly({{0, 0}, {10, 0}, {0, 10}});
    Circle* c = Round({20, 5}, 5);
    Point* p0 = Pt(0, 5);
    Point* p1 = Pt(15, 5);
    On(p1, c, 0);
    Droite* d = Kept(p0, p1, ref);
    Moved(p0, {0, 8});
    auto M = d->prppupdate1();
    ASSERT_TRUE(M && !M->Null());
    ExpectPoint(*M * BasicPoint(15, 5), 16, 8);
    // The new line misses the circle.
    p0->MoveTo(BasicPoint(0, 20));
    EXPECT_TRUE(d->prppupdate1()->Null());

    // On a shape that is neither a line, a polygon nor a circle: p1 stays.
    Shape* blob = Make({Pt(40, 40), Pt(41, 40)}, 4);
    p1->EditRare().PointSur.edit().RemoveAll();
    p1->forme = 0;
    On(p1, blob, 0);
    p0->MoveTo(BasicPoint(0, 8));
    M = d->prppupdate1();
    ASSERT_TRUE(M && !M->Null());
    ExpectPoint(*M * BasicPoint(15, 5), 15, 5);
}

TEST_F(DroiteUpkeepTest, AFreeSecondPointFollowsAtTheOldLength) {
    Polygon* ref = Poly({{0, 0}, {0, 10}, {10, 10}});
    Point* p0 = Pt(0, 0);
    Point* p1 = Pt(0, 4);
    Droite* d = Kept(p0, p1, ref, ConstructionCode::Perpendicular);
    // The reference side turns to run right, so the perpendicular runs up;
    // the dragged second point is taken back to the old length along it.
    ref->Points[1]->MoveTo(BasicPoint(10, 0));
    Moved(p1, {7, 7});
    auto M = d->prppupdate1();
    ASSERT_TRUE(M && !M->Null());
    ExpectPoint(*M * BasicPoint(0, 4), 0, 4);
    Moved(p0, {1, 1});
    p1->Modified = false;
    M = d->prppupdate1();
    ExpectPoint(*M * BasicPoint(0, 4), 1, 5);
}

TEST_F(DroiteUpkeepTest, TwoVerticesMoved) {
    Polygon* ref = Poly({{0, 0}, {10, 0}, {0, 10}});
    Point* p0 = Pt(0, 0);
    Point* p1 = Pt(10, 0);
    Droite* d = Kept(p0, p1, ref);
    // None slides on a shape: the second point is projected on the new line.
    Moved(p0, {0, 2});
    Moved(p1, {8, 5});
    auto M = d->prppupdate2();
    ASSERT_TRUE(M && !M->Null());
    ExpectPoint(p1->Bpt, 8, 2);
    ExpectPoint(*M * BasicPoint(10, 0), 8, 2);

    // Both slide on shapes and the line keeps its direction: the map of the
    // two pairs, nothing re-placed.
    Polygon* square = Poly({{-50, -50}, {50, -50}, {50, 50}, {-50, 50}});
    Point* q0 = Pt(-50, 0);
    Point* q1 = Pt(50, 0);
    On(q0, square, 3);
    On(q1, square, 1);
    q0->Liberte = q1->Liberte = 1;
    Droite* e = Kept(q0, q1, ref);
    Moved(q0, {-50, 3});
    Moved(q1, {50, 3});
    M = e->prppupdate2();
    ASSERT_TRUE(M && !M->Null());
    ExpectPoint(*M * BasicPoint(50, 0), 50, 3);
    ExpectPoint(q1->Bpt, 50, 3);
}

TEST_F(DroiteUpkeepTest, RePlacingAPointOnItsSupport) {
    Polygon* ref = Poly({{0, 0}, {10, 0}, {0, 10}});
    Polygon* tri = Poly({{20, 0}, {20, 10}, {30, 30}});
    Point* p0 = Pt(0, 5);
    Point* p = Flag(20, 5);
    On(p, tri, 0);
    Droite* d = Kept(p0, p, ref);
    // The line from the other point along the reference meets side 0 (from
    // (20, 0) to (20, 10)) outside it.
    auto M = d->prpupdate11(p, {0, 5}, {20, 5}, {0, 40}, std::nullopt);
    ASSERT_TRUE(M && !M->Null());
    EXPECT_TRUE(p->Invalid);
    EXPECT_TRUE(p->Modified);
    ExpectPoint(p->Bpt, 20, 40);
    ExpectPoint(*M * BasicPoint(20, 5), 20, 40);
    // Inside it: valid again.
    d->prpupdate11(p, {0, 5}, {20, 5}, {0, 7}, std::nullopt);
    EXPECT_FALSE(p->Invalid);
    ExpectPoint(p->Bpt, 20, 7);

    // On a circle the line misses: invalid, not moved, no map.
    Circle* c = Round({50, 5}, 5);
    Point* r = Flag(45, 5);
    On(r, c, 0);
    Droite* e = Kept(Pt(0, 5), r, ref);
    M = e->prpupdate11(r, {0, 5}, {45, 5}, {0, 30}, std::nullopt);
    EXPECT_TRUE(r->Invalid);
    EXPECT_TRUE(r->Modified);
    ExpectPoint(r->Bpt, 45, 5);
    EXPECT_TRUE(M->Null());
}

TEST_F(DroiteUpkeepTest, TheFigureUpdateKeepsParallelsAndPerpendicularsFollowingTheirTurnedReference) {
    const double r = 20 / std::sqrt(2.0);
    struct Case {
        std::int64_t oper;
        BasicPoint second, followed;
    };
    for (const Case c : {Case{ConstructionCode::Parallel, {20, 5}, {r, 5 + r}},
                         Case{ConstructionCode::Perpendicular, {0, 25}, {-r, 5 + r}}}) {
        Polygon* ref = Poly({{0, 0}, {10, 0}, {0, 10}});
        Point* p0 = Pt(0, 5);
        Point* p1 = Pt(c.second.x, c.second.y);
        Droite* d = Kept(p0, p1, ref, c.oper);
        ref->Points[1]->MoveTo(BasicPoint(10, 10));
        EXPECT_FALSE(d->check());
        ASSERT_TRUE(sub->subfigupdate());
        EXPECT_TRUE(d->check());
        ExpectPoint(p0->Bpt, 0, 5);
        ExpectPoint(p1->Bpt, c.followed.x, c.followed.y);
    }
}

}  // namespace
