// The polygon class: its constructors, area and orientation, the name of its
// kind, its sides as a standard-shape record; then its hit tests and the
// walk along its border.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Configuration.h"
#include "app/Dictionnaire.h"
#include "app/Globals.h"
#include "model/ShapeFactory.h"
#include "render/CustomCanvas1.h"
#include "render/NSkull.h"
#include "shapes/PolygonFixtures.h"
#include "support/GeometryExpect.h"

namespace {

// Builds polygons in a small document world, then reads back their fields and answers. The first
// tests follow a polygon from constructor, paste, map or element to its counts, colours and
// drawing; the later ones ask where a point lies: on a side, inside, or along the border. Sides
// are numbered by their starting vertex, the last one closing the outline. Configuration,
// dictionary and canvas are shared objects, so a test that relies on a setting puts it there
// before the call.
class PolygonTest : public PolygonWorld {
protected:
    void Magnetic(double d) { Globals::can->MagneticDist = d; }
};

TEST_F(PolygonTest, NamesItsKindByVertexCountThroughTheDictionary) {
    Dico().Set("Bigon", "bigone");
    Dico().Set("Hepta", "heptagone");
    Dico().Set("Dodeca", "dodecagone");
    EXPECT_EQ(Regular(2)->GetType(), "bigone");
    EXPECT_EQ(Regular(7)->GetType(), "heptagone");
    EXPECT_EQ(Regular(12)->GetType(), "dodecagone");
    // A key with no entry comes back as itself, so five sides give "Penta" here. For 13 the number
    // is joined to the entry for "gone", which goes through the dictionary too.
    EXPECT_EQ(Regular(5)->GetType(), "Penta");
    EXPECT_EQ(Regular(13)->GetType(), "13-gone");
    Dico().Set("gone", "gone!");
    EXPECT_EQ(Regular(13)->GetType(), "13-gone!");
}

TEST_F(PolygonTest, AreaFollowsTheConfigurationWhileOrientationIsAlwaysSigned) {
    // Clockwise with x to the right and y up.
    Polygon* sq = Poly({{0, 0}, {0, 2}, {2, 2}, {2, 0}});
    Config().Area = 1;
    // The signed area of this 2 by 2 square, run clockwise, is -4. Area at 1 keeps the sign and 0
    // drops it; computeori answers -1 under both, so it does not depend on that setting.
    EXPECT_DOUBLE_EQ(sq->aire(), -4);
    sq->computeori();
    EXPECT_EQ(sq->Ori, -1);
    Config().Area = 0;
    EXPECT_DOUBLE_EQ(sq->aire(), 4);
    sq->computeori();
    EXPECT_EQ(sq->Ori, -1);
    Polygon* ccw = Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    ccw->computeori();
    EXPECT_EQ(ccw->Ori, 1);
    Polygon* flat = Poly({{0, 0}, {1, 0}, {2, 0}});
    flat->computeori();
    EXPECT_EQ(flat->Ori, -1);
}

TEST_F(PolygonTest, SpecsGiveLengthsAndDirectionChangesInDegreesButForTheClosingSide) {
    Polygon* t = Poly({{0, 0}, {1, 0}, {1, 1}});
    t->FixeCouleurFond(Couleur(0x12, 0x34, 0x56), 100);
    StdPolygonSpecifications r = t->CreateSpecs();
    // Three vertices give two entries, since the closing side is left out. The first angle is the
    // direction of the first side from the x axis; each later one is the direction of its side
    // less that of the side before, here 90 - 0.
    ASSERT_EQ(r.Distances.size(), 2u);
    EXPECT_NEAR(r.Distances[0], 1, 1e-12);
    EXPECT_NEAR(r.Distances[1], 1, 1e-12);
    EXPECT_NEAR(r.Angles[0], 0, 1e-9);
    EXPECT_NEAR(r.Angles[1], 90, 1e-9);
    ASSERT_TRUE(r.Coul);
    EXPECT_TRUE(r.Coul->equal(Couleur(0x12, 0x34, 0x56)));
    EXPECT_TRUE(r.Family.empty());
    EXPECT_EQ(r.NonPointed, 0);

    // The same right turn reads once as -90 and once as 270.
    r = Poly({{0, 0}, {0, 1}, {1, 1}, {1, 0}})->CreateSpecs();
    ASSERT_EQ(r.Angles.size(), 3u);
    // The sides point at 90, 0 and 270 degrees. The differences are not brought back into one
    // range: 0 - 90 gives -90 and 270 - 0 gives 270, so code comparing angles must allow for a
    // full turn.
    EXPECT_NEAR(r.Angles[0], 90, 1e-9);
    EXPECT_NEAR(r.Angles[1], -90, 1e-9);
    EXPECT_NEAR(r.Angles[2], 270, 1e-9);
}

TEST_F(PolygonTest, ConstructorsGiveTheirCountsAndCodes) {
    Polygon* g = Poly({{0, 0}, {4, 0}, {4, 4}, {1, 5}, {0, 3}});
    EXPECT_EQ(g->npts, 5);
    EXPECT_EQ(g->ncpts, 1);
    EXPECT_EQ(g->fam, 6);
    EXPECT_EQ(g->prol.size(), 5u);
    EXPECT_EQ(g->coord->curved.size(), 5u);
    EXPECT_EQ(g->colcotes.size(), 5u);

    Polygon* start = list().make<Polygon>(BasicPoint(3, 4));
    EXPECT_EQ(start->npts, 1);
    EXPECT_EQ(start->ncpts, 1);
    EXPECT_EQ(start->fam, 6);
    ExpectAt(start->Points[0]->Bpt, {3, 4});
    EXPECT_TRUE(start->nsk);
    start->addpoint(BasicPoint(5, 4));
    EXPECT_EQ(start->npts, 2);
    EXPECT_EQ(start->ncpts, 2);
    ExpectAt(start->Points[1]->Bpt, {5, 4});

    // The count is announced ahead of the vertices: npts is 6 at once while Points holds only the
    // first. Until the others are placed, npts is no bound for indexing Points.
    Polygon* n = list().make<Polygon>(std::int64_t{6}, BasicPoint(1, 1));
    EXPECT_EQ(n->npts, 6);
    EXPECT_EQ(n->ncpts, 6);
    ASSERT_EQ(n->Points.size(), 1u);
    ExpectAt(n->Points[0]->Bpt, {1, 1});
}

TEST_F(PolygonTest, TheFourPointQuadrilateralIsBuiltOnThosePointsAndFiled) {
    Point* a = Pt(0, 0);
    Point* b = Pt(3, 0);
    Point* c = Pt(3, 2);
    Point* d = Pt(0, 2);
    Polygon* q = list().make<Polygon>(a, b, c, d);
    ASSERT_EQ(q->Points.size(), 4u);
    EXPECT_EQ(q->Points[0], a);
    EXPECT_EQ(q->Points[3], d);
    EXPECT_EQ(q->npts, 4);
    EXPECT_EQ(q->fam, 3);
    EXPECT_EQ(q->forme, 0);
    EXPECT_EQ(q->prol.size(), 4u);
    EXPECT_EQ(q->colcotes.size(), 4u);
    EXPECT_NE(doc->TheObjects.GetPosition(q), -1);
    EXPECT_EQ(a->GetIndexPoint(a), 0);
    EXPECT_TRUE(q->IsSide(a, d));
}

TEST_F(PolygonTest, PasteCopiesAtTheSourcePlacesMovedByTheVector) {
    Polygon* g = Poly({{0, 0}, {4, 0}, {4, 4}});
    g->Liberte = 7;
    g->FixeCouleurFond(Couleur(255, 0, 0), 40);
    g->FixeCouleurtrait(std::int64_t{1}, Couleur(0, 0, 255));
    auto* copy = list().make<Polygon>(g, BasicPoint(10, -1));
    ASSERT_EQ(copy->Points.size(), 3u);
    ExpectAt(copy->Points[0]->Bpt, {10, -1});
    ExpectAt(copy->Points[2]->Bpt, {14, 3});
    ExpectAt(g->Points[2]->Bpt, {4, 4});
    EXPECT_NE(copy->Points[0], g->Points[0]);
    EXPECT_EQ(copy->Liberte, 7);
    EXPECT_EQ(copy->prol.size(), 3u);
    ASSERT_TRUE(copy->Fillcolor);
    EXPECT_TRUE(copy->Fillcolor->equal(Couleur(255, 0, 0)));
    // The side colours are the source's, not the configuration's.
    ASSERT_EQ(copy->colcotes.size(), 3u);
    EXPECT_TRUE(copy->colcotes[1].equal(Couleur(0, 0, 255)));
    EXPECT_TRUE(copy->nsk);
}

TEST_F(PolygonTest, TheImageByAMapIsLight) {
    Polygon* g = Poly({{0, 0}, {4, 0}, {4, 4}});
    Polygon image(*g, Translationmatrix(BasicPoint(1, 2)));
    ASSERT_EQ(image.Points.size(), 3u);
    ExpectAt(image.Points[1]->Bpt, {5, 2});
    EXPECT_EQ(image.objects, nullptr);
}

TEST_F(PolygonTest, ReadingSizesFlagsAndCurvesToTheVertexCount) {
    auto* g = list().makeFromElement<Polygon>(Element(6, 2, {{0, 0}, {4, 0}, {5, 3}, {2, 5}, {-1, 3}}));
    EXPECT_EQ(g->npts, 5);
    EXPECT_EQ(g->prol.size(), 5u);
    ASSERT_TRUE(g->coord);
    EXPECT_EQ(g->coord->curved.size(), 5u);
    ExpectAt(g->Points[2]->Bpt, {5, 3});
}

// Each class of polygon has its drawing, at its first vertex, as soon as it
// is read, so that placing a point moves a drawing that is already there.
TEST_F(PolygonTest, EveryReadPolygonHasItsDrawingAtOnce) {
    struct Row {
        std::int64_t fam, form;
        std::initializer_list<BasicPoint> places;
        // The number of drawing items: one per vertex in every row but the last, where the band's
        // three points give four.
        int items;
    };
    const Row rows[] = {
        {6, 2, {{1, 1}, {4, 0}, {5, 3}, {2, 5}, {-1, 3}}, 5}, {2, 0, {{1, 1}, {4, 0}, {2, 3}}, 3},
        {3, 0, {{1, 1}, {4, 0}, {4, 4}, {0, 4}}, 4},          {3, 1, {{1, 1}, {4, 1}, {3, 3}, {2, 3}}, 4},
        {3, 5, {{1, 1}, {4, 1}, {4, 3}, {1, 3}}, 4},          {4, 1, {{1, 1}, {3, 1}, {4, 3}, {2, 4}, {0, 3}}, 5},
        {1, 7, {{1, 1}, {4, 1}, {1, 3}}, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.fam) + "," + std::to_string(r.form));
        Shape* s = list().CreateShape(Element(r.fam, r.form, r.places));
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->nsk);
        EXPECT_EQ(s->nsk->skullof, s);
        EXPECT_EQ(s->nsk->Count(), r.items);
        ExpectAt(s->nsk->ref, *Globals::can->transform(BasicPoint(1, 1)));
    }
    // A band read a moment ago follows its first point being placed.
    Shape* band = list().CreateShape(Element(1, 7, {{0, 0}, {3, 0}, {0, 2}}));
    band->Fixecoord(BasicPoint(2, 2), 0);
    const BasicPoint px = *Globals::can->transform(BasicPoint(2, 2));
    EXPECT_DOUBLE_EQ(band->nsk->X(), px.x);
    EXPECT_DOUBLE_EQ(band->nsk->Y(), px.y);
}

