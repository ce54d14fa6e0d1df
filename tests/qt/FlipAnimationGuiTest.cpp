// The flip button of the real main window, off screen, on a figure document
// the window opened from its file: an arrow-tipped quadrilateral filled in
// the positive orientation colour, with a circle about one of its vertices
// and a point on the circle.  Half way through the animation the shapes
// stand narrowed across the axis; at the end they are mirrored and the fill
// shows the other face, once.  While it runs the buttons and the clicks
// start nothing and the measure labels are not drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <cmath>
#include <memory>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/Retourner.h"
#include "qt/MainWindowGuiWorld.h"
#include "qt/QtCanvasWidget.h"
#include "qt/QtMainWindow.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "render/Tip.h"
#include "shapes/FreeCircle.h"
#include "shapes/Polyqcq.h"
#include "shapes/Repere.h"
#include "transform/RetTimer.h"

namespace {

const QColor kBackground(247, 247, 229);

class FlipAnimationGui : public MainWindowGuiWorld {
protected:
  void SetUp() override {
    ShowWindow(true);
    OpenBuilt("Retourner.fkw", [this](WindContent& written) {
      ObjectsList& l = written.TheObjects;
      l.SetId(-1);
      written.Addshape(l.make<Repere>());
      auto pt = [&](double x, double y) { return l.make<Point>(BasicPoint(x, y)); };
      Point* a = pt(0, 0);
      Point* b = pt(4, 0);
      Point* c = pt(4, 3);
      Point* d = pt(0, 3);
      Shape* q = l.make<Polyqcq>(a, b, c, d);
      q->fam = 3;
      q->EndConstruction();
      q->AddToFigure();
      written.Optimize();
      Shape* k = l.make<FreeCircle>(d, pt(1, 3));
      k->EndConstruction();
      k->AddToFigure();
      written.Optimize();
      Point* on = pt(0, 4);
      on->PutOn(k);
      on->EndConstruction();
      written.Optimize();
      quad = q->id, circle = k->id, onCircle = on->id, B = b->id, D = d->id;
    });
    ASSERT_NE(doc, nullptr);
    Shape* q = doc->TheObjects.GetShape(quad);
    ASSERT_NE(q, nullptr);
    ASSERT_NE(doc->TheObjects.GetShape(circle), nullptr);
    ASSERT_EQ(q->Fig, doc->TheObjects.GetShape(circle)->Fig);
    // Arrow-tipped and filled with its orientation's colour, with the
    // measure of its right side.
    q->Ti = std::make_shared<Tip>();
    q->FixeCouleurFond(Globals::poscolor(), 100);
    measure = std::make_shared<Etiq>();
    measure->loc = 1;
    measure->SetText("*");
    measure->chape = q;
    measure->SetPosition();
    q->EditRare().Labs.edit().AddObject(measure);
    Settle();
    ASSERT_TRUE(window->CanvasWidget()->isVisible());
  }

  Shape* Quad() const { return doc->TheObjects.GetShape(quad); }
  void Hover(QPoint at) {
    Send(QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  }
  void Click(QPoint at) {
    Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  }
  // The event loop runs until the flip has left `left` steps to do.
  static RetTimer* RunUntil(std::int64_t left, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
      auto* t = dynamic_cast<RetTimer*>(Globals::dret.get());
      if (!t) return nullptr;
      if (t->pas <= left) return t;
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return nullptr;
  }
  static bool WaitForTimerEnd(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (Globals::dret && clock.elapsed() < timeoutMs) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return !Globals::dret;
  }
  // Pixels other than the background within r pixels of the canvas image
  // of p.
  int Inked(const QImage& img, BasicPoint p, int r = 2) const {
    const QPoint c = Px(p);
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        const QPoint q = c + QPoint(dx, dy);
        if (img.rect().contains(q) && img.pixelColor(q) != kBackground) ++n;
      }
    return n;
  }
  static bool Near(const QColor& a, const Couleur& b) {
    return std::abs(a.red() - static_cast<int>(b.r())) <= 24 && std::abs(a.green() - static_cast<int>(b.g())) <= 24 &&
           std::abs(a.blue() - static_cast<int>(b.b())) <= 24;
  }

  std::shared_ptr<Etiq> measure;
  std::int64_t quad = -1, circle = -1, onCircle = -1, B = -1, D = -1;
};

TEST_F(FlipAnimationGui, TheShapesTurnOverTheAxisAndEndMirroredWithTheirOtherFace) {
  // The measure is drawn beside its side before the flip.
  ASSERT_TRUE(measure->Position.has_value());
  const BasicPoint label = *measure->Position;
  ASSERT_GT(Inked(Shot(), label, 12), 0);
  ASSERT_TRUE(Near(Shot().pixelColor(Px({3, 1})), Globals::poscolor()));

  window->Button("Ret")->click();
  QApplication::processEvents();
  auto* flip = dynamic_cast<Retourner*>(doc->CurrentOperation);
  ASSERT_NE(flip, nullptr);
  // Above the quadrilateral's centre of gravity (2, 1.5): the vertical
  // axis x = 2.
  Hover(Px({2, 2.4}));
  Click(Px({2, 2.4}));
  ASSERT_NE(dynamic_cast<RetTimer*>(Globals::dret.get()), nullptr);

  // The buttons and the canvas clicks start nothing meanwhile.
  window->Button("Glis")->click();
  QApplication::processEvents();
  EXPECT_EQ(doc->CurrentOperation, flip);
  Click(Px({0, 4}));

  // The middle step: edge on, just past the quarter-turn.
  RetTimer* t = RunUntil(29, 10000);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->pas, 29);
  const double k = std::cos(31 * M_PI / 60);
  EXPECT_NEAR(P(B)->Bpt.x, 2 + 2 * k, 1e-9);
  EXPECT_NEAR(P(D)->Bpt.x, 2 - 2 * k, 1e-9);
  EXPECT_NEAR(P(onCircle)->Bpt.x, 2 - 2 * k, 1e-9);
  EXPECT_NEAR(P(onCircle)->Bpt.y, 4, 1e-9);
  Globals::can->PaintFkw();
  const QImage middle = Shot();
  EXPECT_GT(Inked(middle, {2, 1.5}), 0) << "the narrowed quadrilateral";
  EXPECT_EQ(Inked(middle, {3.5, 1.5}), 0) << "where it stood";
  EXPECT_EQ(Inked(middle, {-0.7, 3.7}), 0) << "where the circle went round";
  EXPECT_EQ(Inked(middle, label, 12), 0) << "no measure while it turns";
  EXPECT_TRUE(Quad()->Fillcolor->equal(Globals::negcolor()));

  ASSERT_TRUE(WaitForTimerEnd(10000));
  // Mirrored in x = 2, the other face shown once.
  EXPECT_NEAR(P(B)->Bpt.x, 0, 1e-9);
  EXPECT_NEAR(P(D)->Bpt.x, 4, 1e-9);
  EXPECT_NEAR(P(onCircle)->Bpt.x, 4, 1e-9);
  EXPECT_NEAR(P(onCircle)->Bpt.y, 4, 1e-9);
  ASSERT_TRUE(Quad()->Fillcolor);
  EXPECT_TRUE(Quad()->Fillcolor->equal(Globals::negcolor()));
  QApplication::processEvents();
  const QImage end = Shot();
  EXPECT_TRUE(Near(end.pixelColor(Px({1, 1})), Globals::negcolor()));
  EXPECT_GT(Inked(end, {4, 4}), 0) << "the circle about the mirrored vertex";
  EXPECT_EQ(Inked(end, {-1, 3}), 0);
}

}  // namespace
