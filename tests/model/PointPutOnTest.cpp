// Putting a point on a shape by its position (projected, the parameter
// follows) and at a parameter (the parameter is the truth), on each kind of
// support.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "model/ConstructionCodes.h"
#include "model/PointFixtures.h"
#include "shapes/Arc.h"
#include "shapes/Supphom.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

class PointPutOn : public PointWorld {
protected:
    // The square (0, 0), (10, 0), (10, 10), (0, 10): side k from vertex k.
    ::Polygon* Square() { return Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}); }
    // The arc about (0, 0) from (10, 0) to (0, 10), or to (0, -10) turning
    // clockwise.
    Arc* QuarterArc(bool clockwise = false) {
        return list().make<Arc>(Pt(0, 0), Pt(10, 0), Pt(0, clockwise ? -10 : 10));
    }
};

// --- By the position

TEST_F(PointPutOn, ByThePositionOnEachSupport) {
    struct Case {
        std::string what;
        Shape* support;
        BasicPoint from;
        BasicPoint to;
        double location;
        std::int64_t side;
        bool surseg;
    };
    const Case cases[] = {
        {"segment, inside", Line({0, 0}, {10, 0}, 2), {4, 3}, {4, 0}, 0.4, 0, true},
        {"segment, past its second end", Line({0, 0}, {10, 0}, 2), {12, 1}, {10, 0}, 1, 0, true},
        {"segment, before its first end", Line({0, 0}, {10, 0}, 2), {-3, 1}, {0, 0}, 0, 0, true},
        {"half-line, behind its origin", Line({0, 0}, {10, 0}, 1), {-3, 1}, {0, 0}, 0, 0, false},
        {"half-line, far along", Line({0, 0}, {10, 0}, 1), {30, 2}, {30, 0}, 3, 0, false},
        {"line, any abscissa", Line({0, 0}, {10, 0}, 0), {-5, 2}, {-5, 0}, -0.5, 0, false},
        {"circle", Circ({0, 0}, {5, 0}), {0, 6}, {0, 5}, 0.25, 0, false},
        {"circle turning clockwise", Circ({0, 0}, {5, 0}, -1), {0, 6}, {0, 5}, 0.75, 0, false},
        {"circle, at its centre", Circ({0, 0}, {5, 0}), {0, 0.005}, {0, 0.005}, 0.25, 0, false},
        {"polygon side 1", Square(), {10.5, 4}, {10, 4}, 0.4, 1, false},
        {"polygon side 3, its last", Square(), {-1, 2}, {0, 2}, 0.8, 3, false},
        {"arc, within its angle", QuarterArc(), {6, 6}, {std::sqrt(50.0), std::sqrt(50.0)}, 0.5, 0, false},
        {"arc, outside: the nearer end", QuarterArc(), {-5, -1}, {0, 10}, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Point* p = Pt(c.from.x, c.from.y);
        p->PutOn(c.support);
        ExpectPoint(p->Bpt, c.to.x, c.to.y);
        ASSERT_EQ(p->PointSur()->count(), 1);
        EXPECT_EQ(p->PointSur()->item(0), c.support);
        EXPECT_NEAR(p->location()[0], c.location, 1e-9);
        EXPECT_EQ(p->Numside()[0], c.side);
        EXPECT_EQ(p->forme, 1);
        EXPECT_EQ(p->Liberte, 1);
        EXPECT_EQ(p->Surseg, c.surseg);
        EXPECT_TRUE(p->BelongTo(c.support));
    }
}

TEST_F(PointPutOn, TheSameSupportTwiceIsRecordedOnce) {
    Droite* s = Line({0, 0}, {10, 0}, 0);
    Point* p = Pt(2, 1);
    p->PutOn(s);
    p->MoveTo(BasicPoint(7, -3));
    p->PutOn(s);
    EXPECT_EQ(p->PointSur()->count(), 1);
    EXPECT_EQ(p->location().size(), 1u);
    EXPECT_NEAR(p->location()[0], 0.7, 1e-9);
    ExpectPoint(p->Bpt, 7, 0);
}

TEST_F(PointPutOn, NeitherOnAPointNorOnTheAxes) {
    Point* p = Pt(1, 1);
    p->Liberte = 5;  // a recomputation would show
    p->PutOn(Pt(1, 1));
    p->PutOn(Axes());
    EXPECT_EQ(p->PointSur()->count(), 0);
    EXPECT_EQ(p->forme, 0);
    EXPECT_EQ(p->Liberte, 5);
    ExpectPoint(p->Bpt, 1, 1);
}

TEST_F(PointPutOn, AVertexStaysOffASegmentHeldByItsOwnShape) {
    ::Polygon* T = Poly({{0, 0}, {10, 0}, {0, 10}});
    Point* v = T->Points[0];
    Point* onT = Pt(5, 0);
    onT->PutOn(T);
    Droite* held = list().make<Droite>(onT, Pt(-5, -5), std::int64_t{2});
    EXPECT_FALSE(v->authorisedputon(held));
    v->PutOn(held);
    EXPECT_EQ(v->PointSur()->count(), 0);
    Droite* side = list().make<Droite>(T->Points[1], T->Points[2], std::int64_t{2});
    EXPECT_TRUE(v->authorisedputon(side));
}

TEST_F(PointPutOn, APolygonSideIsKeptOrTakenByTheRules) {
    ::Polygon* sq = Square();
    // Kept by a point that keeps its side: clamped to side 0.
    Point* kept = Pt(5, 0);
    kept->PutOn(sq);
    kept->Surseg = true;
    kept->MoveTo(BasicPoint(11, 5));
    kept->PutOn(sq);
    EXPECT_EQ(kept->Numside()[0], 0);
    ExpectPoint(kept->Bpt, 10, 0);
    // Taken by a free one.
    Point* free = Pt(5, 0);
    free->PutOn(sq);
    free->MoveTo(BasicPoint(11, 5));
    free->PutOn(sq);
    EXPECT_EQ(free->Numside()[0], 1);
    ExpectPoint(free->Bpt, 10, 5);
    // Between sides, far from any: the side stays, the point is clamped.
    free->MoveTo(BasicPoint(30, 30));
    free->PutOn(sq);
    EXPECT_EQ(free->Numside()[0], 1);
    ExpectPoint(free->Bpt, 10, 10);
    // Frozen by a cut piece built from it, unless it is being created.
    Point* cut = Pt(5, 0);
    cut->PutOn(sq);
    Pt(9, 9)->SetConstructedBy(cut, ConstructionCode::Cut);
    cut->MoveTo(BasicPoint(11, 5));
    cut->PutOn(sq);
    EXPECT_EQ(cut->Numside()[0], 0);
    cut->IsInConstruction = true;
    cut->PutOn(sq);
    EXPECT_EQ(cut->Numside()[0], 1);
}

TEST_F(PointPutOn, TheFootOfAPerpendicularIsInvalidOffItsSide) {
    ::Polygon* sq = Square();
    Point* foot = Pt(5, 0);
    foot->PutOn(sq);
    Droite* perp = list().make<Droite>(foot, Pt(5, 5), std::int64_t{0});
    perp->SetConstructedBy(sq, ConstructionCode::Perpendicular);
    ASSERT_TRUE(foot->pieddeperp());
    // Past the end of side 0 and over no other side.
    foot->MoveTo(BasicPoint(14, -3));
    foot->PutOn(sq);
    EXPECT_TRUE(foot->Invalid);
    ExpectPoint(foot->Bpt, 14, -3);
    EXPECT_NEAR(foot->location()[0], 1.4, 1e-9);
    foot->MoveTo(BasicPoint(5, 1));
    foot->PutOn(sq);
    EXPECT_FALSE(foot->Invalid);
    ExpectPoint(foot->Bpt, 5, 0);
}

TEST_F(PointPutOn, AnArcEndOnASideMeetingAtTheArcCentreKeepsItsSide) {
    // A pentagon whose vertex 2 is the centre of an arc.
    ::Polygon* g = Poly({{0, 0}, {20, 0}, {30, 15}, {15, 30}, {-5, 15}});
    Point* centre = g->Points[2];
    struct Case {
        BasicPoint end;
        bool keeps;
    };
    const Case cases[] = {
        {{25, 7.5}, true},    // side 1, ending at the centre
        {{22.5, 22.5}, true}, // side 2, starting at the centre
        {{5, 22.5}, false},   // side 3
    };
    for (const Case& c : cases) {
        Point* e = Pt(c.end.x, c.end.y);
        list().make<fakes::Kinded>(std::vector<Point*>{centre, Pt(40, 40), e},
                                   std::vector<ShapeKind>{ShapeKind::Arc, ShapeKind::Circle});
        e->PutOn(g);
        EXPECT_EQ(e->Surseg, c.keeps) << c.end.x << ", " << c.end.y;
    }
    // The centre of the arc on no vertex of the pentagon.
    Point* e = Pt(50, 50);
    list().make<fakes::Kinded>(std::vector<Point*>{Pt(60, 60), Pt(40, 40), e},
                               std::vector<ShapeKind>{ShapeKind::Arc, ShapeKind::Circle});
    e->PutOn(g);
    EXPECT_FALSE(e->Surseg);
}

TEST_F(PointPutOn, AnInvalidPointOffItsSideIsNotReseated) {
    ::Polygon* sq = Square();
    Point* p = Pt(5, 0);
    p->PutOn(sq);
    p->Invalid = true;
    p->MoveTo(BasicPoint(10.5, 5));  // over side 1 now
    p->PutOnSide(sq);
    ExpectPoint(p->Bpt, 10.5, 5);
    EXPECT_EQ(p->Numside()[0], 0);
    p->MoveTo(BasicPoint(5, 1));  // back over side 0
    p->PutOnSide(sq);
    ExpectPoint(p->Bpt, 5, 0);
}

// A band between the line of its points 0 and 1 and the parallel through its
// point 2 (sides 0 and 2), as the shape interface shows it.
class Band : public fakes::Chain {
public:
    using fakes::Chain::Chain;
    bool IsKindOf(ShapeKind k) const override {
        return k == ShapeKind::Bande || k == ShapeKind::Polygon || k == ShapeKind::Lacet;
    }
    BasicPoint Corner() const { return Points[2]->Bpt + Points[1]->Bpt - Points[0]->Bpt; }
    std::int64_t PointOnSide(const BasicPoint& p) override {
        const double d0 = p.Distance(Points[0]->Bpt, Points[1]->Bpt);
        const double d2 = p.Distance(Points[2]->Bpt, Corner());
        if (d0 >= fakes::Magnetic() && d2 >= fakes::Magnetic()) return -1;
        return d0 <= d2 ? 0 : 2;
    }
    std::optional<BiBPoint> GetBibSide(std::int64_t i) override {
        if (i == 0) return BiBPoint(Points[0]->Bpt, Points[1]->Bpt);
        if (i == 1 || i == 2) return BiBPoint(Points[2]->Bpt, Corner());
        return std::nullopt;
    }
    void Positionner(Point* p) override { p->PutOnBande(this); }
};

TEST_F(PointPutOn, ABandSideOnceSetIsKept) {
    auto* band = list().make<Band>(std::vector<Point*>{Pt(0, 0), Pt(10, 0), Pt(0, 30)});
    Point* p = Pt(25, 31);
    p->PutOn(band);
    EXPECT_EQ(p->Numside()[0], 2);
    EXPECT_NEAR(p->location()[0], 2.5, 1e-9);  // 0 at point 2, 1 at the fourth corner
    ExpectPoint(p->Bpt, 25, 30);
    p->MoveTo(BasicPoint(4, 1));  // nearer the other line now
    p->PutOn(band);
    EXPECT_EQ(p->Numside()[0], 2);
    ExpectPoint(p->Bpt, 4, 30);
    // Near neither line: no side, the point stays.
    Point* far = Pt(5, 15);
    far->PutOn(band);
    EXPECT_EQ(far->Numside()[0], -1);
    ExpectPoint(far->Bpt, 5, 15);
}

// An angular sector: its half-lines from vertex 0 through vertex 1 (side 0)
// and through vertex 2 (side 2).
class Sector : public fakes::Chain {
public:
    using fakes::Chain::Chain;
    bool IsKindOf(ShapeKind k) const override { return k == ShapeKind::Secteur || k == ShapeKind::Lacet; }
    std::int64_t PointOnSide(const BasicPoint& p) override {
        if (p.Distance(Points[0]->Bpt, Points[1]->Bpt) < fakes::Magnetic()) return 0;
        if (p.Distance(Points[0]->Bpt, Points[2]->Bpt) < fakes::Magnetic()) return 2;
        return -1;
    }
    void Positionner(Point* p) override { p->PutOnSecteur(this); }
};

TEST_F(PointPutOn, ASectorSideIsAHalfLineFromTheCentre) {
    auto* sector = list().make<Sector>(std::vector<Point*>{Pt(0, 0), Pt(10, 0), Pt(0, 10)});
    Point* behind = Pt(-4, 1);
    behind->PutOn(sector);
    EXPECT_EQ(behind->Numside()[0], 0);
    EXPECT_EQ(behind->location()[0], 0);
    ExpectPoint(behind->Bpt, 0, 0);
    Point* up = Pt(1, 25);
    up->PutOn(sector);
    EXPECT_EQ(up->Numside()[0], 2);
    EXPECT_NEAR(up->location()[0], 2.5, 1e-9);
    ExpectPoint(up->Bpt, 0, 25);
}

TEST_F(PointPutOn, AHomothetySupportIsOnlyRecorded) {
    auto* h = list().make<Supphom>(Pt(0, 0), Pt(4, 0), Pt(8, 0));
    Point* p = Pt(3, 2);
    p->PutOn(h);
    EXPECT_EQ(p->PointSur()->count(), 1);
    EXPECT_EQ(p->forme, 1);
    ExpectPoint(p->Bpt, 3, 2);
    // Not attached: the support does not list it and is none of its parents.
    EXPECT_FALSE(p->BelongTo(h));
    EXPECT_EQ(h->GetIndex(p), -1);
    Shape* found = nullptr;
    EXPECT_EQ(p->isonasupphom(found), -1);
    EXPECT_EQ(found, nullptr);
}

// --- At a parameter

TEST_F(PointPutOn, AtAParameterOnEachSupport) {
    struct Case {
        std::string what;
        Shape* support;
        BasicPoint from;  // over the side the parameter is taken on
        double r;
        BasicPoint to;
    };
    ::Polygon* T = Poly({{0, 0}, {10, 0}, {0, 10}});
    const Case cases[] = {
        {"segment start", Line({0, 0}, {10, 0}, 2), {3, 0}, 0, {0, 0}},
        {"segment end", Line({0, 0}, {10, 0}, 2), {3, 0}, 1, {10, 0}},
        {"past the segment", Line({0, 0}, {10, 0}, 2), {3, 0}, 1.5, {15, 0}},
        {"triangle side 2", T, {0, 3}, 0.5, {0, 5}},
        {"circle, clockwise quarter", Circ({0, 0}, {5, 0}, -1), {5, 0}, 0.25, {0, -5}},
        {"circle, counter-clockwise quarter", Circ({0, 0}, {5, 0}, 1), {5, 0}, 0.25, {0, 5}},
        {"arc start", QuarterArc(), {10, 0}, 0, {10, 0}},
        {"arc end", QuarterArc(), {10, 0}, 1, {0, 10}},
        {"arc middle", QuarterArc(), {10, 0}, 0.5, {std::sqrt(50.0), std::sqrt(50.0)}},
        {"clockwise arc end", QuarterArc(true), {10, 0}, 1, {0, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Point* p = Pt(c.from.x, c.from.y);
        p->PutOn(c.support, c.r);
        ExpectPoint(p->Bpt, c.to.x, c.to.y);
        ASSERT_EQ(p->location().size(), 1u);
        EXPECT_EQ(p->location()[0], c.r);
        // The count of supports and the mobility are the caller's.
        EXPECT_EQ(p->forme, 0);
    }
}

TEST_F(PointPutOn, AtAParameterWithoutASideTheSupportIsRecordedOnly) {
    ::Polygon* sq = Poly({{0, 0}, {40, 0}, {40, 40}, {0, 40}});
    Point* p = Pt(20, 20);  // over no side
    p->PutOn(sq, 0.5);
    EXPECT_EQ(p->Numside(), std::vector<std::int64_t>{-1});
    EXPECT_EQ(p->location(), std::vector<double>{0.5});
    EXPECT_TRUE(p->BelongTo(sq));
    ExpectPoint(p->Bpt, 20, 20);
    // A side number the shape no longer has: nothing changes.
    p->EditRare().Numside[0] = 4;
    p->PutOn(sq, 0.25);
    EXPECT_EQ(p->location(), std::vector<double>{0.5});
    ExpectPoint(p->Bpt, 20, 20);
    // A recorded side: the parameter is the truth, nothing is clamped.
    p->EditRare().Numside[0] = 1;
    p->PutOn(sq, 1.5);
    ExpectPoint(p->Bpt, 40, 60);
    EXPECT_EQ(p->PointSur()->count(), 1);
}

TEST_F(PointPutOn, APastedPointOnItsTargetCountsItsSupport) {
    Droite* s = Line({0, 0}, {10, 0}, 2);
    Point* p = Pt(3, 0);
    p->PutOn(s);
    Droite* target = Line({0, 5}, {10, 5}, 2);
    auto* copy = dynamic_cast<Point*>(p->Paste(list(), BasicPoint(0, 0), target));
    ASSERT_NE(copy, nullptr);
    ExpectPoint(copy->Bpt, 3, 5);
    EXPECT_EQ(copy->forme, 1);
    EXPECT_EQ(copy->Liberte, 1);
}

}  // namespace
