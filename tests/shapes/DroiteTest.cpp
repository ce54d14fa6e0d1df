// Lines, half-lines and segments: their codes and constructors, the drawn
// ends clipped to the view, the arrow tip, the prolongation of a polygon
// side, the recomputation of a parallel, the paste and the factory rows.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/Matrix.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "operations/Prolonger.h"
#include "render/SegSkull.h"
#include "render/Tip.h"
#include "shapes/ShapeFixtures.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

// A line that records the arrow tips it is asked to draw.
class TipLine : public Droite {
public:
    using Droite::Droite;
    struct Drawn {
        BasicPoint from, to;
        double size;
    };
    // One entry is added for each call, so the size of the list is the number of tips asked for.
    std::vector<Drawn> tips;
    // This replaces the real drawing: nothing reaches the surface and the colour is dropped.
    void PaintTip(const BasicPoint& from, const BasicPoint& to, const Couleur&, double size, Graphics&) override {
        tips.push_back({from, to, size});
    }
};

// The canvas here has one pixel a unit with the origin at its centre, which makes the magnetic
// distance 8 units.
class DroiteTest : public ShapeWorld {};

// A frame from -100 to 100 in both directions.
class DroiteFrameTest : public ShapeWorld {
protected:
    void SetUp() override { SetUpWorld(200, 200); }
};

TEST_F(DroiteTest, TheFactoryBuildsEveryLineFormWithItsKind) {
    // Forms 0 to 2 are segments, 3 to 5 full lines and 6 the half-line.
    const std::int64_t kinds[] = {2, 2, 2, 0, 0, 0, 1};
    for (std::int64_t f = 0; f <= 6; ++f) {
        auto* d = dynamic_cast<Droite*>(list().CreateShape(1, f));
        ASSERT_NE(d, nullptr) << f;
        EXPECT_EQ(d->nextre, kinds[f]) << f;
        EXPECT_EQ(d->fam, 1);
        EXPECT_EQ(d->forme, f);
        EXPECT_EQ(d->ncpts, 2);
        EXPECT_EQ(d->npts, 2);
        // The factory states how many points are needed but creates none, so they have to be
        // placed before the line has any ends to read.
        EXPECT_TRUE(d->Points.empty());
    }
}

TEST_F(DroiteTest, OnTwoPointsTheKindGivesTheForm) {
    // This is the table of the factory test read backwards, with the plain form of each kind: 3
    // for a line, 6 for a half-line, 0 for a segment.
    const std::int64_t forms[] = {3, 6, 0};
    for (std::int64_t kind = 0; kind <= 2; ++kind) {
        Point* a = Pt(0, 0);
        Point* b = Pt(30, 40);
        Droite* d = list().make<Droite>(a, b, kind);
        EXPECT_EQ(d->fam, 1);
        EXPECT_EQ(d->forme, forms[kind]);
        EXPECT_EQ(d->nextre, kind);
        // The constructor leaves a finished shape: its points know it as a parent, it is in the
        // list, and its drawing and drawn ends exist.
        EXPECT_EQ(a->parents, std::vector<Shape*>{d});
        EXPECT_FALSE(d->IsInConstruction);
        EXPECT_NE(list().GetPosition(d), -1);
        ASSERT_TRUE(d->nsk);
        EXPECT_EQ(d->nsk->skullof, d);
        EXPECT_TRUE(d->Extre1 && d->Extre2);
        EXPECT_TRUE(d->IsKindOf(ShapeKind::Droite) && d->IsKindOf(ShapeKind::Bipoint));
    }
}

