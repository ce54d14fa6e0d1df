// The homothety support: construction, side, hit test and drawing.
#include <gtest/gtest.h>

#include <memory>

#include "render/SegSkull.h"
#include "shapes/ShapeFixtures.h"
#include "shapes/Supphom.h"
#include "support/GeometryExpect.h"

namespace {

// Checks the support of a homothety, a shape on three points: the centre, a point and its image.
// Each test builds it in one call, with no construction steps, then questions it. The stretch from
// the point to its image is what is hit and drawn, whereas the side it hands out runs from the
// centre to the point.
class SupphomTest : public ShapeWorld {
protected:
    Supphom* Support(BasicPoint o, BasicPoint a, BasicPoint image) {
        return list().make<Supphom>(Pt(o.x, o.y), Pt(a.x, a.y), Pt(image.x, image.y));
    }
};

TEST_F(SupphomTest, OnThreePointsItIsFinishedWithAWideCentre) {
    Point* O = Pt(0, 0);
    Point* A = Pt(10, 0);
    Point* image = Pt(30, 0);
    A->Borderwidth = 3;
    Supphom* s = list().make<Supphom>(O, A, image);
    EXPECT_EQ(s->fam, 1);
    EXPECT_EQ(s->forme, -2);
    EXPECT_EQ(s->npts, 3);
    EXPECT_EQ(s->ncpts, 3);
    EXPECT_EQ(s->Points, (std::vector<Point*>{O, A, image}));
    EXPECT_EQ(image->parents, std::vector<Shape*>{s});
    // The centre is widened to 2, while the point keeps the 3 it was given before.
    EXPECT_EQ(O->Borderwidth, 2);
    EXPECT_EQ(A->Borderwidth, 3);
    EXPECT_NE(list().GetPosition(s), -1);
    EXPECT_EQ(list().GetPosition(O), -1);
    ASSERT_TRUE(s->nsk);
    EXPECT_EQ(s->nsk->skullof, s);
    EXPECT_EQ(s->GetType(), "SuppHom");
}

TEST_F(SupphomTest, HitsBetweenThePointAndItsImageOnly) {
    Supphom* s = Support({0, 0}, {10, 0}, {30, 0});
    struct Case {
        BasicPoint p;
        std::int64_t side;
    };
    // The hit distance is strict: 7.9 away hits and 8 does not. The end (10, 0) counts, but (31,
    // 0) misses although it is just 1 past the image.
    for (const Case c : {Case{{20, 7.9}, 0}, Case{{10, 0}, 0}, Case{{5, 0}, -1}, Case{{20, 8}, -1},
                         Case{{31, 0}, -1}}) {
        EXPECT_EQ(s->PointOnSide(c.p), c.side) << c.p.x << " " << c.p.y;
        EXPECT_EQ(s->pInShape(c.p), c.side == 0);
    }
}

TEST_F(SupphomTest, ItsOnlySideRunsFromTheCentreToThePoint) {
    Supphom* s = Support({0, 0}, {10, 0}, {30, 0});
    std::unique_ptr<Shape> side = s->GetSide(0);
    auto* d = dynamic_cast<Droite*>(side.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Points[0], s->Points[0]);
    EXPECT_EQ(d->Points[1], s->Points[1]);
    // Three points do not make three sides: past index 0 the result is null.
    EXPECT_FALSE(s->GetSide(1));
    EXPECT_FALSE(s->GetSide(2));
}

TEST_F(SupphomTest, DrawnFromThePointToItsImageAboutTheCentre) {
    testworld::InstallCanvas(800, 600, 25);
    Supphom* s = Support({0, 0}, {1, 0}, {2, 1});
    auto g = Surface();
    s->paint(*g);
    auto* skull = dynamic_cast<SegSkull*>(s->nsk.get());
    ASSERT_NE(skull, nullptr);
    EXPECT_DOUBLE_EQ(skull->X(), 400);
    EXPECT_DOUBLE_EQ(skull->Y(), 300);
    // Item coordinates are offsets from the centre's pixel at 25 pixels a unit, with y pointing
    // down: (2, 1) becomes (50, -25).
    EXPECT_DOUBLE_EQ(skull->Item(0)->X(), 25);
    EXPECT_DOUBLE_EQ(skull->Item(0)->Y(), 0);
    EXPECT_DOUBLE_EQ(skull->Item(0)->X2(), 50);
    EXPECT_DOUBLE_EQ(skull->Item(0)->Y2(), -25);
}

}  // namespace
