// The life cycle of the operation bases, driven the way the canvas drives
// them: moves that search and highlight candidates, presses, the wheel,
// drags and releases, the common end and the contextual click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operations/OperationFixtures.h"
#include "platform/Graphics.h"
#include "platform/Platform.h"

using opfix::Counting;
using opfix::PickPoints;
using opfix::Slide;

namespace {

// Installs one small operation per test, feeds it pointer events in user coordinates and reads
// back the state those events share: the highlighted candidate, the document's selection, Finished
// and the canvas cursor. Counting acts on a single press, PickPoints gathers its items over
// several presses, and Slide works from press through drag to release. Order matters throughout: a
// move searches only when it goes far enough from the place of the last search, so many tests move
// away before they move onto a shape.
class LifeCycle : public OperationWorld {};

TEST_F(LifeCycle, MakeTiesTheOperationToTheDocumentAndLeavesItFinished) {
  Objects().make<Point>(BasicPoint(0, 0));
  auto t = std::make_shared<Transformation>(1, nullptr);
  t->Highlighted = true;
  doc->TheTransfos.AddObject(t);
  Counting& op = Install<Counting>();
  EXPECT_EQ(op.Objects, &doc->TheObjects);
  // tempshape is the very object the document holds as its selection, not a copy, so selecting a
  // shape through the document also chooses it for the operation.
  EXPECT_EQ(op.tempshape, doc->TheObjects.selection().get());
  EXPECT_TRUE(op.Finished);
  EXPECT_TRUE(op.OperationFinished());
  EXPECT_FALSE(t->Highlighted);
  EXPECT_EQ(op.OpId, 0);
}

TEST_F(LifeCycle, AMoveSearchesOnlyOutsideTheMagneticDiscOfTheLastSearch) {
  Point* near = Pt(0.1, 0);
  Point* far = Pt(3, 0);
  Counting& op = Install<Counting>();
  // The first search is measured from the origin.
  Move(op, BasicPoint(0.1, 0));
  // The pointer is exactly on the point, yet 0.1 from the origin is still inside the magnetic
  // disc, so no search ran and nothing was found.
  EXPECT_EQ(op.CurrentHighlightedShape, nullptr);
  EXPECT_FALSE(near->Highlighted);
  Move(op, BasicPoint(3, 0));
  EXPECT_EQ(op.CurrentHighlightedShape, far);
  EXPECT_TRUE(far->Highlighted);
  EXPECT_TRUE(far->tsp);
  EXPECT_EQ(op.nobj, 1);
  // Nothing under the mouse: no highlight and nothing stays see-through.
  Move(op, BasicPoint(6, 6));
  EXPECT_EQ(op.CurrentHighlightedShape, nullptr);
  EXPECT_FALSE(far->Highlighted);
  EXPECT_FALSE(far->tsp);
}

TEST_F(LifeCycle, TheWheelCyclesTheCandidatesAndTheCounterFollows) {
  Point* a = Pt(2, 0);
  Point* b = Pt(2, 0.05);
  Point* c = Pt(2.05, 0);
  Counting& op = Install<Counting>();
  Move(op, BasicPoint(2, 0));
  ASSERT_EQ(op.nobj, 3);
  EXPECT_EQ(op.iobj, 0);
  // Of the three points within reach, c was made last and so lies in front; the wheel then goes
  // back through b to a.
  EXPECT_EQ(op.CurrentHighlightedShape, c);  // the front plane first
  auto g = Platform::Current().NewSurface(10, 10);
  op.Paint(*g);
  // The counter shows the number of candidates, then the current index counted from one: nobj 3
  // and iobj 0 give (3,1).
  EXPECT_EQ(op.info, " (3,1)");
  op.MouseWheel();
  op.MouseWheel();
  EXPECT_EQ(op.iobj, 2);
  EXPECT_EQ(op.CurrentHighlightedShape, a);
  EXPECT_EQ(op.CurrentShape, a);
  EXPECT_TRUE(a->Highlighted);
  EXPECT_FALSE(c->Highlighted);
  // The index wraps round: a third notch takes it from 2 back to 0, which is c again.
  op.MouseWheel();
  EXPECT_EQ(op.CurrentHighlightedShape, c);
  op.Paint(*g);
  EXPECT_EQ(op.info, " (3,1)");
  // Painting draws the candidate highlighted and leaves its highlight as
  // it was: the next painting shows the same.
  EXPECT_TRUE(c->Highlighted);
  EXPECT_FALSE(a->Highlighted);
  (void)b;
}

TEST_F(LifeCycle, APressOnTheCandidateRunsAndEndsTheOperation) {
  Point* p = Pt(2, 0);
  Counting& op = Install<Counting>();
  Move(op, BasicPoint(2, 0));
  op.MouseDown(BasicPoint(2, 0));
  EXPECT_EQ(op.runs, 1);
  // The run notes the ids while the selection is still filled; the end that follows empties it, so
  // the selection itself could not be checked here.
  EXPECT_EQ(op.chosen, (std::vector<std::int64_t>{p->id}));
  // The common end.
  EXPECT_TRUE(op.Finished);
  EXPECT_EQ(Globals::can->MouseCursor, CustomCanvas1::Cursor::Arrow);
  EXPECT_FALSE(p->selected);
  EXPECT_FALSE(p->Highlighted);
  EXPECT_EQ(op.CurrentShape, nullptr);
  EXPECT_EQ(op.CurrentHighlightedShape, nullptr);
  EXPECT_FALSE(doc->CurrentfileUpToDate);
  EXPECT_EQ(op.Figs.count(), 0);
  // Ending is not leaving: the operation stays the current one, ready for another press.
  EXPECT_EQ(doc->CurrentOperation, &op);
}

TEST_F(LifeCycle, APressOnNothingEmptiesTheSelectionAndRunsNothing) {
  Point* p = Pt(2, 0);
  Objects().selectObject(p);
  Counting& op = Install<Counting>();
  // No move came before, so there is no candidate, and nothing lies at (5, 5) either.
  op.MouseDown(BasicPoint(5, 5));
  EXPECT_EQ(op.runs, 0);
  EXPECT_FALSE(p->selected);
  EXPECT_TRUE(op.Finished);
}

TEST_F(LifeCycle, APressOnASelectedCandidateKeepsTheWholeSelection) {
  Point* p = Pt(2, 0);
  Point* q = Pt(4, 0);
  Counting& op = Install<Counting>();
  Objects().selectObject(q);
  Objects().selectObject(p);
  Move(op, BasicPoint(2, 0));
  op.MouseDown(BasicPoint(2, 0));
  // Pressing p, already selected, neither drops q nor adds p twice; the ids come in the order of
  // selection, q first, not in the order the points were made.
  EXPECT_EQ(op.chosen, (std::vector<std::int64_t>{q->id, p->id}));
}

TEST_F(LifeCycle, AnAnimationStartedByTheRunLeavesTheEndToIt) {
  Pt(2, 0);
  Counting& op = Install<Counting>();
  op.animate = true;
  Move(op, BasicPoint(2, 0));
  op.MouseDown(BasicPoint(2, 0));
  EXPECT_EQ(op.runs, 1);
  // With an animation pending the press returns without the common end, so the operation still
  // counts as busy and the cursor stays on Wait.
  EXPECT_FALSE(op.Finished);
  EXPECT_EQ(Globals::can->MouseCursor, CustomCanvas1::Cursor::Wait);
  // The timer hangs on a global rather than on the operation, so the test drops it itself.
  Globals::dret = nullptr;
}

TEST_F(LifeCycle, AFailureInsideTheRunRestoresFinishedAndTheCursor) {
  Pt(2, 0);
  Counting& op = Install<Counting>();
  op.fail = true;
  Move(op, BasicPoint(2, 0));
  // The exception still reaches the caller; the state is put back on its way out, not by
  // swallowing it.
  EXPECT_THROW(op.MouseDown(BasicPoint(2, 0)), std::runtime_error);
  EXPECT_TRUE(op.Finished);
  EXPECT_EQ(Globals::can->MouseCursor, CustomCanvas1::Cursor::Arrow);
  // The tools are not blocked: the next press runs again.
  op.fail = false;
  // The last search was made at (2, 0). Without this detour the move back there would stay inside
  // its magnetic disc and search nothing.
  Move(op, BasicPoint(5, 5));
  Move(op, BasicPoint(2, 0));
  op.MouseDown(BasicPoint(2, 0));
  // The failed run was counted too, so the second press brings the total to 2.
  EXPECT_EQ(op.runs, 2);
}

TEST_F(LifeCycle, ImmediateRunNeedsAChosenShape) {
  Point* p = Pt(2, 0);
  Counting& op = Install<Counting>();
  op.ImmediateDoOperation();
  EXPECT_EQ(op.runs, 0);
  EXPECT_EQ(Globals::can->MouseCursor, CustomCanvas1::Cursor::Arrow);
  Objects().selectObject(p);
  op.ImmediateDoOperation();
  EXPECT_EQ(op.runs, 1);
  EXPECT_FALSE(p->selected);
}

TEST_F(LifeCycle, AContextualClickEndsTheOperationAndLeavesNone) {
  Point* p = Pt(2, 0);
  Counting& op = Install<Counting>();
  Move(op, BasicPoint(2, 0));
  ASSERT_TRUE(p->Highlighted);
  ContextualClick();
  EXPECT_EQ(doc->CurrentOperation, nullptr);
  EXPECT_FALSE(p->Highlighted);
  EXPECT_FALSE(p->tsp);
  EXPECT_TRUE(op.Finished);
}

TEST_F(LifeCycle, TheHelpLineIsLowerCasedWithTheCounterNextToTheMouse) {
  Pt(2, 0);
  Pt(2, 0.05);
  Counting& op = Install<Counting>();
  Move(op, BasicPoint(2, 0));
  op.MouseWheel();
  auto g = Platform::Current().NewSurface(800, 600);
  op.Paint(*g);
  EXPECT_EQ(op.info, " (2,2)");
  // Drawing the help line changes the pen colour, so an unchanged colour is the sign that nothing
  // was drawn. Both canceling and a ShowHelp turned off must suppress it.
  const Color before = g->ForeColor();
  op.canceling = true;
  op.Help(*g, "Click HERE");
  EXPECT_EQ(g->ForeColor(), before);
  op.canceling = false;
  Config().ShowHelp = false;
  op.Help(*g, "Click HERE");
  EXPECT_EQ(g->ForeColor(), before);
  Config().ShowHelp = true;
  op.Help(*g, "Click HERE");
  EXPECT_EQ(g->ForeColor(), Config().Bordercolor.col);
  // The view puts the origin at pixel (400, 300) with 25 pixels to the unit, so x = 2 falls on 400
  // + 2 * 25 = 450 and y = 0 on 300.
  EXPECT_EQ(op.Mcanx(), 450);
  EXPECT_EQ(op.Mcany(), 300);
}

// The base end empties the help text and leaves the rest to the
// subclasses' ends: an operation between two steps stays at work.
TEST_F(LifeCycle, TheBaseEndLeavesFinishedAndTheCursorAlone) {
  class Bare : public Operation {};
  Bare& op = Install<Bare>();
  // Both Finished and the cursor are set away from their resting values, so that an end which
  // reset either of them would show.
  op.Finished = false;
  op.display = "Click here";
  Globals::can->SetCursor(CustomCanvas1::Cursor::Wait);
  op.EndOperation();
  EXPECT_EQ(op.display, "");
  EXPECT_FALSE(op.Finished);
  EXPECT_EQ(Globals::can->MouseCursor, CustomCanvas1::Cursor::Wait);
}

// The pointer's own pixel, whatever the view's scale and origin.
TEST_F(LifeCycle, TheMousePixelIsThePointersPixel) {
  // A fractional origin and scale make the trip from pixel to user coordinates and back inexact,
  // which whole numbers could hide.
  axes->origine = BasicPoint(400.3, 299.6);
  axes->Idx = BasicPoint(23.7, 0);
  axes->Idy = BasicPoint(0, -23.7);
  Globals::can->Setrepere(*axes);
  Counting& op = Install<Counting>();
  CustomCanvas1& can = *Globals::can;
  std::vector<std::string> wrong;
  for (int i = 0; i < 500; ++i) {
    // The multipliers share no factor with 800 or 600, so the 500 rounds visit 500 different
    // columns and 500 different rows, scattered over the canvas; i = 1 gives (719, 329).
    const int x = (i * 7919) % 800, y = (i * 104729) % 600;
    can.MouseX = can.Left + x;
    can.MouseY = can.Top + y;
    // The pixel is turned into user coordinates here, and Mcanx and Mcany must turn it back.
    // Cutting off a result just under a whole number, rather than rounding it, would land one
    // pixel short.
    Operation::MouseUser = *can.MouseUser();
    if (op.Mcanx() != x || op.Mcany() != y)
      wrong.push_back(std::to_string(x) + "," + std::to_string(y) + " gave " + std::to_string(op.Mcanx()) + "," +
                      std::to_string(op.Mcany()));
  }
  // Comparing the whole list with an empty one makes a failure print each wrong pixel instead of
  // stopping at the first.
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

// --- Pick in turn.

TEST_F(LifeCycle, PickInTurnRunsAtTheLastAcceptedItem) {
  Point* a = Pt(2, 0);
  Point* b = Pt(4, 0);
  PickPoints& op = Install<PickPoints>();
  op.NumberOfItemsToSelect = 2;
  Objects().selectObject(b);
  op.MouseDown(BasicPoint(9, 9));  // nothing highlighted
  // Unlike a press of Counting on an empty place, this one keeps the selection, and the pick still
  // waits for its first item.
  EXPECT_EQ(op.CurrentItemToSet, 1);
  EXPECT_TRUE(b->selected);
  Move(op, BasicPoint(2, 0));
  op.MouseDown(BasicPoint(2, 0));
  EXPECT_EQ(op.CurrentItemToSet, 2);
  EXPECT_EQ(op.runs, 0);
  EXPECT_FALSE(a->Highlighted);
  // Accepting an item also clears the candidate, so the next item has to be found by a search of
  // its own.
  EXPECT_EQ(op.CurrentHighlightedShape, nullptr);
  EXPECT_FALSE(op.OperationFinished());
  Move(op, BasicPoint(4, 0));
  op.MouseDown(BasicPoint(4, 0));
  EXPECT_EQ(op.runs, 1);
  // Items are kept in the order of the presses. That b was selected beforehand neither fills a
  // place nor stops it from being picked second.
  EXPECT_EQ(op.items, (std::vector<Shape*>{a, b}));
  EXPECT_EQ(op.CurrentItemToSet, 1);
  EXPECT_TRUE(op.Finished);
  EXPECT_FALSE(b->selected);
}

TEST_F(LifeCycle, PickInTurnRefusesWhatItsSubclassRefuses) {
  Point* a = Pt(2, 0);
  Point* b = Pt(4, 0);
  auto* blob = File(Objects().make<fakes::Polygon>(std::vector<Point*>{a, b, Pt(3, 3)}));
  PickPoints& op = Install<PickPoints>();
  op.NumberOfItemsToSelect = 1;
  // (3, 0) lies on the side from a to b, one unit from either end, so the candidate is the polygon
  // and not one of its vertices.
  Move(op, BasicPoint(3, 0));
  ASSERT_EQ(op.CurrentHighlightedShape, blob);
  op.MouseDown(BasicPoint(3, 0));
  EXPECT_EQ(op.CurrentItemToSet, 1);
  // A refusal keeps the candidate highlighted and the counter at 1, as if the press had not
  // happened.
  EXPECT_EQ(op.CurrentHighlightedShape, blob);
  EXPECT_TRUE(op.Finished);
  op.Visremove(blob);
  EXPECT_FALSE(blob->tsp);
  EXPECT_EQ(op.Visible->count(), 0);
}

TEST_F(LifeCycle, AnAbortedPickLeavesItsStateAlone) {
  Point* a = Pt(2, 0);
  PickPoints& op = Install<PickPoints>();
  op.NumberOfItemsToSelect = 2;
  op.CurrentItemToSet = 2;
  Objects().selectObject(a);
  op.Finished = false;
  doc->drapabort = true;
  op.EndOperation();
  // The counter is the one thing an aborted end resets, from 2 to 1; the selection and Finished
  // stay as they were.
  EXPECT_EQ(op.CurrentItemToSet, 1);
  EXPECT_TRUE(a->selected);
  EXPECT_FALSE(op.Finished);
}

// --- Select and drag.

class DragTest : public OperationWorld {};

TEST_F(DragTest, APressTakesTheCandidateAndItsFigureAndTheDragMovesIt) {
  Point* p = FigPt(2, 0);
  Slide& op = Install<Slide>();
  Move(op, BasicPoint(2, 0));
  op.MouseDown(BasicPoint(2, 0));
  // The press only opens the drag: Finished stays false through every step, and the release brings
  // the common end.
  EXPECT_FALSE(op.Finished);
  EXPECT_EQ(op.CurrentShape, p);
  ASSERT_EQ(op.Figs.count(), 1);
  EXPECT_EQ(op.Figs.item(0), p->Fig);
  op.MouseDrag(BasicPoint(3, 1));
  op.MouseDrag(BasicPoint(4, 1));
  EXPECT_EQ(op.steps, 2);
  EXPECT_DOUBLE_EQ(p->Bpt.x, 4);
  EXPECT_DOUBLE_EQ(p->Bpt.y, 1);
  op.MouseUp(BasicPoint(4, 1));
  EXPECT_TRUE(op.Finished);
  EXPECT_FALSE(p->selected);
  EXPECT_EQ(op.Figs.count(), 0);
  EXPECT_EQ(Globals::can->MouseCursor, CustomCanvas1::Cursor::Arrow);
}

TEST_F(DragTest, APressOnAnEmptyPlaceDragsTheAxesInPixels) {
  Slide& op = Install<Slide>();
  Operation::MouseUser = BasicPoint(4, 2);
  op.MouseDown(BasicPoint(4, 2));
  EXPECT_EQ(op.CurrentShape, axes);
  // With 25 pixels to the unit and y running downwards, (4, 2) is pixel (400 + 100, 300 - 50).
  // Dragging the axes shifts the user coordinates themselves, while pixels keep a fixed reference.
  EXPECT_DOUBLE_EQ(op.StartPoint.x, 500);
  EXPECT_DOUBLE_EQ(op.StartPoint.y, 250);
  ASSERT_EQ(op.tempshape->count(), 1);
  EXPECT_EQ(op.tempshape->item(0), axes);
  op.MouseDrag(BasicPoint(5, 2));
  EXPECT_DOUBLE_EQ(op.EndPoint.x, 525);
  EXPECT_DOUBLE_EQ(op.EndPoint.y, 250);
}

// A pointer that crept onto a shape in moves shorter than the magnetic
// distance was not searched there: the press searches, and takes it.
TEST_F(DragTest, APressWhereNoSearchFoundACandidateTakesTheShapeUnderIt) {
  Point* p = FigPt(2, 0);
  Slide& op = Install<Slide>();
  const double d = Globals::can->MagneticDist;
  // This move searches, but 1.5 d from the point is out of reach. The next one ends 0.75 d from
  // the point, within reach, yet is itself only 0.75 d long.
  Move(op, BasicPoint(2 + 1.5 * d, 0));
  Move(op, BasicPoint(2 + 0.75 * d, 0));  // within the magnetic distance: no search
  ASSERT_EQ(op.CurrentHighlightedShape, nullptr);
  op.MouseDown(BasicPoint(2 + 0.75 * d, 0));
  EXPECT_EQ(op.CurrentShape, p);
  op.MouseDrag(BasicPoint(3 + 0.75 * d, 1));
  // The point moves by the pointer's displacement, (1, 1), and does not jump to the pointer: the
  // gap of 0.75 d from the press is kept.
  EXPECT_DOUBLE_EQ(p->Bpt.x, 3);
  EXPECT_DOUBLE_EQ(p->Bpt.y, 1);
}

TEST_F(DragTest, APressOnRefusedShapesPicksNothingAndStepsDoNothing) {
  struct Refusing : Slide {
    Shape* GetShape(const BasicPoint& p) override {
      // The base search still runs and sets nobj; only its result is withheld.
      Operation::GetShape(p);
      return nullptr;
    }
  };
  FigPt(2, 0);
  Slide& op = Install<Refusing>();
  op.nobj = 5;
  op.MouseDown(BasicPoint(2, 0));  // no candidate highlighted, none under the press
  // The 5 set beforehand has been replaced by the one shape found, which proves that the press
  // searched. As that shape was refused, the axes are not taken in its place.
  EXPECT_EQ(op.nobj, 1);
  EXPECT_EQ(op.tempshape->count(), 0);
  op.MouseDrag(BasicPoint(3, 0));
  EXPECT_EQ(op.steps, 0);
  // The release runs only the default mouse-up.
  op.Finished = false;
  op.MouseUp(BasicPoint(3, 0));
  EXPECT_FALSE(op.Finished);
}

TEST_F(DragTest, ReplayInEqualStepsEndsWhereTheDragEnded) {
  Point* p = FigPt(0, 0);
  Slide& op = Install<Slide>();
  // The point lies at the origin, from which the first search is measured, so the pointer has to
  // leave before a move onto it can search.
  Move(op, BasicPoint(1, 1));
  Move(op, BasicPoint(0, 0));
  ASSERT_EQ(op.CurrentHighlightedShape, p);
  op.MouseDown(BasicPoint(0, 0));
  op.MouseDrag(BasicPoint(8, 4));
  const auto v = op.VectInter(4);
  ASSERT_TRUE(v);
  EXPECT_DOUBLE_EQ(v->x, 2);
  EXPECT_DOUBLE_EQ(v->y, 1);
  // VectInter divides the way (8, 4) by 4 and also takes EndPoint back to the start, so that four
  // steps of (2, 1) retrace the drag.
  EXPECT_DOUBLE_EQ(op.EndPoint.x, 0);
  for (int i = 0; i < 4; ++i) op.DoOper(*v);
  EXPECT_DOUBLE_EQ(op.EndPoint.x, 8);
  EXPECT_DOUBLE_EQ(op.EndPoint.y, 4);
  // n below 1 gives the whole way in one step.
  EXPECT_DOUBLE_EQ(op.VectInter(0)->x, 8);
}

TEST_F(DragTest, ASlideKeepsTheStrongestAttractionExceptWhileATimerRuns) {
  Point* p = Pt(2, 0);
  auto* bar = File(Objects().make<fakes::Polygon>(std::vector<Point*>{p, Pt(2, -3)}));
  auto f = Figure::Constructor();
  f->Shapes.addShape(bar);
  f->InsererPoints(bar);
  f->idfig = 50;
  doc->TheFigs.AddObject(f);
  bar->Fig = f.get();
  // The vertices must belong to the same figure as the bar, since the drag moves whole figures.
  for (Point* v : bar->Points) v->Fig = f.get();
  Point* q = FigPt(4, 0);
  Slide& op = Install<Slide>();
  Move(op, BasicPoint(2, -1.5));
  ASSERT_EQ(op.CurrentHighlightedShape, bar);
  // The bar is grabbed half way, 1.5 from either vertex, so that the bar and not a point is the
  // candidate.
  op.MouseDown(BasicPoint(2, -1.5));
  op.MouseDrag(BasicPoint(3.9, -1.5));
  EXPECT_EQ(op.CurrentAttractingShape, q);
  EXPECT_EQ(op.CurrentAttractedShape, p);
  ASSERT_TRUE(op.MagneticD);
  // The drag of 1.9 takes p from (2, 0) to (3.9, 0), and MagneticD is what still separates it from
  // q at (4, 0).
  EXPECT_NEAR(op.MagneticD->x, 0.1, 1e-9);
  EXPECT_TRUE(q->Highlighted);
  // A replayed step searches nothing and leaves the attraction as it was.
  Globals::dret = std::make_unique<Timer>();
  op.Glissement(BasicPoint(3, -1.5));
  EXPECT_EQ(op.CurrentAttractingShape, q);
  EXPECT_NEAR(op.MagneticD->x, 0.1, 1e-9);
  EXPECT_DOUBLE_EQ(op.EndPoint.x, 3);
  // The timer must go before the next drag, which would otherwise skip its search and keep q as
  // the attracting shape.
  Globals::dret = nullptr;
  // Far from everything: no attraction at all.
  op.MouseDrag(BasicPoint(0, 5));
  EXPECT_DOUBLE_EQ(p->Bpt.x, 0);
  EXPECT_EQ(op.CurrentAttractingShape, nullptr);
  EXPECT_FALSE(op.MagneticD);
  EXPECT_FALSE(q->Highlighted);
}

TEST_F(DragTest, AFailingStepRestoresFinishedAndTheCursor) {
  FigPt(2, 0);
  Slide& op = Install<Slide>();
  Move(op, BasicPoint(2, 0));
  op.MouseDown(BasicPoint(2, 0));
  // Set by hand, so that the Arrow found afterwards can only come from the failing step.
  Globals::can->SetCursor(CustomCanvas1::Cursor::Wait);
  op.fail = true;
  EXPECT_THROW(op.MouseDrag(BasicPoint(3, 0)), std::runtime_error);
  EXPECT_TRUE(op.Finished);
  EXPECT_EQ(Globals::can->MouseCursor, CustomCanvas1::Cursor::Arrow);
}

TEST_F(DragTest, AStepMarksSeeThroughOnlyTheShapesAfterTheDraggedOne) {
  // Both points share the place the drag ends on and differ only in their rank in the document:
  // this one is made before the dragged point and the other after it.
  Point* before = Pt(3, 0);
  Point* p = FigPt(2, 0);
  Point* after = Pt(3, 0);
  Slide& op = Install<Slide>();
  Move(op, BasicPoint(2, 0));
  ASSERT_EQ(op.CurrentHighlightedShape, p);
  op.MouseDown(BasicPoint(2, 0));
  op.MouseDrag(BasicPoint(3, 0));
  EXPECT_TRUE(after->tsp);
  EXPECT_FALSE(before->tsp);
  op.MouseUp(BasicPoint(3, 0));
  EXPECT_FALSE(after->tsp);
}

}  // namespace
