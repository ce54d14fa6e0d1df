// The drawing of circles, free circles, arcs and standard circles: what is
// drawn and how, the orientation tips, the outline of an ellipse, and the
// animations that hold the refresh back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/WindContent.h"
#include "geometry/Matrix.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "operations/Retourner.h"
#include "platform/CurveShape.h"
#include "platform/Raster.h"
#include "render/NSkull.h"
#include "render/Tip.h"
#include "shapes/Arc.h"
#include "shapes/FreeCircle.h"
#include "shapes/ShapeFixtures.h"
#include "support/GeometryExpect.h"
#include "model/ObjectsList.h"
#include "transform/RetTimer.h"
#include "transform/Transformation.h"
#include "transform/TsfTimer.h"

namespace {

using testgeo::ExpectPoint;

// What one call to draw an orientation tip was given; the colour and the surface are not kept.
struct Drawn {
    BasicPoint from, to;
    double size;
};

// Stands in for a shape class and notes its tips without drawing them. A tip therefore leaves no
// record on the surface, and the path counts below cover the shape's outline alone.
template <class Base>
class Tipped : public Base {
public:
    using Base::Base;
    std::vector<Drawn> tips;
    void PaintTip(const BasicPoint& from, const BasicPoint& to, const Couleur&, double size, Graphics&) override {
        tips.push_back({from, to, size});
    }
};
// The running animation of a transformation of the given kind.
std::unique_ptr<TsfTimer> Animation(std::int64_t type) {
    // The timer runs on an empty list, so it has nothing to transform; the tests need only its
    // presence and its type.
    auto t = std::make_unique<TsfTimer>(ObjectsList());
    t->type = type;
    return t;
}

using TipCircle = Tipped<FreeCircle>;
using TipArc = Tipped<Arc>;

class CirclePaintTest : public ShapeWorld {
protected:
    // The running animation is global, so it is dropped here; otherwise it would hold back the
    // curves or tips of the next test.
    void TearDown() override {
        Globals::dret = nullptr;
        ShapeWorld::TearDown();
    }
    TipCircle* Free(BasicPoint c, BasicPoint r) {
        auto* k = list().make<TipCircle>(Pt(c.x, c.y), Pt(r.x, r.y));
        k->Ti = std::make_shared<Tip>();
        return k;
    }
    TipArc* MakeArc(BasicPoint c, BasicPoint a, BasicPoint b) {
        auto* k = list().make<TipArc>(Pt(c.x, c.y), Pt(a.x, a.y), Pt(b.x, b.y));
        k->Ti = std::make_shared<Tip>();
        return k;
    }
    // The outlines drawn on the surface, and how many of them are filled.
    int Paths(const std::string& part = "") {
        // Counts records that begin with Path and contain the given text; an empty text matches
        // them all. Records pile up over several paints, which is why tests clear them before
        // counting.
        int n = 0;
        for (const std::string& r : raster().Records())
            if (r.rfind("Path", 0) == 0 && r.find(part) != std::string::npos) ++n;
        return n;
    }
    // The cast is unchecked and relies on Surface() having made a Raster.
    Raster& raster() { return static_cast<Raster&>(*g); }
    std::unique_ptr<Graphics> g = Surface();
};

TEST_F(CirclePaintTest, AFreeCircleIsOneFilledFigureWithItsTipOppositeTheRadiusPoint) {
    for (std::int64_t ori : {1, -1}) {
        TipCircle* c = Free({0, 0}, {2, 0});
        c->Ori = ori;
        c->Fill = 50;
        raster().ClearRecords();
        c->paint(*g);
        EXPECT_EQ(Paths(), 1);
        EXPECT_EQ(Paths("fill"), 1);
        ASSERT_EQ(c->tips.size(), 1u);
        // The radius point is (2, 0), so the tip ends at (-2, 0). For orientation 1 it comes from
        // 0.1 above, heading down on the left, which is counterclockwise; for -1 it comes from
        // below.
        ExpectPoint(c->tips[0].to, -2, 0);
        ExpectPoint(c->tips[0].from, -2, 0.1 * static_cast<double>(ori));
        EXPECT_DOUBLE_EQ(c->tips[0].size, 0.5);
    }
}

TEST_F(CirclePaintTest, TheDrawingFollowsTheCircleInPixels) {
    TipCircle* c = Free({10, 20}, {40, 20});
    c->paint(*g);
    ASSERT_TRUE(c->nsk);
    // One pixel a unit, y upwards: the centre (10, 20) is pixel (410, 280).
    EXPECT_DOUBLE_EQ(c->nsk->X(), 410);
    EXPECT_DOUBLE_EQ(c->nsk->Y(), 280);
    const CurveShape* first = c->nsk->Item(0);
    const CurveShape* last = c->nsk->Item(2);
    ASSERT_TRUE(first && last);
    // Curve coordinates are pixels relative to the centre, so the start is (30, 0) and the last of
    // the three curves closes there.
    EXPECT_NEAR(first->X(), 30, 1e-4);
    EXPECT_NEAR(first->Y(), 0, 1e-4);
    EXPECT_NEAR(last->X2(), 30, 1e-4);
    EXPECT_EQ(first->Order(), 2);
    c->Points[1]->MoveTo(BasicPoint(10, 60));
    c->paint(*g);
    // The radius point is now 40 units above the centre; pixels count downwards, hence -40. The
    // second paint must have rebuilt the curves.
    EXPECT_NEAR(c->nsk->Item(0)->Y(), -40, 1e-4);
}

TEST_F(CirclePaintTest, ATinyCircleDrawsOnlyItsTip) {
    // A radius of 0.005 is too small for an outline, yet the tip is still drawn.
    TipCircle* c = Free({0, 0}, {0.005, 0});
    c->paint(*g);
    EXPECT_EQ(Paths(), 0);
    EXPECT_EQ(c->tips.size(), 1u);
}

TEST_F(CirclePaintTest, TipsAreLeftOutInConstructionHiddenOrWhileAFlipRuns) {
    TipCircle* building = Free({0, 0}, {2, 0});
    building->IsInConstruction = true;
    building->paint(*g);
    EXPECT_TRUE(building->tips.empty());

    TipCircle* hidden = Free({0, 0}, {2, 0});
    // Hiding suppresses the tip but not the outline: the circle still gives its one path and the
    // arc its three.
    hidden->Hidden = true;
    raster().ClearRecords();
    hidden->paint(*g);
    EXPECT_TRUE(hidden->tips.empty());
    EXPECT_EQ(Paths(), 1);

    TipArc* hiddenArc = MakeArc({0, 0}, {10, 0}, {0, 10});
    hiddenArc->Hidden = true;
    raster().ClearRecords();
    hiddenArc->paint(*g);
    EXPECT_TRUE(hiddenArc->tips.empty());
    EXPECT_EQ(Paths(), 3);

    ObjectsList none;
    // A flip animation leaves out the tips of circles and arcs alike, whatever state the shapes
    // are in.
    Globals::dret = std::make_unique<RetTimer>(none, static_cast<Retourner*>(nullptr));
    TipCircle* c = Free({0, 0}, {2, 0});
    TipArc* a = MakeArc({0, 0}, {1, 0}, {0, 1});
    c->paint(*g);
    a->paint(*g);
    EXPECT_TRUE(c->tips.empty());
    EXPECT_TRUE(a->tips.empty());

    // Another kind of animation doesn't suppress them. The lists were empty so far, so one entry
    // is the tip of this paint.
    Globals::dret = Animation(2);
    c->paint(*g);
    a->paint(*g);
    EXPECT_EQ(c->tips.size(), 1u);
    EXPECT_EQ(a->tips.size(), 1u);
}

TEST_F(CirclePaintTest, AnArcDrawsItsCurvesUnfilledAndItsTipAtItsMiddle) {
    TipArc* a = MakeArc({0, 0}, {1, 0}, {0, 1});
    // Being in construction removes the tip of a free circle but not that of an arc.
    a->IsInConstruction = true;
    a->paint(*g);
    // Each of the three curves is a path of its own, unlike the circle, which is a single closed
    // figure.
    EXPECT_EQ(Paths(), 3);
    EXPECT_EQ(Paths("fill"), 0);
    ASSERT_EQ(a->tips.size(), 1u);
    // The middle of the quarter turn is at 45 degrees, where both coordinates are h. The tip
    // starts 0.1 away on the clockwise side and so points counterclockwise.
    const double h = std::sqrt(2.0) / 2;
    ExpectPoint(a->tips[0].to, h, h);
    // Pointing the way of increasing polar angle.
    ExpectPoint(a->tips[0].from, 1.1 * h, 0.9 * h);
}

// The mark of an angle between sides of two lengths ends a fifth of the way
// along each: its end lies off its circle, and the arc is drawn to that
// end's ray, on the circle, not bent out to the end.
TEST_F(CirclePaintTest, AnArcWhoseEndLiesOffItsCircleEndsOnTheCircleOnThatRay) {
    // The start point sets the radius, 30, while the end is 80 from the centre. The last curve
    // stops 30 above the centre, which is -30 in pixels.
    TipArc* a = MakeArc({0, 0}, {30, 0}, {0, 80});
    a->paint(*g);
    const CurveShape* last = a->nsk->Item(2);
    ASSERT_TRUE(last);
    EXPECT_NEAR(last->X2(), 0, 1e-4);
    EXPECT_NEAR(last->Y2(), -30, 1e-4);
}

TEST_F(CirclePaintTest, AnArcOfNoOpeningDrawsNothing) {
    for (double opening : {0.005, -0.005}) {
        TipArc* a = MakeArc({0, 0}, {50, 0}, {0, 50});
        // The angle is overwritten after construction. Paint must use this stored value; working
        // it out again from the points would give a quarter turn and draw it. Both signs show that
        // only the size counts.
        a->ArcAngle = opening;
        raster().ClearRecords();
        a->paint(*g);
        EXPECT_EQ(Paths(), 0);
        EXPECT_TRUE(a->tips.empty());
    }
}

TEST_F(CirclePaintTest, AnArcBuildsItsCurvesOnlyWhenNoAnimationRuns) {
    TipArc* a = MakeArc({0, 0}, {50, 0}, {0, 50});
    a->paint(*g);
    ASSERT_TRUE(a->coord->extre[0]);
    const BasicPoint before = *a->coord->extre[0];
    a->Points[2]->MoveTo(BasicPoint(-50, 0));
    // The angle is brought up to date by hand, so the unchanged curve point below is due to the
    // running animation and not to an old angle.
    a->computearcangle();
    Globals::dret = Animation(2);
    a->paint(*g);
    ExpectPoint(*a->coord->extre[0], before.x, before.y);
    Globals::dret = nullptr;
    a->paint(*g);
    // A third of the half turn: 60 degrees.
    ExpectPoint(*a->coord->extre[0], 25, 50 * std::sqrt(3.0) / 2);
}

TEST_F(CirclePaintTest, CirclesKeepTheirCurvesWhileAStretchIsAnimatedButNotARotation) {
    TipCircle* c = Free({0, 0}, {50, 0});
    c->paint(*g);
    const BasicPoint before = *c->coord->extre[0];
    c->Points[1]->MoveTo(BasicPoint(0, 50));
    // An animation of type 9 keeps the old curves although the radius point has moved; type 2 lets
    // them be rebuilt. The first curve then ends a quarter turn further round, about 70 units from
    // before.
    Globals::dret = Animation(9);
    c->paint(*g);
    ExpectPoint(*c->coord->extre[0], before.x, before.y);
    Globals::dret = Animation(2);
    c->paint(*g);
    EXPECT_FALSE(c->coord->extre[0]->Distance(before) < 1);
}

TEST_F(CirclePaintTest, AnEllipseIsTheImageOfItsSourcesOutlineAtEveryPaint) {
    TipCircle* source = Free({0, 0}, {10, 0});
    TipCircle* image = Free({100, 100}, {101, 100});
    Transformation t(9, nullptr);
    // The matrix doubles x and keeps y, so the image of a circle is an ellipse.
    t.M = Matrix(BasicPoint(2, 0), BasicPoint(0, 1), BasicPoint(0, 0));
    image->SetConstructedBy(source, ConstructionCode::Image);
    image->ConstructedBy->Data = {&t};
    ASSERT_TRUE(image->isaellipse());
    // The source is painted before the image, so its own outline is current when the image's is
    // derived from it.
    source->paint(*g);
    image->paint(*g);
    // The image was made at (100, 100) with radius 1; painting moves its points to the images of
    // the source's points.
    ExpectPoint(image->Points[0]->Bpt, 0, 0);
    ExpectPoint(image->Points[1]->Bpt, 20, 0);
    // A third of a turn on the source, stretched: not on a circle.
    ExpectPoint(*image->coord->extre[0], -10, 10 * std::sqrt(3.0) / 2);
    source->Points[1]->MoveTo(BasicPoint(0, 10));
    source->paint(*g);
    image->paint(*g);
    ExpectPoint(image->Points[1]->Bpt, 0, 10);
    // The first curve ends a third of a turn past (0, 10), at 210 degrees: about (-8.66, -5), with
    // x then doubled.
    ExpectPoint(*image->coord->extre[0], -2 * 10 * std::sqrt(3.0) / 2, -5);
}

TEST_F(CirclePaintTest, PaintingInOneColourIgnoresTheState) {
    TipCircle* c = Free({0, 0}, {20, 0});
    c->paint(*g);
    c->Highlighted = true;
    raster().ClearRecords();
    // The qualified name selects the base class's overload that takes a colour. The highlight is
    // set to show that the given red is used all the same.
    c->Circle::paint(*g, Couleur(255, 0, 0));
    EXPECT_EQ(Paths("#FF0000"), 1);
}

}  // namespace
