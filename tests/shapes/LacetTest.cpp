// Curvilinear polygons: construction and copy, side colours, side geometry,
// painting with arrow tips, hit tests, points on the outline, the merging
// test, the update after a move and the arc data of documents.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "app/Globals.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DocumentRead.h"
#include "platform/CurveShape.h"
#include "platform/Graphics.h"
#include "platform/Platform.h"
#include "render/Couleur.h"
#include "render/LSkull.h"
#include "render/Tip.h"
#include "shapes/ChainFixtures.h"
#include "shapes/Droite.h"
#include "transform/Transformation.h"
#include "support/GeometryExpect.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// Builds chains from vertex lists, with an optional map from side index to arc centre and an
// orientation. Side i runs from vertex i to the next one, and the last side returns to vertex 0,
// so n vertices give n sides.
class LacetTest : public ChainWorld {
protected:
    // Counter-clockwise unit square: side 0 is the bottom, 1 the right, 2 the top and 3 the left.
    // Many expected side indices below rest on this order.
    Lacet* Square() { return Chain({{0, 0}, {1, 0}, {1, 1}, {0, 1}}); }
    // Two vertices (1, 0) and (-1, 0) closed by two arcs about the origin.
    Lacet* Circle2(std::int64_t ori) { return Chain({{1, 0}, {-1, 0}}, {{0, {0, 0}}, {1, {0, 0}}}, ori); }
    // The upper half disc: side 0 the diameter, side 1 the arc back.
    Lacet* HalfDisc() { return Chain({{-1, 0}, {1, 0}}, {{1, {0, 0}}}, 1); }
    // Gives null when the shape has no skeleton or one of another class, so a test that
    // dereferences the result needs a chain whose curves have been built.
    LSkull* Skull(Shape* s) { return dynamic_cast<LSkull*>(s->nsk.get()); }
    Point* At(double x, double y) { return list().make<Point>(BasicPoint(x, y)); }
};

// --- Construction, copy and colours

TEST_F(LacetTest, AChainBuiltClickByClickCountsEachVertexAndDrawsEachSide) {
    // A new chain already holds one placeholder vertex at the origin while npts is 0. The first
    // addpoint moves that vertex instead of adding one, which is why the pointer kept in first
    // must stay the same; later clicks append.
    auto* c = list().make<Lacet>();
    EXPECT_EQ(c->npts, 0);
    EXPECT_EQ(c->ncpts, 0);
    EXPECT_EQ(c->fam, 7);
    EXPECT_EQ(c->forme, 0);
    EXPECT_TRUE(c->colcotes.empty());
    ASSERT_EQ(c->Points.size(), 1u);
    Point* first = c->Points[0];
    EXPECT_EQ(first->Bpt, BasicPoint(0, 0));

    c->addpoint({2, 1});
    EXPECT_EQ(c->Points[0], first);
    EXPECT_EQ(first->Bpt, BasicPoint(2, 1));
    ASSERT_NE(Skull(c), nullptr);
    EXPECT_EQ(Skull(c)->Count(), 1);
    c->addpoint({3, 1});
    c->addpoint({3, 2});
    EXPECT_EQ(c->npts, 3);
    EXPECT_EQ(c->ncpts, 3);
    EXPECT_EQ(Skull(c)->Count(), 3);
    EXPECT_EQ(c->Points[2]->Bpt, BasicPoint(3, 2));
    EXPECT_EQ(c->GetType(), "Compo");
}

// Fixecoord at index n also drags the vertices after n along. Placing vertex 1 at (5, 5) therefore
// puts 1, 2 and 3 there, and placing vertex 3 then leaves vertex 2 behind.
TEST_F(LacetTest, PlacingVertexNMovesItAndTheVerticesStillToPlace) {
    auto* c = list().make<Lacet>(4, BasicPoint(0, 0));
    EXPECT_EQ(c->colcotes.size(), 4u);
    c->InitConstruction();
    ASSERT_EQ(c->Points.size(), 4u);
    c->Fixecoord({5, 5}, 1);
    EXPECT_EQ(c->Points[0]->Bpt, BasicPoint(0, 0));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(c->Points[i]->Bpt, BasicPoint(5, 5));
    c->Fixecoord({7, 1}, 3);
    EXPECT_EQ(c->Points[2]->Bpt, BasicPoint(5, 5));
    EXPECT_EQ(c->Points[3]->Bpt, BasicPoint(7, 1));
    // The coordinate table has to follow the points, since both hold the vertex positions.
    EXPECT_EQ(c->coord->Tab[3], BasicPoint(7, 1));
    // Beyond the vertices nothing moves.
    c->Fixecoord({9, 9}, 4);
    EXPECT_EQ(c->Points[3]->Bpt, BasicPoint(7, 1));
}

// The insertion has to keep four things in step: the vertex list, the children at the same index,
// the parent link of the new point, and npts, which goes from 4 to 5. The count ncpts stays out of
// it and is 0 here.
TEST_F(LacetTest, InsertingAPointShiftsTheLaterVerticesAndLeavesTheGivenCount) {
    Lacet* c = Square();
    Point* old2 = c->Points[2];
    Point* P = At(2, 2);
    c->InsertPoint(2, P);
    EXPECT_EQ(c->Points[2], P);
    EXPECT_EQ(c->Points[3], old2);
    EXPECT_EQ(c->Childs[2], P);
    EXPECT_EQ(c->npts, 5);
    EXPECT_EQ(c->ncpts, 0);
    EXPECT_NE(std::find(P->parents.begin(), P->parents.end(), c), P->parents.end());
}

