// What attracts a dragged point: scores by a point, by the outline of each
// kind of shape, by the document in drawing order; the reach test and the
// landing places on lines and sides.  The canvas shows one pixel a unit, so
// the magnetic distance is 8 units and scores count pixels.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/PointFixtures.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

class PointMagnetism : public PointWorld {
protected:
    // The dragged point: filed nowhere in the drawing order.
    Point* Dragged(double x, double y) { return list().make<Point>(BasicPoint(x, y)); }
};

// A cube's outline corners 0 to 5 and its inner corner 6, by the shape
// interface.
class Cube : public fakes::Chain {
public:
    using fakes::Chain::Chain;
    bool IsKindOf(ShapeKind k) const override {
        return k == ShapeKind::Cube || k == ShapeKind::Polygon || k == ShapeKind::Lacet;
    }
};

// The arc of centre point 0 through point 1, on the quarter where x and y
// are positive.
class QuarterArc : public fakes::Chain {
public:
    using fakes::Chain::Chain;
    bool IsKindOf(ShapeKind k) const override { return k == ShapeKind::Arc || k == ShapeKind::Circle; }
    std::optional<BasicPoint> GetGravityCenter() override { return Points[0]->Bpt; }
    double GetRadius() override { return Points[0]->Bpt.Distance(Points[1]->Bpt); }
    double GetBoundingRadius() override { return GetRadius(); }
    bool pInShape(const BasicPoint& p) override {
        const BasicPoint v = p - Points[0]->Bpt;
        return v.x >= 0 && v.y >= 0 && std::abs(v.norme() - GetRadius()) < fakes::Magnetic();
    }
};

TEST_F(PointMagnetism, ByAPointTheScoreCountsPixelsWithinReach) {
    Point* p = Dragged(0, 0);
    struct Case {
        double d;
        std::int64_t score;
    };
    for (const Case& c : {Case{0, 10000}, Case{2.2, 9997}, Case{2.7, 9997}, Case{7.99, 9992}, Case{8, 0}}) {
        Point* q = Pt(c.d, 0);
        BasicPoint at(-1, -1);
        EXPECT_EQ(p->Magnetism3(q, at), c.score) << c.d;
        if (c.score > 0)
            ExpectPoint(at, c.d, 0);
        else
            ExpectPoint(at, -1, -1);
    }
    BasicPoint at;
    EXPECT_EQ(p->Magnetism3(p, at), 0);
    // At 25 pixels a unit the same pixels score the same.
    testworld::InstallCanvas(800, 600, 25);
    EXPECT_EQ(p->Magnetism3(Pt(0.1, 0), at), 9997);
}

