// Standard polygons from the shipped standard-shape families: building from
// a form's side list, reading from documents, mirroring and pasting.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/Configuration.h"
#include "app/Dictionnaire.h"
#include "shapes/PolygonFixtures.h"
#include "shapes/StandardPolygon.h"
#include "support/GeometryExpect.h"

namespace {

// Builds standard polygons in two ways, from the side lists of the configured families and from
// document elements, then moves, mirrors, rebuilds or pastes them and checks where the vertices
// fall. A polygon keeps a size and lists of angles and distances, with one entry fewer than it has
// sides, as the last side closes the figure. ConstructShape lays the vertices out again from
// vertex 0 using those lists, so tests change a vertex, a code or a direction first and rebuild
// afterwards. Family 10 of a shape corresponds to index 0 of the configured families, and 11 to
// index 1.
class StandardPolygonTest : public PolygonWorld {
protected:
    // Form m of family f placed with vertex 0 at p.
    StandardPolygon* Placed(std::int64_t f, std::int64_t m, BasicPoint p, std::int64_t ori = 1) {
        auto* s = list().make<StandardPolygon>(f, m, p);
        // The sense is set before construction because it decides on which side the vertices fall:
        // vertex 2 of the square is (2, 2) with 1 and (2, -2) with -1.
        s->Ori = ori;
        s->InitConstruction();
        s->Fixecoord(p, 0);
        return s;
    }
};

TEST_F(StandardPolygonTest, TheShippedFamiliesAreLoaded) {
    ASSERT_TRUE(Config().StdFamilies[0][0]);
    ASSERT_TRUE(Config().StdFamilies[1][0]);
    // The square repeats its second edge: three sides given, the fourth
    // closes it.
    EXPECT_EQ(Config().StdFamilies[1][0]->Angles.size(), 3u);
    // Entry 1 is the turn from the first side to the second, a right angle.
    EXPECT_NEAR(Config().StdFamilies[1][0]->Angles[1], std::numbers::pi / 2, 1e-12);
}

TEST_F(StandardPolygonTest, AFamilyFormIsBuiltFromItsSideList) {
    // Set before the polygon is made, which takes its size from here: a side of 2 file units
    // becomes 2 * 3 = 6.
    Config().StdSize = 3;
    auto* t = Placed(10, 0, {1, 1});
    EXPECT_EQ(t->npts, 3);
    // Three vertices, but only one counts as a construction point; the others follow from it.
    EXPECT_EQ(t->ncpts, 1);
    EXPECT_TRUE(t->std);
    EXPECT_EQ(t->file, Config().stdfile);
    EXPECT_DOUBLE_EQ(t->stdsize, 3);
    EXPECT_EQ(t->angles.size(), 2u);
    EXPECT_EQ(t->colcotes.size(), 3u);
    ASSERT_TRUE(t->Fillcolor);
    EXPECT_TRUE(t->Fillcolor->equal(*Config().StdFamilies[0][0]->Coul));
    EXPECT_EQ(t->Fill, 100);
    ASSERT_EQ(t->Points.size(), 3u);
    // An equilateral triangle of side 2 file units, 6 document units.
    ExpectAt(t->Points[0]->Bpt, {1, 1});
    // The apex is then above the middle of the side, at x = 1 + 3, and the height is 6 * sqrt(3) /
    // 2 = 3 * sqrt(3).
    ExpectAt(t->Points[1]->Bpt, {7, 1});
    ExpectAt(t->Points[2]->Bpt, {4, 1 + 3 * std::sqrt(3.0)});

    // The opposite sense mirrors it in the line of side 0.
    Config().StdSize = 1;
    auto* sq = Placed(11, 0, {0, 0}, 1);
    auto* mirror = Placed(11, 0, {0, 0}, -1);
    ExpectAt(sq->Points[2]->Bpt, {2, 2});
    ExpectAt(mirror->Points[2]->Bpt, {2, -2});
    ExpectAt(mirror->Points[3]->Bpt, {0, -2});
}

TEST_F(StandardPolygonTest, AFormWithoutPointMarkersSaysSo) {
    Config().StdFamilies[0][1]->NonPointed = 1;
    EXPECT_TRUE(list().make<StandardPolygon>(10, 1, BasicPoint(0, 0))->nonpointed);
    // The marker belongs to the form, so form 0 of the same family is not affected.
    EXPECT_FALSE(list().make<StandardPolygon>(10, 0, BasicPoint(0, 0))->nonpointed);
}

TEST_F(StandardPolygonTest, AFormTheTableLacksGivesAnEmptyPolygonThatStaysPut) {
    auto* s = list().make<StandardPolygon>(13, 40, BasicPoint(5, 5));
    EXPECT_EQ(s->npts, 0);
    EXPECT_TRUE(s->angles.empty());
    s->ConstructShape();
    // There is a first point even with no vertices counted, and it is at (0, 0), not at the (5, 5)
    // passed in.
    ExpectAt(s->Points[0]->Bpt, {0, 0});
}

TEST_F(StandardPolygonTest, ListsInPlaceAreUsedWhateverTheCodesSay) {
    auto* s = Placed(11, 0, {0, 0});
    s->forme = 77;
    s->fam = 12;
    s->Points[0]->MoveTo(BasicPoint(10, 0));
    s->ConstructShape();
    // Family 12, form 77 plays no part: the lists of the square still apply, and vertex 2 is (10 +
    // 2, 0 + 2).
    ExpectAt(s->Points[2]->Bpt, {12, 2});
}

TEST_F(StandardPolygonTest, ReadingTakesSizeSenseAndMarkersAndKeepsTheStoredShape) {
    // A square of side 6 (size 3) whose first side points up, turned the
    // other way round (clockwise).
    auto* s = list().makeFromElement<StandardPolygon>(
        Element(11, 0, {{0, 0}, {0, 6}, {6, 6}, {6, 0}}, "Taille=\"3\" Ori=\"-1\" Angle=\"2.5\" NonPointed=\"1\""));
    EXPECT_DOUBLE_EQ(s->stdsize, 3);
    EXPECT_EQ(s->Ori, -1);
    EXPECT_TRUE(s->nonpointed);
    EXPECT_TRUE(s->std);
    ASSERT_EQ(s->angles.size(), 3u);
    ASSERT_EQ(s->distances.size(), 3u);
    // The direction is measured from the vertices, whose first side points up; the Angle attribute
    // of 2.5 is not used.
    EXPECT_NEAR(s->angles[0], std::numbers::pi / 2, 1e-12);
    // Distances are kept without the size: a side of 6 at size 3 gives 2.
    EXPECT_NEAR(s->distances[1], 2, 1e-12);
    s->Points[0]->MoveTo(BasicPoint(1, 1));
    s->ConstructShape();
    ExpectAt(s->Points[1]->Bpt, {1, 7});
    ExpectAt(s->Points[2]->Bpt, {7, 7});
    ExpectAt(s->Points[3]->Bpt, {7, 1});

    struct Case {
        const char* attrs;
        std::int64_t ori;
        bool nonpointed;
    };
    // The sense is cut towards zero, 0.9 to 0 and -1.5 to -1, and is 0 when absent. A NonPointed
    // of 2 does not set the marker, though 1 does above.
    for (const Case c : {Case{"Ori=\"0.9\" NonPointed=\"0\"", 0, false}, Case{"NonPointed=\"2\"", 0, false},
                         Case{"Ori=\"-1.5\"", -1, false}}) {
        auto* r = list().makeFromElement<StandardPolygon>(Element(10, 0, {{0, 0}, {2, 0}, {1, 1}}, c.attrs));
        EXPECT_EQ(r->Ori, c.ori) << c.attrs;
        EXPECT_EQ(r->nonpointed, c.nonpointed) << c.attrs;
    }
}

TEST_F(StandardPolygonTest, APieceReadFromADocumentRebuildsFromItsOwnVertices) {
    // An L-shaped piece of six vertices, family 14: the document keeps no
    // side list for it.
    const std::initializer_list<BasicPoint> L = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
    auto* s = list().makeFromElement<StandardPolygon>(Element(14, 3, L, "Taille=\"1\" Ori=\"1\""));
    // Six vertices give five distances, measured from the vertices themselves.
    ASSERT_EQ(s->distances.size(), 5u);
    s->ConstructShape();
    std::size_t k = 0;
    for (const BasicPoint& p : L) ExpectAt(s->Points[k++]->Bpt, p);

    // Without a size every vertex falls on vertex 0.
    auto* none = list().makeFromElement<StandardPolygon>(Element(14, 3, L, "Ori=\"1\""));
    EXPECT_DOUBLE_EQ(none->stdsize, 0);
    // Lengths are multiplied by the size, so a size of 0 puts every vertex on vertex 0.
    none->ConstructShape();
    ExpectAt(none->Points[4]->Bpt, {0, 0});
}

TEST_F(StandardPolygonTest, TheLoaderChoosesTheClassByItsType) {
    // The type is matched against the dictionary's word for the key, not the key itself, so the
    // element typed with the bare key below yields no shape.
    Dico().Set("PolygStd", "polygone standard");
    Shape* s = list().CreateShape(
        Element(10, 0, {{0, 0}, {2, 0}, {1, 1.5}}, "Type=\"polygone standard\" Taille=\"1\" Ori=\"1\""));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsKindOf(ShapeKind::StandardPolygon));
    EXPECT_EQ(s->GetType(), "polygone standard");
    EXPECT_EQ(list().CreateShape(Element(10, 0, {{0, 0}, {2, 0}, {1, 1.5}}, "Type=\"PolygStd\"")), nullptr);
}

