// The values of the flip in space, the folding of its axis, and the flip
// timer's turn: the lift of a circle with its points, the narrowing across
// the axis, the middle step's colours and order, the points built on the
// flipped shapes, a flip stopped before its end.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/Globals.h"
#include "model/ConstructionCodes.h"
#include "operations/Retourner.h"
#include "platform/HeadlessPlatform.h"
#include "render/Tip.h"
#include "shapes/Triangle.h"
#include "transform/RetTimer.h"
#include "transform/TransformFixtures.h"
#include "transform/TriDshape.h"

namespace {

class AnimationTimersTest : public TransformWorld {
protected:
  void TearDown() override {
    Globals::dret.reset();
    TransformWorld::TearDown();
  }
  static void Ticks(int n) {
    for (int i = 0; i < n; ++i) testworld::Headless().AdvanceTimers(50);
  }
  // A flip of the shapes over the axis through c of direction p, as the
  // flip tool starts it.
  RetTimer& Flip(const std::vector<Shape*>& shapes, BasicPoint c, BasicPoint p, double angle) {
    flip = Operation::Make<Retourner>();
    flip->C = c;
    flip->P = p;
    flip->angle = angle;
    ObjectsList l(false);
    for (Shape* s : shapes) l.AddObject(s);
    Globals::dret = std::make_unique<RetTimer>(l, flip.get());
    return dynamic_cast<RetTimer&>(*Globals::dret);
  }
  std::unique_ptr<Retourner> flip;
};

TEST_F(AnimationTimersTest, SpacePointsAreValues) {
  const TriDPoint p(1, 2, 5), q(4, -1, 2);
  const TriDPoint d = p - q;
  EXPECT_EQ(d.x, -3);
  EXPECT_EQ(d.y, 3);
  EXPECT_EQ(d.z, 3);
  const TriDPoint zero = p * 0.0;
  EXPECT_EQ(zero.x + zero.y + zero.z, 0);
  EXPECT_EQ(p.z, 5);
  ExpectAt(p.Projplan(), {1, 2});
  const TriDPoint lifted(BasicPoint(3, 4));
  EXPECT_EQ(lifted.z, 0);
}

TEST_F(AnimationTimersTest, TheLiftOfAShapeIsItsPointsThenItsCurveData) {
  Point* alone = Pt(3, 4);
  const TriDshape p(*alone, BasicPoint(1, 1));
  ASSERT_EQ(p.TriDpts.size(), 1u);
  EXPECT_EQ(p.TriDpts[0]->x, 2);
  EXPECT_EQ(p.TriDpts[0]->y, 3);
  EXPECT_EQ(p.TriDpts[0]->z, 0);
  const TriDshape on(*alone, BasicPoint(3, 4));
  EXPECT_EQ(on.TriDpts[0]->x, 0);
  EXPECT_EQ(on.TriDpts[0]->y, 0);

  // A circle with a point on it: centre, radius point, the point, then
  // every extremity and every control point of its curves.
  Shape* circle = InFigure(Support(5, 0, {{0, 0}, {2, 0}}));
  Point* on_ = Pt(0, 2);
  on_->PutOn(circle);
  on_->EndConstruction();
  circle->coord->CreateExtreAndCtrlPoints(circle->Ori);
  const TriDshape c(*circle, BasicPoint(1, 0));
  ASSERT_EQ(circle->Childs.size(), 3u);
  const std::size_t e = circle->coord->extre.size(), g = circle->coord->ctrl.size();
  ASSERT_GT(e, 0u);
  ASSERT_GT(g, 0u);
  ASSERT_EQ(c.TriDpts.size(), 3 + e + g);
  EXPECT_EQ(c.TriDpts[2]->x, -1);
  EXPECT_EQ(c.TriDpts[2]->y, 2);
  ExpectAt(c.TriDpts[3 + e + g - 1]->Projplan() + BasicPoint(1, 0), *circle->coord->ctrl.back());
  ExpectAt(c.TriDpts[3]->Projplan() + BasicPoint(1, 0), *circle->coord->extre.front());
}

TEST_F(AnimationTimersTest, TheAxisOfAnAppliedSymmetryIsFoldedOntoTheRightHalfTurn) {
  struct Case {
    double direction, folded;
  };
  const Case cases[] = {{0, 0},
                        {M_PI / 2, M_PI / 2},
                        {3 * M_PI / 2, M_PI / 2},
                        {M_PI, M_PI - M_PI},
                        {3 * M_PI / 4, -M_PI / 4},
                        {5 * M_PI / 4, M_PI / 4},
                        {7 * M_PI / 4, 3 * M_PI / 4 - M_PI}};
  for (const Case& c : cases) EXPECT_NEAR(RetTimer::Fold(c.direction), c.folded, 1e-12) << c.direction;
  // Exactly pi is not past it: it folds by the second rule.
  EXPECT_EQ(RetTimer::Fold(M_PI), 0);
}

TEST_F(AnimationTimersTest, TheFlipNarrowsTheShapesAcrossTheAxisAndSwapsThemHalfWay) {
  Point *a = Pt(1, 1), *b = Pt(3, 1), *c = Pt(1, 2);
  Shape* tri = InFigure(list().make<Triangle>(std::vector<Point*>{a, b, c}));
  tri->Ti = std::make_shared<Tip>();
  tri->FixeCouleurFond(Globals::poscolor(), 100);
  Shape* circle = InFigure(Support(5, 0, {{-4, 3}, {-2, 3}}));
  Point* on = Pt(-4, 5);
  on->PutOn(circle);
  on->EndConstruction();
  // The centre of gravity built on the triangle turns with it.
  Point* g = Pt(5.0 / 3, 4.0 / 3);
  g->SetConstructedBy(tri, ConstructionCode::Centre);
  g->EndConstruction();
  const std::int64_t triAt = list().GetPosition(tri), circleAt = list().GetPosition(circle);
  // The vertical axis x = 0.
  RetTimer& timer = Flip({tri, circle}, BasicPoint(0, 0), BasicPoint(0, 2), M_PI / 2);
  ASSERT_EQ(timer.copies.count(), 3);
  EXPECT_EQ(timer.copies.item(2), g);
  EXPECT_EQ(timer.TriDcopies.size(), 3u);

  Ticks(29);
  EXPECT_TRUE(tri->Fillcolor->equal(Globals::poscolor()));
  Ticks(1);
  // The 30th tick: turned by 30 pi / 60, edge on.
  EXPECT_NEAR(b->Bpt.x, 0, 1e-9);
  EXPECT_NEAR(b->Bpt.y, 1, 1e-9);
  EXPECT_TRUE(tri->Fillcolor->equal(Globals::poscolor()));
  Ticks(1);
  // The 31st: the middle step, just past the quarter-turn.
  const double k = std::cos(31 * M_PI / 60);
  EXPECT_NEAR(b->Bpt.x, 3 * k, 1e-9);
  EXPECT_NEAR(on->Bpt.x, -4 * k, 1e-9);
  EXPECT_NEAR(on->Bpt.y, 5, 1e-9);
  EXPECT_NEAR(g->Bpt.x, 5.0 / 3 * k, 1e-9);
  ASSERT_TRUE(circle->coord->ctrl.front().has_value());
  EXPECT_TRUE(tri->Fillcolor->equal(Globals::negcolor())) << "the other face";
  EXPECT_FALSE(circle->Fillcolor && circle->Fillcolor->equal(Globals::negcolor()));
  // The drawing order of the flipped shapes is reversed.
  EXPECT_LT(triAt, circleAt);
  EXPECT_GT(list().GetPosition(tri), list().GetPosition(circle));

  // Stopped before its end, the flip puts everything back.
  Globals::dret.reset();
  ExpectAt(b->Bpt, {3, 1}, 1e-12);
  ExpectAt(on->Bpt, {-4, 5}, 1e-12);
  ExpectAt(g->Bpt, {5.0 / 3, 4.0 / 3}, 1e-12);
  EXPECT_TRUE(tri->Fillcolor->equal(Globals::poscolor()));
  EXPECT_EQ(list().GetPosition(tri), triAt);
  EXPECT_EQ(list().GetPosition(circle), circleAt);
  EXPECT_EQ(testworld::Headless().RunningTimers(), 0);
}

TEST_F(AnimationTimersTest, AFlipOfNothingStillRunsItsSixtyTicks) {
  Flip({}, BasicPoint(0, 0), BasicPoint(2, 0), 0);
  Ticks(59);
  EXPECT_NE(Globals::dret, nullptr);
  Ticks(1);
  EXPECT_EQ(Globals::dret, nullptr);
}

}  // namespace