TEST_F(DroiteTest, OtherConstructors) {
    // Through a point and a new point at a position.
    Point* a = Pt(1, 1);
    Droite* d = list().make<Droite>(a, BasicPoint(20, 1), std::int64_t{0});
    ASSERT_EQ(d->Points.size(), 2u);
    EXPECT_EQ(d->Points[0], a);
    EXPECT_EQ(d->SecondP(), BasicPoint(20, 1));
    EXPECT_EQ(d->forme, 3);
    EXPECT_EQ(d->Points[1]->parents, std::vector<Shape*>{d});

    // The first step of drawing: one point, a tip for a segment only.
    Droite* s = list().make<Droite>(BasicPoint(4, 5), std::int64_t{2});
    ASSERT_EQ(s->Points.size(), 1u);
    EXPECT_EQ(s->FirstP(), BasicPoint(4, 5));
    EXPECT_TRUE(s->Ti);
    EXPECT_FALSE(list().make<Droite>(BasicPoint(4, 5), std::int64_t{0})->Ti);

    // On the last side of a polygon: new points at vertex 2 and vertex 0.
    Polygon* g = Poly({{0, 0}, {10, 0}, {0, 10}});
    Droite* side = list().make<Droite>(g, std::int64_t{2});
    ASSERT_EQ(side->Points.size(), 2u);
    EXPECT_EQ(side->FirstP(), BasicPoint(0, 10));
    EXPECT_EQ(side->SecondP(), BasicPoint(0, 0));
    // The side closes the polygon, from vertex 2 back to vertex 0. Its ends are new points at
    // those places, so moving them does not move the polygon.
    EXPECT_NE(side->Points[1], g->Points[0]);
    EXPECT_EQ(side->nextre, 2);

    // A temporary side knows no list and its points do not know it.
    Droite temp(g->Points[0], g->Points[1]);
    EXPECT_EQ(temp.objects, nullptr);
    EXPECT_EQ(temp.nextre, 2);
    // The polygon's point lists only the polygon as a parent. Were the temporary line entered
    // there, the point would keep a pointer to it after it is gone.
    EXPECT_EQ(g->Points[0]->parents, std::vector<Shape*>{g});
    EXPECT_EQ(temp.SecondP(), BasicPoint(10, 0));

    // The image by a map: free points at the images, the kind kept.
    Droite* half = Line({1, 0}, {20, 0}, 1);
    Droite image(*half, Translationmatrix(BasicPoint(0, 3)));
    EXPECT_EQ(image.nextre, 1);
    EXPECT_EQ(image.FirstP(), BasicPoint(1, 3));
    EXPECT_EQ(image.SecondP(), BasicPoint(20, 3));
    // The image is a local object as well, and its points must not refer to it either.
    EXPECT_TRUE(image.Points[0]->parents.empty());
}

TEST_F(DroiteTest, TypeNamesByKindThroughTheDictionary) {
    Droite* d = Line({0, 0}, {10, 0}, 2);
    EXPECT_EQ(d->GetType(), "Segment");
    // The name follows nextre at the moment of the call, so a change of kind or of dictionary
    // entry shows at once. A kind outside 0 to 2 has an empty name.
    d->nextre = 0;
    EXPECT_EQ(d->GetType(), "Droite");
    d->nextre = 1;
    EXPECT_EQ(d->GetType(), "DemiDroite");
    Dico().Set("DemiDroite", "Half-line");
    EXPECT_EQ(d->GetType(), "Half-line");
    d->nextre = 5;
    EXPECT_EQ(d->GetType(), "");
}

TEST_F(DroiteTest, ATooShortLinePushesItsSecondPointOut) {
    struct Case {
        std::int64_t form, kind;
        double gap;
        bool pushed;
    };
    // A gap below the magnetic distance of 8 is multiplied by ten for lines and half-lines: 5
    // becomes 50. Segments keep the length they were given, and a gap of exactly 8 is left alone.
    const Case cases[] = {{3, 0, 5, true},  {4, 0, 5, true},  {5, 0, 5, true},   {6, 1, 5, true},
                          {0, 2, 5, false}, {1, 2, 5, false}, {2, 2, 5, false},  {3, 0, 8, false}};
    for (const Case& c : cases) {
        Droite* d = Line({10, 10}, {10 + c.gap, 10}, c.kind);
        d->forme = c.form;
        // Making the line may already have pushed its second point out, under the form that goes
        // with its kind. The gap is restored so that ComputeExtre starts from it under the form
        // being tried.
        d->Points[1]->MoveTo(BasicPoint(10 + c.gap, 10));
        d->ComputeExtre();
        const double far = c.pushed ? 10 * c.gap : c.gap;
        SCOPED_TRACE(c.form);
        ExpectPoint(d->SecondP(), 10 + far, 10);
    }
}