TEST_F(PolygonTest, PasteOfASideGivesTheSameSegmentWhateverThePosition) {
    Polygon* g = Poly({{0, 0}, {4, 0}, {4, 4}});
    // Index 2 is the closing side, from (4, 4) to (0, 0). The position has no effect: both calls
    // give the same two ends.
    Droite* a = g->Paste(list(), BasicPoint(100, 100), std::int64_t{2});
    Droite* b = g->Paste(list(), BasicPoint(-5, 7), std::int64_t{2});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ExpectAt(a->Points[0]->Bpt, {4, 4});
    ExpectAt(a->Points[1]->Bpt, {0, 0});
    ExpectAt(b->Points[0]->Bpt, a->Points[0]->Bpt);
    ExpectAt(b->Points[1]->Bpt, a->Points[1]->Bpt);
    EXPECT_FALSE(g->check());
    EXPECT_FALSE(g->completesides());
}

// --- Hit tests and the walk along the border

TEST_F(PolygonTest, ASideIsASegmentFromItsVertexToTheNext) {
    Polygon* g = Poly({{0, 0}, {4, 0}, {4, 4}});
    // The caller owns the returned side, but its ends are the polygon's own points, not copies. An
    // index past the last side gives null.
    std::unique_ptr<Shape> closing = g->GetSide(2);
    auto* d = dynamic_cast<Droite*>(closing.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nextre, 2);
    EXPECT_EQ(d->Points[0], g->Points[2]);
    EXPECT_EQ(d->Points[1], g->Points[0]);
    EXPECT_EQ(g->GetSide(3), nullptr);
}

