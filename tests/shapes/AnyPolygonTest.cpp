// Any polygons, triangles and regular polygons: their constructors, their
// reading and pasting, their rows in the tools' and the loader's tables.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Dictionnaire.h"
#include "model/ShapeFactory.h"
#include "shapes/PolygonFixtures.h"
#include "shapes/Polreg.h"
#include "shapes/Polyqcq.h"
#include "shapes/Triangle.h"
#include "support/GeometryExpect.h"

namespace {

// Checks how any polygons, triangles and regular polygons come into being: from the tools' table
// by family and form, from a document element, from constructors and by pasting. Throughout, npts
// counts the vertices and ncpts the points that are given, so the two differ for a regular
// polygon, which derives the rest from its first two. The per-side arrays prol and colcotes follow
// the vertex count, even while Points is still empty.
class AnyPolygonTest : public PolygonWorld {};

TEST_F(AnyPolygonTest, TheToolsRowsBuildTheirClassesWithTheirCounts) {
    struct Row {
        std::int64_t fam, form;
        ShapeKind kind;
        std::int64_t given, vertices;
    };
    // In families 4 and 6 the form sets the number of vertices as form + 3: (4, 5) has 8 and (6,
    // 4) has 7. The regular rows have 2 given points whatever their vertex count.
    for (const Row r : {Row{2, 0, ShapeKind::Triangle, 3, 3}, Row{2, 2, ShapeKind::Polreg, 2, 3},
                        Row{3, 0, ShapeKind::Polyqcq, 4, 4}, Row{3, 7, ShapeKind::Polreg, 2, 4},
                        Row{4, 0, ShapeKind::Polreg, 2, 3}, Row{4, 5, ShapeKind::Polreg, 2, 8},
                        Row{6, 0, ShapeKind::Polyqcq, 3, 3}, Row{6, 4, ShapeKind::Polyqcq, 7, 7}}) {
        Shape* s = list().CreateShape(r.fam, r.form);
        ASSERT_NE(s, nullptr) << r.fam << "," << r.form;
        EXPECT_TRUE(s->IsKindOf(r.kind)) << r.fam << "," << r.form;
        EXPECT_EQ(s->fam, r.fam);
        EXPECT_EQ(s->forme, r.form);
        EXPECT_EQ(s->ncpts, r.given) << r.fam << "," << r.form;
        EXPECT_EQ(s->npts, r.vertices) << r.fam << "," << r.form;
        EXPECT_TRUE(s->Points.empty());
        EXPECT_EQ(static_cast<Polygon*>(s)->prol.size(), static_cast<std::size_t>(r.vertices));
    }
    // The tools' regular polygon completes itself from its two given points.
    Shape* penta = list().CreateShape(4, 2);
    // The points do not exist until construction starts, and the two given ones are then fixed in
    // order. Form 2 makes 2 + 3 = 5 vertices.
    penta->InitConstruction();
    penta->Fixecoord({0, 0}, 0);
    penta->Fixecoord({2, 0}, 1);
    ASSERT_EQ(penta->Points.size(), 5u);
    // The remainder by 5 brings the last vertex back to the first, so the closing side is measured
    // too.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(penta->Points[i]->Bpt.Distance(penta->Points[(i + 1) % 5]->Bpt), 2, 1e-9) << i;
    EXPECT_TRUE(penta->check());
}

TEST_F(AnyPolygonTest, TheLoaderReadsPlainPolygonsAsAnyPolygonsAndRegularOnesAsSuch) {
    struct Row {
        std::int64_t fam, form;
        ShapeKind kind;
        bool regular;
    };
    // The element decides the number of vertices, not the form: (2, 0), a triangle for the tools,
    // is read here as an any polygon with the four vertices supplied. The regular flag changes the
    // given count to 2, while npts stays 4.
    for (const Row r : {Row{2, 0, ShapeKind::Polyqcq, false}, Row{3, 0, ShapeKind::Polyqcq, false},
                        Row{6, 1, ShapeKind::Polyqcq, false}, Row{2, 2, ShapeKind::Polreg, true},
                        Row{3, 7, ShapeKind::Polreg, true}, Row{4, 1, ShapeKind::Polreg, true}}) {
        Shape* s = list().CreateShape(Element(r.fam, r.form, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
        ASSERT_NE(s, nullptr) << r.fam << "," << r.form;
        EXPECT_TRUE(s->IsKindOf(r.kind)) << r.fam << "," << r.form;
        EXPECT_EQ(s->npts, 4);
        EXPECT_EQ(s->ncpts, r.regular ? 2 : 4);
        ExpectAt(s->Points[2]->Bpt, {2, 2});
    }
}

TEST_F(AnyPolygonTest, AnEmptyAnyPolygonGrowsFromItsPlaceholderVertex) {
    auto* g = list().make<Polyqcq>();
    EXPECT_EQ(g->npts, 0);
    EXPECT_EQ(g->ncpts, 0);
    EXPECT_EQ(g->fam, 6);
    // The placeholder is present in Points but not counted in npts. The first addpoint moves it
    // instead of adding a vertex, so three calls leave three points and not four, and pointers to
    // it stay good.
    ASSERT_EQ(g->Points.size(), 1u);
    Point* placeholder = g->Points[0];
    for (BasicPoint p : {BasicPoint(1, 1), BasicPoint(5, 1), BasicPoint(3, 4)}) g->addpoint(p);
    EXPECT_EQ(g->npts, 3);
    EXPECT_EQ(g->ncpts, 3);
    ASSERT_EQ(g->Points.size(), 3u);
    EXPECT_EQ(g->Points[0], placeholder);
    ExpectAt(placeholder->Bpt, {1, 1});
    ExpectAt(g->Points[2]->Bpt, {3, 4});

    auto* one = list().make<Polyqcq>(BasicPoint(7, 8));
    EXPECT_EQ(one->npts, 1);
    EXPECT_EQ(one->ncpts, 1);
    ExpectAt(one->Points[0]->Bpt, {7, 8});

    // Built from a count, the polygon has its per-side arrays ready but no points yet.
    auto* five = list().make<Polyqcq>(std::int64_t{5});
    EXPECT_EQ(five->npts, 5);
    EXPECT_EQ(five->ncpts, 5);
    EXPECT_EQ(five->prol.size(), 5u);
    EXPECT_EQ(five->colcotes.size(), 5u);
    EXPECT_TRUE(five->Points.empty());
}

TEST_F(AnyPolygonTest, AnyPolygonReadFromADocumentHasEveryVertexGiven) {
    auto* g = list().makeFromElement<Polyqcq>(Element(3, 0, {{0, 0}, {3, 0}, {3, 1}, {0, 2}}));
    EXPECT_EQ(g->ncpts, 4);
    auto* t = list().makeFromElement<Triangle>(Element(2, 0, {{0, 0}, {3, 0}, {3, 1}}));
    EXPECT_EQ(t->ncpts, 3);
    EXPECT_EQ(t->prol.size(), 3u);
}

TEST_F(AnyPolygonTest, ATriangleOnThreePointsIsFiledAndTwoWhenAPointRepeats) {
    Point* p = Pt(0, 0);
    Point* q = Pt(4, 0);
    Point* r = Pt(0, 3);
    auto* t = list().make<Triangle>(p, q, r);
    EXPECT_EQ(t->npts, 3);
    EXPECT_EQ(t->Points[0], p);
    EXPECT_EQ(t->fam, 2);
    EXPECT_NE(doc->TheObjects.GetPosition(t), -1);

    // A repeated point is dropped rather than kept twice, and the per-side arrays shrink to 2 with
    // it. The shape is still filed in the document, where position -1 would mean not found.
    auto* two = list().make<Triangle>(p, q, p);
    EXPECT_EQ(two->npts, 2);
    EXPECT_EQ(two->Points.size(), 2u);
    EXPECT_EQ(two->prol.size(), 2u);
    EXPECT_EQ(two->colcotes.size(), 2u);
    EXPECT_NE(doc->TheObjects.GetPosition(two), -1);
    EXPECT_EQ(list().make<Triangle>(p, q, q)->npts, 2);
}

TEST_F(AnyPolygonTest, TheThirdVertexIsTheLargestIndexLeft) {
    auto* t = list().make<Triangle>();
    struct Case {
        std::int64_t i, j, k;
    };
    // The answer is the highest of 0, 1 and 2 that equals neither argument. When both arguments
    // are the same, two indices remain and the higher one is taken: (1, 1) gives 2, not 0.
    for (const Case c : {Case{0, 1, 2}, Case{2, 0, 1}, Case{1, 2, 0}, Case{1, 1, 2}, Case{2, 2, 1}})
        EXPECT_EQ(t->TroisiemeSommet(c.i, c.j), c.k) << c.i << "," << c.j;
}

TEST_F(AnyPolygonTest, PastesAreMovedCopiesOfTheirOwnClass) {
    auto* t = list().make<Triangle>(Pt(0, 0), Pt(4, 0), Pt(0, 3));
    t->Orientation();
    EXPECT_EQ(t->Ori, 1);
    // The vertices turn the positive way, so recomputing would give 1. Finding -1 on the copy
    // shows that the paste carries the orientation over.
    t->Ori = -1;  // as an orientation frozen before a flip
    Shape* tc = t->Paste(list(), BasicPoint(1, 1));
    ASSERT_TRUE(tc && tc->IsKindOf(ShapeKind::Triangle));
    EXPECT_EQ(tc->Ori, -1);
    // The vector is added to every vertex checked: (4, 0) + (1, 1) = (5, 1).
    ExpectAt(tc->Points[1]->Bpt, {5, 1});

    auto* g = list().makeFromElement<Polyqcq>(Element(3, 0, {{0, 0}, {3, 0}, {3, 1}, {0, 2}}));
    Shape* gc = g->Paste(list(), BasicPoint(0, 10));
    ASSERT_TRUE(gc && gc->IsKindOf(ShapeKind::Polyqcq));
    ExpectAt(gc->Points[3]->Bpt, {0, 12});

    auto* sq = list().makeFromElement<Polreg>(Element(3, 7, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    Shape* sc = sq->Paste(list(), BasicPoint(-2, 0));
    ASSERT_TRUE(sc && sc->IsKindOf(ShapeKind::Polreg));
    ExpectAt(sc->Points[2]->Bpt, {-1, 1});
    EXPECT_EQ(sc->npts, 4);
}

// --- Regular polygons

TEST_F(AnyPolygonTest, RegularityFollowsTheConstructionsTurnWithinATolerance) {
    // Makes a square with a free third vertex, so that a test can spoil it by a chosen amount.
    auto square = [this](BasicPoint v2) {
        return list().makeFromElement<Polreg>(Element(3, 7, {{0, 0}, {1, 0}, v2, {0, 1}}));
    };
    EXPECT_TRUE(square({1, 1})->check());
    // An error of 0.005 on a side of 1 is accepted and one of 0.05 is refused.
    EXPECT_TRUE(square({1.005, 1})->check());
    EXPECT_FALSE(square({1.05, 1})->check());
    // This square has equal sides but turns the other way. From (0, 0) and (0, 1) the construction
    // expects the third vertex at (-1, 1), not at (1, 1), so check fails.
    EXPECT_FALSE(list().makeFromElement<Polreg>(Element(3, 7, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}))->check());
}

TEST_F(AnyPolygonTest, RegularNamesAndBoundingRadius) {
    // The name goes through the dictionary, so the entry has to be set before GetType is called.
    Dico().Set("Carre", "carré");
    auto* sq = list().makeFromElement<Polreg>(Element(3, 7, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}));
    EXPECT_EQ(sq->GetType(), "carré");
    // The radius reaches from the centre to a corner, half the diagonal of the unit square: √2 /
    // 2, about 0.707.
    EXPECT_NEAR(sq->GetBoundingRadius(), std::sqrt(2.0) / 2, 1e-12);
    auto* hexa = list().make<Polreg>(std::int64_t{6});
    EXPECT_EQ(hexa->GetType(), "HexaReg");
    EXPECT_TRUE(hexa->Points.empty());
    EXPECT_EQ(hexa->ncpts, 2);
    EXPECT_EQ(hexa->prol.size(), 6u);
    EXPECT_EQ(list().make<Polreg>(std::int64_t{13})->GetType(), "");

    // Started from a point, the polygon holds that one vertex, and its degrees of freedom and its
    // orientation are set before the others exist.
    auto* started = list().make<Polreg>(std::int64_t{5}, BasicPoint(2, 3));
    ASSERT_EQ(started->Points.size(), 1u);
    ExpectAt(started->Points[0]->Bpt, {2, 3});
    EXPECT_EQ(started->Liberte, 4);
    EXPECT_EQ(started->Ori, 1);
}

}  // namespace
