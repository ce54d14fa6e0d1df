// Duplicated points placed the way their model lies on its support, chains
// of duplicates, and the special placement of a constrained vertex.
#include <gtest/gtest.h>

#include <cmath>

#include "model/ConstructionCodes.h"
#include "model/PointFixtures.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

class PointDuplicate : public PointWorld {
protected:
    // A regular pentagon of radius r about c.
    ::Polygon* Pentagon(BasicPoint c, double r = 40) {
        std::vector<BasicPoint> v;
        for (int i = 0; i < 5; ++i) v.emplace_back(c.x + r * std::cos(TwoPi * i / 5), c.y + r * std::sin(TwoPi * i / 5));
        return Poly(v);
    }
    // A new point at abscissa t on side k of g.
    Point* On(::Polygon* g, std::int64_t k, double t) {
        const BasicPoint& a = g->Points[static_cast<std::size_t>(k)]->Bpt;
        const BasicPoint& b = g->Points[static_cast<std::size_t>((k + 1) % g->npts)]->Bpt;
        const BasicPoint q = a + (b - a) * t;
        Point* p = Pt(q.x, q.y);
        p->PutOn(g);
        return p;
    }
    static std::int64_t Offset(Point* q) { return q->ConstructedBy->IntAt(0).value_or(-99); }
};

TEST_F(PointDuplicate, OnTheModelsOwnSideTheCopyTakesTheMirrorPlace) {
    ::Polygon* sq = Poly({{0, 0}, {40, 0}, {40, 40}, {0, 40}});
    for (double r : {0.25, 0.5}) {
        Point* p = On(sq, 0, r);
        Point* q = Pt(20, 2);
        p->PutDuplicateOn(sq, q);
        ExpectPoint(q->Bpt, 40 * (1 - r), 0);
        EXPECT_EQ(q->location()[0], 1 - r);
        ASSERT_TRUE(q->ConstructedBy);
        EXPECT_EQ(q->ConstructedBy->Shape, p);
        EXPECT_EQ(q->ConstructedBy->Oper, ConstructionCode::DuplicatedPoint);
        EXPECT_EQ(Offset(q), 0);
        EXPECT_EQ(q->forme, 1);
        EXPECT_EQ(q->Liberte, p->Liberte);
    }
}

TEST_F(PointDuplicate, OnAnotherSideTheOffsetIsTheDifferenceOfSidesModuloTheVertices) {
    ::Polygon* g = Pentagon({0, 0});
    ::Polygon* h = Pentagon({200, 0});
    Point* p = On(g, 3, 0.3);
    // Near side 1 of the other pentagon.
    const BasicPoint& a = h->Points[1]->Bpt;
    const BasicPoint& b = h->Points[2]->Bpt;
    const BasicPoint m = (a + b) / 2;
    Point* q = Pt(m.x, m.y);
    p->PutDuplicateOn(h, q);
    EXPECT_EQ(q->Numside()[0], 1);
    EXPECT_EQ(q->location()[0], 0.3);
    ExpectPoint(q->Bpt, a.x + (b.x - a.x) * 0.3, a.y + (b.y - a.y) * 0.3);
    EXPECT_EQ(Offset(q), 3);  // 1 - 3 = -2, non-negative modulo 5
}

TEST_F(PointDuplicate, ACopyAtTheSameParameterHangsUnderTheLastCopyOfTheChain) {
    ::Polygon* g = Pentagon({0, 0});
    ::Polygon* h = Pentagon({200, 0});
    Point* p = On(g, 0, 0.4);
    auto copy = [&](Point* model) {
        Point* q = On(h, 2, 0.5);
        model->PutDuplicateOn(h, q);
        return q;
    };
    Point* d1 = copy(p);
    EXPECT_EQ(d1->ConstructedBy->Shape, p);
    Point* d2 = copy(p);
    EXPECT_EQ(d2->ConstructedBy->Shape, d1);
    Point* d3 = copy(p);
    EXPECT_EQ(d3->ConstructedBy->Shape, d2);
    EXPECT_EQ(Offset(d3), 0);
    // A first copy whose parameter differs by any amount ends the walk.
    d1->EditRare().location[0] += 1e-12;
    EXPECT_EQ(copy(p)->ConstructedBy->Shape, p);
}

