// A line built perpendicular to a segment through the segment's midpoint,
// saved by the program and opened again: dragging an end of the segment
// rebuilds it, through the new midpoint and at a right angle to the
// segment, while the other end stays.
#include <gtest/gtest.h>

#include <cmath>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "operations/ConstructionFixtures.h"
#include "operations/DragFigures.h"
#include "support/DragStep.h"
#include "support/GeometryExpect.h"

namespace {

using testdrag::DragStep;
using testgeo::ExpectPoint;

class ConstructedLineDrag : public ConstructionWorld {
protected:
  Point* Midpoint(Droite* s) { return Divide(s, s->Points[0], s->Points[1], 2, 1); }
  // The line through p perpendicular to the segment s, built on it, of the
  // kind its record gives it.
  Droite* Perpendicular(Point* p, Droite* s) {
    return dragfig::Builder(*doc).Through(p, s, ConstructionCode::Perpendicular);
  }
};

TEST_F(ConstructedLineDrag, APerpendicularThroughTheMidpointIsRebuiltWhenAnEndIsDragged) {
  Droite* ab = Line({-3, 0}, {3, 0});
  Droite* d = Perpendicular(Midpoint(ab), ab);
  ASSERT_EQ(d->Auto, DeformationKind::ParaPerp);
  const std::int64_t ids[] = {ab->Points[0]->id, ab->Points[1]->id, d->id};
  Reopen();
  Point* A = Get<Point>(ids[0]);
  Point* B = Get<Point>(ids[1]);
  Droite* D = Get<Droite>(ids[2]);
  ASSERT_TRUE(A && B && D);
  for (const BasicPoint to : {BasicPoint(3, 2), BasicPoint(4, 3), BasicPoint(-1, 5), BasicPoint(3, 0)}) {
    SCOPED_TRACE(testing::Message() << "B to " << to.x << ", " << to.y);
    ASSERT_TRUE(DragStep(B, to));
    ExpectPoint(A->Bpt, -3, 0);
    ExpectPoint(B->Bpt, to.x, to.y);
    const BasicPoint mid = (A->Bpt + B->Bpt) / 2;
    ExpectPoint(D->Points[0]->Bpt, mid.x, mid.y, 1e-9);
    const BasicPoint along = D->Points[1]->Bpt - D->Points[0]->Bpt, ab = B->Bpt - A->Bpt;
    EXPECT_GT(along.norme(), 0.5);
    EXPECT_NEAR(along.x * ab.x + along.y * ab.y, 0, 1e-9);
  }
}

}  // namespace