TEST_F(LacetTest, SideColoursFollowTheShapeAndEachSide) {
    Lacet* c = Square();
    ASSERT_EQ(c->colcotes.size(), 4u);
    const Couleur red(255, 0, 0), blue(0, 0, 255);
    // Two overloads share this name: a colour with a width sets the whole shape, while an index
    // with a colour sets one side and leaves its neighbours alone.
    c->FixeCouleurtrait(red, 40);
    EXPECT_EQ(c->Border, 40);
    for (const Couleur& k : c->colcotes) EXPECT_TRUE(k.equal(red));
    c->FixeCouleurtrait(2, blue);
    EXPECT_TRUE(c->colcotes[2].equal(blue));
    EXPECT_TRUE(c->colcotes[1].equal(red));
    // Resets the sides to the configured border colour, dropping both the red of the shape and the
    // blue of side 2.
    c->initcolcotes();
    for (const Couleur& k : c->colcotes) EXPECT_TRUE(k.equal(Globals::Config->Bordercolor));
    // With no sides there is no colour entry to write, yet the width must still be stored.
    auto* empty = list().make<Lacet>();
    empty->FixeCouleurtrait(red, 30);
    EXPECT_TRUE(empty->colcotes.empty());
    EXPECT_EQ(empty->Border, 30);
}

// Pasting has to shift the arc centres as well as the vertices, or the arcs would no longer pass
// through their ends. Here the centre (1, 1) moved by (5, -1) becomes (6, 0).
TEST_F(LacetTest, APastedChainKeepsItsArcsAndMovesByTheVector) {
    Lacet* c = Chain({{0, 0}, {2, 0}, {2, 2}}, {{1, {1, 1}}});
    auto* copy = dynamic_cast<Lacet*>(c->Paste(list(), BasicPoint(5, -1)));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, c);
    EXPECT_EQ(copy->npts, 3);
    EXPECT_EQ(copy->narcs, 1);
    EXPECT_EQ(copy->coord->curved, c->coord->curved);
    for (int i = 0; i < 3; ++i) ExpectAt(copy->Points[i]->Bpt, c->Points[i]->Bpt + BasicPoint(5, -1));
    ExpectAt(copy->GetCentre(1), {6, 0});
    EXPECT_EQ(copy->prol, std::vector<bool>(3, false));
    ASSERT_EQ(Skull(copy)->Count(), 5);
    // A straight side takes one curve item of order 0 and an arc takes three of order 2. With side
    // 1 curved, three sides give 1 + 3 + 1 = 5 items.
    const int orders[] = {0, 2, 2, 2, 0};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Skull(copy)->Item(k)->Order(), orders[k]) << k;
}

// Side 2 is the arc, so its pieces are items 2 to 4 and side 3 is pushed on to item 5. An item
// index equals its side index only up to the first arc.
TEST_F(LacetTest, CurveItemsFollowTheSidesKinds) {
    Lacet* c = Chain({{0, 0}, {2, 0}, {3, 1}, {2, 2}}, {{2, {2, 1}}});
    c->InitCurvesOrders();
    ASSERT_EQ(Skull(c)->Count(), 6);
    const int orders[] = {0, 0, 2, 2, 2, 0};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Skull(c)->Item(k)->Order(), orders[k]) << k;
    Lacet* s = Square();
    // Without arcs the lists of junctions and control points stay empty, and the skeleton has just
    // one item for each side.
    s->PrepareSkull({0, 0});
    EXPECT_TRUE(s->coord->extre.empty());
    EXPECT_TRUE(s->coord->ctrl.empty());
    EXPECT_EQ(Skull(s)->Count(), 4);
}

// --- Side geometry

TEST_F(LacetTest, TheSidesOfASquareAreStraight) {
    Lacet* s = Square();
    // The closing side wraps round: its ends are vertex 3 and vertex 0. The returned line shares
    // the chain's own point objects, as the pointer comparisons show.
    auto side = s->GetSide(3);
    auto* d = dynamic_cast<Droite*>(side.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nextre, 2);
    EXPECT_EQ(d->Points[0], s->Points[3]);
    EXPECT_EQ(d->Points[1], s->Points[0]);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(s->SideLength(i), 1);
        EXPECT_EQ(s->GetArcAngle(i), 0);
        EXPECT_EQ(s->GetRadius(i), 0);
    }
    // The search begins at the given index and answers the number of sides, 4, when it finds no
    // arc. A start already past the end comes back unchanged.
    EXPECT_EQ(s->NextArc(0), 4);
    EXPECT_EQ(s->NextArc(6), 6);
    EXPECT_FALSE(s->GetCentre(0));
    // The area is 0 because this chain has no tip; the same square with a tip set has an area of
    // size 1, as a later test shows.
    EXPECT_EQ(s->aire(), 0);
}

TEST_F(LacetTest, ArcAnglesAndLengthsCarryTheOrientation) {
    struct Case {
        std::int64_t ori;
        double angle0;
    };
    // On a unit circle the length of an arc equals its angle. SideLength keeps the sign, so the
    // reversed half circle has length -Pi, and code that sums or compares lengths has to allow for
    // negative values.
    for (const Case k : {Case{1, Pi}, Case{-1, -Pi}}) {
        Lacet* c = Circle2(k.ori);
        EXPECT_NEAR(c->GetArcAngle(0), k.angle0, 1e-12);
        EXPECT_NEAR(c->SideLength(0), k.angle0, 1e-12);
        EXPECT_NEAR(c->GetStartAngle(0), 0, 1e-12);
        EXPECT_NEAR(c->GetStartAngle(1), Pi, 1e-12);
        // The angle is measured from the arc's centre, so the distance does not matter: (3, 0)
        // gives the same 0 as the vertex (1, 0).
        EXPECT_NEAR(c->computeangle(0, {3, 0}), 0, 1e-12);
        // An arc has no line object, so GetSide answers null and callers must check for it.
        // NextArc accepts its starting index when that side is itself an arc.
        EXPECT_EQ(c->GetSide(0), nullptr);
        EXPECT_EQ(c->NextArc(1), 1);
    }
    Lacet* q = Chain({{1, 0}, {0, 1}, {0, 0}}, {{0, {0, 0}}}, 1);
    EXPECT_NEAR(q->GetArcAngle(0), Pi / 2, 1e-12);
    // Reversing the orientation keeps both ends but takes the arc the other way round the circle:
    // Pi/2 becomes Pi/2 - 2 Pi = -3 Pi/2.
    q->Ori = -1;
    EXPECT_NEAR(q->GetArcAngle(0), -3 * Pi / 2, 1e-12);
}

