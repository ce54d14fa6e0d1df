// The plain two-point shape: construction on two points, perpendicularity,
// hit test, midpoint, type name and paste.
#include <gtest/gtest.h>

#include <cmath>

#include "shapes/Bipoint.h"
#include "shapes/ShapeFixtures.h"
#include "support/GeometryExpect.h"

namespace {

class BipointTest : public ShapeWorld {
protected:
    // Makes two new points for each pair, so shapes built here share no vertex and no parent.
    Bipoint* Pair(BasicPoint a, BasicPoint b) { return list().make<Bipoint>(Pt(a.x, a.y), Pt(b.x, b.y)); }
};

TEST_F(BipointTest, OnTwoPointsItIsAPlainTwoPointShapeThatStandsForItsPoints) {
    Point* a = Pt(0, 0);
    Point* b = Pt(10, 0);
    // Checked beforehand so that the -1 found below shows that building the shape took the point
    // out of the list.
    ASSERT_NE(list().GetPosition(a), -1);
    Bipoint* s = list().make<Bipoint>(a, b);
    EXPECT_EQ(s->fam, 1);
    EXPECT_EQ(s->forme, -1);
    EXPECT_EQ(s->npts, 2);
    EXPECT_EQ(s->ncpts, 2);
    EXPECT_EQ(s->Points, (std::vector<Point*>{a, b}));
    EXPECT_EQ(a->parents, std::vector<Shape*>{s});
    EXPECT_EQ(s->Childs, (std::vector<Point*>{a, b}));
    // Its vertices no longer stand in the list on their own.
    EXPECT_NE(list().GetPosition(s), -1);
    EXPECT_EQ(list().GetPosition(a), -1);
    EXPECT_EQ(list().GetPosition(b), -1);
    // The accessors give the points' own coordinates by reference, so a moved vertex shows in the
    // shape at once.
    EXPECT_EQ(&s->FirstP(), &a->Bpt);
    EXPECT_EQ(&s->SecondP(), &b->Bpt);
}

TEST_F(BipointTest, PerpendicularWithinOneHundredthOnTheCosine) {
    struct Case {
        double degrees;
        bool perp;
    };
    // The cosine of 89.5 degrees is about 0.0087, under the limit of 0.01; that of 89.4 degrees is
    // about 0.0105, over it. 270 degrees shows that the sense of the second line doesn't matter.
    const Case cases[] = {{90, true}, {89.5, true}, {89.4, false}, {270, true}, {45, false}};
    Bipoint* base = Pair({0, 0}, {10, 0});
    for (const Case& c : cases) {
        const double a = c.degrees * TwoPi / 360;
        Bipoint* other = Pair({5, 5}, {5 + 10 * std::cos(a), 5 + 10 * std::sin(a)});
        // Asked both ways, since the answer must not depend on which shape is the receiver.
        EXPECT_EQ(base->perp(other), c.perp) << c.degrees;
        EXPECT_EQ(other->perp(base), c.perp) << c.degrees;
    }
    // Coincident points: perpendicular to nothing, and nothing to them.
    Bipoint* dot = Pair({3, 3}, {3, 3});
    Bipoint* up = Pair({0, 0}, {0, 10});
    EXPECT_FALSE(dot->perp(up));
    EXPECT_FALSE(up->perp(dot));
}

TEST_F(BipointTest, HitsNearTheWholeLineThroughItsPoints) {
    Bipoint* s = Pair({0, 0}, {10, 0});
    EXPECT_TRUE(s->pInShape({500, 7}));   // far beyond the second point, 7 px off
    EXPECT_FALSE(s->pInShape({500, 8}));  // at the magnetic distance
    EXPECT_TRUE(s->pInShape({-300, -7.9}));
    // Coincident points define no line, so the distance to the point itself counts: 7.9 hits, 97
    // does not.
    Bipoint* dot = Pair({3, 3}, {3, 3});
    EXPECT_TRUE(dot->pInShape({3, 10.9}));
    EXPECT_FALSE(dot->pInShape({100, 3}));
}

TEST_F(BipointTest, MidpointTypeAndCopy) {
    Bipoint* s = Pair({0, 0}, {10, 4});
    testgeo::ExpectPoint(s->GetGravityCenter(), 5, 2);
    Dico().Set("BiPoint", "Zweipunkt");
    // The type name is the untranslated key, even when the dictionary has an entry for it.
    EXPECT_EQ(s->GetType(), "BiPoint");

    // With no offset the copy lies exactly on the original, so only the identifiers and point
    // addresses tell them apart.
    auto* copy = dynamic_cast<Bipoint*>(s->Paste(list(), BasicPoint(0, 0)));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, s);
    EXPECT_NE(copy->id, s->id);
    ASSERT_EQ(copy->Points.size(), 2u);
    EXPECT_NE(copy->Points[0], s->Points[0]);
    EXPECT_NE(copy->Points[1], s->Points[1]);
    EXPECT_EQ(copy->FirstP(), BasicPoint(0, 0));
    EXPECT_EQ(copy->SecondP(), BasicPoint(10, 4));
    EXPECT_EQ(copy->fam, 1);
    EXPECT_EQ(copy->forme, -1);
}

}  // namespace
