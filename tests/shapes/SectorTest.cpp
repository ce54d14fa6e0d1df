// Disc sectors, half discs and angular sectors: angles and their freeze,
// hit tests, update after a move, the angular sector's clipping, sides and
// magnetism, its older routines, and how figures keep its drawing in step.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Globals.h"
#include "geometry/Matrix.h"
#include "model/ConstructionCodes.h"
#include "model/Figure.h"
#include "model/FigsList.h"
#include "model/ShapeFactory.h"
#include "platform/Graphics.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"
#include "render/Couleur.h"
#include "render/LSkull.h"
#include "shapes/ChainFixtures.h"
#include "shapes/Droite.h"

namespace {

// Puts sector shapes through creation, moves, hit tests, drawing and document elements. A sector
// stands on three points: the centre, a point that opens it and a point that ends its angle. The
// angle computation also settles the orientation, which can follow the points until the opening
// passes a threshold and is then frozen, so what an update gives depends on the updates before it.
// Angular sectors are endless, and their drawing uses a separate triple of points cut to the
// canvas frame; a moved vertex has to bring that triple, or a disc's centre and radius, up to
// date.
constexpr double Pi = 3.14159265358979323846;

class SectorTest : public ChainWorld {
protected:
    Point* At(double x, double y) { return list().make<Point>(BasicPoint(x, y)); }
    // A disc sector on free points, its orientation still free.
    DSect* Built(BasicPoint c, BasicPoint a, BasicPoint b) { return list().make<DSect>(At(c.x, c.y), At(a.x, a.y), At(b.x, b.y)); }
};

// --- Factory rows

TEST_F(SectorTest, EachRowOfTheseClassesIsBuiltThroughTheFactory) {
    Shape* s = list().CreateShape(1, 8);
    ASSERT_NE(dynamic_cast<Secteur*>(s), nullptr);
    EXPECT_EQ(s->fam, 1);
    EXPECT_EQ(s->forme, 8);
    struct Row {
        std::int64_t fam, form;
        ShapeKind kind;
        const char* type;
    };
    for (const Row r : {Row{1, 8, ShapeKind::Secteur, "Secteur"}, Row{5, 2, ShapeKind::DSect, "DSect"},
                        Row{5, 3, ShapeKind::HalfDsk, "HalfDsk"}, Row{7, 0, ShapeKind::Lacet, "Compo"},
                        Row{7, 4, ShapeKind::Lacet, "Compo"}}) {
        Shape* read = list().CreateShape(Element(r.fam, r.form, {{0, 0}, {1, 0}, {0, 1}}, 1, Arcs({{1, {0, 0}}})));
        ASSERT_NE(read, nullptr) << r.fam << " " << r.form;
        EXPECT_TRUE(read->IsKindOf(r.kind)) << r.type;
        EXPECT_EQ(read->GetType(), r.type);
        EXPECT_EQ(read->npts, 3);
    }
}

// --- Disc sector

TEST_F(SectorTest, ASectorsOrientationFollowsItsPointsUntilTheyOpenBeyondTheThreshold) {
    DSect* s = Built({0, 0}, {1, 0}, {0, 1});
    EXPECT_EQ(s->Ori, 1);
    EXPECT_TRUE(s->drapori);
    EXPECT_NEAR(s->ArcAngle, Pi / 2, 1e-12);
    EXPECT_TRUE(s->pInShape({0.5, 0.5}));
    EXPECT_FALSE(s->pInShape({0.5, -0.5}));
    EXPECT_FALSE(s->pInShape({1.5, 1.5}));  // beyond radius plus the magnetic distance
    EXPECT_TRUE(s->pInShape({0.75, 0.75}));  // within the magnetic distance of the arc
    // The orientation was frozen at 1 by the quarter turn above, so the arc to (0, -1) is run the
    // long way, 3 pi / 2, instead of turning over to -pi / 2.
    s->Points[2]->MoveTo(BasicPoint(0, -1));
    s->UpdateShape();
    EXPECT_NEAR(s->ArcAngle, 3 * Pi / 2, 1e-12);

    DSect* narrow = Built({0, 0}, {1, 0}, {0.3, 0.05});
    EXPECT_EQ(narrow->Ori, 1);
    EXPECT_FALSE(narrow->drapori);
    // The opening is again about 0.165 radian, but the last point now has a polar angle near 6.12.
    // The orientation, still free, turns to -1, and the wide gap between the polar angles freezes
    // it in the same update.
    narrow->Points[2]->MoveTo(BasicPoint(0.3, -0.05));
    narrow->UpdateShape();
    EXPECT_EQ(narrow->Ori, -1);
    EXPECT_TRUE(narrow->drapori);
    // Polar angles on both sides of the angle-0 direction freeze at once.
    DSect* wrap = Built({0, 0}, {std::cos(6.2), std::sin(6.2)}, {std::cos(0.1), std::sin(0.1)});
    // The true opening is only about 0.18 radian, 0.08 up to the angle-0 direction and 0.1 past
    // it, but the raw angles 6.2 and 0.1 are far apart.
    EXPECT_TRUE(wrap->drapori);
}

TEST_F(SectorTest, AMovedSectorIsCentredOnItsCentreVertexAndItsLinesFollow) {
    DSect* s = Built({0, 0}, {2, 0}, {0, 2});
    auto* line = list().make<Droite>(s->Points[0], s->Points[1], 0);
    line->SetConstructedBy(s, ConstructionCode::Parallel);
    // A false centre is planted to show that the update takes the centre from vertex 0 and does
    // not shift the stored one. The radius then runs from (1, 1) to (2, 0), the square root of 2.
    s->coord->centres[1] = BasicPoint(7, 7);
    s->Points[0]->MoveTo(BasicPoint(1, 1));
    s->UpdateShape();
    ExpectAt(s->GetCentre(1), {1, 1});
    EXPECT_NEAR(s->GetRadius(), 1.4142135623730951, 1e-12);
    ExpectAt(s->GetGravityCenter(), BasicPoint(3, 3) / 3);
    ExpectAt(line->coord->Tab[0], {1, 1});
}

TEST_F(SectorTest, ASectorWritesItsOneArcOnSideOne) {
    DSect* s = Built({0, 0}, {1, 0}, {0, 1});
    XmlDocument d;
    XmlElement e = s->XMLPutInfosArcs(d);
    const XmlNode supports = e.FirstChild();
    EXPECT_EQ(supports.GetAttribute("N"), "1");
    ASSERT_EQ(supports.ChildCount(), 1);
    EXPECT_EQ(supports.Child(0).GetAttribute("Nr"), "1");
}

// Started at a position with its first vertex only, a sector already has a
// prolongation flag for each of its three sides.
TEST_F(SectorTest, AStartedSectorHasOneFlagPerSide) {
    for (Lacet* s : std::initializer_list<Lacet*>{list().make<DSect>(BasicPoint(1, 1)), list().make<HalfDsk>(BasicPoint(1, 1)),
                                                  list().make<Secteur>(BasicPoint(1, 1))}) {
        SCOPED_TRACE(s->GetType());
        EXPECT_EQ(s->Points.size(), 1u);
        EXPECT_EQ(s->prol, std::vector<bool>(3, false));
    }
}

TEST_F(SectorTest, ASectorBuiltPointByPointOpensFromItsFirstRadius) {
    auto* s = list().make<DSect>(BasicPoint(1, 1));
    EXPECT_EQ(s->Auto, 3);
    EXPECT_EQ(s->Liberte, 5);
    EXPECT_FALSE(s->drapori);
    s->InitConstruction();
    s->Fixecoord({1, 1}, 0);
    s->Fixecoord({3, 1}, 1);
    // Placing the second vertex fixes the radius and carries the third along to the same spot, so
    // the opening starts at zero until the third vertex is placed.
    EXPECT_DOUBLE_EQ(s->radius, 2);
    ExpectAt(s->Points[2]->Bpt, {3, 1});
    s->Fixecoord({1, 3}, 2);
    EXPECT_NEAR(s->ArcAngle, Pi / 2, 1e-12);
    EXPECT_TRUE(s->drapori);
    s->EndConstruction();
    EXPECT_FALSE(s->IsInConstruction);
    EXPECT_TRUE(s->pInShape({2, 2}));
}

TEST_F(SectorTest, ASectorReadFromADocumentKeepsItsOrientation) {
    DSect* s = Sector({0, 0}, {1, 0}, {0, 1}, -1);
    // A sector read with an orientation is frozen at once, which is why -1 holds even though (1,
    // 0) to (0, 1) is a quarter turn the other way. The paste below keeps both the sign and the
    // freeze.
    EXPECT_TRUE(s->drapori);
    EXPECT_EQ(s->Ori, -1);
    s->Points[2]->MoveTo(BasicPoint(0.5, -1));
    s->UpdateShape();
    EXPECT_EQ(s->Ori, -1);
    EXPECT_NEAR(s->ArcAngle, std::atan2(-1, 0.5), 1e-12);
    EXPECT_NEAR(s->aire(), std::fabs(s->coord->airealgelacet()), 1e-12);
    EXPECT_GT(s->aire(), 0);
    auto* copy = dynamic_cast<DSect*>(s->Paste(list(), BasicPoint(1, 0)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Ori, -1);
    EXPECT_TRUE(copy->drapori);
    ExpectAt(copy->Points[0]->Bpt, {1, 0});
}

// --- Half disc

TEST_F(SectorTest, AHalfDiscSpansAHalfTurnWhateverItsVertices) {
    auto* h = list().make<HalfDsk>(BasicPoint(1, 1));
    h->InitConstruction();
    h->Fixecoord({1, 1}, 0);
    h->Fixecoord({2, 1}, 1);
    // The third vertex is the mirror of the second through the centre: 2 * (1, 1) - (2, 1) = (0,
    // 1).
    ExpectAt(h->Points[2]->Bpt, {0, 1});
    EXPECT_EQ(h->Auto, 1);
    EXPECT_EQ(h->Liberte, 4);
    EXPECT_TRUE(h->drapori);

    HalfDsk* r = Half({0, 0}, {1, 0});
    EXPECT_TRUE(r->pInShape({0, 0.5}));
    EXPECT_FALSE(r->pInShape({0, -0.5}));
    EXPECT_TRUE(r->pInShape({0.5, 0}));
    // Moving the third vertex off the diameter does not change the angle: the update still gives a
    // half turn.
    r->Points[2]->MoveTo(BasicPoint(0, 1));
    r->UpdateShape();
    EXPECT_DOUBLE_EQ(r->ArcAngle, Pi);
    ExpectAt(r->GetGravityCenter(), {0, 0});
    HalfDsk* neg = Half({0, 0}, {1, 0}, -1);
    EXPECT_TRUE(neg->pInShape({0, -0.5}));
    EXPECT_FALSE(neg->pInShape({0, 0.5}));
}

// --- Angular sector

// The frame's crossing comes with a margin of a tenth of the half-line's
// unit; the far point stands one more unit (the centre to the vertex)
// beyond it.
TEST_F(SectorTest, TheDrawingTripleRunsPastTheFrame) {
    struct Case {
        BasicPoint c, a, b, farA;
    };
    for (const Case k : {Case{{0, 0}, {1, 0}, {0, 1}, {11.1, 0}}, Case{{0, 0}, {2, 0}, {0, 1}, {12.2, 0}},
                         Case{{-20, 0}, {-19, 0}, {-20, 1}, {11.1, 0}}, Case{{20, 0}, {21, 0}, {20, 1}, {11.1, 0}}}) {
        Secteur* s = Angular(k.c, k.a, k.b);
        ASSERT_NE(s->skullcoord, nullptr);
        ExpectAt(s->skullcoord->Tab[0], k.c);
        // The frame ends at x = 10 here: the crossing, a margin of 0.1 and one unit give 11.1.
        // With a unit of 2 the sum is 10 + 0.2 + 2 = 12.2, so the overrun grows with the distance
        // from centre to vertex.
        ExpectAt(s->skullcoord->Tab[1], k.farA, 1e-9);
    }
    Secteur* s = Angular({0, 0}, {1, 0}, {0, 1});
    ExpectAt(s->skullcoord->Tab[2], {0, 11.1}, 1e-9);
    EXPECT_EQ(s->skullcoord->curved[1], 1);
    Secteur* closed = Angular({0, 0}, {1, 0}, {1, 0.005});
    // For an opening this small, 0.005 radian, the triple keeps the vertices as they are and
    // nothing runs to the frame.
    ExpectAt(closed->skullcoord->Tab[1], {1, 0});
    ExpectAt(closed->skullcoord->Tab[2], {1, 0.005});
}

TEST_F(SectorTest, AnAngularSectorFreezesItsOrientationOnTheStoredOpening) {
    auto* s = list().make<Secteur>(BasicPoint(0, 0));
    s->InitConstruction();
    s->Points[1]->MoveTo(BasicPoint(1, 0));
    s->Points[2]->MoveTo(BasicPoint(0, 1));
    EXPECT_EQ(s->Auto, 2);
    s->computearcangle();
    EXPECT_EQ(s->Ori, 1);
    EXPECT_NEAR(s->ArcAngle, Pi / 2, 1e-12);
    // The freeze is decided on the angle stored before the call, not on the one just computed: the
    // first call stores pi / 2 and the second, finding it, freezes. Code that counts on a frozen
    // orientation must not stop after the first call.
    EXPECT_FALSE(s->drapori);
    s->computearcangle();
    EXPECT_TRUE(s->drapori);
    s->Points[2]->MoveTo(BasicPoint(0, -1));
    s->computearcangle();
    EXPECT_NEAR(s->ArcAngle, 3 * Pi / 2, 1e-12);
    // A small stored opening leaves the orientation free.
    auto* t = list().make<Secteur>(BasicPoint(0, 0));
    t->InitConstruction();
    t->Points[1]->MoveTo(BasicPoint(1, 0));
    t->Points[2]->MoveTo(BasicPoint(0, -1));
    t->ArcAngle = 0.15;
    t->computearcangle();
    EXPECT_FALSE(t->drapori);
}

TEST_F(SectorTest, AnAngularSectorBuiltPointByPointIsClippedAtEachStep) {
    auto* s = list().make<Secteur>(BasicPoint(0, 0));
    s->InitConstruction();
    auto* k = dynamic_cast<LSkull*>(s->nsk.get());
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->Count(), 5);
    // The borders are cleared so that the steps below show which items they set to 100: item 0
    // with the centre, item 3 with the second vertex, item 4 with the third.
    for (int i = 0; i < 5; ++i) k->Item(i)->Border(0);
    s->Fixecoord({0, 0}, 0);
    EXPECT_EQ(k->Item(0)->Border(), 100);
    EXPECT_EQ(k->Item(1)->Border(), 0);
    s->Fixecoord({1, 0}, 1);
    ExpectAt(s->Points[2]->Bpt, {1, 0});
    EXPECT_EQ(k->Item(3)->Border(), 100);
    s->Fixecoord({0, 1}, 2);
    EXPECT_EQ(k->Item(4)->Border(), 100);
    EXPECT_NEAR(s->ArcAngle, Pi / 2, 1e-12);
    ExpectAt(s->skullcoord->Tab[1], {11.1, 0}, 1e-9);
    ExpectAt(s->skullcoord->Tab[2], {0, 11.1}, 1e-9);
}

TEST_F(SectorTest, TheHalfLineUnderAPoint) {
    // The third argument is the number of pixels per unit, so 8 pixels come to 0.3 units. The
    // sector is built after this, since its drawing is cut to the canvas in place.
    testworld::InstallCanvas(800, 800, 8 / 0.3);  // magnetic distance 0.3
    Secteur* s = Angular({0, 0}, {1, 0}, {0, 1});
    struct Case {
        BasicPoint p;
        std::int64_t side;
    };
    // The second half-line answers as side 2, side 1 being the arc. (0.1, 0.1) is as near to one
    // half-line as to the other and the first is kept, where a plain polygon keeps the later side.
    for (const Case k : {Case{{5, 0.2}, 0}, Case{{0.2, 5}, 2}, Case{{0.1, 0.1}, 0}, Case{{-0.2, 0.1}, -1},
                         Case{{5, 0.5}, -1}})
        EXPECT_EQ(s->PointOnSide(k.p), k.side) << k.p.x << "," << k.p.y;
    Secteur* wide = Angular({0, 0}, {1, 0}, {-1, 0.1});
    EXPECT_EQ(wide->PointOnSide({5, 0.1}), -1);
    // No radius bounds the inside, and the magnetic distance does not widen it: 0.001 below the
    // first half-line is already out.
    EXPECT_TRUE(s->pInShape({1000, 1}));
    EXPECT_FALSE(s->pInShape({1, -0.001}));
    ExpectAt(s->PointMagnetism2({5, 0.2}), {5, 0});
    EXPECT_FALSE(s->PointMagnetism2({5, 5}));
    auto side1 = s->GetSide(1);
    auto* d = dynamic_cast<Droite*>(side1.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nextre, 1);
    EXPECT_EQ(d->Points[1], s->Points[2]);
    ExpectAt(s->GetBibSide(1)->Second(), {1, 0});
    EXPECT_EQ(s->GetSide(3), nullptr);
    Secteur* g = Angular({0, 0}, {3, 0}, {0, 6});
    ExpectAt(g->GetGravityCenter(), {1, 2});
}

TEST_F(SectorTest, APointOnAnAngularSectorGoesOntoAHalfLine) {
    Secteur* s = Angular({0, 0}, {1, 0}, {0, 1});
    Point* p = At(3, 0.1);
    p->PutOn(s);
    ExpectAt(p->Bpt, {3, 0});
    EXPECT_EQ(p->Numside()[0], 0);
}

TEST_F(SectorTest, SideColoursOfAnAngularSectorSkipIndexOne) {
    Secteur* s = Angular({0, 0}, {1, 0}, {0, 1});
    EXPECT_EQ(s->colcotes.size(), 3u);
    const Couleur red(255, 0, 0), blue(0, 0, 255);
    s->FixeCouleurtrait(red, 50);
    // Side 1 is the arc and takes no colour of its own: the call has no effect, and all three
    // entries stay red.
    s->FixeCouleurtrait(1, blue);
    for (const Couleur& c : s->colcotes) EXPECT_TRUE(c.equal(red));
    s->FixeCouleurtrait(2, blue);
    EXPECT_TRUE(s->colcotes[2].equal(blue));
    EXPECT_TRUE(s->colcotes[0].equal(red));
}

TEST_F(SectorTest, APastedAngularSectorCarriesItsPoints) {
    Secteur* s = Angular({0, 0}, {1, 0}, {0, 1});
    Point* p = At(3, 0);
    p->PutOn(s);
    auto* copy = dynamic_cast<Secteur*>(s->Paste(list(), BasicPoint(2, 2)));
    ASSERT_NE(copy, nullptr);
    ExpectAt(copy->Points[0]->Bpt, {2, 2});
    // The far point is cut again for the new place rather than moved by the vector: it stays at x
    // = 11.1 instead of going to 13.1.
    ExpectAt(copy->skullcoord->Tab[1], {11.1, 2}, 1e-9);
    EXPECT_FALSE(copy->drapori);
    ASSERT_EQ(copy->Childs.size(), 4u);
    EXPECT_NE(copy->Childs[3], p);
    EXPECT_EQ(s->Childs.size(), 4u);
    // A place on a half-line is its abscissa from the centre.
    ExpectAt(copy->PositionAtLocation(0, 3), {5, 2});
    ExpectAt(copy->PositionAtLocation(2, 0.5), {2, 2.5});
}

TEST_F(SectorTest, TheDrawingOfAnAngularSectorHasItsFiveItems) {
    Secteur* s = Angular({0, 0}, {1, 0}, {0, 1});
    auto g = Platform::Current().NewSurface(800, 800);
    s->paint(*g);
    auto* k = dynamic_cast<LSkull*>(s->nsk.get());
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->Count(), 5);
    // The first half-line from the centre (400, 400) to the far point at
    // x = 11.1, pixel 844; the second starts at y = 11.1, pixel -44 (offsets
    // are taken to a thousandth of a unit, 0.04 pixel here).
    EXPECT_NEAR(k->X() + k->Item(0)->X2(), 844, 0.03);
    // Item coordinates are offsets from the drawing's own X and Y, so a canvas position is their
    // sum: 400 - 11.1 * 40 = -44.
    EXPECT_NEAR(k->Y() + k->Item(4)->Y(), -44, 0.03);
    EXPECT_EQ(k->Item(2)->Order(), 2);
}

