// The editing and attribute operations in the real canvas widget, each made
// from its row of the operation table (the colour change by the window's
// colour maker) and made the window's current operation: the mouse events
// reach them through the widget, and the painted canvas shows what they do.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Configuration.h"
#include "document/OperationFactory.h"
#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "operations/ColorChange.h"
#include "operations/OperationCodes.h"
#include "platform/FolderItem.h"
#include "platform/XmlDocument.h"
#include "qt/CanvasGuiWorld.h"
#include "qt/QtCanvasWidget.h"
#include "shapes/Droite.h"
#include "shapes/Polygon.h"

namespace {

class EditingGui : public CanvasGuiWorld {
protected:
  void SetUp() override {
    CanvasGuiWorld::SetUp();
    widget_ = ShownCanvas();
    BeginBuilt(*widget_);
  }
  void TearDown() override {
    if (WindContent* doc = Globals::CurrentContent) doc->CurrentOperation = nullptr;
    widget_.reset();
    CanvasGuiWorld::TearDown();
  }

  // --- The document built in code, saved, and opened by the window.
  // A polygon made before its vertices, as the drawing tools make it.
  Polygon* Poly(const std::vector<BasicPoint>& vertices) {
    Polygon* s = list().make<Polygon>(nBpoint(vertices));
    s->fam = 6;
    s->forme = s->npts - 3;
    for (Point* p : s->Points)
      if (list().GetPosition(p) == -1) built_->Addshape(p);
    return File(s);
  }
  Droite* Segment(Point* a, Point* b) { return File(list().make<Droite>(a, b, std::int64_t{2})); }
  WindContent& Open() {
    WriteBuilt("editing.fkw");
    Globals::CurrentContent = nullptr;
    AppWindow::Get().OpenFile(FolderItem(root_ / "docs" / "editing.fkw"));
    EXPECT_NE(Globals::CurrentContent, nullptr);
    return *Globals::CurrentContent;
  }
  // The operation of the table's row for code, the window's current one.
  Operation& Current(std::int64_t code) {
    XmlDocument x;
    EXPECT_TRUE(x.LoadXml("<Operation OpId=\"" + std::to_string(code) + "\"><Op/></Operation>").Ok());
    return Current(OperationFactory::Make(code, x.DocumentElement()));
  }
  Operation& Current(std::unique_ptr<Operation> op) {
    EXPECT_NE(op, nullptr);
    Operation* installed = AppWindow::Get().Install(std::move(op));
    Globals::CurrentContent->CurrentOperation = installed;
    return *installed;
  }
  Shape* Get(std::int64_t id) { return Globals::CurrentContent->TheObjects.GetShape(id); }

  // --- The mouse, at document points.
  static QPoint Pixel(BasicPoint p) {
    const std::optional<BasicPoint> q = Globals::can->transform(p);
    EXPECT_TRUE(q.has_value());
    return q ? QPoint(static_cast<int>(q->x + 0.5), static_cast<int>(q->y + 0.5)) : QPoint();
  }
  void Move(BasicPoint p) { Send(*widget_, QEvent::MouseMove, Pixel(p), Qt::NoButton, Qt::NoButton); }
  void Press(BasicPoint p) {
    Move(p);
    Send(*widget_, QEvent::MouseButtonPress, Pixel(p), Qt::LeftButton, Qt::LeftButton);
    Send(*widget_, QEvent::MouseButtonRelease, Pixel(p), Qt::LeftButton, Qt::NoButton);
  }

  // --- The painted canvas.
  QImage Shot() { return widget_->grab().toImage(); }
  // The pixels within 3 pixels of the image of the document point at whose
  // colour passes the test.
  static int Near(const QImage& shot, BasicPoint at, const std::function<bool(QColor)>& test) {
    const QPoint c = Pixel(at);
    int n = 0;
    for (int y = c.y() - 3; y <= c.y() + 3; ++y)
      for (int x = c.x() - 3; x <= c.x() + 3; ++x)
        if (test(shot.pixelColor(x, y))) ++n;
    return n;
  }
  static bool Inked(QColor c) { return c.rgb() != kCanvasBackground; }
  // A pixel of the colour want drawn over the background at an opacity of
  // 30% or more, as borders are drawn partly transparent.
  static std::function<bool(QColor)> Like(const Couleur& want) {
    return [want](QColor c) {
      const QColor back = QColor::fromRgb(kCanvasBackground);
      for (int percent = 30; percent <= 100; percent += 5) {
        const auto blend = [percent](int fore, int under) { return (fore * percent + under * (100 - percent)) / 100; };
        if (std::abs(c.red() - blend(int(want.r()), back.red())) < 30 &&
            std::abs(c.green() - blend(int(want.g()), back.green())) < 30 &&
            std::abs(c.blue() - blend(int(want.b()), back.blue())) < 30)
          return true;
      }
      return false;
    };
  }

