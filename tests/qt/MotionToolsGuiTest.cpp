// The six movement buttons of the real main window, off screen, on a
// figure document the window opened from its file: each button starts its
// tool, and mouse drags on the canvas widget leave the figures drawn where
// the drags take them.  The timers run on the Qt event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/Matrix.h"
#include "operations/Glisser.h"
#include "operations/Modifier.h"
#include "operations/MotionFigures.h"
#include "operations/Redimensionner.h"
#include "operations/Retourner.h"
#include "operations/Tourner.h"
#include "qt/CanvasProbe.h"
#include "qt/MainWindowGuiWorld.h"
#include "qt/QtCanvasWidget.h"
#include "qt/QtGraphics.h"
#include "qt/QtMainWindow.h"
#include "render/CustomCanvas1.h"

namespace {

class MotionToolsGui : public MainWindowGuiWorld, public MotionFigures {
protected:
  void SetUp() override {
    // The figure page shows all six buttons.
    ShowWindow(true);
    OpenBuilt("Figures.fkw", [this](WindContent& written) { Build(written); });
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(dynamic_cast<Point*>(doc->TheObjects.GetShape(B)), nullptr);
    Settle();
    ASSERT_TRUE(window->CanvasWidget()->isVisible());
  }

  void Hover(QPoint at) {
    Send(QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  }
  // Hover, press, drag through the points, release at the last.
  void Drag(QPoint from, const std::vector<QPoint>& through) {
    Hover(from);
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (QPoint q : through) Send(QEvent::MouseMove, q, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, through.back(), Qt::LeftButton, Qt::NoButton);
  }
  void Drag(BasicPoint from, BasicPoint to, int n = 8) {
    std::vector<QPoint> steps;
    for (int i = 1; i <= n; ++i) steps.push_back(Px(from + (to - from) * (static_cast<double>(i) / n)));
    Drag(Px(from), steps);
  }
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    Send(QEvent::MouseButtonPress, at, button, button);
    Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
  }
  // Runs the event loop until the running timer ends, at most timeoutMs.
  static bool WaitForTimerEnd(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (Globals::dret && clock.elapsed() < timeoutMs) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return !Globals::dret;
  }
  static void RunFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  static bool Drawn(const QImage& img, BasicPoint p) { return canvasprobe::Drawn(img, p); }
  static bool Blank(const QImage& img, BasicPoint p) { return canvasprobe::Blank(img, p); }
  // The triangle is drawn where m takes it, and not where it stood: the
  // middles of its sides.
  void ExpectTriangleDrawn(const Matrix& m) {
    const QImage img = Shot();
    const BasicPoint a(0, 0), b(4, 0), c(0, 3);
    for (auto [u, v] : {std::pair{a, b}, {b, c}, {c, a}}) {
      const BasicPoint mid = (m * u + m * v) * 0.5;
      EXPECT_TRUE(Drawn(img, mid)) << "side middle " << mid.x << "," << mid.y;
    }
  }
  void ExpectBlank(std::initializer_list<BasicPoint> where) {
    const QImage img = Shot();
    for (BasicPoint p : where) EXPECT_TRUE(Blank(img, p)) << p.x << "," << p.y;
  }
  void ExpectVertices(const Matrix& m, double tol = 1e-6) {
    for (auto [id, at] : {std::pair{A, BasicPoint(0, 0)}, {B, BasicPoint(4, 0)}, {C, BasicPoint(0, 3)}}) {
      EXPECT_NEAR(P(id)->Bpt.x, (m * at).x, tol);
      EXPECT_NEAR(P(id)->Bpt.y, (m * at).y, tol);
    }
  }

