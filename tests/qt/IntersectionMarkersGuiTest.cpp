// Intersection points in the real main window, off screen: a saved document
// opened by the window from its file shows a marker on each crossing; after
// a vertex is dragged with the vertex tool (the figure update of a drag,
// then the repaint), the markers stand on the new crossings, vanish while
// the crossing is gone and come back with it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <cmath>
#include <memory>
#include <vector>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/Color.h"
#include "qt/MainWindowGuiWorld.h"
#include "qt/QtCanvasWidget.h"
#include "qt/QtMainWindow.h"
#include "render/CustomCanvas1.h"
#include "shapes/Arc.h"
#include "shapes/Droite.h"
#include "shapes/FreeCircle.h"
#include "shapes/Polygon.h"
#include "shapes/Repere.h"

namespace {

class IntersectionMarkersGui : public MainWindowGuiWorld {
protected:
  void SetUp() override {
    // A figure page, where the vertex tool shows.
    ShowWindow(false);
    OpenBuilt("Croisements.fkw", [this](WindContent& written) { Build(written); });
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(dynamic_cast<Point*>(doc->TheObjects.GetShape(apex_)), nullptr);
    Settle();
    ASSERT_TRUE(window->CanvasWidget()->isVisible());
  }
  // --- The document, built as the tools leave it.
  // An intersection point in red, filed with its two shapes.
  static void Crossing(ObjectsList& l, BasicPoint at, Shape* a, Shape* b) {
    Point* p = l.make<Point>(at);
    p->Bordercolor = Couleur(255, 0, 0);
    p->adjustinter(a, b);
    p->placerptsursurfigure();
    p->Mobility();
  }
  void Build(WindContent& written) {
    ObjectsList& l = written.TheObjects;
    l.SetId(-1);
    written.Addshape(l.make<Repere>());
    auto pt = [&](double x, double y) {
      Point* p = l.make<Point>(BasicPoint(x, y));
      written.Addshape(p);
      return p;
    };
    auto file = [&](auto* s) {
      s->EndConstruction();
      written.Addshape(s);
      s->AddToFigure();
      written.Optimize();
      return s;
    };
    // Two circles crossing at (-4, 3 +- 1.118).
    auto* c1 = file(l.make<FreeCircle>(pt(-5, 3), pt(-3.5, 3)));
    auto* c2 = file(l.make<FreeCircle>(pt(-3, 3), pt(-1.5, 3)));
    Crossing(l, {-4, 4.118}, c1, c2);
    Crossing(l, {-4, 1.882}, c1, c2);
    // A triangle and the line y = -0.5 across it.
    auto* t = l.make<Polygon>(std::vector<Point*>{pt(2, -1), pt(6, -1), pt(4, 0.5)});
    t->fam = 6;
    t->forme = 0;
    file(t);
    auto* line = file(l.make<Droite>(pt(0, -0.5), pt(7, -0.5), std::int64_t{0}));
    Crossing(l, {2.667, -0.5}, t, line);
    Crossing(l, {5.333, -0.5}, t, line);
    // A quarter arc about (-4, -3) from angle 0 to a right angle, and the
    // upright line x = -3.5 across it.
    auto* arc = file(l.make<Arc>(pt(-4, -3), pt(-2.5, -3), pt(-4, -1.5)));
    auto* upright = file(l.make<Droite>(pt(-3.5, -5), pt(-3.5, -1), std::int64_t{0}));
    Crossing(l, {-3.5, -1.586}, arc, upright);
    apex_ = t->Points[2]->id;
  }

  // --- The mouse on the canvas widget.
  // The vertex tool drags the apex from where it stands to `to`, in a few
  // moves; the canvas repaints at each.
  void DragApex(BasicPoint to) {
    const BasicPoint from = Apex()->Bpt;
    Send(QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseMove, Px(from), Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseButtonPress, Px(from), Qt::LeftButton, Qt::LeftButton);
    constexpr int n = 5;
    for (int i = 1; i <= n; ++i)
      Send(QEvent::MouseMove, Px(from + (to - from) * (static_cast<double>(i) / n)), Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, Px(to), Qt::LeftButton, Qt::NoButton);
  }
  Point* Apex() const { return dynamic_cast<Point*>(doc->TheObjects.GetShape(apex_)); }

  // --- What the canvas shows.
  // The red pixels within 4 pixels of the image of the document point at.
  int RedNear(const QImage& shot, BasicPoint at) const {
    const QPoint c = Px(at);
    int n = 0;
    for (int y = c.y() - 4; y <= c.y() + 4; ++y)
      for (int x = c.x() - 4; x <= c.x() + 4; ++x) {
        if (!shot.rect().contains(x, y)) continue;
        const QColor k = shot.pixelColor(x, y);
        if (k.red() > 150 && k.green() < 100 && k.blue() < 100) ++n;
      }
    return n;
  }

  std::int64_t apex_ = -1;
};

TEST_F(IntersectionMarkersGui, TheMarkersStandOnTheCrossingsAndFollowThem) {
  QImage shot = Shot();
  for (BasicPoint at : {BasicPoint(-4, 4.118), BasicPoint(-4, 1.882), BasicPoint(2.667, -0.5), BasicPoint(5.333, -0.5),
                        BasicPoint(-3.5, -1.586)}) {
    ASSERT_TRUE(shot.rect().contains(Px(at))) << at.x << ", " << at.y;
    EXPECT_GT(RedNear(shot, at), 0) << at.x << ", " << at.y;
  }
  // Away from the crossings there is no marker: on the line inside the
  // triangle, and where the upright line would cross the whole circle.
  EXPECT_EQ(RedNear(shot, {4, -0.5}), 0);
  EXPECT_EQ(RedNear(shot, {-3.5, -4.414}), 0);

  window->Button("Modif")->click();
  QApplication::processEvents();

  // The apex raised: the crossings move outwards along the line.
  DragApex({4, 2});
  ASSERT_NEAR(Apex()->Bpt.y, 2, 1e-6);
  shot = Shot();
  EXPECT_GT(RedNear(shot, {2.333, -0.5}), 0);
  EXPECT_GT(RedNear(shot, {5.667, -0.5}), 0);
  EXPECT_EQ(RedNear(shot, {2.667, -0.5}), 0);
  EXPECT_EQ(RedNear(shot, {5.333, -0.5}), 0);

  // The apex below the line: the triangle misses it and its markers go.
  DragApex({4, -2.4});
  ASSERT_NEAR(Apex()->Bpt.y, -2.4, 1e-6);
  shot = Shot();
  for (double x : {2.333, 2.667, 3.0, 4.0, 5.0, 5.333, 5.667}) EXPECT_EQ(RedNear(shot, {x, -0.5}), 0) << x;
  // The other crossings are still marked.
  EXPECT_GT(RedNear(shot, {-4, 4.118}), 0);
  EXPECT_GT(RedNear(shot, {-3.5, -1.586}), 0);

  // Back up, the markers come back on the crossings.
  DragApex({4, 1});
  ASSERT_NEAR(Apex()->Bpt.y, 1, 1e-6);
  shot = Shot();
  EXPECT_GT(RedNear(shot, {2.5, -0.5}), 0);
  EXPECT_GT(RedNear(shot, {5.5, -0.5}), 0);
}

}  // namespace