  std::unique_ptr<QtCanvasWidget> widget_;
};

TEST_F(EditingGui, TheDeletionShowsWhatGoesAndAClickTakesItFromTheCanvas) {
  Polygon* t = Poly({{-4, -2}, {2, -2}, {-4, 4}});
  Droite* s = Segment(t->Points[0], t->Points[1]);
  Droite* far = File(list().make<Droite>(Pt(5, 3), Pt(9, 3), std::int64_t{2}));
  const std::vector<std::int64_t> going = {t->id, t->Points[0]->id, t->Points[1]->id, t->Points[2]->id, s->id};
  const std::int64_t stays = far->id;
  Open();
  Current(OperationCode::Delete);
  const Couleur highlight = Globals::Config->HighlightColor;
  const BasicPoint edge(-1, 1);  // on the side from (2, -2) to (-4, 4)
  EXPECT_EQ(Near(Shot(), edge, Like(highlight)), 0);
  Move({-3, -1});
  for (std::int64_t id : going) EXPECT_TRUE(Get(id)->Highlighted) << id;
  EXPECT_FALSE(Get(stays)->Highlighted);
  QImage shot = Shot();
  EXPECT_GT(Near(shot, edge, Like(highlight)), 0);
  EXPECT_GT(Near(shot, {-1, -2}, Like(highlight)), 0);
  EXPECT_EQ(Near(shot, {7, 3}, Like(highlight)), 0);
  Press({-3, -1});
  for (std::int64_t id : going) EXPECT_EQ(Get(id), nullptr) << id;
  shot = Shot();
  EXPECT_EQ(Near(shot, edge, Inked), 0);
  EXPECT_EQ(Near(shot, {-1, -2}, Inked), 0);
  EXPECT_EQ(Near(shot, {-4, 1}, Inked), 0);
  EXPECT_GT(Near(shot, {7, 3}, Inked), 0);
}

TEST_F(EditingGui, LinkedShapesShowTheirGroupInBlue) {
  Polygon* a = Poly({{-6, -2}, {-2, -2}, {-6, 2}});
  Polygon* b = Poly({{2, -2}, {6, -2}, {2, 2}});
  // A shape left out, so that the operation stays the current one.
  Poly({{-2, 4}, {2, 4}, {-2, 6}});
  const std::int64_t A = a->id, B = b->id;
  Open();
  Current(OperationCode::Lier);
  const Couleur blue(0, 0, 255);
  Press({-5, -1});
  Press({3, -1});
  ASSERT_EQ(Get(A)->IDGroupe, 0);
  ASSERT_EQ(Get(B)->IDGroupe, 0);
  Globals::can->PaintFkw();
  const QImage shot = Shot();
  // "Groupe 0" is written from 20 pixels left of each member's centre.
  for (std::int64_t id : {A, B}) {
    const BasicPoint centre = *Get(id)->GetGravityCenter();
    const QPoint at = Pixel(centre);
    int ink = 0;
    for (int y = at.y() - 14; y <= at.y() + 8; ++y)
      for (int x = at.x() - 20; x <= at.x() + 40; ++x) ink += Like(blue)(shot.pixelColor(x, y));
    EXPECT_GT(ink, 20) << id;
  }
}

TEST_F(EditingGui, ABorderColourOnOneSideColoursThatSideOnly) {
  const std::int64_t square = Poly({{-4, -3}, {4, -3}, {4, 3}, {-4, 3}})->id;
  Open();
  const Couleur red(255, 0, 0);
  Current(AppWindow::ColorChangeMaker()(true, red));
  // Side 1, from (4, -3) to (4, 3), just inside.
  Press({3.9, 0});
  ASSERT_EQ(Get(square)->colcotes.size(), 4u);
  EXPECT_EQ(Get(square)->colcotes[1], red);
  EXPECT_NE(Get(square)->colcotes[0], red);
  Move({7, 5});
  Globals::can->PaintFkw();
  const QImage shot = Shot();
  EXPECT_GT(Near(shot, {4, 1.5}, Like(red)), 0);
  for (BasicPoint other : {BasicPoint(0, -3), BasicPoint(-4, 0), BasicPoint(0, 3)}) {
    EXPECT_GT(Near(shot, other, Inked), 0);
    EXPECT_EQ(Near(shot, other, Like(red)), 0) << other.x << ", " << other.y;
  }
}

TEST_F(EditingGui, AHiddenTriangleShowsUnderTheMouseAndAClickShowsIt) {
  Polygon* t = Poly({{-4, -2}, {2, -2}, {-4, 4}});
  t->Swap();
  const std::int64_t T = t->id;
  Open();
  ASSERT_TRUE(Get(T)->Hidden);
  Current(OperationCode::Hide);
  const BasicPoint edge(-1, 1);
  Globals::can->PaintFkw();
  EXPECT_EQ(Near(Shot(), edge, Inked), 0);
  Move({-3, -1});
  EXPECT_GT(Near(Shot(), edge, Inked), 0);
  Move({7, 5});
  EXPECT_EQ(Near(Shot(), edge, Inked), 0);
  Press({-3, -1});
  EXPECT_FALSE(Get(T)->Hidden);
  Move({7, 5});
  EXPECT_GT(Near(Shot(), edge, Inked), 0);
}

}  // namespace