TEST_F(PolygonTest, PointOnSideTakesTheNearestSideBetweenItsEndsTheLaterOnATie) {
    Magnetic(1);
    Polygon* sq = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    struct Case {
        BasicPoint p;
        std::int64_t side;
    };
    // With tolerance 1, (5, 0.5) is half a unit from side 0; (11, 5) is exactly 1 from side 1, and
    // the limit is excluded; (-0.5, -0.5) is near the lines of sides 0 and 3 but falls beyond the
    // ends of both.
    for (const Case c : {Case{{5, 0.5}, 0}, Case{{5, 5}, -1}, Case{{11, 5}, -1}, Case{{10.5, 5}, 1},
                         Case{{-0.5, -0.5}, -1}})
        EXPECT_EQ(sq->PointOnSide(c.p), c.side) << c.p.x << "," << c.p.y;
    Magnetic(2);
    // (1, 1) is 1 away from side 0 and from side 3; an equal distance replaces the earlier find,
    // so 3 is returned.
    EXPECT_EQ(Poly({{0, 0}, {4, 0}, {4, 4}, {0, 4}})->PointOnSide({1, 1}), 3);
}

TEST_F(PolygonTest, InsideTestsOfSegmentsFlatQuadrilateralsAndStars) {
    Magnetic(1);
    Polygon* two = Poly({{0, 0}, {10, 0}});
    EXPECT_TRUE(two->pInShape({5, 0.5}));
    EXPECT_FALSE(two->pInShape({5, 1}));
    EXPECT_FALSE(two->pInShape({11, 0}));

    Polygon* flat = Poly({{0, 0}, {4, 0}, {10, 0}, {-2, 0}});
    EXPECT_TRUE(flat->pInShape({8, 0.2}));
    EXPECT_FALSE(flat->pInShape({12, 0}));
    EXPECT_FALSE(flat->pInShape({8, 3}));
    // A later vertex takes an end without comparing abscissas.
    EXPECT_FALSE(Poly({{0, 0}, {4, 0}, {10, 0}, {6, 0}})->pInShape({8, 0}));

    // Vertices 0 and 2 are only 0.005 apart, so the outline nearly closes on itself there. The
    // magnetic distance does not help: (5, 0.1) lies 0.1 from side 0 and (0, 0) is a vertex, yet
    // both are outside.
    Polygon* pinched = Poly({{0, 0}, {10, 0}, {0.003, 0.004}, {0, 10}});
    for (BasicPoint p : {BasicPoint(1, 1), BasicPoint(5, 0.1), BasicPoint(0, 0)}) EXPECT_FALSE(pinched->pInShape(p));

    Polygon* square = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_TRUE(square->pInShape({5, 5}));
    EXPECT_FALSE(square->pInShape({15, 5}));

    // A five-pointed star drawn in one stroke winds twice around its centre.
    std::vector<BasicPoint> star;
    for (int k = 0; k < 5; ++k) {
        const double a = M_PI / 2 + k * 4 * M_PI / 5;
        star.emplace_back(10 * std::cos(a), 10 * std::sin(a));
    }
    Polygon* s = Poly(star);
    EXPECT_TRUE(s->pInShape({0, 0}));
    // An even count would mean outside under a parity rule, yet pInShape says inside: the two
    // methods cannot replace each other for outlines that cross themselves.
    EXPECT_EQ(s->pinshape1({0, 0}) % 2, 0);
}

