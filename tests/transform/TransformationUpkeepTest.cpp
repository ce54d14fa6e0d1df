// The upkeep of a transformation after its support has moved: its map made
// again, its fixed point carried along, its images placed again only while
// a point is dragged, an animation runs or a step is undone or redone, and
// the quarter-turn turned the other way once for each flip of its support.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/Globals.h"
#include "geometry/Matrix.h"
#include "operations/Glisser.h"
#include "operations/MotionFixtures.h"
#include "operations/Modifier.h"
#include "operations/Retourner.h"
#include "platform/Timer.h"
#include "transform/TransformFixtures.h"

namespace {

using testgeo::ExpectPoint;

class TransformationUpkeep : public TransformWorld {
protected:
  void TearDown() override {
    Globals::dret.reset();
    doc->CurrentOperation = nullptr;
    doc->isaundoredo = false;
    TransformWorld::TearDown();
  }
  // Vertex i of s moved to q, with the shape's after-move upkeep.
  static void MoveVertex(Shape* s, std::size_t i, BasicPoint q) {
    s->Points[i]->MoveTo(q);
    s->EndMove();
  }
};

TEST_F(TransformationUpkeep, Kind0IsLeftAsItIsOldMapIncluded) {
  Droite* s = Seg({0, 0}, {1, 0});
  Transformation* t = On(s, 1);
  t->type = 0;
  t->OldM = Translationmatrix(BasicPoint(7, 7));
  const Matrix m = t->M;
  const auto fp = t->fp, sp = t->sp;
  MoveVertex(s, 1, {5, 5});
  EXPECT_TRUE(t->M.Equal(m));
  EXPECT_TRUE(t->OldM.Equal(Translationmatrix(BasicPoint(7, 7))));
  EXPECT_EQ(t->fp, fp);
  EXPECT_EQ(t->sp, sp);
  EXPECT_EQ(t->type, 0);
}

TEST_F(TransformationUpkeep, TheImagesFollowOnlyWhileAPointIsDraggedAnAnimationRunsOrAStepIsReplayed) {
  std::unique_ptr<Modifier> drag = Operation::Make<Modifier>();
  std::unique_ptr<Glisser> slide = Operation::Make<Glisser>();
  struct Case {
    std::string name;
    std::function<void()> set;
    bool follows;
  };
  const std::vector<Case> cases{
      {"no operation", [] {}, false},
      {"a slide", [&] { doc->CurrentOperation = slide.get(); }, false},
      {"a point drag", [&] { doc->CurrentOperation = drag.get(); }, true},
      {"a slide while an animation runs",
       [&] {
         doc->CurrentOperation = slide.get();
         Globals::dret = std::make_unique<Timer>();
       },
       true},
      {"an undo or a redo", [&] { doc->isaundoredo = true; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Droite* s = Seg({0, 0}, {1, 0});
    Transformation* t = On(s, 1);
    Point* image = static_cast<Point*>(ImageOf(t, Pt(0, 0)));
    ExpectPoint(image->Bpt, 1, 0);
    const Matrix before = t->M;
    c.set();
    MoveVertex(s, 1, {2, 3});
    // The map is made again in every case.
    EXPECT_TRUE(t->OldM.Equal(before));
    ExpectTakes(t->M, {{0, 0}}, {{2, 3}});
    if (c.follows)
      ExpectPoint(image->Bpt, 2, 3);
    else
      ExpectPoint(image->Bpt, 1, 0);
    Globals::dret.reset();
    doc->CurrentOperation = nullptr;
    doc->isaundoredo = false;
  }
}

TEST_F(TransformationUpkeep, TheImagesOfItsImagesByOtherTransformationsFollowAPointDragToo) {
  std::unique_ptr<Modifier> drag = Operation::Make<Modifier>();
  Droite* s = Seg({0, 0}, {1, 0});
  Transformation* along = On(s, 1);
  // A quarter-turn about a point far from the drag.
  Transformation* turn = On(Pt(10, 10), 4);
  Shape* tri = Tri({{0, 2}, {1, 2}, {0, 3}});
  Shape* image = ImageOf(along, tri);
  Shape* imageOfImage = ImageOf(turn, image);
  Point* p = Pt(3, 3);
  Shape* pointImage = ImageOf(along, p);
  Shape* pointImageOfImage = ImageOf(turn, pointImage);
  doc->CurrentOperation = drag.get();
  MoveVertex(s, 1, {2, 3});
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const BasicPoint at = tri->Points[k]->Bpt + BasicPoint(2, 3);
    ExpectPoint(image->Points[k]->Bpt, at.x, at.y, 1e-9);
    const BasicPoint turned = turn->M * at;
    ExpectPoint(imageOfImage->Points[k]->Bpt, turned.x, turned.y, 1e-9);
  }
  const BasicPoint q = turn->M * BasicPoint(5, 6);
  ExpectPoint(static_cast<Point*>(pointImageOfImage)->Bpt, q.x, q.y, 1e-9);
}

TEST_F(TransformationUpkeep, AFixedPointFollowsTheMapAndStaysWhenTheMapHasNone) {
  // A similarity taking vertex 0 to vertex 3 and vertex 1 to vertex 2: the
  // quarter-turn about (0, 1) at first.
  Shape* q = Quad({{0, 0}, {1, 0}, {1, 2}, {1, 1}});
  Transformation* t = On(q, 8);
  Point* fixed = Pt(0, 1);
  t->FixPt = fixed;
  // Now a translation: no fixed point, it stays.
  MoveVertex(q, 2, {2, 1});
  ExpectTakes(t->M, {{0, 0}}, {{1, 1}});
  ExpectPoint(fixed->Bpt, 0, 1);
  // Vertex 0 now goes to itself.
  MoveVertex(q, 3, {0, 0});
  ExpectPoint(fixed->Bpt, 0, 0);

  // Without a fixed point of its own, nothing else moves.
  Point* bystander = Pt(0, 1);
  t->FixPt = nullptr;
  MoveVertex(q, 3, {1, 1});
  ExpectPoint(bystander->Bpt, 0, 1);
}

TEST_F(TransformationUpkeep, AQuarterTurnTurnsTheOtherWayOnceForEachReflectionOfAFlip) {
  std::unique_ptr<Retourner> flip = Operation::Make<Retourner>();
  doc->CurrentOperation = flip.get();
  Point* centre = Pt(1, 1);
  Transformation* quarter = On(centre, 4);
  Transformation* half = On(centre, 3);
  Transformation* turn = On(MakeArc({0, 0}, {2, 0}, {0, 2}), 2);

  // While the flip only looks for its axis, nothing is swapped.
  centre->MoveTo(BasicPoint(1, 1));
  centre->EndMove();
  EXPECT_EQ(quarter->type, 4);

  // One reflection moves the support more than once.
  flip->BeginReflection();
  for (int i = 0; i < 3; ++i) {
    centre->MoveTo(BasicPoint(1, -1));
    centre->EndMove();
    turn->Update();
  }
  EXPECT_EQ(quarter->type, 5);
  ExpectTakes(quarter->M, {{2, -1}}, {{1, -2}});
  EXPECT_EQ(half->type, 3);
  EXPECT_EQ(turn->type, 2);
  flip->EndReflection();

  // The next flip swaps it back.
  flip->BeginReflection();
  centre->MoveTo(BasicPoint(1, 1));
  centre->EndMove();
  EXPECT_EQ(quarter->type, 4);
  ExpectTakes(quarter->M, {{2, 1}}, {{1, 2}});
}

// --- A whole flip in the window, through its animation.

class QuarterTurnFlip : public MotionWorld {
protected:
  QuarterTurnFlip() { painted = true; }
};

TEST_F(QuarterTurnFlip, AQuarterTurnAboutAFlippedVertexEndsTurnedTheOtherWayAndItsUndoTurnsItBack) {
  Point* a = P(A);
  std::shared_ptr<Transformation> t = Transformation::Make(a, 4, 0, 1);
  a->EditRare().tsfi.edit().AddObject(t);
  wnd->Ret_Action();
  ASSERT_NE(dynamic_cast<Retourner*>(doc->CurrentOperation), nullptr);
  // The horizontal axis through the triangle's centre of gravity (4/3, 1).
  Hover({2, 1});
  can->Event_MouseDown(PxX(2), PxY(1));
  can->Event_MouseUp(PxX(2), PxY(1));
  Ticks(60, 50);
  ASSERT_EQ(Globals::dret, nullptr);
  ExpectPoint(a->Bpt, 0, 2, 1e-9);
  EXPECT_EQ(t->type, 5);
  ExpectTakes(t->M, {{1, 2}, {0, 2}}, {{0, 1}, {0, 2}}, 1e-9);

  doc->CurrentOperation = nullptr;
  doc->UndoLastOperation();
  Ticks(60, 50);
  ASSERT_EQ(Globals::dret, nullptr);
  ExpectPoint(a->Bpt, 0, 0, 1e-9);
  EXPECT_EQ(t->type, 4);
  ExpectTakes(t->M, {{1, 0}}, {{0, 1}}, 1e-9);
}

}  // namespace
