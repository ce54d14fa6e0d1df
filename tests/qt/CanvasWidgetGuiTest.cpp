// The canvas widget on screen: a figure shown on the real widget, a point
// dragged through it with synthetic mouse events, and the pixels that
// follow.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <vector>

#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "platform/Picture.h"
#include "qt/CanvasGuiWorld.h"
#include "qt/QtCanvasWidget.h"
#include "qt/QtGraphics.h"
#include "render/LSkull.h"
#include "shapes/Polygon.h"
#include "shapes/Repere.h"

namespace {

// Runs the real canvas widget against a small figure built by hand and checks pixels, point
// coordinates and the state of the operation. Each test makes the widget, then a document that
// becomes the current content, gives the canvas its axes, and installs a PointDrag living on the
// test's stack as the current operation. Input goes in as Qt events or as direct calls on the
// canvas, and the results are read from a grab of the widget, the canvas picture or the document.
const QRgb kBackground = kCanvasBackground;

class CanvasWidgetGui : public CanvasGuiWorld {
protected:
  // The operation was a local of the test body and is already destroyed here, so the document's
  // pointer to it is cleared before anything else. The widget goes before the document, whose axes
  // its canvas was given, and the base then takes down the application.
  void TearDown() override {
    if (doc_) doc_->CurrentOperation = nullptr;
    widget_.reset();
    Globals::CurrentContent = nullptr;
    doc_.reset();
    CanvasGuiWorld::TearDown();
  }