TEST_F(DroiteFrameTest, LinesAndHalfLinesAreClippedToTheView) {
    Droite* line = Line({0, 0}, {50, 0}, 0);
    // The drawn ends reach the borders of the view, whatever the distance between the two defining
    // points.
    ExpectPoint(line->Extre1, -100, 0);
    ExpectPoint(line->Extre2, 100, 0);

    Droite* half = Line({0, 0}, {50, 0}, 1);
    ExpectPoint(half->Extre1, 0, 0);
    ExpectPoint(half->Extre2, 100, 0);
    // The order of the points gives the direction: the drawn part starts at the first and runs
    // through the second.
    Droite* back = Line({0, 0}, {-50, 0}, 1);
    ExpectPoint(back->Extre1, 0, 0);
    ExpectPoint(back->Extre2, -100, 0);
    // A half-line running away from the view shows nothing behind its origin.
    Droite* away = Line({150, 0}, {200, 0}, 1);
    ExpectPoint(away->Extre2, 150, 0);

    Droite* seg = Line({-300, 0}, {400, 10}, 2);
    // A segment is drawn between its own ends, even where they lie outside the view.
    ExpectPoint(seg->Extre1, -300, 0);
    ExpectPoint(seg->Extre2, 400, 10);
}

TEST_F(DroiteFrameTest, ANearlyHorizontalShortLineIsClippedAlongItsOwnDirection) {
    // Still closer in x than the magnetic distance once pushed out.
    Droite* d = Line({0, 20}, {0.5, 20}, 0);
    // The gap of 0.5 has grown to 5 and is still under 8. Taking so small a difference in x for a
    // vertical line would put the drawn ends above and below instead of at the left and right
    // borders.
    EXPECT_LT(d->SecondP().x - d->FirstP().x, 8);
    ExpectPoint(d->Extre1, -100, 20);
    ExpectPoint(d->Extre2, 100, 20);
    // Coincident points give ends somewhere and painting does not fail.
    Droite* dot = Line({3, 3}, {3, 3}, 0);
    auto g = Surface();
    dot->paint(*g);
    EXPECT_TRUE(dot->Extre1 && dot->Extre2);
}

TEST_F(DroiteTest, TheArrowTipRunsOverTheMiddleFifth) {
    auto* d = list().make<TipLine>(Pt(0, 0), Pt(10, 0), std::int64_t{2});
    // The constructor on two points sets no tip, so the test adds one. The last line below goes
    // without and draws none.
    d->Ti = std::make_shared<Tip>();
    auto g = Surface();
    d->paint(*g);
    ASSERT_EQ(d->tips.size(), 1u);
    // The tip runs from two fifths to three fifths of the segment, here 4 to 6 out of 10.
    ExpectPoint(d->tips[0].from, 4, 0);
    ExpectPoint(d->tips[0].to, 6, 0);
    EXPECT_EQ(d->tips[0].size, 0.5);

    d->Hidden = true;
    d->paint(*g);
    // The count stays at 1, since painting a hidden line asks for no second tip.
    EXPECT_EQ(d->tips.size(), 1u);
    auto* dot = list().make<TipLine>(Pt(5, 5), Pt(5, 5), std::int64_t{2});
    dot->Ti = std::make_shared<Tip>();
    dot->paint(*g);
    // With both ends in one place there is no direction to point in, so a tip is left out even
    // though the line has one.
    EXPECT_TRUE(dot->tips.empty());
    auto* plain = list().make<TipLine>(Pt(0, 0), Pt(10, 0), std::int64_t{2});
    plain->paint(*g);
    EXPECT_TRUE(plain->tips.empty());
}