TEST_F(PointDuplicate, TheCopyKeepsItsSideBetweenPolygonsAndSegments) {
    ::Polygon* sq = Poly({{0, 0}, {40, 0}, {40, 40}, {0, 40}});
    Droite* seg = Line({0, 100}, {40, 100}, 2);
    Droite* line = Line({0, 200}, {40, 200}, 0);
    Point* onPoly = On(sq, 0, 0.5);
    Point* q1 = Pt(10, 100);
    onPoly->PutDuplicateOn(seg, q1);
    EXPECT_TRUE(q1->Surseg);
    Point* onLine = Pt(10, 200);
    onLine->PutOn(line);
    Point* q2 = Pt(20, 0);
    onLine->PutDuplicateOn(sq, q2);
    EXPECT_FALSE(q2->Surseg);
    onLine->Surseg = true;
    Point* q3 = Pt(20, 0);
    onLine->PutDuplicateOn(sq, q3);
    EXPECT_TRUE(q3->Surseg);
}

TEST_F(PointDuplicate, TheFirstDuplicatedPointBuiltFromAPoint) {
    Point* p = Pt(0, 0);
    Point* d = nullptr;
    EXPECT_FALSE(p->admitsduplicate(d));
    EXPECT_EQ(d, nullptr);
    Pt(1, 1)->SetConstructedBy(p, ConstructionCode::Centre);
    Point* dup = Pt(2, 2);
    dup->SetConstructedBy(p, ConstructionCode::DuplicatedPoint);
    Pt(3, 3)->SetConstructedBy(p, ConstructionCode::DuplicatedPoint);
    EXPECT_TRUE(p->admitsduplicate(d));
    EXPECT_EQ(d, dup);
}

TEST_F(PointDuplicate, ASpecialVertexMovesAlongItsFreeLineOntoTheOtherShape) {
    // An isosceles triangle on (0, 0) and (10, 0): its apex moves on x = 5.
    auto* iso = list().make<fakes::Kinded>(std::vector<Point*>{Pt(0, 0), Pt(10, 0), Pt(5, 3)},
                                           std::vector<ShapeKind>{ShapeKind::TriangIso, ShapeKind::Polygon});
    ::Polygon* other = Poly({{-20, 20}, {20, 20}, {20, 40}, {-20, 40}});
    Point* ref = Pt(0, 0);
    ref->SpecialPuton(iso, 2, other, 0);
    ExpectPoint(iso->Points[2]->Bpt, 5, 20);
    // Parallel to the side, or meeting its line outside the segment: no move.
    ref->SpecialPuton(iso, 2, other, 1);
    ExpectPoint(iso->Points[2]->Bpt, 5, 20);
    ::Polygon* aside = Poly({{30, 50}, {40, 50}, {40, 60}});
    ref->SpecialPuton(iso, 2, aside, 0);
    ExpectPoint(iso->Points[2]->Bpt, 5, 20);
    // A shape without a free line keeps its vertices.
    ref->SpecialPuton(other, 0, aside, 2);
    ExpectPoint(other->Points[0]->Bpt, -20, 20);
}

TEST_F(PointDuplicate, AnArcVertexMovesOnItsWholeCircleToTheNearerCrossing) {
    auto* arc = list().make<fakes::Kinded>(std::vector<Point*>{Pt(0, 0), Pt(10, 0), Pt(0, 10)},
                                           std::vector<ShapeKind>{ShapeKind::Arc, ShapeKind::Circle});
    // The line y = -6 meets the circle at (-8, -6) and (8, -6), off the arc.
    Droite* line = Line({-50, -6}, {50, -6}, 0);
    Point* ref = Pt(-9, -5);
    ref->SpecialPuton(arc, 2, line, 0);
    ExpectPoint(arc->Points[2]->Bpt, -8, -6);
}

}  // namespace
