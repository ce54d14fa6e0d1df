// Constructed points through the figure update of a drag: a centre of
// gravity follows its polygon and an intersection point its crossing,
// invalid while the crossing is gone and valid again when it comes back.
#include <gtest/gtest.h>

#include "model/Figure.h"
#include "operations/ConstructionFixtures.h"
#include "operations/GCConstruction.h"
#include "support/DragStep.h"
#include "support/GeometryExpect.h"

namespace {

using testdrag::DragStep;
using testgeo::ExpectPoint;

using ConstructionDrag = ConstructionWorld;

TEST_F(ConstructionDrag, ACentreAndACrossingFollowTheDraggedVertex) {
  // A square whose bottom side a short upright segment crosses at (2, 0).
  Polygon* square = Poly({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  Droite* seg = Line({2, -1}, {2, 1});
  const std::int64_t sq = square->id, x = On(Pt(2, 0), square, seg)->id;
  Reopen();
  // The centre is made by the operation, in the opened document.
  GCConstruction& op = Install<GCConstruction>();
  Click(op, {1, 2});
  ASSERT_EQ(Get(sq)->ConstructedShapes.size(), 1u);
  auto* centre = static_cast<Point*>(Get(sq)->ConstructedShapes[0]);
  Point* cross = Get<Point>(x);
  Point* v = Get(sq)->Points[1];
  ASSERT_EQ(centre->Fig, cross->Fig);

  struct Case {
    BasicPoint to;
    bool crossing;
    BasicPoint at;  // where the crossing is
  };
  // Raised to (4, 3) the bottom side passes above the segment's top end.
  for (const Case& k : {Case{{4, 0.5}, true, {2, 0.25}}, Case{{4, 3}, false, {}}, Case{{4, 1}, true, {2, 0.5}},
                        Case{{4, 0}, true, {2, 0}}}) {
    SCOPED_TRACE(testing::Message() << "to " << k.to.x << ", " << k.to.y);
    ASSERT_TRUE(DragStep(v, k.to));
    ExpectPoint(centre->Bpt, 2, (k.to.y + 8) / 4, 1e-9);
    EXPECT_EQ(cross->Invalid, !k.crossing);
    if (k.crossing) ExpectPoint(cross->Bpt, k.at.x, k.at.y, 1e-9);
  }
}

}  // namespace