TEST_F(SectorTest, OlderAngleRoutines) {
    Secteur* s = Angular({0, 0}, {1, 0}, {0, 1});
    s->startangle = 3 * Pi / 2;
    EXPECT_NEAR(s->oldcomputeangle({1, 0}), Pi / 2, 1e-12);
    auto at = [](double a) { return BasicPoint(std::cos(a), std::sin(a)); };
    s->startangle = 5.5;
    s->endangle = 0.5;
    EXPECT_TRUE(s->oldInside(at(6.0)));
    EXPECT_TRUE(s->oldInside(at(0.2)));
    EXPECT_FALSE(s->oldInside(at(3.0)));
    s->Ori = -1;
    s->startangle = 1.0;
    s->endangle = 2.0;
    // With orientation -1 the range runs downwards from 1.0 through 0 and around to 2.0, so 0.5
    // and 3.0 are in it and 1.5 is in the gap.
    EXPECT_TRUE(s->oldInside(at(0.5)));
    EXPECT_TRUE(s->oldInside(at(3.0)));
    EXPECT_FALSE(s->oldInside(at(1.5)));
    s->oldUpdateangles();
    EXPECT_NEAR(s->startangle, 0, 1e-12);
    EXPECT_NEAR(s->endangle, Pi / 2, 1e-12);
}