TEST_F(StandardPolygonTest, InvertingTheSenseReversesTheVerticesAfterTheFirst) {
    auto* t = Placed(10, 0, {0, 0});
    Point* v1 = t->Points[1];
    Point* v2 = t->Points[2];
    t->InverserOri();
    // The points themselves change places in the list; their coordinates are not recomputed.
    EXPECT_EQ(t->Points[1], v2);
    EXPECT_EQ(t->Points[2], v1);
    EXPECT_EQ(t->Ori, -1);
    auto* q = Placed(11, 1, {0, 0});
    Point* q1 = q->Points[1];
    Point* q2 = q->Points[2];
    Point* q3 = q->Points[3];
    q->InverserOri();
    EXPECT_EQ(q->Points[1], q3);
    // With four vertices, 1 and 3 swap and 2 is its own mirror, so a second inversion restores the
    // order.
    EXPECT_EQ(q->Points[2], q2);
    EXPECT_EQ(q->Points[3], q1);
    q->InverserOri();
    EXPECT_EQ(q->Points[1], q1);
    EXPECT_EQ(q->Ori, 1);
    // Positions and lists stay as they were.
    ExpectAt(q->Points[2]->Bpt, {3, 2});
    EXPECT_EQ(q->angles.size(), 3u);
}

TEST_F(StandardPolygonTest, TheDirectionFollowsAMove) {
    auto* sq = Placed(11, 0, {0, 0});
    sq->Points[1]->MoveTo(BasicPoint(0, 2));
    // This must come before the rebuild, which starts from the first angle. With vertex 1 at (0,
    // 2) the direction is pi/2, and the next left turn leads to (-2, 2).
    sq->updateangle();
    EXPECT_NEAR(sq->angles[0], std::numbers::pi / 2, 1e-12);
    sq->ConstructShape();
    ExpectAt(sq->Points[2]->Bpt, {-2, 2});
}

TEST_F(StandardPolygonTest, PasteAddsAMovedCopyWithListsOfItsOwn) {
    auto* t = Placed(10, 2, {0, 0});
    t->nonpointed = true;
    Shape* c = t->Paste(list(), BasicPoint(10, 0));
    ASSERT_TRUE(c && c->IsKindOf(ShapeKind::StandardPolygon));
    auto* copy = static_cast<StandardPolygon*>(c);
    // Paste files the copy in the list itself; the caller doesn't add it.
    EXPECT_NE(list().GetPosition(copy), -1);
    EXPECT_EQ(copy->ncpts, 1);
    EXPECT_TRUE(copy->nonpointed);
    EXPECT_EQ(copy->Auto, 0);
    EXPECT_DOUBLE_EQ(copy->stdsize, t->stdsize);
    ExpectAt(copy->Points[1]->Bpt, t->Points[1]->Bpt + BasicPoint(10, 0));
    EXPECT_EQ(copy->angles, t->angles);
    // Changing the copy's angle must leave the original's alone, which fails if the two share one
    // list.
    copy->angles[0] = 1;
    EXPECT_NE(t->angles[0], 1);
}

}  // namespace
