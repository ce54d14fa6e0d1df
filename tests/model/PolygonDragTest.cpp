// A polygon dragged by one vertex through the figure update: its area is
// read from the moved vertices, as a polygon freshly drawn there gives it,
// and an arrowed polygon's fill still follows the sign of its area.
#include <gtest/gtest.h>

#include <vector>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "render/Tip.h"
#include "shapes/Polygon.h"
#include "support/DragStep.h"
#include "support/TestWorld.h"

namespace {

class PolygonDrag : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas();
    doc = &testworld::NewDocument();
  }
  Polygon* Drawn(const std::vector<BasicPoint>& ring) {
    auto* p = doc->TheObjects.make<Polygon>(nBpoint(ring));
    p->EndConstruction();
    p->AddToFigure();
    return p;
  }
  static bool Step(Point* v, const BasicPoint& to) { return testdrag::DragStep(v, to); }
  double FreshArea(const Polygon& p) {
    std::vector<BasicPoint> at;
    for (Point* v : p.Points) at.push_back(v->Bpt);
    doc->isaundoredo = true;
    auto* fresh = doc->TheObjects.make<Polygon>(nBpoint(at));
    fresh->EndConstruction();
    doc->isaundoredo = false;
    return fresh->aire();
  }

  WindContent* doc = nullptr;
};

// Each step turns the square into a bow tie or back: the covered area of
// the crossed polygon counts its two loops.
TEST_F(PolygonDrag, TheAreaAfterEachStepIsTheAreaOfThePolygonDrawnThere) {
  Globals::Config->Area = 0;
  Polygon* p = Drawn({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  Point* v = p->Points[1];
  ASSERT_TRUE(v->Fig);
  struct Case {
    BasicPoint to;
    double area;
  };
  // Moved to (2, 8), the first side crosses the third at (1, 4): loops of
  // areas 2 and 6, of opposite senses.
  for (const Case& c : std::vector<Case>{{{4, 0}, 16}, {{2, 8}, 4 * 1 / 2.0 + 3 * 4 / 2.0}, {{8, 0}, 24}, {{4, 0}, 16}}) {
    SCOPED_TRACE(testing::Message() << "to " << c.to.x << ", " << c.to.y);
    ASSERT_TRUE(Step(v, c.to));
    EXPECT_DOUBLE_EQ(v->Bpt.x, c.to.x);
    EXPECT_DOUBLE_EQ(v->Bpt.y, c.to.y);
    EXPECT_DOUBLE_EQ(p->aire(), FreshArea(*p));
    EXPECT_NEAR(p->aire(), c.area, 1e-9);
  }
}

// With signed areas, dragging a vertex across the opposite side turns the
// area negative: the arrowed polygon filled with the positive colour takes
// the negative one, and the positive one again when dragged back.
TEST_F(PolygonDrag, AnArrowedPolygonsFillFollowsTheSignOfItsArea) {
  Globals::Config->Area = 1;
  Polygon* p = Drawn({{0, 0}, {4, 0}, {0, 4}});
  p->Ti = std::make_shared<Tip>();
  p->Fillcolor = Globals::poscolor();
  ASSERT_EQ(p->signaire, 1);
  Point* v = p->Points[2];
  ASSERT_TRUE(Step(v, {0, -4}));
  EXPECT_LT(p->aire(), 0);
  EXPECT_EQ(p->signaire, -1);
  EXPECT_TRUE(p->Fillcolor->equal(Globals::negcolor()));
  ASSERT_TRUE(Step(v, {0, 4}));
  EXPECT_EQ(p->signaire, 1);
  EXPECT_TRUE(p->Fillcolor->equal(Globals::poscolor()));
}

}  // namespace
