// The geometry of lines: hit tests by kind, the reference direction and its
// relation test, parallelism, intersections with lines and circles, the
// prolongation of a polygon side, graduations and the carried
// transformation.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/TransfosList.h"
#include "shapes/Circle.h"
#include "shapes/ShapeFixtures.h"
#include "support/GeometryExpect.h"
#include "transform/Transformation.h"

namespace {

using testgeo::ExpectPoint;

// A canvas of 8 pixels a unit: the magnetic distance is 1.
class DroiteGeometryTest : public ShapeWorld {
protected:
    void SetUp() override {
        // The set-up of TestWorld is called directly, then this class installs its own canvas and
        // points doc at the new document, which the test of the carried transformation reads.
        TestWorld::SetUp();
        testworld::InstallCanvas(800, 600, 8);
        doc = &testworld::NewDocument();
    }
    // A line whose reference is side `side` of g, built as a parallel (1) or
    // a perpendicular (2).
    Droite* Built(BasicPoint a, BasicPoint b, Shape* g, std::int64_t oper, std::int64_t side = 0) {
        // The line is placed first and given its reference afterwards, so its points stay where
        // the test put them even when they contradict the relation. SetConstructedBy must come
        // before the side is added, because it supplies the record whose entry 0 holds that side.
        Droite* d = Line(a, b, 0);
        d->SetConstructedBy(g, oper);
        d->ConstructedBy->Data.emplace_back(side);
        return d;
    }
};

TEST_F(DroiteGeometryTest, HitTestsByKind) {
    ASSERT_DOUBLE_EQ(Globals::can->MagneticDist, 1);
    struct Case {
        std::int64_t kind;
        BasicPoint q;
        bool hit;
    };
    // The limit is strict: 0.999 from the line is a hit and 1 is not. Past a closed end the
    // distance to that end counts, so (10.5, 0) hits a segment ending at (10, 0) and (12, 0)
    // misses. Kind 7 is no known form and misses even on its own middle.
    const Case cases[] = {
        {0, {500, 0.999}, true}, {0, {500, 1}, false},  {0, {-500, -0.5}, true},
        {1, {-0.5, 0.2}, true},  {1, {-3, 0}, false},   {1, {50, 0.5}, true},
        {2, {10.5, 0}, true},    {2, {12, 0}, false},   {2, {5, 0.9}, true},
        {2, {5, 1.1}, false},    {2, {-0.9, 0}, true},  {7, {5, 0}, false},
    };
    for (const Case& c : cases) {
        Droite* d = Line({0, 0}, {10, 0}, c.kind);
        // The kind is written directly so that 7 reaches the hit test as it stands.
        d->nextre = c.kind;
        EXPECT_EQ(d->pInShape(c.q), c.hit) << c.kind << " (" << c.q.x << ", " << c.q.y << ")";
        EXPECT_EQ(d->PointOnSide(c.q), c.hit ? 0 : -1);
    }
}

TEST_F(DroiteGeometryTest, ASegmentAnswersAsItsDistanceAndPlaceAlongItSay) {
    // Segments short and long, far from the origin, nearly flat, tiny; the
    // mouse around their ends and sides, just inside and outside the
    // magnetic distance.
    Droite* d = Line({0, 0}, {1, 0});
    // The references follow the points as they are moved, so a and b are the current ends in every
    // trial.
    const BasicPoint& a = d->Points[0]->Bpt;
    const BasicPoint& b = d->Points[1]->Bpt;
    // The seed is fixed, but the standard leaves the distribution's algorithm to the library, so
    // the exact figures can differ between platforms. The bounds on the hits are wide for that
    // reason.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> unit(-1, 1);
    const double md = Globals::can->MagneticDist;
    int hits = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        // The scale runs from 1e-4 to 1e4, and the first point lies roughly 1e3 to 1e7 from the
        // origin on either side, where rounding begins to matter.
        const double scale = std::pow(10.0, static_cast<int>(rng() % 9) - 4);
        const double away = std::pow(10.0, static_cast<int>(rng() % 5)) * (rng() % 2 ? 1 : -1);
        d->Points[0]->SetBpt(BasicPoint(away * 1e3 + unit(rng) * scale, unit(rng) * scale));
        // The second point is derived from a, so the first has to be moved before it. Every fifth
        // segment is about 1e-12 long and may collapse to a point through rounding; a third of the
        // others are nearly flat.
        d->Points[1]->SetBpt(trial % 5 == 0 ? BasicPoint(a.x + unit(rng) * 1e-12, a.y)
                                            : BasicPoint(a.x + unit(rng) * scale, a.y + unit(rng) * scale * (trial % 3 ? 1 : 1e-9)));
        const BasicPoint& from = rng() % 2 ? a : b;
        // The mouse is put almost exactly at the magnetic distance from an end, off by at most a
        // thousandth or a millionth of a millionth, to try the strict comparison from both sides.
        const double reach = md * (1 + unit(rng) * (rng() % 2 ? 1e-3 : 1e-12));
        const double angle = unit(rng) * 3.2;
        const BasicPoint q = rng() % 3 ? BasicPoint(from.x + reach * std::cos(angle), from.y + reach * std::sin(angle))
                                      : (a + b) * 0.5 + BasicPoint(unit(rng), unit(rng)) * (2 * md);
        // The expected answer is worked out the long way: the line must be nearer than the
        // magnetic distance, and either the foot lies between the ends, with t from 0 to 1, or one
        // end is itself near enough.
        const double t = q.Location(a, b);
        const bool expected =
            md > q.Distance(a, b) && ((t >= 0 && t <= 1) || q.Distance(a) < md || q.Distance(b) < md);
        hits += expected;
        ASSERT_EQ(d->pInShape(q), expected) << "trial " << trial;
    }
    // Both answers must come up in at least a tenth of the trials, or the comparison would prove
    // little.
    EXPECT_GT(hits, 2000);
    EXPECT_LT(hits, 18000);
}