TEST_F(PointMagnetism, ByOneShapeTheOutlineScoresTenAtItsLandingPlace) {
    struct Case {
        std::string what;
        Shape* shape;
        BasicPoint from;
        std::int64_t score;
        BasicPoint to;
    };
    ::Polygon* square = Poly({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    Circle* circle = Circ({0, 300}, {50, 300});
    auto* arc = list().make<QuarterArc>(std::vector<Point*>{Pt(300, 0), Pt(350, 0)});
    const Case cases[] = {
        {"segment", Line({0, -200}, {100, -200}, 2), {40, -197}, 10, {40, -200}},
        {"line, far past its points", Line({0, -300}, {100, -300}, 0), {-40, -297}, 10, {-40, -300}},
        {"line, at the reach", Line({0, -400}, {100, -400}, 0), {40, -392}, 0, {}},
        {"half-line, far along", Line({0, -500}, {100, -500}, 1), {200, -505}, 10, {200, -500}},
        {"half-line, behind its origin", Line({0, -600}, {100, -600}, 1), {-40, -597}, 0, {}},
        {"polygon side", square, {50, 3}, 10, {50, 0}},
        {"polygon inside, over no side", square, {50, 50}, 0, {}},
        {"circle from inside", circle, {0, 345}, 10, {0, 350}},
        {"circle from inside at the reach", circle, {0, 342}, 10, {0, 350}},
        {"circle from outside at the reach", circle, {0, 358}, 0, {}},
        {"arc", arc, {300, 47}, 10, {300, 50}},
        {"arc's circle outside the arc", arc, {300, -47}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Point* p = Dragged(c.from.x, c.from.y);
        BasicPoint at;
        Shape* attracting = nullptr;
        EXPECT_EQ(p->Magnetism2(c.shape, at, attracting), c.score);
        if (c.score > 0) {
            ExpectPoint(at, c.to.x, c.to.y);
            EXPECT_EQ(attracting, c.shape);
        } else {
            EXPECT_EQ(attracting, nullptr);
        }
    }
}

TEST_F(PointMagnetism, AShapesPointWithinReachBeatsItsOutline) {
    Droite* s = Line({0, 0}, {100, 0}, 2);
    Point* p = Dragged(3, 1);
    BasicPoint at;
    Shape* attracting = nullptr;
    EXPECT_EQ(p->Magnetism2(s, at, attracting), 9996);
    EXPECT_EQ(attracting, s->Points[0]);
    ExpectPoint(at, 0, 0);
    // Of two points at the same score the earlier child stays.
    Droite* t = Line({0, 20}, {2, 20}, 2);
    Point* q = Dragged(1, 20.5);
    EXPECT_EQ(q->Magnetism2(t, at, attracting), 9998);
    EXPECT_EQ(attracting, t->Points[0]);
    // A hidden point is skipped and the outline attracts; on a standard
    // shape it still counts.
    s->Points[0]->Hidden = true;
    EXPECT_EQ(p->Magnetism2(s, at, attracting), 10);
    s->std = true;
    EXPECT_EQ(p->Magnetism2(s, at, attracting), 9996);
}

TEST_F(PointMagnetism, AgainstAPointItselfTheAttractingObjectIsNamed) {
    Point* p = Dragged(0, 0);
    Point* q = Pt(8, 0);
    BasicPoint at(-1, -1);
    Shape* attracting = nullptr;
    EXPECT_EQ(p->Magnetism2(q, at, attracting), 0);
    EXPECT_EQ(attracting, q);
    ExpectPoint(at, -1, -1);
    attracting = q;
    EXPECT_EQ(p->Magnetism2(p, at, attracting), 0);
    EXPECT_EQ(attracting, nullptr);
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
    EXPECT_EQ(Dragged(from.x, from.y)->Magnetism2(cube, at, attracting), 10);
    ExpectPoint(at, u.x * (from * u), u.y * (from * u), 1e-9);
    EXPECT_EQ(attracting, cube);
    EXPECT_EQ(Dragged(c2.x, c2.y + 2)->Magnetism2(cube, at, attracting), 0);
    // Form 1: to corners 0, 2 and 4.
    cube->forme = 1;
    EXPECT_EQ(Dragged(c2.x, c2.y + 2)->Magnetism2(cube, at, attracting), 10);
    // On the line of outline edge 0 past corner 0, out of the corner's
    // reach but within that of edge 5: edge 0 stops the search, its clamped
    // place is too far, edge 5 is not tried.
    const BasicPoint past = v[0]->Bpt + (v[0]->Bpt - v[1]->Bpt).normer() * 8.6;
    Point* p = Dragged(past.x, past.y);
    ASSERT_LT(p->Bpt.Distance(v[5]->Bpt, v[0]->Bpt), 8);
    EXPECT_EQ(p->Magnetism2(cube, at, attracting), 0);
}

TEST_F(PointMagnetism, TheReachTestOfEachShape) {
    Point* p = Dragged(0, 0);
    EXPECT_TRUE(p->PossibleAttractionWith(Pt(8, 0)));
    EXPECT_FALSE(p->PossibleAttractionWith(Pt(8.01, 0)));
    EXPECT_FALSE(p->PossibleAttractionWith(Line({-50, 8}, {50, 8}, 0)));
    EXPECT_TRUE(p->PossibleAttractionWith(Line({-50, 7.9}, {50, 7.9}, 0)));
    // Near a segment's line, past its end.
    EXPECT_FALSE(Dragged(116, 4)->PossibleAttractionWith(Line({0, 0}, {100, 0}, 2)));
    EXPECT_TRUE(Dragged(104, 4)->PossibleAttractionWith(Line({0, 0}, {100, 0}, 2)));
    // A shape's disc: bounding radius 50 about (200, 200), 8 more for the
    // reach.
    ::Polygon* g = Poly({{150, 200}, {250, 200}, {200, 250}, {200, 150}});
    EXPECT_TRUE(Dragged(255, 200)->PossibleAttractionWith(g));
    EXPECT_FALSE(Dragged(260, 200)->PossibleAttractionWith(g));
}

TEST_F(PointMagnetism, LandingPlacesOnLinesAndSides) {
    Droite* seg = Line({0, 0}, {10, 0}, 2);
    Droite* half = Line({0, 0}, {10, 0}, 1);
    Droite* line = Line({0, 0}, {10, 0}, 0);
    ExpectPoint(Dragged(4, 3)->ProjectionOnAttractingDroite(seg), 4, 0);
    EXPECT_FALSE(Dragged(12, 1)->ProjectionOnAttractingDroite(seg));
    ExpectPoint(Dragged(12, 1)->ProjectionOnAttractingDroite(half), 12, 0);
    EXPECT_FALSE(Dragged(-1, 1)->ProjectionOnAttractingDroite(half));
    ExpectPoint(Dragged(-1, 1)->ProjectionOnAttractingDroite(line), -1, 0);

    const BasicPoint a(0, 0), b(10, 0);
    ExpectPoint(Dragged(12, 1)->ProjectionOnAttractingSegment(a, b), 10, 0);
    ExpectPoint(Dragged(-2, 5)->ProjectionOnAttractingSegment(a, b), 0, 0);
    ExpectPoint(Dragged(5, 5)->ProjectionOnAttractingSegment(a, b), 5, 0);
    ExpectPoint(Dragged(-3, 2)->ProjectionOnAttractingDemidroite(a, b), 0, 0);
    ExpectPoint(Dragged(30, 2)->ProjectionOnAttractingDemidroite(a, b), 30, 0);

    // The last side of a quadrilateral runs back to vertex 0.
    ::Polygon* q = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ExpectPoint(Dragged(-2, 4)->ProjectionOnAttractingSide(q, 3), 0, 4);
    // An arc side lands on its whole circle.
    q->coord->curved = {0, 1, 0, 0};
    q->coord->centres = {std::nullopt, BasicPoint(5, 5), std::nullopt, std::nullopt};
    const double r = BasicPoint(5, 5).Distance(BasicPoint(10, 0));
    ExpectPoint(Dragged(5, -20)->ProjectionOnAttractingSide(q, 1), 5, 5 - r);
    ExpectPoint(Dragged(5, 5.001)->ProjectionOnAttractingSide(q, 1), 5, 5.001);
}

class PointMagnetismDocument : public PointMagnetism {
protected:
    void SetUp() override {
        PointMagnetism::SetUp();
        Axes();
    }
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

TEST_F(PointMagnetismDocument, NoGridNoPull) {
    Point* p = Dragged(0.4, 0.4);
    BasicPoint at(7, 7);
    EXPECT_EQ(p->GridMagnetism(at), 0);
    ExpectPoint(at, 7, 7);
}

}  // namespace
