// The point's marker by state, its attraction zone, box, EPS name and line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/WindContent.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/Operation.h"
#include "platform/Graphics.h"
#include "platform/TextOutputStream.h"
#include "render/Etiq.h"
#include "render/OvalSkull.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"
#include "model/PointFixtures.h"
#include "shapes/Droite.h"

namespace {

// Checks what painting a point leaves behind: a test sets flags, supports or parent triangles,
// calls paint on the surface SetUp creates afresh, then reads colour, width and position from the
// point's rsk instead of looking at pixels. Paintings within one test build on each other, since
// flags, modifier keys and the last border width carry over, so the order of steps matters. The
// last two tests paint nothing: they check the screen box with and without a label, then the name
// and line written for EPS.
class PointPaintTest : public PointWorld {
protected:
    void SetUp() override {
        PointWorld::SetUp();
        g = Platform::Current().NewSurface(800, 600);
    }
    Color Colour(Point* p) { return p->rsk->BorderColor(); }
    std::unique_ptr<Graphics> g;
};

TEST_F(PointPaintTest, TheMarkerFollowsTheState) {
    Point* p = Pt(2, 3);
    ASSERT_TRUE(p->rsk);
    EXPECT_EQ(p->rsk->skullof, p);
    EXPECT_EQ(p->rsk->Width(), 4);
    EXPECT_EQ(p->rsk->ref, *Globals::can->transform(BasicPoint(2, 3)));

    p->paint(*g);
    EXPECT_EQ(Colour(p).value, p->Bordercolor->col.value);
    EXPECT_DOUBLE_EQ(p->rsk->BorderWidth(), p->Borderwidth);

    p->Highlighted = true;
    p->paint(*g);
    EXPECT_EQ(Colour(p).value, Config().HighlightColor.col.value);
    EXPECT_EQ(p->rsk->BorderWidth(), 2);

    p->TracePt = true;  // a trace point is blue, highlighted or not
    p->paint(*g);
    EXPECT_EQ(Colour(p).value, 0x0000FFu);
    p->TracePt = false;

    // Control alone: the transformation colour, and drapmagn flips each time.
    Headless().SetModifiers(false, false, true);
    // Read before the first Control painting: one painting inverts the flag and the second
    // restores it, so an extra paint in between would break the last check.
    const bool before = p->drapmagn;
    p->paint(*g);
    EXPECT_EQ(Colour(p).value, Config().TransfoColor.col.value);
    EXPECT_NE(p->drapmagn, before);
    p->paint(*g);
    EXPECT_EQ(p->drapmagn, before);
    Headless().SetModifiers(true, false, true);
    p->paint(*g);
    EXPECT_EQ(Colour(p).value, Config().HighlightColor.col.value);
    Headless().SetModifiers(false, false, false);

    p->Highlighted = false;
    p->selected = true;  // border colour, width of the previous painting
    p->paint(*g);
    EXPECT_EQ(Colour(p).value, p->Bordercolor->col.value);
    // The 2 is left over from the highlighted paintings above; the selected state sets no width
    // itself.
    EXPECT_EQ(p->rsk->BorderWidth(), 2);
    p->selected = false;
    p->IsInConstruction = true;
    p->paint(*g);
    EXPECT_EQ(Colour(p).value, Config().Weightlesscolor.col.value);
    EXPECT_EQ(p->rsk->BorderWidth(), 2.25);
}

TEST_F(PointPaintTest, ACommonVertexOfTwoValidTrianglesKeepsTheHighlight) {
    Point* v = Pt(0, 0);
    Tri(v, Pt(1, 0), Pt(0, 1));
    auto* t2 = Tri(v, Pt(-1, 0), Pt(0, -1));
    EXPECT_EQ(v->multassomm(), 2);
    v->Highlighted = true;
    Headless().SetModifiers(false, false, true);
    v->paint(*g);  // on no support: the transformation colour
    EXPECT_EQ(Colour(v).value, Config().TransfoColor.col.value);
    auto* seg = list().make<Droite>(Pt(-5, 0), Pt(5, 0), std::int64_t{2});
    // v already lies on seg, so it gains a support without moving. A support and two valid
    // triangles together keep the highlight under Control; neither is enough alone.
    v->PutOn(seg);
    v->paint(*g);
    EXPECT_EQ(Colour(v).value, Config().HighlightColor.col.value);
    t2->Invalid = true;
    // The invalid triangle drops out of the count, so 2 becomes 1 although v is still a vertex of
    // both.
    EXPECT_EQ(v->multassomm(), 1);
    v->paint(*g);
    EXPECT_EQ(Colour(v).value, Config().TransfoColor.col.value);
}

TEST_F(PointPaintTest, RadiusHiddenInvalidAndTheZone) {
    Point* v = Pt(0, 0);
    auto* st = Tri(v, Pt(1, 0), Pt(0, 1));
    st->std = true;
    v->paint(*g);
    EXPECT_EQ(v->rsk->Width(), 2);  // radius 1 under one standard parent
    Tri(v, Pt(-1, 0), Pt(0, -1));
    v->paint(*g);
    // The first triangle is still standard, but a second parent brings back the usual radius 2,
    // hence width 4.
    EXPECT_EQ(v->rsk->Width(), 4);

    Point* p = Pt(1, 1);
    p->paint(*g);
    p->Invalid = true;
    p->MoveTo(BasicPoint(5, 5));
    p->paint(*g);  // moved, not drawn
    EXPECT_EQ(p->rsk->ref, *Globals::can->transform(BasicPoint(5, 5)));

    Operation op;
    op.CurrentAttractedShape = p;
    doc->CurrentOperation = &op;
    // p is still invalid as well, yet painting the attracted shape must place the zone at its
    // screen position.
    p->Hidden = true;
    p->paint(*g);
    ASSERT_TRUE(Globals::can->zone);
    EXPECT_EQ(*Globals::can->zone, *Globals::can->transform(BasicPoint(5, 5)));
    // op is a local, so the document must not keep its address after the test.
    doc->CurrentOperation = nullptr;
}

TEST_F(PointPaintTest, TheBoxCoversThePointAndItsLabel) {
    Point* p = Pt(0, 0);
    const BasicPoint c = *Globals::can->transform(BasicPoint(0, 0));
    EXPECT_EQ(p->ComputeBoundingBox().First(), c);
    EXPECT_EQ(p->ComputeBoundingBox().Second(), c);
    // "A" at size 20 is 13.34 wide and 13.38 high, here drawn 20 pixels
    // right of the point and 20 above it.
    auto lab = std::make_shared<Etiq>();
    lab->SetText("A");
    lab->chape = p;
    lab->SetPosition();
    // The offset counts y upwards while screen y grows downwards, so +20 gives c.y - 20.
    lab->correction = BasicPoint(20, 20);
    p->EditRare().Labs.edit().AddObject(lab);
    const BiBPoint b = p->ComputeBoundingBox();
    EXPECT_NEAR(b.First().x, c.x, 1e-9);
    EXPECT_NEAR(b.First().y, c.y - 20, 1e-9);
    // The label is centred on its offset: 20 + 13.34 / 2 = 26.67 on the right, 20 - 6.67 = 13.33
    // on the left.
    EXPECT_NEAR(b.Second().x, c.x + 26.67, 1e-9);
    EXPECT_NEAR(b.Second().y, c.y, 1e-9);
    ASSERT_TRUE(lab->BB);
    EXPECT_NEAR(lab->BB->First().x, c.x + 13.33, 1e-9);
    EXPECT_NEAR(lab->BB->Second().y, c.y - 33.38, 1e-9);
}

TEST_F(PointPaintTest, EpsNamesAndLine) {
    Point* p = Pt(1.5, -2);
    const std::string bare = "p" + std::to_string(p->id) + " ";
    EXPECT_EQ(p->etiquet(), bare);
    auto lab = std::make_shared<Etiq>();
    // The list shares lab, so each SetText below changes the name without adding it again.
    p->EditRare().Labs.edit().AddObject(lab);
    // A coded character is its hexadecimal ASCII code between underscores: '.' is 2E, so "0.5"
    // gives 0_2E_5.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"0", "n0"},     {"7", "n7"}, {"007", "n007"}, {"x1", "x1"}, {"", bare},
        {"12b", "n12b"}, {"A", "A"},
        // Texts that would not read as one name are written by codes.
        {"0.5", "0_2E_5"}, {"-2", "n_2D_2"}, {"00", "_30_0"},
    };
    for (const auto& [text, name] : names) {
        lab->SetText(text);
        EXPECT_EQ(p->etiquet(), name) << "label '" << text << "'";
    }
    lab->SetText("A");
    p->EditRare().Labs.edit().AddObject(std::make_shared<Etiq>());  // two labels: no label name
    EXPECT_EQ(p->etiquet(), bare);

    TextOutputStream out = TextOutputStream::InMemory();
    p->saveeps(out);
    // bare ends with a space of its own, so two spaces precede the bracket.
    EXPECT_EQ(out.Text(), "/" + bare + " [1.5 -2]   store\n");
    EXPECT_EQ(p->GetType(), "Point");
}

}  // namespace
