// An angle marked by an arc whose ends lie a part of the way along its
// sides, as the figure pages mark one: whatever point is dragged, the ends
// stay where they are on the sides and the arc's measure reads the angle
// between the sides.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "model/LabList.h"
#include "operations/ConstructionFixtures.h"
#include "render/Couleur.h"
#include "render/Etiq.h"
#include "shapes/Arc.h"
#include "support/DragStep.h"
#include "support/GeometryExpect.h"

namespace {

using testdrag::DragStep;

class AngleMarkDrag : public ConstructionWorld {
protected:
  // A fifth of the way from v to a on [va]: built there, or put there.
  Point* End(Droite* side, Point* v, Point* a, bool built) {
    if (built) return Divide(side, v, a, 5, 1);
    const BasicPoint at = v->Bpt + (a->Bpt - v->Bpt) * 0.2;
    return On(Pt(at.x, at.y), side);
  }
  // The angle at v between [va] and [vb], marked by an arc between its
  // sides, its measure written beside it.
  Arc* Mark(Point* v, Point* a, Point* b, bool built) {
    Droite* va = LineOn(v, a);
    Droite* vb = LineOn(v, b);
    Arc* arc = File(list().make<Arc>(v, End(va, v, a, built), End(vb, v, b, built)));
    arc->Labelliser("*", false, false, "Helvetica", 20, v->Bpt + BasicPoint(0, -1), Couleur(0, 0, 0).col);
    return arc;
  }
  static double Degrees(BasicPoint u, BasicPoint w) {
    return std::fabs(testgeo::Turn(u, w)) * 180 / std::numbers::pi;
  }
};

// A right angle inscribed in a semicircle: M on the circle of centre O
// through A, B the point opposite A, built from it.  Dragging the centre,
// the radius point or M along the circle keeps the mark's ends a fifth of
// the way along [MA] and [MB] and its measure at 90°, whether the ends are
// built on the sides or put on them.
TEST_F(AngleMarkDrag, TheMarkOfAnInscribedAngleFollowsEveryDrag) {
  for (const bool built : {true, false}) {
    SCOPED_TRACE(built ? "ends built on the sides" : "ends put on the sides");
    StartBuilding();
    Point* o = Pt(0, 0);
    Point* a = Pt(-4, 0);
    Circle* c = File(list().make<FreeCircle>(o, a));
    Point* b = Divide(c, a, a, 2, 1);
    const double t = 100 * std::numbers::pi / 180;
    Point* m = On(Pt(4 * std::cos(t), 4 * std::sin(t)), c);
    const std::int64_t ids[] = {o->id, a->id, b->id, m->id, Mark(m, a, b, built)->id};
    Reopen();
    Point* O = Get<Point>(ids[0]);
    Point* A = Get<Point>(ids[1]);
    Point* B = Get<Point>(ids[2]);
    Point* M = Get<Point>(ids[3]);
    Arc* mark = Get<Arc>(ids[4]);
    ASSERT_TRUE(O && A && B && M && mark);
    struct Case {
      const char* what;
      Point* dragged;
      BasicPoint to;
    };
    const Case cases[] = {
        {"the centre", O, {0.5, 0.2}}, {"the centre again", O, {2, 1}}, {"the radius point", A, {-5, -1}},
        {"M on the circle", M, {3, 5}}, {"M further on", M, {-2, 6}},     {"the centre back", O, {0, 0}},
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      ASSERT_TRUE(DragStep(k.dragged, k.to));
      EXPECT_NEAR(M->Bpt.Distance(O->Bpt), A->Bpt.Distance(O->Bpt), 1e-9);
      ASSERT_NEAR(Degrees(A->Bpt - M->Bpt, B->Bpt - M->Bpt), 90, 1e-9);
      for (const auto& [end, far] : {std::pair{mark->Points[1], A}, std::pair{mark->Points[2], B}}) {
        const BasicPoint at = M->Bpt + (far->Bpt - M->Bpt) * 0.2;
        testgeo::ExpectPoint(end->Bpt, at.x, at.y, 1e-9);
      }
      EXPECT_EQ(mark->Labs()->item(0)->calculmesure(), "90\xC2\xB0");
    }
  }
}

}  // namespace
