// Merging polygons that share a side, the shared-side search of standard
// polygons, splitting a crossed outline and the side colours test.
#include <gtest/gtest.h>

#include "app/Configuration.h"
#include "shapes/PolygonFixtures.h"
#include "shapes/Polyqcq.h"
#include "shapes/StandardPolygon.h"
#include "support/GeometryExpect.h"

namespace {

class PolygonMergeTest : public PolygonWorld {
protected:
    StandardPolygon* Square(BasicPoint p, std::int64_t ori = 1) {
        auto* s = list().make<StandardPolygon>(11, 0, p);
        s->Ori = ori;
        s->InitConstruction();
        s->Fixecoord(p, 0);
        return s;
    }
    static void ExpectOutline(Shape* s, const std::vector<BasicPoint>& expected) {
        ASSERT_EQ(s->Points.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) ExpectAt(s->Points[k]->Bpt, expected[k]);
    }
};

TEST_F(PolygonMergeTest, APlainMergeRunsAroundBothFromTheEndOfTheSharedSide) {
    // Both counter-clockwise, so their shared side runs opposite ways.
    Polygon* sq = Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    Polygon* tri = Poly({{2, 0}, {0, 0}, {1, -1}});
    Polygon* R = sq->Fusionner(tri, 0, 0, -1);
    ASSERT_NE(R, nullptr);
    EXPECT_TRUE(R->IsKindOf(ShapeKind::Polyqcq));
    EXPECT_EQ(R->npts, 5);
    EXPECT_EQ(R->ncpts, 5);
    ExpectOutline(R, {{2, 0}, {2, 2}, {0, 2}, {0, 0}, {1, -1}});
    // New points, neither source changed nor the result filed.
    EXPECT_NE(R->Points[0], sq->Points[1]);
    EXPECT_EQ(sq->Points.size(), 4u);
    EXPECT_EQ(doc->TheObjects.GetPosition(R), -1);
    ASSERT_TRUE(R->coord);
    EXPECT_EQ(R->coord->Tab.size(), 5u);

    // The same way round: the other is walked backwards from the start of
    // its side.
    Polygon* below = Poly({{0, 0}, {2, 0}, {2, -2}, {0, -2}});
    Polygon* S = sq->Fusionner(below, 0, 0, 1);
    ASSERT_NE(S, nullptr);
    ExpectOutline(S, {{2, 0}, {2, 2}, {0, 2}, {0, 0}, {0, -2}, {2, -2}});
    EXPECT_EQ(sq->Fusionner(below, 0, 0, 0), nullptr);
}

TEST_F(PolygonMergeTest, TheSharedSideSearchUsesItsOwnTolerance) {
    StandardPolygon* a = Square({0, 0});
    std::int64_t i = 9, j = 9, dir = 9;
    // A square on top of a: its side 0 is a's side 2 reversed.
    Polygon* close = Poly({{0.0149, 2}, {2, 2}, {2, 4}, {0, 4}});
    ASSERT_TRUE(a->PossibleFusionWith(close, i, j, dir));
    EXPECT_EQ(i, 2);
    EXPECT_EQ(j, 0);
    EXPECT_EQ(dir, -1);
    i = j = dir = 9;
    Polygon* far = Poly({{0.0151, 2}, {2, 2}, {2, 4}, {0, 4}});
    EXPECT_FALSE(a->PossibleFusionWith(far, i, j, dir));
    EXPECT_EQ(i, 9);
    EXPECT_EQ(dir, 9);
    // The same way round.
    Polygon* same = Poly({{2, 2}, {0, 2}, {0, 4}, {2, 4}});
    ASSERT_TRUE(a->PossibleFusionWith(same, i, j, dir));
    EXPECT_EQ(i, 2);
    EXPECT_EQ(j, 0);
    EXPECT_EQ(dir, 1);
}

TEST_F(PolygonMergeTest, TwoSharedSidesGiveTheLowestIndices) {
    StandardPolygon* a = Square({0, 0});
    // A triangle over a's sides 0 and 1 both ways: (0,0)-(2,0)-(2,2).
    Polygon* t = Poly({{2, 2}, {2, 0}, {0, 0}});
    std::int64_t i = -1, j = -1, dir = 0;
    ASSERT_TRUE(a->PossibleFusionWith(t, i, j, dir));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 1);
    EXPECT_EQ(dir, -1);
}

TEST_F(PolygonMergeTest, TwoStandardSquaresMergeIntoAPieceThatRebuildsItself) {
    StandardPolygon* a = Square({0, 0}, 1);
    // A clockwise square beside a, whose side 0 is a's side 1 the same way.
    StandardPolygon* d = list().make<StandardPolygon>(11, 0, BasicPoint(2, 0));
    d->Ori = -1;
    d->InitConstruction();
    d->Fixecoord({2, 0}, 0);
    d->Points[1]->MoveTo(BasicPoint(2, 2));
    d->updateangle();
    d->ConstructShape();
    ExpectOutline(d, {{2, 0}, {2, 2}, {4, 2}, {4, 0}});
    std::int64_t i = -1, j = -1, dir = 0;
    ASSERT_TRUE(a->PossibleFusionWith(d, i, j, dir));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 0);
    EXPECT_EQ(dir, 1);
    Polygon* R = a->Fusionner(d, i, j, dir);
    ASSERT_TRUE(R && R->IsKindOf(ShapeKind::StandardPolygon));
    auto* S = static_cast<StandardPolygon*>(R);
    EXPECT_EQ(S->npts, 6);
    EXPECT_EQ(S->fam, 14);
    EXPECT_EQ(S->forme, 3);
    EXPECT_TRUE(S->std);
    EXPECT_TRUE(S->file.empty());
    EXPECT_DOUBLE_EQ(S->stdsize, 1);
    EXPECT_EQ(S->angles.size(), 5u);
    EXPECT_EQ(S->distances.size(), 5u);
    const std::vector<BasicPoint> outline = {{2, 2}, {0, 2}, {0, 0}, {2, 0}, {4, 0}, {4, 2}};
    ExpectOutline(S, outline);
    // Its lists hold radians: a rebuild keeps it where it is.
    S->ConstructShape();
    ExpectOutline(S, outline);
}

TEST_F(PolygonMergeTest, SideColoursDifferOnlyWhenOneSideDiffersFromTheFirst) {
    Polygon* g = Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    EXPECT_FALSE(g->diffcolcotes());
    g->colcotes.back() = Couleur(0, 255, 0);
    EXPECT_TRUE(g->diffcolcotes());
}

TEST_F(PolygonMergeTest, ABowTieSplitsIntoItsTwoTriangles) {
    Polygon* g = Poly({{0, 0}, {4, 4}, {4, 0}, {0, 4}});
    Point* A = g->Points[0];
    Point* B = g->Points[1];
    Point* C = g->Points[2];
    Point* D = g->Points[3];
    Point* X = Pt(2, 2);  // where AB crosses CD
    const auto before = doc->TheObjects.count();
    g->createcomponents({A, X, B, C, X, D});
    ASSERT_EQ(doc->TheObjects.count(), before + 2);
    Shape* first = doc->TheObjects.item(before);
    Shape* second = doc->TheObjects.item(before + 1);
    ExpectOutline(first, {{0, 0}, {2, 2}, {0, 4}});
    ExpectOutline(second, {{2, 2}, {4, 4}, {4, 0}});
    EXPECT_EQ(first->npts, 3);
    EXPECT_EQ(second->colcotes.size(), 3u);
}

}  // namespace
