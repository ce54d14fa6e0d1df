// Flipping figures over an axis that follows the mouse: the bands of the
// axis, the animation that turns the shapes in space, the end that puts
// them over the axis with their other face, and the record's undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MotionFixtures.h"
#include "app/Dictionnaires.h"
#include "geometry/Matrix.h"
#include "model/ConstructionCodes.h"
#include "model/MacConstructionInfo.h"
#include "operations/Retourner.h"
#include "platform/NumberText.h"
#include "render/Tip.h"
#include "support/GeometryExpect.h"
#include "transform/RetTimer.h"

namespace {

using testgeo::ExpectPoint;

class FlipTest : public MotionWorld {
protected:
  FlipTest() { painted = true; }
  Retourner& Tool() {
    wnd->Ret_Action();
    auto* op = dynamic_cast<Retourner*>(doc->CurrentOperation);
    EXPECT_NE(op, nullptr);
    return *op;
  }
  // A click where the mouse shows the axis: the canvas paints after each
  // move, and the paint places the axis.
  void FlipAt(BasicPoint p) {
    Hover(p);
    can->Event_MouseDown(PxX(p.x), PxY(p.y));
    can->Event_MouseUp(PxX(p.x), PxY(p.y));
  }
  void RunFlip() {
    ASSERT_NE(dynamic_cast<RetTimer*>(Globals::dret.get()), nullptr);
    Ticks(59, 50);
    ASSERT_NE(Globals::dret, nullptr);
    Ticks(1, 50);
    EXPECT_EQ(Globals::dret, nullptr);
    EXPECT_EQ(Clock().RunningTimers(), 0);
  }
  XmlElement LastRecord() { return doc->Histo.Child(doc->Histo.ChildCount() - 1).AsElement(); }
  void ExpectTriangle(const Matrix& m) {
    for (auto [id, at] : {std::pair{A, BasicPoint(0, 0)}, {B, BasicPoint(4, 0)}, {C, BasicPoint(0, 3)}})
      ExpectPoint(P(id)->Bpt, (m * at).x, (m * at).y, 1e-9);
  }
  const BasicPoint G{4.0 / 3, 1};
};

TEST_F(FlipTest, TheAxisIsChosenByTheBandOfTheMouseSeenFromTheCentre) {
  Retourner& op = Tool();
  const double r = std::sqrt(2.0);
  struct Case {
    const char* what;
    double angle;  // of the mouse seen from the centre; NAN: on the centre
    std::optional<BasicPoint> axis;
  };
  const Case cases[] = {
      {"on the centre", NAN, BasicPoint(2, 0)},
      {"right", 0, BasicPoint(2, 0)},
      {"just inside the horizontal band", M_PI / 8 - 1e-12, BasicPoint(2, 0)},
      {"just past it", M_PI / 8 + 1e-12, BasicPoint(r, r)},
      {"up the diagonal", M_PI / 4, BasicPoint(r, r)},
      {"in the gap below the vertical band", 3 * M_PI / 8 + 5e-14, std::nullopt},
      {"up", M_PI / 2, BasicPoint(0, 2)},
      {"the vertical band's far edge", 5 * M_PI / 8 - 1e-12, BasicPoint(0, 2)},
      {"up the other diagonal", 3 * M_PI / 4, BasicPoint(r, -r)},
      {"left", M_PI, BasicPoint(2, 0)},
      {"down", 3 * M_PI / 2, BasicPoint(0, 2)},
      {"down the first diagonal", 5 * M_PI / 4, BasicPoint(r, r)},
      {"down the other", 7 * M_PI / 4, BasicPoint(r, -r)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    op.C = BasicPoint(1, 1);
    Operation::MouseUser =
        std::isnan(c.angle) ? BasicPoint(1, 1) : BasicPoint(1 + 3 * std::cos(c.angle), 1 + 3 * std::sin(c.angle));
    op.choisiraxe();
    ASSERT_EQ(op.P.has_value(), c.axis.has_value());
    if (c.axis) ExpectPoint(*op.P, c.axis->x, c.axis->y, 1e-12);
  }
}

TEST_F(FlipTest, AClickFlipsTheTriangleOverTheAxisAtTheEndOfItsAnimation) {
  Tool();
  Shape* t = Tri();
  const std::int64_t ori = t->Ori;
  // Right of the centre of gravity: the horizontal axis through it.
  FlipAt({2, 1});
  // Half way the shape stands on its edge over the axis.
  Ticks(30, 50);
  EXPECT_NEAR(P(C)->Bpt.y, 1, 1e-9);
  EXPECT_NEAR(P(B)->Bpt.x, 4, 1e-9);
  Ticks(29, 50);
  Ticks(1, 50);
  EXPECT_EQ(Globals::dret, nullptr);
  ExpectTriangle(SymmetryMatrix(G, G + BasicPoint(2, 0)));
  EXPECT_EQ(t->Ori, -ori);
  ExpectPoint(P(Pc)->Bpt, -6, 2);
  EXPECT_EQ(can->MouseCursor, CustomCanvas1::Cursor::Arrow);
  XmlElement own = LastRecord().FirstDescendant(Dictionnaires::Lookup("Flip"));
  ASSERT_FALSE(own.IsNull());
  EXPECT_NEAR(Val(own.GetAttribute("CY")), 1, 1e-12);
  EXPECT_EQ(Val(own.GetAttribute("PX")), 2);
  EXPECT_EQ(Val(own.GetAttribute("PY")), 0);

  // The undo flips again over the recorded axis, animated.
  doc->CurrentOperation = nullptr;
  doc->UndoLastOperation();
  RunFlip();
  ExpectTriangle(Matrix(1.0));
  EXPECT_EQ(t->Ori, ori);
  doc->RedoLastOperation();
  RunFlip();
  ExpectTriangle(SymmetryMatrix(G, G + BasicPoint(2, 0)));
}

TEST_F(FlipTest, AVerticalFlipAndTheCircleThroughItsCentrePoint) {
  Tool();
  FlipAt({4.0 / 3, 1.6});
  RunFlip();
  ExpectTriangle(SymmetryMatrix(G, G + BasicPoint(0, 2)));
  // Over the circle's centre the circle itself is flipped, over the
  // horizontal axis through the centre.
  FlipAt({-6, 0});
  RunFlip();
  ExpectPoint(P(Pc)->Bpt, -6, -2, 1e-9);
  ExpectPoint(P(R)->Bpt, -4, 0, 1e-9);
}

TEST_F(FlipTest, AnOrientedShapeShowsItsOtherFaceOnceWhateverTheTrace) {
  for (bool trace : {false, true}) {
    SCOPED_TRACE(trace);
    Globals::Config->Trace = trace;
    Shape* t = Tri();
    t->Ti = std::make_shared<Tip>();
    t->FixeCouleurFond(Globals::poscolor(), 100);
    Tool();
    FlipAt({2, 1});
    RunFlip();
    ASSERT_TRUE(t->Fillcolor);
    EXPECT_TRUE(t->Fillcolor->equal(Globals::negcolor()));
    // A shape without a tip keeps its colour unless the trace is off and
    // two-faced shapes are asked for.
    Tool();
    t->Ti.reset();
    FlipAt({2, 1});
    RunFlip();
    EXPECT_TRUE(t->Fillcolor->equal(Globals::negcolor()));
  }
}

TEST_F(FlipTest, AClickThatFlipsNothingEndsAtOnceAndWritesNoStep) {
  struct Case {
    const char* what;
    BasicPoint at;
    std::function<void(Retourner&)> before;  // once the mouse is there
  };
  const Case cases[] = {
      {"no axis", {2, 1}, [](Retourner& op) { op.P.reset(); }},
      {"no centre", {2, 1}, [](Retourner& op) { op.C.reset(); }},
      {"a point on no shape", {8, 6}, [](Retourner&) {}},
      {"a point on a shape a macro built", {-6, -6},
       [this](Retourner&) { S(segment)->MacConstructedby = std::make_shared<MacConstructionInfo>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Retourner& op = Tool();
    const std::int64_t done = doc->TotalOperation;
    Hover(c.at);
    ASSERT_NE(op.CurrentHighlightedShape, nullptr);
    c.before(op);
    can->Event_MouseDown(PxX(c.at.x), PxY(c.at.y));
    EXPECT_EQ(Globals::dret, nullptr);
    EXPECT_TRUE(op.Finished);
    EXPECT_EQ(doc->TotalOperation, done);
    ASSERT_NE(op.tempshape, nullptr);
    EXPECT_EQ(op.tempshape->count(), 0);
    ExpectTriangle(Matrix(1.0));
    ExpectPoint(P(F)->Bpt, 8, 6);
    ExpectPoint(P(Qs)->Bpt, -6, -6);
  }
}

TEST_F(FlipTest, APointBuiltOnAGroupedShapeIsRecordedAndReorderedWithTheFlippedShapes) {
  // The triangle grouped with the circle, and its centre of gravity.
  Tri()->IDGroupe = 1;
  S(circle)->IDGroupe = 1;
  Point* g = doc->TheObjects.make<Point>(G);
  doc->Addshape(g);
  g->SetConstructedBy(Tri(), ConstructionCode::Centre);
  g->EndConstruction();
  ObjectsList& objects = doc->TheObjects;
  ASSERT_LT(objects.GetPosition(Tri()), objects.GetPosition(S(circle)));
  ASSERT_LT(objects.GetPosition(S(circle)), objects.GetPosition(g));
  Tool();
  // On the circle, a little above its centre's horizontal: the axis y = 0.
  FlipAt({-6 + 2 * std::cos(0.35), 2 * std::sin(0.35)});
  RunFlip();
  ExpectTriangle(SymmetryMatrix(BasicPoint(0, 0), BasicPoint(2, 0)));
  ExpectPoint(g->Bpt, G.x, -G.y, 1e-9);
  XmlElement own = LastRecord().FirstDescendant(Dictionnaires::Lookup("Flip"));
  ASSERT_FALSE(own.IsNull());
  std::vector<std::string> ids;
  for (std::int64_t i = 0; i < own.FirstChild().ChildCount(); ++i)
    ids.push_back(own.FirstChild().Child(i).AsElement().GetAttribute("Id"));
  EXPECT_EQ(std::count(ids.begin(), ids.end(), std::to_string(g->id)), 1);
  // The flipped shapes' drawing order is reversed, the centre's with it.
  EXPECT_LT(objects.GetPosition(g), objects.GetPosition(S(circle)));
  EXPECT_LT(objects.GetPosition(S(circle)), objects.GetPosition(Tri()));
  // The undo flips them all back into their order.
  doc->CurrentOperation = nullptr;
  doc->UndoLastOperation();
  RunFlip();
  ExpectTriangle(Matrix(1.0));
  ExpectPoint(g->Bpt, G.x, G.y, 1e-9);
  EXPECT_LT(objects.GetPosition(Tri()), objects.GetPosition(S(circle)));
  EXPECT_LT(objects.GetPosition(S(circle)), objects.GetPosition(g));
}

TEST_F(FlipTest, FlippingTheUnitOfAreaTurnsItsSign) {
  doc->SHUA = Tri();
  doc->UA = 6;
  Tool();
  FlipAt({2, 1});
  RunFlip();
  EXPECT_EQ(doc->UA, -6);
}

}  // namespace