TEST_F(DroiteGeometryTest, DirectionLengthAndOtherPoint) {
    Droite* d = Line({1, 2}, {4, 6});
    // The direction is the plain difference of the ends and is not brought to length 1.
    ExpectPoint(d->Vecteurdirecteur(), 3, 4);
    EXPECT_DOUBLE_EQ(d->longueur(), 5);
    EXPECT_EQ(d->OtherPoint(d->Points[0]), d->Points[1]);
    EXPECT_EQ(d->OtherPoint(d->Points[1]), d->Points[0]);
    // Ends are told apart by object, so a new point at the same place as the first end has no
    // other point.
    EXPECT_EQ(d->OtherPoint(Pt(1, 2)), nullptr);
}

TEST_F(DroiteGeometryTest, TheReferenceDirectionAndTheRelationTest) {
    Polygon* g = Poly({{0, 0}, {10, 0}, {0, 10}});
    Droite* para = Built({0, 5}, {7, 5}, g, ConstructionCode::Parallel);
    ExpectPoint(para->constructbasis(), 1, 0);
    // constructbasis returns a unit vector, while w0 keeps the side's full length.
    ExpectPoint(*para->w0, 10, 0);
    Droite* perp = Built({3, 0}, {3, -4}, g, ConstructionCode::Perpendicular, 1);
    // Side 1 runs from (10, 0) to (0, 10); turned a quarter turn.
    const double r = 1 / std::sqrt(2.0);
    // The side's unit direction is (-r, r), and a quarter turn to the left takes (x, y) to (-y,
    // x), which gives (-r, -r). The line itself points straight down, so the relation test fails.
    ExpectPoint(perp->constructbasis(), -r, -r);
    EXPECT_TRUE(perp->check() == false);

    // The relation holds while the sine stays under 0.01, whatever the sense.
    EXPECT_TRUE(para->check());
    // The line now runs the opposite way and rises by 0.069 over 7, a sine of about 0.00986. With
    // 0.071 it is about 0.0101 and over the limit.
    para->Points[1]->MoveTo(BasicPoint(-7, 5.069));
    EXPECT_TRUE(para->check());
    para->Points[1]->MoveTo(BasicPoint(-7, 5.071));
    EXPECT_FALSE(para->check());
    // A line without a reference has no relation to break.
    EXPECT_TRUE(Line({0, 0}, {3, 7})->check());

    // Re-placing a point: onto the line through the first point along the
    // reference, whatever the target.
    Point* p = Pt(4, 9);
    // Only the point's own place matters: (4, 9) drops to y = 5. The line's second point is still
    // slightly off at this moment, so the direction used is the reference's and not the line's.
    para->Positionner(p, BasicPoint(100, 100));
    ExpectPoint(p->Bpt, 4, 5);
}