TEST_F(SectorTest, TheOlderElementWritesMarksAndSkipsColoursWhileAMacroIsRecorded) {
    Secteur* s = Angular({0, 0}, {1, 0}, {0, 1});
    s->Hidden = true;
    s->Invalid = true;
    XmlDocument d;
    XmlElement e = s->oldXMLPutInContainer(d);
    EXPECT_FALSE(e.HasAttribute("FigId"));
    EXPECT_EQ(e.Xql("Hidden").Length(), 1);
    EXPECT_EQ(e.Xql("Invalid").Length(), 1);
    EXPECT_EQ(e.Xql("Thickness").Length(), 1);
    doc->MacroCreation = true;
    XmlElement m = s->oldXMLPutInContainer(d);
    EXPECT_EQ(m.Xql("Thickness").Length(), 0);
    EXPECT_EQ(m.Xql("ToolsColorBorder").Length(), 0);
}

TEST_F(SectorTest, AFigureMovedOrRestoredClipsItsSectorsAgain) {
    Secteur* s = Angular({0, 0}, {1, 0}, {0, 1});
    auto f = Figure::Constructor();
    f->Shapes.AddObject(s);
    for (Point* p : s->Points) f->Somm.AddObject(p);
    // Restorebpt below goes back to the places kept here, so this has to come before the move.
    f->Save();
    f->Move(Translationmatrix(BasicPoint(1, 1)));
    ExpectAt(s->skullcoord->Tab[0], {1, 1});
    // The frame has not moved with the figure, so the far point is at 11.1 again and not at 12.1.
    ExpectAt(s->skullcoord->Tab[1], {11.1, 1}, 1e-9);
    f->Restorebpt();
    ExpectAt(s->skullcoord->Tab[0], {0, 0});
    ExpectAt(s->skullcoord->Tab[1], {11.1, 0}, 1e-9);
}

