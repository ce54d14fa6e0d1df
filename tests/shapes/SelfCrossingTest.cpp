// A polygon that crosses itself: points at its crossings, and its loops
// made into polygons of the document once.
#include <gtest/gtest.h>

#include "app/AppWindow.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/PointFixtures.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

class SelfCrossing : public PointWorld {
protected:
    std::int64_t Polygons() const {
        std::int64_t n = 0;
        for (std::int64_t i = 0; i < doc->TheObjects.count(); ++i)
            if (Shape* s = doc->TheObjects.item(i); s && s->IsKindOf(ShapeKind::Polygon)) ++n;
        return n;
    }
};

TEST_F(SelfCrossing, ABowTieGetsOnePointAtItsCrossing) {
    ::Polygon* bow = Poly({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    EXPECT_NEAR(bow->aire(), 2, 1e-9);
    nBpoint* skeleton = bow->GetCoord();
    ASSERT_TRUE(skeleton && skeleton->autointer);
    nBpoint::CrossingTable& table = *skeleton->autointer;
    table.CreatePoints(*bow);
    ASSERT_EQ(static_cast<std::int64_t>(table.pts.size()), table.combien());
    Point* p = table.pts[0];
    ExpectPoint(p->Bpt, 1, 1);
    EXPECT_EQ(p->forme, 2);
    EXPECT_EQ(p->Numside(), (std::vector<std::int64_t>{0, 2}));
    ASSERT_EQ(p->location().size(), 2u);
    EXPECT_NEAR(p->location()[0], 0.5, 1e-9);
    EXPECT_NEAR(p->location()[1], 0.5, 1e-9);
    ASSERT_TRUE(p->ConstructedBy);
    EXPECT_EQ(p->ConstructedBy->Shape, bow);
    EXPECT_EQ(p->ConstructedBy->Oper, ConstructionCode::SelfIntersection);
    // It lies on no support and in no record of the document.
    EXPECT_TRUE(!p->PointSur() || p->PointSur()->count() == 0);
    EXPECT_EQ(p->GetInter(), nullptr);
    EXPECT_EQ(doc->TheIntersecs.count(), 0);
    EXPECT_EQ(doc->TheObjects.GetShape(p->id), p);
}

TEST_F(SelfCrossing, TheLoopsJoinTheDocumentOnceThroughADrag) {
    AppWindow::Get().drapg = true;
    ::Polygon* bow = Poly({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    const nBpoint* skeleton = bow->GetCoord();
    EXPECT_NEAR(bow->aire(), 2, 1e-9);
    EXPECT_EQ(Polygons(), 3);
    // Drag steps: a vertex moves, the polygon follows and its area is read.
    for (double x : {2.2, 2.5, 3.0}) {
        bow->Points[1]->MoveTo(BasicPoint(x, 2));
        bow->UpdateShape();
        bow->aire();
    }
    EXPECT_EQ(bow->GetCoord(), skeleton);
    EXPECT_EQ(Polygons(), 3);
}

}  // namespace
