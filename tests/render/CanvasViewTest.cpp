// The canvas's view transform: document points and vectors to pixels and
// back, the scale, the magnetic distance and the corners, and the refusal
// of a singular frame.
#include <gtest/gtest.h>

#include <cmath>

#include "model/ObjectsList.h"
#include "render/CustomCanvas1.h"
#include "shapes/Repere.h"
#include "support/GeometryExpect.h"
#include "support/TestWorld.h"

using testgeo::ExpectPoint;

namespace {

// Works on a canvas of its own with the view set directly by SetView, without axes, so GetRepere
// is null until a test installs some.
class CanvasView : public TestWorld {
protected:
  // The default view: origin (400, 300), 25 pixels a unit, y up.
  CustomCanvas1 can{800, 600};
  void SetUp() override {
    TestWorld::SetUp();
    ASSERT_TRUE(can.SetView(BasicPoint(400, 300), BasicPoint(25, 0), BasicPoint(0, -25)));
  }
};

TEST_F(CanvasView, MapsPointsAndVectorsBothWays) {
  struct Case {
    const char* what;
    std::optional<BasicPoint> got;
    double x, y;
  } cases[] = {
      {"transform (1, 2)", can.transform(BasicPoint(1, 2)), 425, 250},
      {"itransform of the origin", can.itransform(BasicPoint(400, 300)), 0, 0},
      {"itransform of the top-left pixel", can.itransform(BasicPoint(0, 0)), -16, 12},
      {"dtransform rounds to thousandths", can.dtransform(BasicPoint(0.12345, 1)), 3.075, -25},
      {"idtransform does not round", can.idtransform(BasicPoint(3.075, -25)), 0.123, 1},
      {"a component under half a thousandth vanishes", can.dtransform(BasicPoint(0.0004, 0)), 0, 0},
      {"transform keeps every digit", can.transform(BasicPoint(0.0004, 0)), 400.01, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectPoint(c.got, c.x, c.y);
  }
}

TEST_F(CanvasView, ScaleMagneticDistanceAndCorners) {
  // 25 * -25 = -625, negative because the y axis is turned over; the scale is the positive 25. The
  // magnetic distance is 8 pixels in document units, 8 / 25 = 0.32.
  EXPECT_DOUBLE_EQ(can.CTM->det(), -625);
  EXPECT_DOUBLE_EQ(can.scaling, 25);
  EXPECT_DOUBLE_EQ(can.MagneticDist, 0.32);
  BasicPoint a, b, c, d;
  // The order is top left, top right, bottom left, bottom right.
  can.coins(a, b, c, d);
  ExpectPoint(a, -16, 12);
  ExpectPoint(b, 16, 12);
  ExpectPoint(c, -16, -12);
  ExpectPoint(d, 16, -12);
}

// The corners are stored when a view is installed, not worked out on demand. After the second
// SetView the right edge is (1000 - 400) / 25 = 24 and the bottom (300 - 500) / 25 = -8.
TEST_F(CanvasView, CornersFollowANewSizeOnlyAtTheNextInstallation) {
  can.Width = 1000;
  can.Height = 500;
  ExpectPoint(can.csd, 16, 12);
  ASSERT_TRUE(can.SetView(BasicPoint(400, 300), BasicPoint(25, 0), BasicPoint(0, -25)));
  ExpectPoint(can.csd, 24, 12);
  ExpectPoint(can.cid, 24, -8);
}

TEST_F(CanvasView, SingularFrameIsRefusedAndTheViewStays) {
  ObjectsList list;
  auto* flat = list.make<Repere>();
  // Parallel unit vectors give a determinant of 0 and so no inverse. The refusal must leave the
  // scale, the distance and the corners of the earlier view together, or they would disagree with
  // the transform.
  flat->Idx = BasicPoint(25, 0);
  flat->Idy = BasicPoint(50, 0);
  can.Setrepere(*flat);
  EXPECT_EQ(can.GetRepere(), nullptr);
  EXPECT_DOUBLE_EQ(can.scaling, 25);
  EXPECT_DOUBLE_EQ(can.MagneticDist, 0.32);
  EXPECT_TRUE(std::isfinite(can.MagneticDist));
  ExpectPoint(can.itransform(BasicPoint(400, 300)), 0, 0);
  ExpectPoint(can.csg, -16, 12);

  auto* good = list.make<Repere>();
  good->origine = BasicPoint(0, 0);
  good->Idx = BasicPoint(10, 0);
  good->Idy = BasicPoint(0, 10);
  can.Setrepere(*good);
  EXPECT_EQ(can.GetRepere(), good);
  EXPECT_DOUBLE_EQ(can.MagneticDist, 0.8);
  ExpectPoint(can.transform(BasicPoint(1, 1)), 10, 10);
}

// Each mapping answers an empty optional, so callers must test the result before using it.
TEST_F(CanvasView, NothingMapsBeforeAViewIsInstalled) {
  CustomCanvas1 fresh(800, 600);
  EXPECT_FALSE(fresh.transform(BasicPoint(1, 1)));
  EXPECT_FALSE(fresh.itransform(BasicPoint(1, 1)));
  EXPECT_FALSE(fresh.dtransform(BasicPoint(1, 1)));
  EXPECT_FALSE(fresh.idtransform(BasicPoint(1, 1)));
  EXPECT_FALSE(fresh.MouseUser());
  EXPECT_EQ(fresh.MagneticDist, 0);
}

// MouseX and MouseY are relative to the window, so Left and Top come off first: (1026 - 601, 280 -
// 30) = (425, 250), which is (1, 2).
TEST_F(CanvasView, PointerInPixelsAndInDocumentCoordinates) {
  can.Left = 601;
  can.Top = 30;
  can.MouseX = 601;
  can.MouseY = 30;
  ExpectPoint(can.MouseCan(), 0, 0);
  can.MouseX = 601 + 425;
  can.MouseY = 30 + 250;
  ExpectPoint(can.MouseUser(), 1, 2);
}

}  // namespace