  // Owned here, apart from the base's built_, which stays null in these tests.
  std::unique_ptr<WindContent> doc_;
  std::unique_ptr<QtCanvasWidget> widget_;
};

TEST_F(CanvasWidgetGui, APointDraggedOnTheCanvasIsDrawnWhereItWasLeft) {
  widget_ = std::make_unique<QtCanvasWidget>();
  CustomCanvas1& can = widget_->Canvas();
  ASSERT_EQ(Globals::can, &can);
  // A window of 801 x 330: the canvas is 400 x 300, its picture made while
  // nothing is shown.
  can.resize(801, 330);
  ASSERT_EQ(can.Width, 400);
  ASSERT_EQ(can.Height, 300);

  doc_ = std::make_unique<WindContent>();
  Globals::CurrentContent = doc_.get();
  auto* axes = doc_->TheObjects.make<Repere>();
  doc_->Addshape(axes);
  can.Setrepere(*axes);  // origin at pixel (200, 150), 25 pixels a unit
  Point* p = doc_->TheObjects.make<Point>(BasicPoint(2, 1));
  doc_->Addshape(p);
  can.Visible = true;
  can.Left = can.Top = 0;
  widget_->LayoutChanged();
  widget_->show();

  QImage before = widget_->grab().toImage();
  ASSERT_EQ(before.width(), 400);
  EXPECT_EQ(before.pixel(10, 10), kBackground);
  // 200 + 25 * 2 = 250 across and 150 - 25 * 1 = 125 down, since y grows upwards in the document.
  EXPECT_NE(before.pixel(250, 125), kBackground);  // the point (2, 1)
  EXPECT_EQ(before.pixel(300, 100), kBackground);

  PointDrag drag(p);
  doc_->CurrentOperation = &drag;
  Send(*widget_, QEvent::MouseButtonPress, QPoint(250, 125), Qt::LeftButton, Qt::LeftButton);
  Send(*widget_, QEvent::MouseMove, QPoint(275, 112), Qt::NoButton, Qt::LeftButton);
  Send(*widget_, QEvent::MouseMove, QPoint(300, 100), Qt::NoButton, Qt::LeftButton);
  Send(*widget_, QEvent::MouseButtonRelease, QPoint(300, 100), Qt::LeftButton, Qt::NoButton);
  // Pixel (300, 100) converted back: (300 - 200) / 25 = 4 and (150 - 100) / 25 = 2.
  EXPECT_DOUBLE_EQ(p->Bpt.x, 4);
  EXPECT_DOUBLE_EQ(p->Bpt.y, 2);
  EXPECT_TRUE(drag.Finished);
  EXPECT_TRUE(doc_->modified);

  QImage after = widget_->grab().toImage();
  EXPECT_NE(after.pixel(300, 100), kBackground);
  EXPECT_EQ(after.pixel(250, 125), kBackground);
}

TEST_F(CanvasWidgetGui, ADragRepaintsTheSamePixelsAsAFullPaint) {
  widget_ = std::make_unique<QtCanvasWidget>();
  CustomCanvas1& can = widget_->Canvas();
  can.resize(801, 330);
  doc_ = std::make_unique<WindContent>();
  Globals::CurrentContent = doc_.get();
  auto* axes = doc_->TheObjects.make<Repere>();
  doc_->Addshape(axes);
  can.Setrepere(*axes);
  // Overlapping filled triangles; the one dragged lies between the others.
  std::vector<Polygon*> shapes;
  // The left corners are at x = -4, -2.5, -1, 0.5 and 2, and each base is 3 wide, so neighbours
  // share 1.5 units of it.
  for (int i = 0; i < 5; ++i) {
    const double x = -4 + 1.5 * i;
    std::vector<BasicPoint> v{{x, -2}, {x + 3, -2}, {x + 1, 2}};
    auto* t = doc_->TheObjects.make<Polygon>(nBpoint(v));
    doc_->Addshape(t);
    auto k = std::make_shared<LSkull>(t->npts, v[0]);
    k->skullof = t;
    t->nsk = k;
    t->Borderwidth = 3;
    t->Fill = 60;
    t->Fillcolor = Couleur(40 * i, 90, 200);
    t->Bordercolor = Couleur(0, 0, 0);
    t->colcotes.assign(3, Couleur(200, 0, 40 * i));
    shapes.push_back(t);
  }
  // Triangle 2 starts at x = -1, which puts its third vertex at (0, 2).
  Point* v = shapes[2]->Points[2];
  PointDrag drag(v);
  doc_->CurrentOperation = &drag;
  const QPoint at(200 + 25 * 0, 150 - 25 * 2);  // the vertex (0, 2)
  Send(can, at);
  QImage during;
  for (QPoint to : {QPoint(230, 90), QPoint(170, 140), QPoint(260, 60)}) {
    can.Event_MouseDrag(to.x(), to.y());
    // Overwritten at each step, so just the frame of the last one, at (260, 60), is compared
    // below.
    during = QtGraphics::ToImage(*can.BackgroundPicture);
  }
  // Had the press missed the vertex, nothing would move and the two pictures would match without
  // proving anything.
  ASSERT_NE(v->Bpt.x, 0);
  // The release paints the whole figure again, at the same place.
  can.Event_MouseUp(260, 60);
  EXPECT_TRUE(during == QtGraphics::ToImage(*can.BackgroundPicture));
}

TEST_F(CanvasWidgetGui, AContextualClickOnTheWidgetEndsTheOperation) {
  widget_ = std::make_unique<QtCanvasWidget>();
  CustomCanvas1& can = widget_->Canvas();
  can.resize(801, 330);
  doc_ = std::make_unique<WindContent>();
  Globals::CurrentContent = doc_.get();
  auto* axes = doc_->TheObjects.make<Repere>();
  doc_->Addshape(axes);
  can.Setrepere(*axes);
  // No point is needed: the right press has to end the operation without reaching MouseDown, which
  // would dereference the null pointer.
  PointDrag drag(nullptr);
  doc_->CurrentOperation = &drag;
  Send(*widget_, QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton, Qt::RightButton);
  EXPECT_EQ(doc_->CurrentOperation, nullptr);
  EXPECT_TRUE(drag.Finished);
  EXPECT_FALSE(doc_->modified);
}

}  // namespace