TEST_F(DroiteGeometryTest, Parallelism) {
    Polygon* g = Poly({{0, 0}, {10, 0}, {0, 10}});
    // The line climbs by 1 in 7, so only its record can make it parallel to side 0.
    Droite* para = Built({0, 5}, {7, 6}, g, ConstructionCode::Parallel, 0);
    // The recorded side is parallel whatever the geometry; another side is
    // measured.
    EXPECT_TRUE(para->parallelto(g, 0));
    EXPECT_FALSE(para->parallelto(g, 2));
    Droite* other = Line({0, 0}, {0, 5});
    EXPECT_TRUE(Line({3, 3}, {3, 9})->parallelto(other, 0));
    EXPECT_FALSE(Line({3, 3}, {4, 9})->parallelto(other, 0));
    // A degenerate side counts as parallel.
    Polygon* flat = Poly({{0, 0}, {0, 0}, {5, 5}});
    EXPECT_TRUE(Line({0, 0}, {9, 1})->parallelto(flat, 0));

    Droite* base = Line({0, 0}, {10, 0});
    Droite* child = Built({0, 3}, {10, 3}, base, ConstructionCode::Parallel);
    // A line has a single side, so the number asked for makes no difference.
    EXPECT_TRUE(child->parallelto(base, 4));
    EXPECT_TRUE(child->parallele(base));
    // The answer is the same from either end, though only the child holds the record.
    EXPECT_TRUE(base->parallele(child));
    EXPECT_FALSE(Built({0, 3}, {0, 9}, base, ConstructionCode::Perpendicular)->parallele(base));
    EXPECT_FALSE(base->parallele(other));
}

TEST_F(DroiteGeometryTest, IntersectionWithAnotherStraightShape) {
    std::optional<BasicPoint> p;
    // The starting value -7 shows whether a call has written the abscissae.
    double t1 = -7, t2 = -7;
    Droite* a = Line({0, 0}, {10, 0});
    Droite* b = Line({5, -5}, {5, 5});
    EXPECT_EQ(a->Inter(b, p, t1, t2), 1);
    ExpectPoint(p, 5, 0);
    EXPECT_DOUBLE_EQ(t1, 0.5);
    EXPECT_DOUBLE_EQ(t2, 0.5);

    // Segments whose lines cross outside both.
    Droite* c = Line({0, 0}, {1, 0});
    Droite* e = Line({5, 2}, {5, 3});
    // The crossing and both abscissae are filled in even though the result is 0. They count in
    // lengths of each segment from its first point: 5 along the first, and 2 before the start of
    // the second. A caller must therefore go by the result and not by p.
    EXPECT_EQ(c->Inter(e, p, t1, t2), 0);
    ExpectPoint(p, 5, 0);
    EXPECT_DOUBLE_EQ(t1, 5);
    EXPECT_DOUBLE_EQ(t2, -2);

    // Parallel lines: nothing, the abscissae untouched.
    t1 = t2 = -7;
    // p still holds the last crossing here, so the call has to empty it, while t1 and t2 keep
    // their values.
    EXPECT_EQ(a->Inter(Line({0, 1}, {3, 1}, 0), p, t1, t2), 0);
    EXPECT_FALSE(p);
    EXPECT_EQ(t1, -7);

    // A half-line does not reach back.
    Droite* h = Line({6, 0}, {9, 0}, 1);
    EXPECT_EQ(h->Inter(b, p, t1, t2), 0);
    ExpectPoint(p, 5, 0);
}

TEST_F(DroiteGeometryTest, IntersectionWithACircle) {
    // The radius point is added by hand, which makes a circle of radius 5 around the origin.
    Circle* c = list().make<Circle>(std::int64_t{2}, BasicPoint(0, 0));
    Point* r = Pt(5, 0);
    c->Points.push_back(r);
    c->SetPoint(r);
    struct Case {
        double y;
        std::int64_t n;
    };
    // A line within 0.000005 of the radius counts as touching, from inside or outside. At 4.999
    // the half chord is about 0.1, so there are two separate points.
    for (const Case k : {Case{4.999995, 1}, Case{5.000005, 1}, Case{4.999, 2}, Case{6, 0}}) {
        Droite* d = Line({-10, k.y}, {10, k.y}, 2);
        std::vector<std::optional<BasicPoint>> pts(2);
        BasicPoint foot, half;
        EXPECT_EQ(d->Inter(c, pts, foot, half), k.n) << k.y;
        ExpectPoint(foot, 0, k.y);
        if (k.n == 1) {
            ExpectPoint(pts[0], 0, k.y);
            // A single contact is written to both entries.
            ExpectPoint(pts[1], 0, k.y);
        }
        if (k.n == 2) {
            // The points come in the direction of the line, from its first end to its second.
            EXPECT_LT(pts[0]->x, pts[1]->x);
        }
        if (k.n == 0) {
            EXPECT_FALSE(pts[0] || pts[1]);
        }
    }
    // A list that does not hold two entries is left as it was.
    for (std::size_t size : {1u, 3u}) {
        std::vector<std::optional<BasicPoint>> pts(size, BasicPoint(9, 9));
        BasicPoint foot(7, 7), half;
        // This line cuts the circle twice, yet a list of the wrong size gives 0 and even the foot
        // is not written.
        EXPECT_EQ(Line({-10, 0}, {10, 0})->Inter(c, pts, foot, half), 0);
        EXPECT_EQ(pts.size(), size);
        ExpectPoint(pts[0], 9, 9);
        ExpectPoint(foot, 7, 7);
    }
}