  const BasicPoint G{4.0 / 3, 1};
};

TEST_F(MotionToolsGui, EachButtonStartsItsTool) {
  struct Case {
    const char* button;
    std::function<bool(Operation*)> is;
  };
  const Case cases[] = {
      {"Modif", [](Operation* op) { return dynamic_cast<Modifier*>(op) != nullptr; }},
      {"Glis", [](Operation* op) { return dynamic_cast<Glisser*>(op) != nullptr; }},
      {"Rot", [](Operation* op) { return dynamic_cast<Tourner*>(op) != nullptr; }},
      {"Ret", [](Operation* op) { return dynamic_cast<Retourner*>(op) != nullptr; }},
      {"Zoo", [](Operation* op) { return dynamic_cast<Redimensionner*>(op) != nullptr; }},
      {"Anim", [](Operation* op) { return dynamic_cast<Modifier*>(op) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    QPushButton* b = window->Button(c.button);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible());
    b->click();
    QApplication::processEvents();
    EXPECT_TRUE(c.is(doc->CurrentOperation));
    const bool anim = std::string(c.button) == "Anim";
    EXPECT_EQ(window->Engine().drapanim, anim);
    // The window title names the tool, or the animation mode.
    const std::string name = anim ? std::string("Animer") : doc->CurrentOperation->GetName();
    EXPECT_NE(window->windowTitle().toStdString().find(name), std::string::npos) << name;
    // Leaving it as a contextual click does.
    Click(QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(doc->CurrentOperation, nullptr);
  }
}

TEST_F(MotionToolsGui, DraggingAVertexRedrawsTheTriangleOnIt) {
  window->Button("Modif")->click();
  ASSERT_TRUE(Drawn(Shot(), {2, 0}));
  Drag({4, 0}, {5, 2});
  EXPECT_NEAR(P(B)->Bpt.x, 5, 1e-9);
  EXPECT_NEAR(P(B)->Bpt.y, 2, 1e-9);
  const QImage img = Shot();
  EXPECT_TRUE(Drawn(img, {5, 2}));
  EXPECT_TRUE(Drawn(img, {2.5, 1}));  // the middle of the new side AB
  EXPECT_TRUE(Drawn(img, {2.5, 2.5}));  // and of BC
  ExpectBlank({{2, 0}, {4, 0}, {2, 1.5}});
}

TEST_F(MotionToolsGui, EachDragAndHoverStepRendersTheFigureOnceAndShowsThatRender) {
  window->Button("Modif")->click();
  QApplication::processEvents();
  QtCanvasWidget& widget = *window->CanvasWidget();
  CustomCanvas1& can = widget.Canvas();
  ASSERT_NE(can.BackgroundPicture, nullptr);
  // One step: the figure rendered once and shown once; and what is shown
  // is what the canvas shows when it renders the figure afresh.
  auto step = [&](const std::string& what, QPoint at, Qt::MouseButtons held) {
    const std::uint64_t paints = can.Paints(), frames = widget.Frames();
    Send(QEvent::MouseMove, at, Qt::NoButton, held);
    EXPECT_EQ(can.Paints() - paints, 1u) << what;
    EXPECT_EQ(widget.Frames() - frames, 1u) << what;
    const QImage shown = QtGraphics::ToImage(*can.BackgroundPicture).copy();
    const QImage afresh = Shot().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(can.Paints(), paints + 1) << what << ": the shot rendered the figure again";
    EXPECT_EQ(afresh, shown) << what;
  };
  // Hovering over the plane, then over a vertex, which is offered.
  step("hover off the figure", Px({6, 4}), Qt::NoButton);
  step("hover onto B", Px({4, 0}), Qt::NoButton);
  ASSERT_EQ(dynamic_cast<Modifier*>(doc->CurrentOperation)->CurrentHighlightedShape, P(B));
  Send(QEvent::MouseButtonPress, Px({4, 0}), Qt::LeftButton, Qt::LeftButton);
  for (int i = 1; i <= 4; ++i) step("drag step " + std::to_string(i), Px({4 + 0.25 * i, 0.5 * i}), Qt::LeftButton);
  EXPECT_NEAR(P(B)->Bpt.x, 5, 1e-9);
  EXPECT_NEAR(P(B)->Bpt.y, 2, 1e-9);
  // A change the window asks to show after a step, before the step's frame
  // is painted, is in that frame: the triangle hidden, its sides go.
  ASSERT_TRUE(Drawn(QtGraphics::ToImage(*can.BackgroundPicture), {2.5, 1}));  // the middle of the new side AB
  QMouseEvent again(QEvent::MouseMove, QPointF(Px({5, 2.5})), QPointF(widget.mapToGlobal(Px({5, 2.5}))),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  const std::uint64_t before = can.Paints();
  QApplication::sendEvent(&widget, &again);
  ASSERT_EQ(can.Paints(), before + 1);
  doc->TheObjects.GetShape(triangle)->Hidden = true;
  window->Engine().InvalidateCanvas();
  QApplication::processEvents();
  EXPECT_TRUE(Blank(QtGraphics::ToImage(*can.BackgroundPicture), {2.5, 1.25}));
  Send(QEvent::MouseButtonRelease, Px({5, 2.5}), Qt::LeftButton, Qt::NoButton);
}

TEST_F(MotionToolsGui, SlideTurnAndZoomLeaveTheTriangleWhereTheMouseTookIt) {
  window->Button("Glis")->click();
  Drag({1, 1}, {3, 2});
  const Matrix slide = Translationmatrix(BasicPoint(2, 1));
  ExpectVertices(slide);
  ExpectTriangleDrawn(slide);
  ExpectBlank({{2, 0}, {0, 1.5}});

  // A quarter turn about the slid vertex A, pressed 7 pixels right of it.
  window->Button("Rot")->click();
  const QPoint a = Px(BasicPoint(2, 1));
  std::vector<QPoint> round;
  for (int i = 1; i <= 10; ++i) {
    const double t = M_PI / 2 * i / 10;
    round.push_back(a + QPoint(static_cast<int>(std::lround(7 * std::cos(t))), -static_cast<int>(std::lround(7 * std::sin(t)))));
  }
  Drag(a + QPoint(7, 0), round);
  const Matrix turn = RotationMatrix(BasicPoint(2, 1), M_PI / 2) * slide;
  ExpectVertices(turn);
  ExpectTriangleDrawn(turn);
  ExpectBlank({{4, 1}, {4, 2.5}});

  // Twice as large about the centre of gravity, pressed on a side and
  // released twice as far from the centre.
  window->Button("Zoo")->click();
  const BasicPoint g = turn * G;
  const BasicPoint onSide = turn * BasicPoint(2, 0);  // the middle of AB
  Drag(onSide, g + (onSide - g) * 2.0);
  const BasicPoint pressed = Globals::can->itransform(BasicPoint(Px(onSide).x(), Px(onSide).y())).value();
  const BasicPoint released =
      Globals::can->itransform(BasicPoint(Px(g + (onSide - g) * 2.0).x(), Px(g + (onSide - g) * 2.0).y())).value();
  const double k = released.Distance(g) / pressed.Distance(g);
  EXPECT_NEAR(k, 2, 0.05);
  const Matrix zoom = HomothetyMatrix(g, k) * turn;
  ExpectVertices(zoom, 1e-6);
  ExpectTriangleDrawn(zoom);
}

TEST_F(MotionToolsGui, AVerticalFlipIsAnimatedAndLeavesTheMirrorImage) {
  window->Button("Ret")->click();
  // Above the centre of gravity: the vertical axis through it.
  Hover(Px({4.0 / 3, 1.8}));
  RunFor(50);
  Click(Px({4.0 / 3, 1.8}));
  ASSERT_NE(Globals::dret, nullptr);
  // Plain clicks wait while it runs.
  Click(Px({-6, 2}));
  ASSERT_TRUE(WaitForTimerEnd(10000));
  const Matrix flip = SymmetryMatrix(G, G + BasicPoint(0, 2));
  ExpectVertices(flip, 1e-6);
  ExpectTriangleDrawn(flip);
  ExpectBlank({{2, 1.5}});
  EXPECT_EQ(P(Pc)->Bpt.y, 2);
}

TEST_F(MotionToolsGui, APointRunsRoundItsCircleUntilAContextualClick) {
  window->Button("Anim")->click();
  Hover(Px({-6, 2}));
  Click(Px({-6, 2}));
  ASSERT_NE(Globals::dret, nullptr);
  // Some ticks of a tenth of a second turn it round the centre.
  QElapsedTimer clock;
  clock.start();
  while (P(Pc)->Bpt.Distance(BasicPoint(-6, 2)) < 0.3 && clock.elapsed() < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  const BasicPoint moved = P(Pc)->Bpt;
  EXPECT_NEAR(moved.Distance(P(O)->Bpt), 2, 1e-6);
  EXPECT_GT(moved.Distance(BasicPoint(-6, 2)), 0.3);
  Click(QPoint(5, 5), Qt::RightButton);
  EXPECT_EQ(Globals::dret, nullptr);
  EXPECT_FALSE(window->Engine().drapanim);
  EXPECT_EQ(doc->CurrentOperation, nullptr);
  const BasicPoint stopped = P(Pc)->Bpt;
  RunFor(400);
  EXPECT_EQ(P(Pc)->Bpt.x, stopped.x);
  EXPECT_EQ(P(Pc)->Bpt.y, stopped.y);
  EXPECT_TRUE(Drawn(Shot(), stopped));
}


// Each frame of a flip and each tick of Animer renders the figure once and
// shows that render once.
TEST_F(MotionToolsGui, EachFlipFrameAndAnimerTickRendersTheFigureOnce) {
  QtCanvasWidget& widget = *window->CanvasWidget();
  CustomCanvas1& can = widget.Canvas();
  auto ticks = [&](const char* what) {
    ASSERT_NE(Globals::dret, nullptr) << what;
    // The timer's own ticks held off: each tick here is one frame.
    Globals::dret->Period(1000000);
    for (int i = 0; i < 3 && Globals::dret; ++i) {
      const std::uint64_t paints = can.Paints(), frames = widget.Frames();
      Globals::dret->Fire();
      QApplication::processEvents();
      EXPECT_EQ(can.Paints() - paints, 1u) << what << ", tick " << i;
      EXPECT_EQ(widget.Frames() - frames, 1u) << what << ", tick " << i;
    }
    ASSERT_NE(Globals::dret, nullptr) << what;
    Globals::dret->Period(1);
  };
  window->Button("Ret")->click();
  Hover(Px({4.0 / 3, 1.8}));
  RunFor(50);
  Click(Px({4.0 / 3, 1.8}));
  ticks("flip");
  ASSERT_TRUE(WaitForTimerEnd(10000));
  ExpectVertices(SymmetryMatrix(G, G + BasicPoint(0, 2)), 1e-6);

  window->Button("Anim")->click();
  Hover(Px({-6, 2}));
  Click(Px({-6, 2}));
  ticks("Animer");
  Click(QPoint(5, 5), Qt::RightButton);
  EXPECT_EQ(Globals::dret, nullptr);
}

}  // namespace
