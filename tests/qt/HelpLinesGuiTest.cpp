// What the canvas shows after the events that change a tool's help line and
// highlights without a move over the canvas: a tool chosen, the wheel, the
// release of a drag, the save dialog of control-U, the pointer leaving the
// canvas.  Each time the frame is what a full paint of the same state gives,
// and that state is the one the pupil expects: the new tool's own help line
// and candidate under the pointer, none of the last tool's, and nothing of
// a tool's once the pointer is off the canvas.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <cmath>
#include <string>

#include "app/AppWindow.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/Operation.h"
#include "qt/QtMainWindow.h"
#include "qt/WhatIsShownGuiWorld.h"

namespace {

class HelpLinesGui : public WhatIsShownGui {
protected:
  // The document rendered with no tool: the figure alone.
  QImage Bare() {
    Operation* op = doc->CurrentOperation;
    doc->CurrentOperation = nullptr;
    auto fresh = Platform::Current().NewPicture(Can().Width, Can().Height);
    std::swap(fresh, Can().BackgroundPicture);
    Can().PaintFkw();
    std::swap(fresh, Can().BackgroundPicture);
    doc->CurrentOperation = op;
    QApplication::processEvents();
    return QtGraphics::ToImage(*fresh).convertToFormat(QImage::Format_RGB32);
  }
  // A place inside the circle of 15_2, clear of its triangle: the tools
  // that take whole shapes offer the circle there.
  QPoint InTheCircle() {
    for (std::int64_t i = 0; i < doc->TheObjects.count(); ++i)
      if (Shape* s = doc->TheObjects.item(i); s && s->IsKindOf(ShapeKind::Circle)) {
        const BasicPoint c = s->Points[0]->Bpt;
        const double r = 0.95 * c.Distance(s->Points[1]->Bpt);
        return Px(c + BasicPoint(r * std::cos(4.0), r * std::sin(4.0)));
      }
    ADD_FAILURE() << "no circle";
    return {};
  }
  void Wheel(QPoint at) {
    QWheelEvent e(QPointF(at), QPointF(Widget().mapToGlobal(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Widget(), &e);
    QApplication::processEvents();
  }
  void Enter(QPoint at) {
    QEnterEvent e{QPointF(at), QPointF(at), QPointF(Widget().mapToGlobal(at))};
    QApplication::sendEvent(&Widget(), &e);
    QApplication::processEvents();
  }
  void Leave() {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(&Widget(), &e);
    QApplication::processEvents();
  }
};

// Zoomer's help line and highlighted circle, then another tool: its own
// help line and candidate at once, nothing left of Zoomer's.
TEST_F(HelpLinesGui, AToolChosenShowsItsOwnHelpLineAndNothingOfTheLastOne) {
  for (const char* tool : {"Anim", "Rot", "Modif", "Ret", "Glis", "Zoo"}) {
    SCOPED_TRACE(tool);
    Page("Vorlas15_2");
    window->Engine().Zoo_Action();
    const QPoint at = InTheCircle();
    Hover(at);
    ASSERT_NE(doc->CurrentOperation->CurrentHighlightedShape, nullptr);
    window->Button(tool)->click();
    QApplication::processEvents();
    const QImage shown = Shown();
    ExpectShownIsTheDocument("the tool chosen");
    EXPECT_NE(Differing(shown, Bare()), 0) << "no help line";
    window->Engine().drapanim = false;
  }
}

// After Tourner, Modifier: the Tourner button no longer looks chosen.
TEST_F(HelpLinesGui, OnlyTheToolInUseLooksChosen) {
  Page("Vorlas15_2");
  AppWindow& w = window->Engine();
  w.Rot_Action();
  EXPECT_TRUE(w.Rot().Underline);
  w.Modif_Action();
  EXPECT_FALSE(w.Rot().Underline);
  w.Zoo_Action();
  EXPECT_TRUE(w.Zoo().Underline);
  w.Ret_Action();
  EXPECT_FALSE(w.Zoo().Underline);
  w.Rot_Action();
  RightClick();
  EXPECT_FALSE(w.Rot().Underline) << "no tool after a contextual click";
}

// The wheel, a press, the release of a Zoomer drag and control-U's dialog
// cancelled: the frame after each is the full paint's.
TEST_F(HelpLinesGui, TheWheelThePressTheReleaseAndTheSaveDialogLeaveTheFullPaintsFrame) {
  Page("Vorlas15_2");
  window->Engine().Modif_Action();
  Point* M = Named("M");
  ASSERT_NE(M, nullptr);
  Hover(Px(M->Bpt));
  Wheel(Px(M->Bpt) + QPoint(3, 2));
  ExpectShownIsTheDocument("after a wheel turn");
  // The press takes the point: its help line goes before any move.
  Press(Px(M->Bpt));
  ExpectShownIsTheDocument("after the press");
  Release(Px(M->Bpt));

  window->Engine().Zoo_Action();
  const QPoint at = InTheCircle();
  Hover(at);
  Press(at);
  for (int i = 1; i <= 4; ++i) Step(at + QPoint(-6 * i, 8 * i));
  Release(at + QPoint(-24, 32));
  ExpectShownIsTheDocument("after the release of a Zoomer drag");

  Hover(Px(M->Bpt));
  QKeyEvent u(QEvent::KeyPress, Qt::Key_U, Qt::ControlModifier, QString(QChar(21)));
  QApplication::sendEvent(window.get(), &u);
  QApplication::processEvents();
  ASSERT_FALSE(answers->offered.empty()) << "no save dialog";
  ExpectShownIsTheDocument("after control-U cancelled");
  doc->modified = false;
}

// The pointer off the canvas, for the text pane: no tool's help line or
// candidate is left on it.
TEST_F(HelpLinesGui, ThePointerGoneTakesTheToolsHelpLineAndCandidateAway) {
  Page("Vorlas15_2");
  window->Engine().Modif_Action();
  Hover(Px(Named("M")->Bpt));
  ASSERT_NE(doc->CurrentOperation->CurrentHighlightedShape, nullptr);
  Leave();
  const QImage off = Shown();
  EXPECT_EQ(Differing(off, Bare()), 0);
  // Back on the canvas, on M: the tool's candidate and help line again,
  // before any move.
  Enter(Px(Named("M")->Bpt));
  const QImage on = Shown();
  ExpectShownIsTheDocument("back on the canvas");
  EXPECT_NE(doc->CurrentOperation->CurrentHighlightedShape, nullptr);
  EXPECT_NE(Differing(on, Bare()), 0);
}

}  // namespace
