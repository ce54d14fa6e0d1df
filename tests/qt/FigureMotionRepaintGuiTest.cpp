// A slide, a turn and a resize of a figure in the real window, off screen,
// and a slide of the view: at each step, what the window shows is what a
// fresh render shows, the kept frame mended where the figure was and is.
// The figure document holds the moving tools' figures and many segments
// far from the triangle, so that the triangle is a small part of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <string>

#include "operations/MotionFigures.h"
#include "operations/Operation.h"
#include "qt/CanvasProbe.h"
#include "qt/MainWindowGuiWorld.h"
#include "qt/QtCanvasWidget.h"
#include "qt/QtGraphics.h"
#include "render/CustomCanvas1.h"
#include "shapes/Droite.h"

namespace {

class FigureMotionRepaintGui : public MainWindowGuiWorld, public MotionFigures {
protected:
  void SetUp() override {
    ShowWindow(true);
    OpenBuilt("Motions.fkw", [this](WindContent& written) {
      Build(written);
      ObjectsList& l = written.TheObjects;
      for (int i = 0; i < 60; ++i) {
        Point* a = l.make<Point>(BasicPoint(-9 + 0.3 * i, 8));
        Point* b = l.make<Point>(BasicPoint(-9 + 0.3 * i, 9));
        Shape* s = l.make<Droite>(a, b, std::int64_t{2});
        s->EndConstruction();
        s->AddToFigure();
      }
      written.Optimize();
    });
    ASSERT_NE(doc, nullptr);
    Settle();
  }

  Point* P(std::int64_t id) const { return dynamic_cast<Point*>(doc->TheObjects.GetShape(id)); }
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    canvasprobe::Send(*window->CanvasWidget(), type, at, button, held);
  }
  // A drag step whose shown frame is what the canvas renders afresh.
  void Step(const std::string& what, QPoint to) {
    CustomCanvas1& can = window->CanvasWidget()->Canvas();
    Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    const QImage shown = QtGraphics::ToImage(*can.BackgroundPicture).copy();
    EXPECT_EQ(Shot().convertToFormat(QImage::Format_RGB32), shown) << what;
  }
};

TEST_F(FigureMotionRepaintGui, EachStepOfASlideTurnAndResizeShowsWhatAFreshRenderPaints) {
  for (const char* tool : {"Glis", "Rot", "Zoo"}) {
    SCOPED_TRACE(tool);
    window->Button(tool)->click();
    QApplication::processEvents();
    // Inside the triangle as the last tool left it, away from its centre
    // and its vertices.
    const BasicPoint a = P(A)->Bpt, g = (a + P(B)->Bpt + P(C)->Bpt) / 3;
    const QPoint from = canvasprobe::Px(g + (a - g) * 0.4);
    Send(QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    ASSERT_NE(doc->CurrentOperation->CurrentHighlightedShape, nullptr);
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    const BasicPoint before = P(A)->Bpt;
    for (int i = 1; i <= 4; ++i) Step("step " + std::to_string(i), from + QPoint(6 * i, -4 * i));
    EXPECT_GT(P(A)->Bpt.Distance(before), 1e-6);
    Send(QEvent::MouseButtonRelease, from + QPoint(24, -16), Qt::LeftButton, Qt::NoButton);
  }
}

TEST_F(FigureMotionRepaintGui, EachStepOfASlideOfTheViewShowsWhatAFreshRenderPaints) {
  window->Button("Glis")->click();
  QApplication::processEvents();
  const QPoint from(20, window->CanvasWidget()->height() - 20);
  Send(QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
  Send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
  ASSERT_EQ(doc->CurrentOperation->CurrentHighlightedShape, nullptr);
  Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  for (int i = 1; i <= 3; ++i) Step("step " + std::to_string(i), from + QPoint(5 * i, -3 * i));
  Send(QEvent::MouseButtonRelease, from + QPoint(15, -9), Qt::LeftButton, Qt::NoButton);
}

}  // namespace
