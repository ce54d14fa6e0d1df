// Sliding, turning and resizing whole figures, or the view when the press
// lands on empty canvas, through the canvas's mouse events; their records,
// undo and the redo that the replay timer animates.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "MotionFixtures.h"
#include "app/Dictionnaires.h"
#include "app/XmlNames.h"
#include "geometry/Matrix.h"
#include "operations/Glisser.h"
#include "operations/Redimensionner.h"
#include "operations/Tourner.h"
#include "platform/NumberText.h"
#include "support/GeometryExpect.h"
#include "transform/ModifTimer.h"

namespace {

using testgeo::ExpectPoint;

// The document point under pixel (x, y) of the opening view.
BasicPoint At(int x, int y) { return BasicPoint((x - 400) / 25.0, (300 - y) / 25.0); }

class FigureMotionTest : public MotionWorld {
protected:
  // The tool of a button, made current by a press on it.
  template <class T>
  T& Current() {
    auto* op = dynamic_cast<T*>(doc->CurrentOperation);
    EXPECT_NE(op, nullptr);
    return *op;
  }
  Glisser& SlideTool() {
    wnd->Glis_Action();
    return Current<Glisser>();
  }
  Tourner& TurnTool() {
    wnd->Rot_Action();
    return Current<Tourner>();
  }
  Redimensionner& ZoomTool() {
    wnd->Zoo_Action();
    return Current<Redimensionner>();
  }
  XmlElement LastRecord() { return doc->Histo.Child(doc->Histo.ChildCount() - 1).AsElement(); }
  XmlElement Own(const std::string& name) { return LastRecord().FirstDescendant(name); }
  // Undo of the last record, then its redo, outside any operation.
  void Undo() {
    doc->CurrentOperation = nullptr;
    doc->UndoLastOperation();
  }
  void Redo() { doc->RedoLastOperation(); }
  // The triangle's vertices are the images of where they stood by m.
  void ExpectTriangle(const Matrix& m, double tol = 1e-9) {
    ExpectPoint(P(A)->Bpt, (m * BasicPoint(0, 0)).x, (m * BasicPoint(0, 0)).y, tol);
    ExpectPoint(P(B)->Bpt, (m * BasicPoint(4, 0)).x, (m * BasicPoint(4, 0)).y, tol);
    ExpectPoint(P(C)->Bpt, (m * BasicPoint(0, 3)).x, (m * BasicPoint(0, 3)).y, tol);
  }
  void ExpectCircleUntouched() {
    ExpectPoint(P(O)->Bpt, -6, 0);
    ExpectPoint(P(Pc)->Bpt, -6, 2);
  }
  // A drag a quarter turn round pixel (400, 300), the origin and the
  // middle of the canvas, on a circle of r pixels from its right to its
  // top, pressed where a hover came.
  void QuarterRound(int r) {
    can->Event_MouseMove(2, 2);
    can->Event_MouseMove(400 + r, 300);
    can->Event_MouseDown(400 + r, 300);
    for (int i = 1; i <= 10; ++i) {
      const double a = M_PI / 2 * i / 10;
      can->Event_MouseDrag(static_cast<int>(std::lround(400 + r * std::cos(a))),
                           static_cast<int>(std::lround(300 - r * std::sin(a))));
    }
    can->Event_MouseUp(400, 300 - r);
  }
  // The undo puts the triangle back; the redo replays the drag in 60 ticks
  // of 50 ms and leaves it where m takes it.
  void UndoThenReplay(const Matrix& m) {
    Undo();
    ExpectTriangle(Matrix(1.0));
    Redo();
    ASSERT_NE(dynamic_cast<ModifTimer*>(Globals::dret.get()), nullptr);
    Ticks(59, 50);
    ASSERT_NE(Globals::dret, nullptr);
    Ticks(1, 50);
    EXPECT_EQ(Globals::dret, nullptr);
    ExpectTriangle(m, 1e-9);
  }
  const BasicPoint G{4.0 / 3, 1};  // the triangle's centre of gravity
};

// --- The slide.

TEST_F(FigureMotionTest, ASlideMovesTheWholeFigureAndIsUndoneAndReplayed) {
  SlideTool();
  Drag({1, 1}, {3, 2});
  ExpectTriangle(Translationmatrix(BasicPoint(2, 1)));
  ExpectCircleUntouched();
  XmlElement own = Own(Dictionnaires::Lookup("Slide"));
  ASSERT_FALSE(own.IsNull());
  EXPECT_EQ(Val(own.GetAttribute("DX")), 2);
  EXPECT_EQ(Val(own.GetAttribute("DY")), 1);

  Undo();
  ExpectTriangle(Matrix(1.0));
  Redo();
  ASSERT_NE(dynamic_cast<ModifTimer*>(Globals::dret.get()), nullptr);
  Ticks(30, 50);
  ExpectTriangle(Translationmatrix(BasicPoint(1, 0.5)), 1e-9);
  Ticks(30, 50);
  EXPECT_EQ(Globals::dret, nullptr);
  ExpectTriangle(Translationmatrix(BasicPoint(2, 1)), 1e-9);
  ExpectCircleUntouched();
}

TEST_F(FigureMotionTest, AShortSlideIsRedoneAtOnceAndTraceOffRedoesAtOnce) {
  SlideTool();
  Drag({1, 1}, {1.56, 1});
  Undo();
  Redo();
  EXPECT_EQ(Globals::dret, nullptr);
  ExpectTriangle(Translationmatrix(BasicPoint(0.56, 0)));
  SlideTool();
  Drag({1.56, 1}, {4.56, 1});
  Undo();
  Globals::Config->Trace = false;
  Redo();
  EXPECT_EQ(Globals::dret, nullptr);
  ExpectTriangle(Translationmatrix(BasicPoint(3.56, 0)));
}

TEST_F(FigureMotionTest, ASlideOnEmptyCanvasPansTheViewByTheMouseInPixels) {
  SlideTool();
  const BasicPoint before = Shown(P(B)->Bpt);
  DragPixels(700, 100, 750, 140);
  ExpectPoint(Shown(P(B)->Bpt), before.x + 50, before.y + 40);
  // The figures keep their document places.
  ExpectPoint(P(B)->Bpt, 4, 0);
  XmlElement own = Own(Dictionnaires::Lookup("Slide"));
  ASSERT_FALSE(own.IsNull());
  EXPECT_NEAR(Val(own.GetAttribute("DX")), 50, 1e-9);
  EXPECT_NEAR(Val(own.GetAttribute("DY")), 40, 1e-9);
  Undo();
  ExpectPoint(Shown(P(B)->Bpt), before.x, before.y);
}

TEST_F(FigureMotionTest, APressOnAPointSlidesItsFigure) {
  SlideTool();
  Drag({-6, -6}, {-6, -5});
  ExpectPoint(P(D)->Bpt, -8, -5);
  ExpectPoint(P(Qs)->Bpt, -6, -5);
}

// --- The turn.

TEST_F(FigureMotionTest, ATurnPressedOnAVertexTurnsAboutThatVertex) {
  TurnTool();
  // Pressed 7 pixels right of A, taken round a quarter circle about it.
  QuarterRound(7);
  ExpectTriangle(RotationMatrix(BasicPoint(0, 0), M_PI / 2));
  ExpectCircleUntouched();
  XmlElement own = Own("Tourner");
  ASSERT_FALSE(own.IsNull());
  EXPECT_NEAR(Val(own.GetAttribute(XmlName("Angle"))), M_PI / 2, 1e-12);
  EXPECT_EQ(Val(own.GetAttribute("CX")), 0);

  UndoThenReplay(RotationMatrix(BasicPoint(0, 0), M_PI / 2));
}

TEST_F(FigureMotionTest, ATurnPressedInsideTurnsAboutTheCentreOfGravity) {
  TurnTool();
  const BasicPoint from = At(443, 275), to = At(433, 265);
  Drag(from, to, 5);
  const double a = std::atan2(to.y - G.y, to.x - G.x) - std::atan2(from.y - G.y, from.x - G.x);
  ExpectTriangle(RotationMatrix(G, a), 1e-9);
  Undo();
  Globals::Config->Trace = false;
  Redo();
  EXPECT_EQ(Globals::dret, nullptr);
  ExpectTriangle(RotationMatrix(G, a), 1e-9);
}

TEST_F(FigureMotionTest, ATurnOnEmptyCanvasTurnsTheViewAboutTheMiddleOfTheCanvas) {
  TurnTool();
  // The pixel under the mouse goes round from right of the middle to
  // above it: a point on that ray follows.
  QuarterRound(200);
  ExpectPoint(Shown(P(B)->Bpt), 400, 200, 1e-6);
  ExpectPoint(P(B)->Bpt, 4, 0);
  XmlElement own = Own("Tourner");
  ASSERT_FALSE(own.IsNull());
  EXPECT_EQ(Val(own.GetAttribute("CX")), 400);
  EXPECT_EQ(Val(own.GetAttribute("CY")), 300);
  Undo();
  ExpectPoint(Shown(P(B)->Bpt), 500, 300, 1e-6);
}

TEST_F(FigureMotionTest, APressAndReleaseInPlaceTurnsNothing) {
  TurnTool();
  const std::int64_t done = doc->TotalOperation;
  Click({1, 1});
  ExpectTriangle(Matrix(1.0));
  EXPECT_TRUE(doc->CurrentOperation->Finished);
  // A turn by 0 about the centre of gravity, recorded, from where it ended.
  ASSERT_EQ(doc->TotalOperation, done + 1);
  XmlElement own = Own("Tourner");
  ASSERT_FALSE(own.IsNull());
  EXPECT_EQ(Val(own.GetAttribute(XmlName("Angle"))), 0);
  EXPECT_NEAR(Val(own.GetAttribute("CX")), G.x, 1e-12);
  EXPECT_NEAR(Val(own.GetAttribute("CY")), G.y, 1e-12);
  EXPECT_EQ(own.GetAttribute("startx"), own.GetAttribute("endx"));
  EXPECT_EQ(own.GetAttribute("starty"), own.GetAttribute("endy"));
  // Its replay is sixty steps that move nothing.
  UndoThenReplay(Matrix(1.0));
  ExpectCircleUntouched();
  // A click on an empty place sets no centre: nothing is recorded.
  TurnTool();
  Click({8, -8});
  EXPECT_EQ(doc->TotalOperation, done + 1);
}

// --- The zoom.

TEST_F(FigureMotionTest, AZoomScalesTheFigureAboutItsCentreOfGravityByTheDistanceRatio) {
  ZoomTool();
  // Pressed on the triangle, released on the far side of the centre, past
  // it: the figure shrinks and grows again, never mirrored.
  const BasicPoint from = At(450, 275), to = At(417, 275);
  Hover(from);
  can->Event_MouseDown(450, 275);
  for (int x : {440, 430, 420, 410, 417}) can->Event_MouseDrag(x, 275);
  can->Event_MouseUp(417, 275);
  const double k = to.Distance(G) / from.Distance(G);
  ExpectTriangle(HomothetyMatrix(G, k), 1e-9);
  ExpectCircleUntouched();
  XmlElement own = Own(Dictionnaires::Lookup("Zoom"));
  ASSERT_FALSE(own.IsNull());
  EXPECT_NEAR(Val(own.GetAttribute(XmlName("Ratio"))), k, 1e-12);

  UndoThenReplay(HomothetyMatrix(G, k));
}

TEST_F(FigureMotionTest, PointsAreNeverZoomed) {
  ZoomTool();
  Drag({8, 6}, {10, 7});
  ExpectPoint(P(F)->Bpt, 8, 6);
  EXPECT_EQ(doc->CurrentOperation->CurrentHighlightedShape, nullptr);
}

TEST_F(FigureMotionTest, ZoomingTheUnitSegmentKeepsTheUnitOfLengthUpToDate) {
  doc->SHUL = S(segment);
  doc->IcotUL = -1;
  doc->UL = 4;
  ZoomTool();
  // 1 unit from the segment's middle, then 2.
  Drag({-7, -6}, {-8, -6}, 4);
  ExpectPoint(P(D)->Bpt, -10, -6, 1e-9);
  EXPECT_NEAR(doc->UL, 8, 1e-9);
}

TEST_F(FigureMotionTest, AZoomOnEmptyCanvasScalesTheViewAboutTheMiddle) {
  ZoomTool();
  // 200 pixels from the middle, then 1: a ratio under a hundredth is no
  // step, and the next is measured from the 200-pixel point.
  can->Event_MouseMove(600, 300);
  can->Event_MouseDown(600, 300);
  can->Event_MouseDrag(401, 300);
  EXPECT_EQ(Axes()->Idx.x, 25);
  can->Event_MouseDrag(500, 300);
  EXPECT_NEAR(Axes()->Idx.x, 12.5, 1e-9);
  can->Event_MouseDrag(700, 300);
  can->Event_MouseUp(700, 300);
  // Released 300 pixels from the middle, pressed at 200: 25 pixels a unit
  // became 37.5.
  EXPECT_NEAR(Axes()->Idx.x, 37.5, 1e-9);
  ExpectPoint(Shown(P(B)->Bpt), 400 + 4 * 37.5, 300, 1e-9);
  ExpectPoint(P(B)->Bpt, 4, 0);
  Undo();
  EXPECT_NEAR(Axes()->Idx.x, 25, 1e-9);
}

// Zoomed out gesture after gesture, the view stops before it is one that no
// open would read the document back in.
TEST_F(FigureMotionTest, AZoomOnEmptyCanvasStopsBeforeTheViewIsNoUsableOne) {
  ZoomTool();
  for (int gesture = 0; gesture < 3; ++gesture) {
    can->Event_MouseMove(600, 300);
    can->Event_MouseDown(600, 300);
    for (int x : {403, 402, 401}) can->Event_MouseDrag(x, 300);
    can->Event_MouseUp(401, 300);
  }
  EXPECT_NEAR(Axes()->Idx.x, 25 * 0.005 * 0.015 * 2 / 3, 1e-12);
  EXPECT_TRUE(Repere::UsableView(Axes()->origine, Axes()->Idx, Axes()->Idy));
}

}  // namespace