TEST_F(DroiteTest, PaintingPlacesTheSegmentDrawingBetweenTheDrawnEnds) {
    Droite* d = Line({0, 0}, {2, 0}, 2);
    auto g = Surface();
    d->paint(*g);
    auto* skull = dynamic_cast<SegSkull*>(d->nsk.get());
    ASSERT_NE(skull, nullptr);
    // Canvas origin (400, 300), one pixel a unit, y up.
    EXPECT_DOUBLE_EQ(skull->X(), 401);
    EXPECT_DOUBLE_EQ(skull->Y(), 300);
    EXPECT_DOUBLE_EQ(skull->Item(0)->X(), -1);
    EXPECT_DOUBLE_EQ(skull->Item(0)->X2(), 1);
}

TEST_F(DroiteTest, ALineMadeWhileProlongingRecordsThePolygonSide) {
    Polygon* g = Regular(5);
    Prolonger op;
    // The constructor looks at the document's current operation, so this has to be set before any
    // line is made.
    doc->CurrentOperation = &op;
    struct Case {
        int i, j;
        std::int64_t side;
    };
    // The side takes the number of the vertex it starts from, whichever end the line begins at: 0
    // and 1 give side 0 in both orders. Vertices 4 and 0 give the closing side 4, not 0.
    for (const Case& c : {Case{2, 3, 2}, Case{4, 0, 4}, Case{0, 1, 0}, Case{1, 0, 0}}) {
        Droite* d = list().make<Droite>(g->Points[c.i], g->Points[c.j], std::int64_t{0});
        ASSERT_TRUE(d->ConstructedBy) << c.i << c.j;
        EXPECT_EQ(d->ConstructedBy->Shape, g);
        EXPECT_EQ(d->ConstructedBy->Oper, ConstructionCode::Prolongation);
        EXPECT_EQ(d->ConstructedBy->IntAt(0), c.side);
    }
    // Not neighbours: no record.
    EXPECT_FALSE(list().make<Droite>(g->Points[1], g->Points[3], std::int64_t{0})->ConstructedBy);
    // The operation is a local object, so the document must let go of it before the test ends. The
    // next line then joins two neighbours as before and gets no record, which shows that the
    // operation is what causes it.
    doc->CurrentOperation = nullptr;
    EXPECT_FALSE(list().make<Droite>(g->Points[2], g->Points[3], std::int64_t{0})->ConstructedBy);
}

TEST_F(DroiteTest, APastedParallelOrPerpendicularBecomesAPlainLine) {
    Polygon* g = Poly({{0, 0}, {10, 0}, {10, 10}});
    struct Case {
        std::int64_t kind, form, oper, pastedForm, pastedAuto;
    };
    // The pasted form falls back to the plain one of the same kind: 2 becomes 0 and 4 becomes 3. A
    // half-line is plain already and stays 6; -1 marks that its Auto value is not checked.
    for (const Case& c : {Case{2, 2, 2, 0, 1}, Case{0, 4, 1, 3, 1}, Case{1, 6, 0, 6, -1}}) {
        Droite* d = Line({1, 2}, {3, 5}, c.kind);
        // The line starts with the plain form of its kind, so the form of a parallel or
        // perpendicular has to be set by hand.
        d->forme = c.form;
        if (c.oper) d->SetConstructedBy(g, c.oper);
        auto* copy = dynamic_cast<Droite*>(d->Paste(list(), BasicPoint(0, 0)));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->forme, c.pastedForm);
        EXPECT_EQ(copy->nextre, c.kind);
        if (c.pastedAuto != -1) {
            EXPECT_EQ(copy->Auto, c.pastedAuto);
        }
        // The shift is zero, so the copy lies exactly on the original and only the identity of its
        // points tells the two apart.
        EXPECT_NE(copy->Points[0], d->Points[0]);
        EXPECT_EQ(copy->FirstP(), BasicPoint(1, 2));
        EXPECT_EQ(copy->ncpts, 2);
        EXPECT_TRUE(copy->Extre1 && copy->Extre2);
    }
}

