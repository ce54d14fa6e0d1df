// A point against line, circle and chain shapes, and against the view.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/BiBPoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "shapes/Bipoint.h"
#include "shapes/Circle.h"
#include "shapes/Polygon.h"
#include "support/FakeShapes.h"
#include "support/GeometryExpect.h"
#include "support/TestWorld.h"
#include "shapes/Droite.h"

using testgeo::ExpectPoint;
using testgeo::kTol;

namespace {

// A closed chain with one arc side, for the arc row of location.
class ArcChain : public fakes::Chain {
public:
    using fakes::Chain::Chain;
    // Answers to the one kind Lacet, so that location, which chooses its rule by kind, treats this
    // fake as a chain of sides that may be arcs.
    bool IsKindOf(ShapeKind k) const override { return k == ShapeKind::Lacet; }
};

class PointOnShapeTest : public TestWorld {
protected:
    Point* Pt(double x, double y) { return list.make<Point>(BasicPoint(x, y)); }
    // Ori gives the sense in which the rim is measured: 1 counter-clockwise, -1 clockwise. The rim
    // point q is where the measure starts.
    Circle* MakeCircle(BasicPoint c, BasicPoint on, std::int64_t ori) {
        Circle* k = list.make<Circle>(2, c);
        Point* q = list.make<Point>(on);
        k->Points.push_back(q);
        k->SetPoint(q);
        k->createcoord();
        k->Ori = ori;
        return k;
    }
    ObjectsList list;
};

TEST_F(PointOnShapeTest, LocationOnTwoPointShapesAndCircles) {
    Bipoint* b = list.make<Bipoint>(Pt(0, 0), Pt(10, 0));
    // The location is that of the foot of the perpendicular, as a fraction of the way from the
    // first point to the second: 5 / 10 = 0.5. It is not clamped, so x = -5 gives -0.5.
    EXPECT_NEAR(BasicPoint(5, 7).location(*b), 0.5, kTol);
    EXPECT_NEAR(BasicPoint(-5, 3).location(*b), -0.5, kTol);

    Circle* ccw = MakeCircle({0, 0}, {1, 0}, 1);
    Circle* cw = MakeCircle({0, 0}, {1, 0}, -1);
    struct Case { Circle* c; BasicPoint p; double expected; };
    // On a circle it is the share of a full turn from the rim point, whatever the distance from
    // the centre: (0, 2) is a quarter turn on, 0.25, or 0.75 clockwise. (0, -1) gives 0.75, not
    // -0.25.
    for (const Case& k : {Case{ccw, {0, 2}, 0.25}, Case{ccw, {0, -1}, 0.75}, Case{ccw, {1, 0}, 0},
                          Case{cw, {0, 2}, 0.75}}) {
        SCOPED_TRACE(k.p.getString());
        EXPECT_NEAR(k.p.location(*k.c), k.expected, kTol);
        EXPECT_NEAR(k.p.location(*k.c, 0), k.expected, kTol);
    }
}

TEST_F(PointOnShapeTest, LocationOnSidesByClass) {
    Polygon* square = list.make<Polygon>(nBpoint(std::vector<BasicPoint>{{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    EXPECT_NEAR(BasicPoint(4, 1).location(*square, 1), 0.25, kTol);
    // Side 3 closes the square from (0, 4) back to (0, 0), so (0, 3) is a quarter of the way
    // along.
    EXPECT_NEAR(BasicPoint(0, 3).location(*square, 3), 0.25, kTol);

    Droite* line = list.make<Droite>(Pt(0, 0), Pt(10, 0), std::int64_t{0});
    // A line has one support, so the index has no effect, not even 7.
    for (std::int64_t i : {0, 1, 7}) EXPECT_NEAR(BasicPoint(2.5, 1).location(*line, i), 0.25, kTol);

    // Side 0 an arc of a quarter turn about (0, 0) from (1, 0) to (0, 1),
    // side 1 straight back.
    ArcChain* chain = list.make<ArcChain>(std::vector<Point*>{Pt(1, 0), Pt(0, 1)});
    chain->Ori = 1;
    chain->createcoord();
    // The arc data go into the skeleton that createcoord has built, one entry per side, so they
    // must be set after it. A straight side has no centre.
    chain->coord->curved = {1, 0};
    chain->coord->centres = {BasicPoint(0, 0), std::nullopt};
    // (h, h) lies at 45 degrees on the unit circle, halfway along the quarter arc.
    const double h = std::sqrt(0.5);
    EXPECT_NEAR(BasicPoint(h, h).location(*chain, 0), 0.5, kTol);
    EXPECT_NEAR(BasicPoint(0.25, 0.75).location(*chain, 1), 0.25, kTol);  // from (0, 1)

    fakes::Blob* blob = list.make<fakes::Blob>(std::vector<Point*>{Pt(0, 0), Pt(1, 0)});
    EXPECT_EQ(BasicPoint(3, 3).location(*blob, 0), 0);
    // An index that names no vertex gives 0, not a read out of range.
    EXPECT_EQ(BasicPoint(3, 3).location(*chain, 5), 0);
}

TEST_F(PointOnShapeTest, ProjectionAffineAlongADirection) {
    Droite* segment = list.make<Droite>(Pt(0, 0), Pt(10, 0), std::int64_t{2});
    const BiBPoint vertical({0, 0}, {0, 1});
    // The point slides along the given direction until it meets the target: from (1, 5) straight
    // down to (1, 0).
    ExpectPoint(BasicPoint(1, 5).ProjectionAffine(vertical, *segment, 0, {0, 0}), 1, 0);
    // x = 12 is past the segment's end at 10. In the next case the direction is parallel to the
    // segment, so again nothing is met.
    EXPECT_FALSE(BasicPoint(12, 5).ProjectionAffine(vertical, *segment, 0, {0, 0}));
    EXPECT_FALSE(BasicPoint(1, 5).ProjectionAffine(BiBPoint({0, 0}, {1, 0}), *segment, 0, {0, 0}));

    Circle* c = MakeCircle({0, 0}, {5, 0}, 1);
    // The vertical x = 3 cuts the circle of radius 5 at y = 4 and y = -4; the last argument, (3,
    // -3), is nearer the lower one.
    ExpectPoint(BasicPoint(3, 1).ProjectionAffine(vertical, *c, 0, {3, -3}), 3, -4);

    Polygon* pg = list.make<Polygon>(nBpoint(std::vector<BasicPoint>{{0, 0}, {4, 0}, {4, 4}}));
    // For a polygon the last argument comes back unchanged, even though the vertical through (1,
    // 5) cuts side 0 at (1, 0).
    ExpectPoint(BasicPoint(1, 5).ProjectionAffine(vertical, *pg, 0, {7, 8}), 7, 8);
}

TEST_F(PointOnShapeTest, InsideTheViewIsStrict) {
    EXPECT_FALSE(BasicPoint(0, 0).insidescreen());  // no canvas
    testworld::InstallCanvas(800, 600, 25);  // x from -16 to 16, y from -12 to 12
    EXPECT_TRUE(BasicPoint(0, 0).insidescreen());
    EXPECT_TRUE(BasicPoint(15.9, -11.9).insidescreen());
    // A point exactly on the edge of the view counts as outside, at x = -16 as at y = 12.
    EXPECT_FALSE(BasicPoint(-16, 0).insidescreen());
    EXPECT_FALSE(BasicPoint(0, 12).insidescreen());
    EXPECT_FALSE(BasicPoint(20, 0).insidescreen());
}

TEST_F(PointOnShapeTest, PaintDrawsABlueDiscAtThePixelPosition) {
    // The origin is at the middle pixel (100, 100), with 25 pixels to a unit and y growing
    // downwards, so (1, 1) lands at (100 + 25, 100 - 25).
    testworld::InstallCanvas(200, 200, 25);
    std::unique_ptr<Picture> pic = Platform::Current().NewPicture(200, 200);
    BasicPoint(1, 1).Paint(pic->Graphics());  // pixel (125, 75)
    const Color blue = Color::RGB(0, 0, 255);
    EXPECT_EQ(pic->Pixel(125, 75), blue);
    EXPECT_EQ(pic->Pixel(126, 76), blue);
    // The disc covers one pixel across and down, but stops short of 4 pixels to the right.
    EXPECT_NE(pic->Pixel(129, 75), blue);
    EXPECT_NE(pic->Pixel(100, 100), blue);
}

}  // namespace