TEST_F(LacetTest, TheGravityCentreCountsTheArcsJunctionsUnlessAPolygon) {
    Lacet* c = Chain({{-1, 0}, {1, 0}}, {{1, {0, 0}}});
    // The arc from (1, 0) back to (-1, 0) through the top: its junctions at
    // 60 and 120 degrees.
    const BasicPoint sum = BasicPoint(-1, 0) + BasicPoint(1, 0) + BasicPoint(0.5, std::sqrt(3) / 2) +
                           BasicPoint(-0.5, std::sqrt(3) / 2);
    // The x values cancel and the y values add up to the square root of 3, so the mean of the four
    // points is about (0, 0.433) instead of the origin, the mean of the two vertices.
    ExpectAt(c->GetGravityCenter(), sum / 4);
    EXPECT_GT(c->GetBoundingRadius(), c->coord->BoundingRadius());
}

TEST_F(LacetTest, AnArrowedChainsAreaIsSignedByItsSense) {
    Lacet* c = Square();
    // The tip is what makes aire() compute anything; without it the answer is 0.
    c->Ti = std::make_shared<Tip>();
    const double a = c->aire();
    EXPECT_NEAR(std::fabs(a), 1, 1e-12);
    // The same unit square walked clockwise. The test fixes that the two areas are opposite, not
    // which sense is the positive one.
    Lacet* r = Chain({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    r->Ti = std::make_shared<Tip>();
    EXPECT_NEAR(r->aire(), -a, 1e-12);
}

// --- Painting

// A chain that records the tips it would draw.
class TipChain : public Lacet {
public:
    using Lacet::Lacet;
    // One recorded call: the arrow runs from tail to head in document coordinates.
    struct Drawn {
        BasicPoint tail, head;
    };
    // Tips in the order they were asked for. The list grows over successive paints, so a test that
    // paints again has to clear it or expect it empty.
    std::vector<Drawn> tips;
    // Replaces the drawing with a record, so positions can be checked without reading pixels. A
    // wrong size marks the test as failed but does not stop the recording.
    void PaintTip(const BasicPoint& tail, const BasicPoint& head, const Couleur&, double size, Graphics&) override {
        EXPECT_EQ(size, 0.5);
        tips.push_back({tail, head});
    }
};

// Three conditions are tried in turn: no tip, a tip on a hidden chain, and a tip on a visible one.
// Just the last may draw, giving three tips because the closing side gets one too.
TEST_F(LacetTest, ATipStandsOnEachSidePointingAlongTheOutline) {
    auto* c = list().make<TipChain>();
    for (BasicPoint p : {BasicPoint(0, 0), BasicPoint(10, 0), BasicPoint(10, 5)}) c->addpoint(p);
    auto g = Platform::Current().NewSurface(800, 800);
    c->paint(*g);
    EXPECT_TRUE(c->tips.empty());
    c->Ti = std::make_shared<Tip>();
    c->Hidden = true;
    c->paint(*g);
    EXPECT_TRUE(c->tips.empty());
    c->Hidden = false;
    c->paint(*g);
    ASSERT_EQ(c->tips.size(), 3u);
    // Side 0 goes from x = 0 to x = 10, so a tail at 4 and a head at 6 lie evenly about its middle
    // at 5 and point towards vertex 1.
    ExpectAt(c->tips[0].tail, {4, 0});
    ExpectAt(c->tips[0].head, {6, 0});
}

TEST_F(LacetTest, AnArcsTipStandsAtItsMiddleAndPointsTheWayItRuns) {
    auto* c = list().make<TipChain>();
    for (BasicPoint p : {BasicPoint(1, 0), BasicPoint(0, 1), BasicPoint(0, 0)}) c->addpoint(p);
    // The arc is set by hand after the vertices, as these chains are built with addpoint and not
    // by the fixture. Flag and centre belong together at the same index.
    c->coord->curved[0] = 1;
    c->coord->centres[0] = BasicPoint(0, 0);
    const double h = std::sqrt(2) / 2;
    struct Case {
        std::int64_t ori;
        BasicPoint head;
    };
    // With orientation 1 the arc is the quarter from 0 to 90 degrees, with its middle at 45. With
    // -1 it is the other 270 degrees, with its middle at 225, the opposite point of the circle.
    for (const Case k : {Case{1, {h, h}}, Case{-1, {-h, -h}}}) {
        c->Ori = k.ori;
        c->tips.clear();
        auto g = Platform::Current().NewSurface(10, 10);
        c->PaintTipOnSide(*g, 0);
        ASSERT_EQ(c->tips.size(), 1u);
        ExpectAt(c->tips[0].head, k.head);
        const BasicPoint dir = (c->tips[0].head - c->tips[0].tail).normer();
        // Both cases expect the same direction: running counter-clockwise at 45 degrees and
        // running clockwise at 225 degrees both head towards (-h, h).
        ExpectAt(dir, {-h, h});
    }
}

TEST_F(LacetTest, PaintingOneSideDrawsOnlyItsItemsThickened) {
    // Side 2 is the arc, so its items are 2 to 4; items 1 and 5 belong to the neighbouring sides
    // and serve as controls.
    Lacet* c = Chain({{0, 0}, {2, 0}, {3, 1}, {2, 2}}, {{2, {2, 1}}});
    auto g = Platform::Current().NewSurface(800, 800);
    c->paint(*g);
    LSkull* k = Skull(c);
    const double w = k->BorderWidth();
    const Color own = k->Item(2)->BorderColor();
    const double w1 = k->Item(1)->BorderWidth(), w5 = k->Item(5)->BorderWidth();
    const Couleur red(255, 0, 0);
    // Makes the later colour check meaningful: if the side were already red, finding its own
    // colour kept would prove nothing.
    ASSERT_NE(own.value, red.col.value);
    c->Paintside(*g, 2, 2, red);
    // The side keeps the colours it was painted in.
    for (int i = 2; i <= 4; ++i) {
        EXPECT_DOUBLE_EQ(k->Item(i)->BorderWidth(), 2 * w);
        EXPECT_EQ(k->Item(i)->BorderColor().value, own.value);
    }
    EXPECT_DOUBLE_EQ(k->Item(1)->BorderWidth(), w1);
    EXPECT_DOUBLE_EQ(k->Item(5)->BorderWidth(), w5);
}

// Straight sides and runs of arcs mixed: a whole repaint gives every side
// its own curves, each in the side's colour and the shape's width, from its
// vertex to the next, the thirds of an arc on its circle.
TEST_F(LacetTest, AWholeRepaintDrawsEverySideOfAMixedChainInItsOwnCurves) {
    // A regular heptagon of radius 3 about the origin. With the origin as centre, each arc lies on
    // that same circle, so the radius of its pieces is known in advance.
    std::vector<BasicPoint> v;
    for (int i = 0; i < 7; ++i) v.emplace_back(3 * std::cos(2 * Pi * i / 7), 3 * std::sin(2 * Pi * i / 7));
    const std::set<int> arcs = {1, 2, 4, 6};
    std::map<int, BasicPoint> centres;
    for (int a : arcs) centres[a] = {0, 0};
    Lacet* c = Chain(v, centres);
    c->paint(*Platform::Current().NewSurface(800, 800));
    LSkull* k = Skull(c);
    ASSERT_EQ(k->Count(), 7 + 2 * static_cast<int>(arcs.size()));
    // Clears the widths left by the first paint, so the values checked below must have been set by
    // the second one.
    for (int i = 0; i < k->Count(); ++i) k->Item(i)->BorderWidth(0);
    for (int n = 0; n < 7; ++n) c->FixeCouleurtrait(n, Couleur(30 * n, 0, 255 - 30 * n));
    // The selected chain is expected to be drawn at 1.5 times its width, which the width check
    // below relies on.
    c->selected = true;
    c->paint(*Platform::Current().NewSurface(800, 800));

    // A twentieth of a pixel: the drawing keeps document vectors to a
    // thousandth of a unit.
    const BasicPoint centre = NSkull::CanvasPoint({0, 0});
    // Item coordinates are offsets from the skeleton's own position, so that position is added
    // before comparing with canvas points. The flag picks the item's end instead of its start.
    auto on = [&](const CurveShape& s, bool end) {
        return BasicPoint(k->X(), k->Y()) + (end ? BasicPoint(s.X2(), s.Y2()) : BasicPoint(s.X(), s.Y()));
    };
    // Running index of the first item of the current side. With arcs on 1, 2, 4 and 6 the sides
    // start at items 0, 1, 4, 7, 8, 11 and 12, and the total is 15.
    int first = 0;
    std::size_t arc = 0;
    for (int n = 0; n < 7; ++n) {
        SCOPED_TRACE(n);
        const int pieces = arcs.count(n) ? 3 : 1;
        EXPECT_EQ(k->GetSide(n), first);
        ExpectAt(on(*k->Item(first), false), NSkull::CanvasPoint(v[n]), 0.05);
        ExpectAt(on(*k->Item(first + pieces - 1), true), NSkull::CanvasPoint(v[(n + 1) % 7]), 0.05);
        for (int j = first; j < first + pieces; ++j) {
            const CurveShape& s = *k->Item(j);
            EXPECT_EQ(s.Order(), pieces == 3 ? 2 : 0);
            EXPECT_EQ(s.BorderColor().value, Couleur(30 * n, 0, 255 - 30 * n).col.value);
            EXPECT_DOUBLE_EQ(s.BorderWidth(), 1.5 * c->Borderwidth);
            if (pieces == 3) {
                // Radius 3 at 40 pixels a unit makes 120 pixels from the centre.
                EXPECT_NEAR(on(s, true).Distance(centre), 120, 0.05);
                // Equal chords on one circle mean equal angles, so comparing each piece with the
                // first shows that the arc is cut into true thirds.
                const CurveShape& third = *k->Item(first);
                EXPECT_NEAR(on(s, false).Distance(on(s, true)), on(third, false).Distance(on(third, true)), 0.05);
            }
            // Within an arc each piece starts where the previous one ends, leaving no gap.
            if (j > first) ExpectAt(on(s, false), on(*k->Item(j - 1), true), 0.05);
        }
        if (pieces == 3) {
            // The skeleton keeps each arc's thirds in its own slots.
            ASSERT_GE(c->coord->extre.size(), 2 * arc + 2);
            // Slots are counted by arc, not by side: two junctions each, in outline order. Side 4
            // is the third arc, so its junctions are in slots 4 and 5.
            for (std::size_t j = 0; j < 2; ++j) {
                ASSERT_TRUE(c->coord->extre[2 * arc + j].has_value());
                ExpectAt(NSkull::CanvasPoint(*c->coord->extre[2 * arc + j]), on(*k->Item(first + j), true), 0.05);
            }
            ++arc;
        }
        first += pieces;
    }
}

// --- Hit tests

TEST_F(LacetTest, TheFirstSideUnderAPointWins) {
    Lacet* c = Square();
    EXPECT_EQ(c->PointOnSide({1, 0}), 0);   // vertex 1 answers its incoming side
    // Vertex 0 ends side 3 and starts side 0, and here the lower index is the answer.
    EXPECT_EQ(c->PointOnSide({0, 0}), 0);
    EXPECT_EQ(c->PointOnSide({0.5, 0.1}), 0);
    EXPECT_EQ(c->PointOnSide({1.1, 0.5}), 1);
    EXPECT_EQ(c->PointOnSide({1.1, 1.3}), -1);  // near the line of side 1, beyond its end
    EXPECT_EQ(c->PointOnSide({0.5, 0.5}), -1);
    // A thin chain: a point near sides 0 and 2 answers the lower index.
    Lacet* thin = Chain({{0, 0}, {4, 0}, {4, 0.1}, {0, 0.1}});
    // The point is 0.01 from side 2 and 0.09 from side 0, both within reach. The nearer side does
    // not win; the lower index does.
    EXPECT_EQ(thin->PointOnSide({2, 0.09}), 0);
}

TEST_F(LacetTest, AnArcSideIsUnderAPointOnlyWithinItsAngle) {
    Lacet* c = HalfDisc();
    // The point is 0.05 outside the circle, 2 pixels at 40 a unit, so the tolerance applies across
    // an arc as well. The next point is exactly on the circle but on the half the arc does not
    // cover.
    EXPECT_EQ(c->PointOnSide({0, 1.05}), 1);
    EXPECT_EQ(c->PointOnSide({0, -1}), -1);
    EXPECT_EQ(c->PointOnCurvedSide({0, 1}), 1);
    EXPECT_EQ(c->PointOnCurvedSide({0.3, 0.05}), -1);  // on the straight side
    // This test ties a vertex to the side that starts there, unlike PointOnSide, which gives
    // vertex 1 its incoming side.
    EXPECT_EQ(c->PointOnCurvedSide({1, 0}), 1);        // vertex 1 starts the arc
    EXPECT_EQ(c->PointOnCurvedSide({-1, 0}), -1);      // vertex 0 starts the diameter
}

TEST_F(LacetTest, TheHitToleranceIsTheMagneticDistanceAtTheCurrentZoom) {
    Lacet* c = Square();
    // 5 pixels off side 0 at 40 pixels a unit.
    EXPECT_EQ(c->PointOnSide({0.5, -5.0 / 40}), 0);
    // At 160 pixels a unit the same 0.125 unit is 20 pixels, beyond the reach, so the point that
    // hit before now misses.
    testworld::InstallCanvas(800, 800, 160);
    EXPECT_EQ(c->PointOnSide({0.5, -5.0 / 40}), -1);
}

// Requiring one end strictly above keeps a vertex level with the point from being counted twice.
// Level with (-2, 0), sides 1 and 2 each have one end above and sides 0 and 3 have none: two
// crossings, so outside.
TEST_F(LacetTest, InsideCountsACrossingWhenOneEndLiesStrictlyAboveTheRay) {
    Lacet* diamond = Chain({{0, -1}, {1, 0}, {0, 1}, {-1, 0}});
    struct Case {
        BasicPoint p;
        bool inside;
    };
    for (const Case k : {Case{{0, 0}, true}, Case{{0.5, 0.4}, true}, Case{{-2, 1}, false}, Case{{-2, 0}, false},
                         Case{{-2, -1}, false}, Case{{-2, 0.5}, false}, Case{{0.9, 0.5}, false}, Case{{0, 0.99}, true}})
        EXPECT_EQ(diamond->pInShape(k.p), k.inside) << k.p.x << "," << k.p.y;
    Lacet* square = Square();
    EXPECT_TRUE(square->pInShape({0.5, 0.5}));
    // The level bottom side has no end above and is not counted; the left and right sides are,
    // which makes two crossings.
    EXPECT_FALSE(square->pInShape({-0.5, 0}));   // level with the bottom side
    EXPECT_FALSE(square->pInShape({1.5, 0.5}));
}

TEST_F(LacetTest, InsideFollowsArcSides) {
    Lacet* c = HalfDisc();
    struct Case {
        BasicPoint p;
        bool inside;
    };
    // Points close to the arc show that the curve counts and not its chord: (0.9, 0.3) is about
    // 0.95 from the centre, so inside, although the chord lies on y = 0.
    for (const Case k : {Case{{0, 0.5}, true}, Case{{0, -0.5}, false}, Case{{-2, 1}, false}, Case{{0.9, 0.3}, true},
                         Case{{-0.99, 0.05}, true}, Case{{1.2, 0.5}, false}, Case{{-2, 0.5}, false}})
        EXPECT_EQ(c->pInShape(k.p), k.inside) << k.p.x << "," << k.p.y;
    // The same disc run the other way: its arc then passes below.
    Lacet* below = Chain({{-1, 0}, {1, 0}}, {{1, {0, 0}}}, -1);
    EXPECT_TRUE(below->pInShape({0, -0.5}));
    EXPECT_FALSE(below->pInShape({0, 0.5}));
    // A whole circle of two arcs.
    Lacet* round = Circle2(1);
    EXPECT_TRUE(round->pInShape({0.2, 0}));
    EXPECT_TRUE(round->pInShape({-0.5, 0.5}));
    EXPECT_FALSE(round->pInShape({-2, 0}));
    EXPECT_FALSE(round->pInShape({0, 1.5}));
}

TEST_F(LacetTest, TheSectorOfAnArcSide) {
    Lacet* c = HalfDisc();
    // The sector is bounded by radius and by angle: (0.2, 0.5) meets both, (0.2, -0.5) fails the
    // angle and (0, 1.2) the radius. A straight side has no sector and answers false.
    EXPECT_TRUE(c->SubSectPInShape(1, {0.2, 0.5}));
    EXPECT_FALSE(c->SubSectPInShape(1, {0.2, -0.5}));
    EXPECT_FALSE(c->SubSectPInShape(1, {0, 1.2}));
    EXPECT_FALSE(c->SubSectPInShape(0, {0.2, 0.5}));
}

// --- Points on the outline

TEST_F(LacetTest, ParametersAlongTheOutline) {
    Lacet* s = Square();
    // The whole part is the side and the fraction the way along it: vertex 2 gives 2.0, and a
    // quarter up side 1 gives 1.25. A point off the outline gives -1.
    EXPECT_EQ(s->parametre(s->Points[2]), 2.0);
    EXPECT_NEAR(s->parametre(At(1, 0.25)), 1.25, 1e-12);
    EXPECT_EQ(s->parametre(At(0.5, 0.5)), -1);
    EXPECT_EQ(s->parametresurlacet(At(0.5, 0.5)), -1);
    Lacet* c = Circle2(1);
    Point* p = At(std::cos(Pi / 4), std::sin(Pi / 4));
    // The two parameters differ on an arc. At 45 degrees of a 180 degree arc, parametresurlacet
    // goes by angle and gives 0.25, while parametre projects on the chord from (1, 0) to (-1, 0)
    // and gives about 0.146.
    EXPECT_NEAR(c->parametresurlacet(p), 0.25, 1e-12);
    EXPECT_NEAR(c->parametre(p), (1 - std::cos(Pi / 4)) / 2, 1e-12);
}

TEST_F(LacetTest, TheNextBorderPointWalksTowardsTheTarget) {
    Lacet* s = Square();
    Point* p = At(1, 0.4);
    Point* q = At(1, 0.7);
    // A target ahead on the same side is returned itself. One behind is reached by going on round
    // the outline, so the next stop is the end vertex of the side.
    EXPECT_EQ(s->NextBorderPoint(p, q), q);
    EXPECT_EQ(s->NextBorderPoint(p, At(1, 0.3)), s->Points[2]);
    EXPECT_EQ(s->NextBorderPoint(s->Points[3], At(0.5, 0)), s->Points[0]);
}

TEST_F(LacetTest, APointPutOnTheChainGoesOntoItsSide) {
    Lacet* s = Square();
    Point* p = At(0.5, 0.1);
    // Putting the point on the chain projects it, stores the side and the place along it, and
    // files it among the chain's children; the later Positionner calls rely on that stored side.
    p->PutOn(s);
    ExpectAt(p->Bpt, {0.5, 0});
    ASSERT_EQ(p->Numside().size(), 1u);
    EXPECT_EQ(p->Numside()[0], 0);
    EXPECT_NEAR(p->location()[0], 0.5, 1e-12);
    EXPECT_NE(std::find(s->Childs.begin(), s->Childs.end(), p), s->Childs.end());
    // Off every side, beyond the end of its side: onto the end vertex.
    p->MoveTo(BasicPoint(1.5, -0.5));
    s->Positionner(p);
    ExpectAt(p->Bpt, {1, 0});
    EXPECT_EQ(p->location()[0], 1);
    // Found on another side: its side changes, unless it is held.
    p->MoveTo(BasicPoint(1.05, 0.5));
    s->Positionner(p);
    EXPECT_EQ(p->Numside()[0], 1);
    ExpectAt(p->Bpt, {1, 0.5});
    // The point is now moved next to side 3, but a held point keeps side 1 and is projected there,
    // back to (1, 0.5).
    p->Surseg = true;
    p->MoveTo(BasicPoint(0.05, 0.5));
    s->Positionner(p);
    EXPECT_EQ(p->Numside()[0], 1);
    ExpectAt(p->Bpt, {1, 0.5});
}

TEST_F(LacetTest, TheFootOfAPerpendicularIsInvalidOffItsSideAndValidBackOnIt) {
    Lacet* s = Square();
    Point* foot = At(0.5, 0);
    foot->PutOn(s);
    auto* perpendicular = list().make<Droite>(At(0.5, 2), foot, 0);
    // This construction link is what makes the point the foot of a perpendicular. An ordinary
    // point beyond the end would be clamped to the end vertex, as the previous test shows.
    perpendicular->SetConstructedBy(s, ConstructionCode::Perpendicular);
    ASSERT_TRUE(foot->pieddeperp());
    foot->MoveTo(BasicPoint(1.3, 0));
    s->Positionner(foot);
    EXPECT_TRUE(foot->Invalid);
    ExpectAt(foot->Bpt, {1.3, 0});
    // The place along the side is kept unclamped at 1.3, so it tells how far past the end the foot
    // lies.
    EXPECT_NEAR(foot->location()[0], 1.3, 1e-12);
    foot->MoveTo(BasicPoint(0.8, 0.1));
    s->Positionner(foot);
    EXPECT_FALSE(foot->Invalid);
    ExpectAt(foot->Bpt, {0.8, 0});
}

TEST_F(LacetTest, APointOnAnArcStaysOnTheArcAndLeavesItAtTheEnd) {
    Lacet* c = Chain({{1, 0}, {0, 1}, {0, 0}}, {{0, {0, 0}}});
    Point* p = At(0.9, 0.5);
    p->PutOn(c);
    EXPECT_EQ(p->Numside()[0], 0);
    // The point is carried along its radius onto the unit circle, so its direction from the centre
    // stays the same.
    ExpectAt(p->Bpt, BasicPoint(0.9, 0.5).normer());
    // Far past the arc's end angle: its end vertex, parameter 1.
    p->MoveTo(BasicPoint(2 * std::cos(2.0), 2 * std::sin(2.0)));
    c->Positionner(p);
    ExpectAt(p->Bpt, {0, 1});
    EXPECT_EQ(p->location()[0], 1);
    EXPECT_NEAR(c->PositionAtLocation(0, 0.5)->x, std::sqrt(2) / 2, 1e-12);
}

// --- Merging test

TEST_F(LacetTest, TwoChainsMergeAlongTheirFirstCommonStraightSide) {
    Lacet* a = Square();
    Lacet* b = Chain({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
    // Outputs: i is the side of the chain called, j the side of the other one, and k is -1 when
    // the shared side runs opposite ways and 1 when it runs the same way. The starting 9s prove
    // that all three are written.
    std::int64_t i = 9, j = 9, k = 9;
    ASSERT_TRUE(a->PossibleFusionWith(b, i, j, k));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 3);
    EXPECT_EQ(k, -1);
    Lacet* same = Chain({{1, 0}, {1, 1}, {2, 1}, {2, 0}});
    ASSERT_TRUE(a->PossibleFusionWith(same, i, j, k));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 0);
    EXPECT_EQ(k, 1);
    // Ends 0.01 apart match; 0.02 apart do not.
    Lacet* near = Chain({{1.01, 0}, {2, 0}, {2, 1}, {1.01, 1}});
    EXPECT_TRUE(a->PossibleFusionWith(near, i, j, k));
    Lacet* far = Chain({{1.02, 0}, {2, 0}, {2, 1}, {1, 1}});
    // A refusal must leave the caller's values as they were, so they are set to a number no match
    // would give.
    i = j = k = 7;
    EXPECT_FALSE(a->PossibleFusionWith(far, i, j, k));
    EXPECT_EQ(i, 7);
    EXPECT_EQ(k, 7);
}

TEST_F(LacetTest, ArcSidesAndKindThreeCopiesNeverMerge) {
    // Side 1 of a and side 0 of b have the same two ends, so it is the curve of a's side that
    // rules out the merge.
    Lacet* a = Chain({{0, 0}, {1, 0}, {1, 1}}, {{1, {2, 0.5}}});
    Lacet* b = Chain({{1, 1}, {1, 0}, {3, 0}});
    std::int64_t i = 0, j = 0, k = 0;
    EXPECT_FALSE(a->PossibleFusionWith(b, i, j, k));
    Lacet* c = Square();
    Lacet* d = Chain({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
    // The refusal needs the construction link as well as the kind: with the link removed below,
    // the same two chains merge.
    c->Auto = d->Auto = 3;
    d->SetConstructedBy(c, ConstructionCode::Duplicate);
    EXPECT_FALSE(c->PossibleFusionWith(d, i, j, k));
    d->ConstructedBy.reset();
    EXPECT_TRUE(c->PossibleFusionWith(d, i, j, k));
}

// --- Update after a move

TEST_F(LacetTest, AFreeChainKeepsItsCentresAndRedrawsItsArcsFromTheMovedVertex) {
    Lacet* c = HalfDisc();
    // The new vertex is still at distance 1 from the centre. The arc now runs from -90 to 180
    // degrees, 270 in all, so a third is 90 and the first junction falls at (1, 0).
    c->Points[1]->MoveTo(BasicPoint(0, -1));
    // Cleared first, so that finding it set shows UpdateShape did it.
    c->Modified = false;
    c->UpdateShape();
    ExpectAt(c->GetCentre(1), {0, 0});
    EXPECT_TRUE(c->Modified);
    // The arc's first junction: vertex 1 turned by a third of the new arc.
    const double third = c->GetArcAngle(1) / 3;
    ExpectAt(c->coord->extre[0], {std::sin(third), -std::cos(third)});
    Lacet* s = Square();
    s->Modified = false;
    s->UpdateShape();
    EXPECT_TRUE(s->Modified);
}

TEST_F(LacetTest, APieceCutFromAChainTakesTheCentreOfTheSideItsVertexCameFrom) {
    Lacet* src = Chain({{1, 0}, {0, 1}, {0, 0}}, {{0, {0, 0}}});
    // Starts with a wrong centre, (5, 5), so the expected value can come only from the source: its
    // centre (0, 0) moved by the translation (3, 0) held in the construction data.
    Lacet* piece = Chain({{1, 0}, {0, 1}, {0, 0}}, {{0, {5, 5}}});
    piece->SetConstructedBy(src, ConstructionCode::Cut);
    piece->ConstructedBy->Data.push_back(Translationmatrix(BasicPoint(3, 0)));
    // The link on the vertex tells which source side to read: it came from source vertex 0, so
    // side 0 supplies the centre.
    piece->Points[0]->SetConstructedBy(src->Points[0], ConstructionCode::Cut);
    piece->UpdateShape();
    ExpectAt(piece->GetCentre(0), {3, 0});
    // A vertex cut from a point on the arc side takes that side's centre.
    Point* onArc = At(std::sqrt(0.5), std::sqrt(0.5));
    piece->Points[0]->SetConstructedBy(onArc, ConstructionCode::Cut);
    // Both centres are put back before the second update, otherwise the (3, 0) left by the first
    // one would satisfy the check.
    src->coord->centres[0] = BasicPoint(0, 0);
    piece->coord->centres[0] = BasicPoint(5, 5);
    piece->UpdateShape();
    ExpectAt(piece->GetCentre(0), {3, 0});
}

TEST_F(LacetTest, AnImageTakesTheSourcesCentresCarriedByItsTransformation) {
    Lacet* src = Chain({{1, 0}, {0, 1}, {0, 0}}, {{0, {0, 0}}});
    // Moves the source's centre off the origin; the image starts with (0, 0), so an update that
    // did nothing would be noticed.
    src->coord->centres[0] = BasicPoint(0.1, 0.1);
    Lacet* image = Chain({{-1, 0}, {0, -1}, {0, 0}}, {{0, {0, 0}}});
    image->coord->centres[2] = BasicPoint(9, 9);
    Transformation half;
    half.M = Matrix(-1.0);
    image->SetConstructedBy(src, ConstructionCode::Image);
    // The data hold the address of the local transformation, so it has to be alive whenever the
    // image is updated.
    image->ConstructedBy->Data.push_back(&half);
    image->UpdateShape();
    ExpectAt(image->GetCentre(0), {-0.1, -0.1});
    // A straight side of the source leaves the image's entry alone.
    ExpectAt(image->coord->centres[2], {9, 9});
}

// When the other chain is standard the test is passed to it, which swaps the roles of the indices:
// i = 2 is b's side from (1, 1) to (1, 0) and j = 1 is a's side.
TEST_F(LacetTest, AStandardChainAnswersTheMergingTestItself) {
    Lacet* a = Square();
    Lacet* b = Chain({{2, 0}, {2, 1}, {1, 1}, {1, 0}});
    b->std = true;
    std::int64_t i = 0, j = 0, k = 0;
    ASSERT_TRUE(a->PossibleFusionWith(b, i, j, k));
    // The first index names the standard chain's side.
    EXPECT_EQ(i, 2);
    EXPECT_EQ(j, 1);
    EXPECT_EQ(k, -1);
}

// --- Arc data in documents

TEST_F(LacetTest, ArcDataWrittenReadBack) {
    Lacet* c = Chain({{0, 0}, {2, 0}, {3, 1}, {2, 2}, {0, 2}}, {{2, {2, 1}}, {3, {1.5, 2.5}}});
    EXPECT_EQ(c->narcs, 2);
    // One flag for each side, with a centre present just where the flag is 1; narcs must equal the
    // number of flags set.
    EXPECT_EQ(c->coord->curved, (std::vector<std::int64_t>{0, 0, 1, 1, 0}));
    EXPECT_FALSE(c->coord->centres[0]);
    XmlDocument out;
    XmlElement e = c->XMLPutInfosArcs(out);
    EXPECT_EQ(e.Name(), "InfosArcs");
    const XmlNode supports = e.FirstChild();
    EXPECT_EQ(supports.GetAttribute("N"), "2");
    ASSERT_EQ(supports.ChildCount(), 2);
    EXPECT_EQ(supports.Child(0).GetAttribute("Nr"), "2");
    EXPECT_EQ(supports.Child(1).GetAttribute("Nr"), "3");
    EXPECT_EQ(supports.Child(1).GetAttribute("CoordY"), "2.5");
    Lacet* back = Chain({{0, 0}, {2, 0}, {3, 1}, {2, 2}, {0, 2}});
    // The reader expects the element that contains the arc data, not the arc data themselves, so
    // they are wrapped in a parent first.
    XmlElement holder = out.CreateElement("Form");
    holder.AppendChild(e);
    back->XMLReadInfoArcs(holder);
    EXPECT_EQ(back->coord->curved, c->coord->curved);
    ExpectAt(back->GetCentre(3), {1.5, 2.5});
    EXPECT_EQ(back->narcs, 2);
}

TEST_F(LacetTest, ArcDataThatDisagreeWithTheShapeRefuseTheFile) {
    // In order: a side index past the last side, a negative one, a count above the centres given,
    // a count below them, the same side named twice, and arc data with no list of centres.
    const std::string bad[] = {
        "<InfosArcs><Supports N=\"1\"><Centre Nr=\"4\" CoordX=\"0\" CoordY=\"0\"/></Supports></InfosArcs>",
        "<InfosArcs><Supports N=\"1\"><Centre Nr=\"-1\" CoordX=\"0\" CoordY=\"0\"/></Supports></InfosArcs>",
        "<InfosArcs><Supports N=\"2\"><Centre Nr=\"1\" CoordX=\"0\" CoordY=\"0\"/></Supports></InfosArcs>",
        "<InfosArcs><Supports N=\"0\"><Centre Nr=\"1\" CoordX=\"0\" CoordY=\"0\"/></Supports></InfosArcs>",
        "<InfosArcs><Supports N=\"2\"><Centre Nr=\"1\"/><Centre Nr=\"1\"/></Supports></InfosArcs>",
        "<InfosArcs/>",
    };
    for (const std::string& rest : bad) {
        // Messages from an earlier case must not be mistaken for one raised by this read.
        testworld::Headless().ClearRecords();
        // The reader raises; the open gives the one message.
        EXPECT_THROW(list().CreateShape(Element(7, 0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, rest)), DocumentReadError)
            << rest;
        EXPECT_TRUE(testworld::Headless().Messages().empty()) << rest;
    }
    // Refused before anything changed: the arc data stay.
    Lacet* c = Chain({{-1, 0}, {1, 0}}, {{1, {0, 0}}});
    // Side 4 does not exist on this chain of two sides, so the read fails; the flags and the count
    // must then still describe the old arc.
    XmlDocument d;
    ASSERT_TRUE(d.LoadXml("<Form>" + bad[0] + "</Form>"));
    EXPECT_THROW(c->XMLReadInfoArcs(d.DocumentElement()), DocumentReadError);
    EXPECT_EQ(c->narcs, 1);
    EXPECT_EQ(c->coord->curved, (std::vector<std::int64_t>{0, 1}));
}

TEST_F(LacetTest, AChainReadWithoutArcDataIsDrawnWithStraightSides) {
    Lacet* c = Chain({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(c->narcs, 0);
    auto g = Platform::Current().NewSurface(800, 800);
    c->paint(*g);
    ASSERT_NE(Skull(c), nullptr);
    // One item for each side, the closing one included, although nothing in the data spoke of
    // arcs.
    EXPECT_EQ(Skull(c)->Count(), 3);
    // Side 1 from (1, 0) to (1, 1): pixels (440, 400) to (440, 360), its
    // offsets taken to a thousandth of a unit (0.04 pixel here).
    EXPECT_NEAR(Skull(c)->Item(1)->X() + Skull(c)->X(), 440, 0.03);
    EXPECT_NEAR(Skull(c)->Item(1)->Y2() + Skull(c)->Y(), 360, 0.03);
}

}  // namespace
