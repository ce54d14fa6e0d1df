// The macro test figure (MacroFigure.h) opened by the real main window from
// its file, off screen, and an initial point dragged with the mouse: the
// shapes the macro built are drawn where it puts them, and a crossing that
// the drag makes impossible is not drawn until it is possible again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <cmath>
#include <memory>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "qt/CanvasProbe.h"
#include "qt/MainWindowGuiWorld.h"
#include "qt/QtCanvasWidget.h"
#include "qt/QtMainWindow.h"
#include "render/CustomCanvas1.h"
#include "support/MacroFigure.h"

namespace {

using canvasprobe::Blank;
using canvasprobe::Drawn;

class MacroFigureGui : public MainWindowGuiWorld {
protected:
  void SetUp() override {
    ShowWindow(false);
    macrofigure::Shapes s;
    OpenBuilt(
        "Macros.fkw",
        [&](WindContent& written) {
          s = macrofigure::Build(written.TheObjects, [&written](Shape* sh) { written.Addshape(sh); });
          ids = {s.A->id, s.D->id, s.X->id, s.P->id, s.C2->id};
        },
        [&s](const XmlDocument& x) { return macrofigure::Document(x, s); });
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(P(ids.A), nullptr);
    Settle();
    window->Button("Modif")->click();
    QApplication::processEvents();
  }

  // Hover, press, one move to the end, release there.
  void Drag(BasicPoint from, BasicPoint to) {
    Send(QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseMove, Px(from), Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseButtonPress, Px(from), Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, Px(to), Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, Px(to), Qt::LeftButton, Qt::NoButton);
  }

  struct {
    std::int64_t A, D, X, P, C2;
  } ids{};
};

TEST_F(MacroFigureGui, DraggingAnInitialPointMovesTheShapesTheMacroBuilt) {
  const QImage before = Shot();
  ASSERT_TRUE(Drawn(before, {5, 2}));  // C' as the file holds it
  ASSERT_TRUE(Drawn(before, {0, 4}));  // P
  Drag({0, 0}, {0, 1});
  EXPECT_NEAR(P(ids.A)->Bpt.y, 1, 1e-9);
  // C' = C + AB, P a quarter-turn from B about A.
  EXPECT_NEAR(P(ids.C2)->Bpt.x, 5, 1e-9);
  EXPECT_NEAR(P(ids.C2)->Bpt.y, 1, 1e-9);
  EXPECT_NEAR(P(ids.P)->Bpt.x, 1, 1e-9);
  EXPECT_NEAR(P(ids.P)->Bpt.y, 5, 1e-9);
  const QImage after = Shot();
  EXPECT_TRUE(Drawn(after, {5, 1}));
  EXPECT_TRUE(Drawn(after, {1, 5}));
  EXPECT_TRUE(Blank(after, {5, 2}));
  EXPECT_TRUE(Blank(after, {0, 4}));
}

TEST_F(MacroFigureGui, AnImpossibleCrossingIsNotDrawnUntilDraggedBack) {
  ASSERT_TRUE(Drawn(Shot(), {-1.0 / 3, 0}));  // X as the file holds it
  Drag({3, 5}, {5, 2});  // CD parallel to AB
  ASSERT_TRUE(P(ids.X)->Invalid);
  EXPECT_TRUE(Blank(Shot(), P(ids.X)->Bpt));
  Drag({5, 2}, {3, 5});
  EXPECT_FALSE(P(ids.X)->Invalid);
  // The crossing of AB (y = 0) and CD.
  EXPECT_NEAR(P(ids.X)->Bpt.x, -1.0 / 3, 1e-9);
  EXPECT_NEAR(P(ids.X)->Bpt.y, 0, 1e-9);
  EXPECT_TRUE(Drawn(Shot(), {-1.0 / 3, 0}));
}

}  // namespace