TEST_F(SectorTest, DraggingAVertexThroughTheFigureUpdateKeepsTheSectorsInStep) {
    Secteur* angular = Angular({0, 0}, {1, 0}, {0, 1});
    DSect* disc = Sector({5, 5}, {7, 5}, {5, 7});
    for (Shape* s : {static_cast<Shape*>(angular), static_cast<Shape*>(disc)}) {
        s->AddToFigure();
        ASSERT_NE(s->Fig, nullptr);
    }
    auto drag = [](Point* p, const BasicPoint& to) {
        FigsList figs;
        figs.AddObject(p->Fig);
        figs.Ordonner();
        figs.enablemodifyall();
        figs.canceloldbpts();
        figs.save();
        return figs.Update(p, to);
    };
    EXPECT_TRUE(drag(angular->Points[0], {1, -1}));
    // The checks compare with the places where the vertices ended, not with the drag targets, so
    // they hold whatever the figure made of the move.
    ExpectAt(angular->skullcoord->Tab[0], angular->Points[0]->Bpt);
    EXPECT_TRUE(drag(disc->Points[1], {8, 5}));
    ExpectAt(disc->GetCentre(1), disc->Points[0]->Bpt);
    EXPECT_NEAR(disc->GetRadius(), disc->Points[0]->Bpt.Distance(disc->Points[1]->Bpt), 1e-9);
    // The arc's junctions lie on its circle.
    ASSERT_TRUE(disc->coord->extre[0]);
    EXPECT_NEAR(disc->coord->extre[0]->Distance(disc->Points[0]->Bpt), disc->GetRadius(), 1e-9);
}

}  // namespace