TEST_F(PolygonTest, RayCrossingsCountSidesNotParity) {
    Polygon* u = Poly({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_EQ(u->pinshape1({0.5, 0.5}), 1);
    EXPECT_EQ(u->pinshape1({-1, 0.5}), 2);
    EXPECT_EQ(u->pinshape1({0.5, 0}), 1);
}

TEST_F(PolygonTest, NearestLineWithoutTolerance) {
    Polygon* sq = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // Distances are taken to the endless lines through the sides: (50, 1) is 1 from the line y =
    // 0, though 40 beyond the end of side 0. At the centre, 5 from all four lines, the last one
    // wins.
    EXPECT_EQ(sq->pointonline({50, 1}), 0);
    EXPECT_EQ(sq->pointonline({9, 50}), 1);
    EXPECT_EQ(sq->pointonline({5, 5}), 3);
}

TEST_F(PolygonTest, WalksFromVertexToVertex) {
    Polygon* g = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Point* stranger = Pt(50, 50);
    EXPECT_EQ(g->NextPoint(g->Points[3]), g->Points[0]);
    EXPECT_EQ(g->NextPoint(g->Points[1]), g->Points[2]);
    EXPECT_EQ(g->PrecPoint(g->Points[0]), g->Points[3]);
    // A point that is no vertex does not give null: NextPoint returns the first vertex and
    // PrecPoint the last, so a caller that must know has to test membership itself.
    EXPECT_EQ(g->NextPoint(stranger), g->Points[0]);
    EXPECT_EQ(g->PrecPoint(stranger), g->Points[3]);
    EXPECT_TRUE(g->IsSide(g->Points[0], g->Points[3]));
    EXPECT_TRUE(g->IsSide(g->Points[2], g->Points[1]));
    EXPECT_FALSE(g->IsSide(g->Points[0], g->Points[2]));
    EXPECT_FALSE(g->IsSide(g->Points[0], g->Points[0]));
    EXPECT_FALSE(g->IsSide(g->Points[0], stranger));
}

TEST_F(PolygonTest, LocationsAlongTheBorderAndTheNextBorderPoint) {
    Magnetic(1);
    Polygon* g = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_DOUBLE_EQ(g->parametre(g->Points[3]), 3);
    // A location is the index of the side plus the fraction run along it: (5, 10) is halfway along
    // side 2, hence 2.5. Off the border the answer is -1.
    EXPECT_DOUBLE_EQ(g->parametre(Pt(5, 10)), 2.5);
    EXPECT_DOUBLE_EQ(g->parametre(Pt(50, 50)), -1);

    Point* p = Pt(10, 2.5);   // 1.25
    Point* q = Pt(10, 7.5);   // 1.75
    Point* r = Pt(10, 1);     // 1.1
    Point* half = Pt(5, 10);  // 2.5
    // The second point is the goal: it is returned when it lies ahead on the current side, as 1.75
    // after 1.25. A goal behind, as 1.1, or on another side gives the next vertex instead, vertex
    // 0 coming after vertex 3.
    EXPECT_EQ(g->NextBorderPoint(p, q), q);
    EXPECT_EQ(g->NextBorderPoint(p, r), g->Points[2]);
    EXPECT_EQ(g->NextBorderPoint(g->Points[2], half), half);
    EXPECT_EQ(g->NextBorderPoint(g->Points[3], q), g->Points[0]);
}

TEST_F(PolygonTest, PositionOfAPointKeptForThePolygon) {
    Polygon* g = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Point light(BasicPoint(10, 0));
    // A full point not lying on the polygon keeps 0, a light one its vertex
    // index.
    EXPECT_DOUBLE_EQ(g->GetPointPosition(g->Points[2]), 0);
    // The light point stands at the place of vertex 1 but is not that vertex, and the lookup goes
    // by the object.
    EXPECT_DOUBLE_EQ(g->GetPointPosition(&light), -1);
    Point* on = Pt(10, 4);
    on->PutOn(g);
    ASSERT_NE(on->PointSur(), nullptr);
    EXPECT_NEAR(g->GetPointPosition(on), 1.4, 1e-9);
}

}  // namespace
