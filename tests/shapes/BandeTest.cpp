// Bands between two parallels: their corner, hit tests, sides, clipped
// outline, colours, reading and pasting.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "operations/Operation.h"
#include "operations/OperationCodes.h"
#include "platform/Raster.h"
#include "render/CustomCanvas1.h"
#include "shapes/Bande.h"
#include "shapes/PolygonFixtures.h"
#include "support/GeometryExpect.h"

namespace {

// Fixture for bands built the way a user draws them. Tests describe a band by three points: the
// first two give one line, the third a point of the parallel, and the fourth corner follows from
// them.
class BandeTest : public PolygonWorld {
protected:
    // Goes through the construction calls in their order, start, three vertices by index, end, so
    // a test gets a finished band and not one still being drawn.
    Bande* Band(BasicPoint p0, BasicPoint p1, BasicPoint p2) {
        auto* b = list().make<Bande>(p0);
        b->InitConstruction();
        b->Fixecoord(p0, 0);
        b->Fixecoord(p1, 1);
        b->Fixecoord(p2, 2);
        b->EndConstruction();
        return b;
    }
    // Takes the smallest and largest coordinate of the four canvas corners, so the test holds
    // whichever way the axes run. Points on the frame count as inside. Given a braced list,
    // std::minmax returns values, so the bindings don't refer to temporaries.
    static bool Inside(const CustomCanvas1& c, const BasicPoint& p) {
        const auto [x0, x1] = std::minmax({c.csg.x, c.csd.x, c.cig.x, c.cid.x});
        const auto [y0, y1] = std::minmax({c.csg.y, c.csd.y, c.cig.y, c.cid.y});
        return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
    }
};

TEST_F(BandeTest, ItsCornerCentreAndInsideTest) {
    Bande* b = Band({0, 0}, {1, 0}, {0, 2});
    EXPECT_EQ(b->npts, 3);
    // The fourth corner is the third point plus the step from the first to the second: (0, 2) +
    // (1, 0) = (1, 2).
    ExpectAt(b->Point3(), {1, 2});
    // The centre is the mean of the three defining points, not the middle of the strip: y is (0 +
    // 0 + 2) / 3, not 1.
    ExpectAt(*b->GetGravityCenter(), {1.0 / 3, 2.0 / 3});
    EXPECT_TRUE(b->pInShape({0.5, 1}));
    // The band has no ends along its lines, so x = 100 is inside. Across them a point may lie
    // slightly outside: 0.004 beyond the second line still counts, 0.006 does not.
    EXPECT_TRUE(b->pInShape({100, 1.5}));
    EXPECT_TRUE(b->pInShape({0.5, 2.004}));
    EXPECT_FALSE(b->pInShape({0.5, 2.006}));
    EXPECT_FALSE(b->pInShape({0.5, -1}));
    EXPECT_EQ(b->Auto, 2);
}

TEST_F(BandeTest, SideHitsTakeTheNearerLineTheFirstOnATie) {
    Globals::can->MagneticDist = 1.5;
    Bande* b = Band({0, 0}, {1, 0}, {0, 2});
    // A value no hit returns, so the 0 read below must have been written by PointOnSide.
    b->side = 7;
    // The point is 1 from both lines and the reach is 1.5, so both qualify and the first wins. At
    // y = 1.9 the second line is 0.1 away and is reported by its index, 2.
    EXPECT_EQ(b->PointOnSide({0.5, 1}), 0);
    EXPECT_EQ(b->side, 0);
    EXPECT_EQ(b->PointOnSide({0.5, 1.9}), 2);
    EXPECT_EQ(b->side, 2);
    Globals::can->MagneticDist = 0.5;
    // With a reach of 0.5 neither line, 1 away, is hit. A miss returns -1 but leaves side at the
    // last hit, so callers must go by the result and not by side.
    EXPECT_EQ(b->PointOnSide({0.5, 1}), -1);
    EXPECT_EQ(b->side, 2);
}

TEST_F(BandeTest, SidesAreTheTwoLines) {
    Bande* b = Band({0, 0}, {1, 0}, {0, 2});
    // Numbers 1 and 2 both name the second line; 0 names the first, and numbers outside 0 to 2
    // give nothing.
    for (std::int64_t n : {1, 2}) {
        auto side = b->GetSide(n);
        ASSERT_NE(side, nullptr);
        ExpectAt(side->Points[0]->Bpt, {0, 2});
        ExpectAt(side->Points[1]->Bpt, {1, 2});
        EXPECT_EQ(side->DroiteKind(), 0);
        auto pair = b->GetBibSide(n);
        ASSERT_TRUE(pair);
        ExpectAt(pair->Second(), {1, 2});
    }
    auto first = b->GetSide(0);
    ASSERT_NE(first, nullptr);
    // The first line ends on the band's own point object, whereas the far end of the second line
    // is a corner worked out from the three points.
    EXPECT_EQ(first->Points[1], b->Points[1]);
    EXPECT_EQ(b->GetSide(3), nullptr);
    EXPECT_EQ(b->GetSide(-1), nullptr);
    EXPECT_FALSE(b->GetBibSide(3));
    EXPECT_FALSE(b->GetBibSide(-1));
}

// A side on the second line ends on a corner of its own: a later side, a
// moved band or a band that is gone leave it where it was given.
TEST_F(BandeTest, EachSideOnTheSecondLineKeepsItsOwnCorner) {
    // Held by a unique_ptr, not made through the list, so that the test can destroy the band while
    // its sides live on.
    auto band = std::make_unique<Bande>(list(), BasicPoint(0, 0));
    band->Init();
    band->InitConstruction();
    band->Fixecoord({0, 0}, 0);
    band->Fixecoord({1, 0}, 1);
    band->Fixecoord({0, 2}, 2);
    auto first = band->GetSide(1);
    // The corner moves with the third point, from (1, 2) to (1, 5). Were it one object shared by
    // the sides, the first side would now read (1, 5) as well.
    band->Points[2]->MoveTo(BasicPoint(0, 5));
    auto second = band->GetSide(2);
    ExpectAt(first->Points[1]->Bpt, {1, 2});
    ExpectAt(second->Points[1]->Bpt, {1, 5});
    band.reset();
    ExpectAt(first->Points[1]->Bpt, {1, 2});
    ExpectAt(second->Points[0]->Bpt, {0, 5});
}

// Highlighted, the earlier drawing shows only the two lines, the highlighted
// one twice as wide: the band's side, or the side a transformation
// construction points at on this band.
TEST_F(BandeTest, TheEarlierDrawingWidensTheHighlightedLine) {
    Bande* b = Band({0, 0}, {1, 0}, {0, 2});
    // Paints on a fresh surface and returns the stroke widths in drawing order. The width is the
    // fifth word of a stroke record. The lambda holds the pointer, so it sees changes made to the
    // band between calls.
    auto strokes = [b] {
        Raster r(800, 600);
        b->oldPaint(r);
        std::vector<double> widths;
        for (const std::string& call : r.Records())
            if (call.rfind("Path stroke ", 0) == 0) {
                std::istringstream words(call);
                std::string path, stroke, colour, opacity;
                double width = 0;
                words >> path >> stroke >> colour >> opacity >> width;
                widths.push_back(width);
            }
        return widths;
    };
    Raster plain(800, 600);
    b->paint(plain);
    Raster old(800, 600);
    b->oldPaint(old);
    // Without a highlight the two drawings must leave identical records, not merely similar ones.
    EXPECT_EQ(old.Records(), plain.Records());

    b->Highlighted = true;
    // The lines are known here as 0 and 2, so side 1 widens neither; this gives the base width w
    // that the later cases are measured against.
    b->side = 1;
    const std::vector<double> neither = strokes();
    ASSERT_EQ(neither.size(), 2u);
    const double w = neither[0];
    EXPECT_GT(w, 0);
    EXPECT_EQ(neither[1], w);
    b->side = 2;
    EXPECT_EQ(strokes(), (std::vector<double>{w, 2 * w}));
    // With no side chosen the whole band is highlighted, and both lines are doubled.
    b->side = -1;
    EXPECT_EQ(strokes(), (std::vector<double>{2 * w, 2 * w}));

    // The operation's visible list holds the band at place 0 and its index picks side 0. While it
    // is current that choice overrides the band's own side 2, so the first line is the wide one.
    Operation op;
    op.OpId = OperationCode::TransfoConstruction;
    op.Visible = std::make_unique<ObjectsList>();
    op.Visible->AddObject(b);
    op.index = {0};
    doc->CurrentOperation = &op;
    b->side = 2;
    EXPECT_EQ(strokes(), (std::vector<double>{2 * w, w}));
    // The operation is a local of this test and the document keeps only a pointer to it, so the
    // pointer is cleared before the operation goes out of scope.
    doc->CurrentOperation = nullptr;
}

TEST_F(BandeTest, TheOutlineLiesBeyondTheVisibleFrame) {
    const CustomCanvas1& c = *Globals::can;
    // Horizontal, slanting and upright lines, so the outline is tried in directions that leave the
    // frame through different edges.
    for (const auto& pts : {std::array<BasicPoint, 3>{{{0, 0}, {1, 0}, {0, 2}}},
                            std::array<BasicPoint, 3>{{{-10, -10}, {20, 35}, {0, 50}}},
                            std::array<BasicPoint, 3>{{{0, 0}, {0, 1}, {30, 0}}}}) {
        Bande* b = Band(pts[0], pts[1], pts[2]);
        b->computeextre();
        ASSERT_TRUE(b->skullcoord);
        ASSERT_EQ(b->skullcoord->Tab.size(), 4u);
        // Only the corners have to be outside; the outline itself may cross the frame, as it must
        // for a band that is in view.
        for (const BasicPoint& corner : b->skullcoord->Tab) EXPECT_FALSE(Inside(c, corner));
        // Sides 0 and 2 lie on the lines.
        const auto& T = b->skullcoord->Tab;
        EXPECT_NEAR(T[0].Distance(pts[0], pts[1]), 0, 1e-6);
        EXPECT_NEAR(T[1].Distance(pts[0], pts[1]), 0, 1e-6);
        EXPECT_NEAR(T[2].Distance(pts[2], b->Point3()), 0, 1e-6);
        EXPECT_NEAR(T[3].Distance(pts[2], b->Point3()), 0, 1e-6);
    }
    // Coincident first points: the parallelogram of the points, unclipped.
    Bande* flat = Band({0, 0}, {0.005, 0}, {0, 2});
    // The first two points are only 0.005 apart, too close to give a direction to extend along, so
    // corner 2 is just (0, 2) + (0.005, 0).
    flat->computeextre();
    ExpectAt(flat->skullcoord->Tab[2], {0.005, 2});
    ExpectAt(flat->skullcoord->Tab[3], {0, 2});
    // With identical first points the band shrinks to the line through the first and third: (0, 1)
    // lies on it, (0.5, 1) is half a unit off.
    Bande* same = Band({0, 0}, {0, 0}, {0, 2});
    EXPECT_TRUE(same->pInShape({0, 1}));
    EXPECT_FALSE(same->pInShape({0.5, 1}));
}

TEST_F(BandeTest, LineColoursChangeOnlyForTheLines) {
    Bande* b = Band({0, 0}, {1, 0}, {0, 2});
    // There are four colour slots, one for each side of the outline, although only slots 0 and 2
    // belong to lines.
    ASSERT_EQ(b->colcotes.size(), 4u);
    const Couleur before = b->colcotes[1];
    const Couleur red(255, 0, 0);
    // Numbers 1 and 3 still set the general border colour, but no slot changes, so a line keeps
    // the colour it had.
    b->FixeCouleurtrait(std::int64_t{1}, red);
    b->FixeCouleurtrait(std::int64_t{3}, red);
    EXPECT_TRUE(b->Bordercolor->equal(red));
    EXPECT_TRUE(b->colcotes[1].equal(before));
    EXPECT_FALSE(b->colcotes[0].equal(red));
    b->FixeCouleurtrait(std::int64_t{2}, red);
    EXPECT_TRUE(b->colcotes[2].equal(red));
    // The form without a side number sets the border value and writes the colour to all four
    // slots, those of the unused sides included.
    b->FixeCouleurtrait(Couleur(0, 0, 255), 40);
    EXPECT_EQ(b->Border, 40);
    for (const Couleur& c : b->colcotes) EXPECT_TRUE(c.equal(Couleur(0, 0, 255)));
}

TEST_F(BandeTest, AnImageHasNoOutlineUntilItIsComputed) {
    Bande* b = Band({0, 0}, {1, 0}, {0, 2});
    // The three points are moved by (1, 1) and the corner is worked out from the moved points: (1,
    // 2) becomes (2, 3).
    Bande image(*b, Translationmatrix(BasicPoint(1, 1)));
    EXPECT_EQ(image.skullcoord, nullptr);
    ExpectAt(image.Point3(), {2, 3});
}

TEST_F(BandeTest, ReadingAndPasting) {
    Shape* s = list().CreateShape(Element(1, 7, {{0, 0}, {3, 0}, {0, 2}}));
    ASSERT_TRUE(s && s->IsKindOf(ShapeKind::Bande));
    auto* b = static_cast<Bande*>(s);
    EXPECT_EQ(b->ncpts, 3);
    // A band read from an element already has its outline, unlike an image made by the matrix
    // constructor.
    ASSERT_TRUE(b->skullcoord);
    doc->Addshape(b);

    // The factory's band: no counts yet, its first vertex a point at the
    // origin that takes the identifier after the band's.
    Shape* t = list().CreateShape(1, 7);
    ASSERT_TRUE(t && t->IsKindOf(ShapeKind::Bande));
    EXPECT_EQ(t->fam, 1);
    EXPECT_EQ(t->forme, 7);
    EXPECT_EQ(t->ncpts, 0);
    EXPECT_EQ(t->npts, 0);
    ASSERT_EQ(t->Points.size(), 1u);
    ExpectAt(t->Points[0]->Bpt, {0, 0});
    EXPECT_EQ(t->Points[0]->id, t->id + 1);

    b->FixeCouleurtrait(std::int64_t{2}, Couleur(0, 255, 0));
    b->Borderwidth = 3;
    Point* on0 = Pt(1, 0);
    // Points put on the band are appended to Childs after its three vertices, so they stand at 3
    // and 4; the first lies on the line y = 0, the second on y = 2.
    on0->PutOn(b);
    Point* on2 = Pt(2, 2);
    on2->PutOn(b);
    ASSERT_EQ(b->Childs.size(), 5u);
    // Pasting shifts the vertices and the points on the band alike by (0, 10), and carries over
    // the side colours and the line width. The children are new points in the same order.
    Shape* c = b->Paste(list(), BasicPoint(0, 10));
    ASSERT_TRUE(c && c->IsKindOf(ShapeKind::Bande));
    ExpectAt(c->Points[2]->Bpt, {0, 12});
    EXPECT_TRUE(c->colcotes[2].equal(Couleur(0, 255, 0)));
    EXPECT_DOUBLE_EQ(c->Borderwidth, 3);
    ASSERT_EQ(c->Childs.size(), 5u);
    ExpectAt(c->Childs[3]->Bpt, {1, 10});
    ExpectAt(c->Childs[4]->Bpt, {2, 12});
    EXPECT_NE(c->Childs[3], on0);
}

}  // namespace