TEST_F(DroiteGeometryTest, TheProlongationOfAPolygonSide) {
    Polygon* g = Regular(5);
    struct Case {
        int i, j;
        bool found;
        std::int64_t side;
    };
    for (const Case c : {Case{0, 1, true, 0}, Case{4, 0, true, 4}, Case{2, 3, true, 2}, Case{3, 2, true, 2},
                         Case{1, 3, false, 0}}) {
        // The line uses the polygon's own point objects, which lets it be traced back to the
        // polygon.
        Droite* d = list().make<Droite>(g->Points[c.i], g->Points[c.j], std::int64_t{0});
        Polygon* poly = nullptr;
        std::int64_t side = -5;
        EXPECT_EQ(d->isaprolongement(poly, side), c.found) << c.i << c.j;
        // The polygon is reported even for vertices 1 and 3, which share no side, so only the
        // result tells whether side means anything. The order of the ends does not count: 3 and 2
        // give side 2, and 4 and 0 the closing side 4.
        EXPECT_EQ(poly, g);
        if (c.found) {
            EXPECT_EQ(side, c.side) << c.i << c.j;
        }
    }
}

TEST_F(DroiteGeometryTest, GraduationsAreFreeStandardPoints) {
    Droite* d = Line({0, 0}, {2, 1}, 0);
    const std::int64_t before = list().count();
    d->Graduer(0);
    EXPECT_EQ(list().count(), before);
    // Point i lies i times the line's own step (2, 1) from its start, so the first falls on the
    // second end and the others beyond it.
    d->Graduer(3);
    ASSERT_EQ(list().count(), before + 3);
    for (int i = 1; i <= 3; ++i) {
        auto* p = dynamic_cast<Point*>(list().item(before + i - 1));
        ASSERT_NE(p, nullptr);
        ExpectPoint(p->Bpt, 2 * i, i);
        EXPECT_TRUE(p->std);
        EXPECT_TRUE(p->parents.empty());
    }
    d->Points[1]->MoveTo(BasicPoint(4, 4));
    // Moving the line does not carry the graduations along.
    ExpectPoint(dynamic_cast<Point*>(list().item(before))->Bpt, 2, 1);
}

TEST_F(DroiteGeometryTest, ACarriedTransformation) {
    Polygon* g = Poly({{0, 0}, {10, 0}, {0, 10}});
    Droite* d = Built({0, 5}, {7, 5}, g, ConstructionCode::Parallel, 2);
    // The transformation is listed in the document and takes its index from entry 0 of the line's
    // record. It is then appended as entry 1, so the side has to be recorded first.
    d->createtsf();
    ASSERT_EQ(doc->TheTransfos.count(), 1);
    Transformation* t = doc->TheTransfos.item(0);
    EXPECT_EQ(t->type, 0);
    EXPECT_EQ(t->supp, d);
    EXPECT_EQ(t->index, 2);
    EXPECT_EQ(t->Constructedshapes, std::vector<Shape*>{d});
    EXPECT_EQ(d->tsfi()->item(0), t);
    ASSERT_EQ(d->ConstructedBy->Data.size(), 2u);
    EXPECT_EQ(d->ConstructedBy->TransformationAt(1), t);
}

TEST_F(DroiteGeometryTest, SameMeansTheVeryLine) {
    Droite* d = Line({0, 0}, {1, 0});
    EXPECT_TRUE(d->IsSame(d));
    EXPECT_FALSE(d->IsSame(Line({0, 0}, {1, 0})));
    EXPECT_FALSE(d->IsSame(Poly({{0, 0}, {1, 0}, {0, 1}})));
}

}  // namespace
