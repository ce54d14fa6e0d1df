// An arc whose end point lies on the circle the arc is drawn on, in a
// document as it is opened: the end point is dragged along the circle, and
// the arc follows it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "operations/ConstructionFixtures.h"
#include "shapes/Arc.h"
#include "support/DragStep.h"
#include "support/GeometryExpect.h"

namespace {

using testdrag::DragStep;
using testgeo::ExpectPoint;

using ArcEndDrag = ConstructionWorld;

TEST_F(ArcEndDrag, AnEndOnTheArcsCircleFollowsTheMouseAlongIt) {
  Point* o = Pt(0, 0);
  Point* a = Pt(4, 0);
  Circle* c = File(list().make<FreeCircle>(o, a));
  Point* b = On(Pt(0, 4), c);
  const std::int64_t ids[] = {o->id, a->id, b->id, File(list().make<Arc>(o, a, b))->id};
  Reopen();
  Point* O = Get<Point>(ids[0]);
  Point* A = Get<Point>(ids[1]);
  Point* B = Get<Point>(ids[2]);
  Arc* arc = Get<Arc>(ids[3]);
  ASSERT_TRUE(O && A && B && arc);
  struct Case {
    const char* what;
    Point* dragged;
    BasicPoint to;
  };
  // The end is taken round the circle, then the circle is turned and moved.
  const Case cases[] = {
      {"the end to the left", B, {-4, 1}}, {"the end up", B, {-1, 4}},   {"the end below", B, {-2, -3}},
      {"the start", A, {3, 3}},            {"the centre", O, {1, 0}},   {"the end again", B, {1, 5}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const BasicPoint before = B->Bpt;
    ASSERT_TRUE(DragStep(k.dragged, k.to));
    const double r = A->Bpt.Distance(O->Bpt);
    EXPECT_NEAR(B->Bpt.Distance(O->Bpt), r, 1e-9);
    if (k.dragged == B) {
      // Where the circle passes under the mouse.
      const BasicPoint v = k.to - O->Bpt;
      const BasicPoint at = O->Bpt + v * (r / v.norme());
      ExpectPoint(B->Bpt, at.x, at.y, 1e-9);
      EXPECT_GT(B->Bpt.Distance(before), 1);
    }
    // The arc runs from its start to the end where it is now.
    const BasicPoint u = A->Bpt - O->Bpt, w = B->Bpt - O->Bpt;
    const double turn = testgeo::Turn(u, w);
    EXPECT_NEAR(std::remainder(arc->ArcAngle - turn, 2 * std::numbers::pi), 0, 1e-9);
  }
}

}  // namespace