TEST_F(DroiteTest, SidesColoursAndInteractivePlacing) {
    Droite* d = Line({0, 0}, {10, 0}, 1);
    // The number is not used, because a line has a single side. The caller owns the returned
    // shape, but its points are those of the line itself, so moving them through the side moves
    // the line.
    for (std::int64_t i : {0, 3}) {
        std::unique_ptr<Shape> side = d->GetSide(i);
        auto* s = dynamic_cast<Droite*>(side.get());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->nextre, 1);
        EXPECT_EQ(s->Points, d->Points);
    }
    // The edge number is ignored here too, and the whole line takes the colour.
    d->FixeCouleurtrait(7, Couleur(1, 2, 3));
    EXPECT_TRUE(d->Bordercolor->equal(Couleur(1, 2, 3)));

    d->Fixecoord(BasicPoint(4, 4), 1);
    EXPECT_EQ(d->FirstP(), BasicPoint(0, 0));
    EXPECT_EQ(d->SecondP(), BasicPoint(4, 4));
    // Placing point 0 takes point 1 with it, so the line starts again at zero length. Placing
    // point 1 moves that point alone, which means point 0 must be placed first.
    d->Fixecoord(BasicPoint(6, 6), 0);
    EXPECT_EQ(d->FirstP(), BasicPoint(6, 6));
    EXPECT_EQ(d->SecondP(), BasicPoint(6, 6));
}

TEST_F(DroiteTest, AParallelIsRecomputedFromItsReferenceSide) {
    Polygon* g = Poly({{0, 0}, {0, 10}, {10, 10}});
    Droite* d = Line({0, 0}, {1, 1}, 0);
    // Form 4 is a line through one chosen point, with its direction taken from the reference.
    d->forme = 4;
    d->SetConstructedBy(g, ConstructionCode::Parallel);
    d->ConstructedBy->Data.emplace_back(std::int64_t{0});
    // Placing the first point is enough to rebuild the line; no separate call to ConstructShape is
    // needed.
    d->Fixecoord(BasicPoint(3, 3), 0);
    // Along side 0 (upwards), pushed out to ten units, the second point
    // hidden.
    ExpectPoint(d->FirstP(), 3, 3);
    ExpectPoint(d->SecondP(), 3, 13);
    EXPECT_TRUE(d->Points[1]->Hidden);
    EXPECT_FALSE(d->Points[0]->Hidden);

    // A perpendicular segment through its first point with the orientation.
    Droite* p = Line({5, 0}, {9, 9}, 2);
    p->forme = 2;
    p->SetConstructedBy(g, ConstructionCode::Perpendicular);
    // Entry 0 is the reference side and the last entry is the distance along the perpendicular.
    // All three must be in place before ConstructShape reads them.
    p->ConstructedBy->Data = {std::int64_t{0}, std::int64_t{0}, std::int64_t{3}};
    p->ConstructShape();
    // Side 0 points up, and a quarter turn to the left makes that (-1, 0). Three units from (5, 0)
    // give (2, 0), and a segment is not pushed out although 3 is below 8.
    ExpectPoint(p->SecondP(), 5 - 3, 0);
    // The second point of a segment is a real end and stays visible, unlike that of the parallel
    // line above, which only gives the direction.
    EXPECT_FALSE(p->Points[1]->Hidden);

    // No record: nothing happens.
    Droite* plain = Line({0, 0}, {20, 20}, 0);
    plain->ConstructShape();
    ExpectPoint(plain->SecondP(), 20, 20);
    EXPECT_FALSE(plain->Points[1]->Hidden);
}

}  // namespace
