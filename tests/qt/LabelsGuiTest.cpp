// Labels in the real canvas widget: a figure document opened as the window
// opens one shows its letters, a length with its decimal comma and the
// infinity sign of a line; a dragged point takes its label along and the
// length shown changes.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <memory>
#include <string>

#include "document/WindContent.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "qt/CanvasGuiWorld.h"
#include "qt/ImageDifference.h"
#include "qt/QtCanvasWidget.h"
#include "qt/QtGraphics.h"
#include "render/Etiq.h"

namespace {

const QRgb kBackground = kCanvasBackground;

class LabelsGui : public CanvasGuiWorld {
protected:
  void SetUp() override {
    CanvasGuiWorld::SetUp();
    widget_ = ShownCanvas();
  }
  void TearDown() override {
    if (WindContent* doc = Globals::CurrentContent) doc->CurrentOperation = nullptr;
    widget_.reset();
    CanvasGuiWorld::TearDown();
  }

  static Etiq* LabelOf(std::int64_t id) {
    Shape* s = Globals::CurrentContent->TheObjects.GetShape(id);
    return s && s->Labs()->count() == 1 ? s->Labs()->item(0) : nullptr;
  }
  QImage Shot() {
    Globals::can->PaintFkw();
    return widget_->grab().toImage();
  }
  // The canvas as it is (painted again, or as the last paint left it), and
  // without the label's text.
  struct Shots {
    QImage with, without;
  };
  Shots Around(Etiq& label, bool repaint = true) {
    Shots s;
    s.with = repaint ? Shot() : widget_->grab().toImage();
    const std::string text = label.Text();
    label.SetText("");
    s.without = Shot();
    label.SetText(text);
    Shot();  // the label again as drawn, with the font of its text
    return s;
  }
  // The text drawn alone where the label was drawn, in the label's drawn
  // font and size, on the canvas's background.
  static QImage Alone(const Etiq& label, const std::string& text) {
    Picture pic(800, 600);
    Graphics& g = pic.Graphics();
    g.ForeColor(Color(0xF7F7E5u));
    g.FillRect(0, 0, 800, 600);
    StringShape shown = label;
    shown.Text(text);
    g.DrawObject(shown, label.truepos.x, label.truepos.y);
    return QtGraphics::ToImage(pic).copy();
  }
  // Around the label's place, the pixels that nothing else covers: how many
  // the text alone inks, and how many differ from it.
  struct Match {
    int ink = 0, wrong = 0;
  };
  static Match Compare(const Shots& s, const QImage& alone, const Etiq& label) {
    Match m;
    const int x0 = static_cast<int>(label.truepos.x), y0 = static_cast<int>(label.truepos.y);
    for (int y = std::max(0, y0 - 26); y < std::min(600, y0 + 9); ++y)
      for (int x = std::max(0, x0 - 40); x < std::min(800, x0 + 40); ++x) {
        if (s.without.pixel(x, y) != kBackground) continue;
        if (alone.pixel(x, y) != kBackground) ++m.ink;
        if (ChannelDifference(s.with.pixel(x, y), alone.pixel(x, y)) > 24) ++m.wrong;
      }
    return m;
  }
  // The label shows text, and not the other one.
  void ExpectShows(std::int64_t id, const std::string& text, const std::string& other, bool repaint = true) {
    SCOPED_TRACE("shape " + std::to_string(id) + " shows " + text);
    Etiq* label = LabelOf(id);
    ASSERT_NE(label, nullptr);
    const Shots s = Around(*label, repaint);
    const Match good = Compare(s, Alone(*label, text), *label);
    EXPECT_GE(good.ink, 15);
    EXPECT_EQ(good.wrong, 0);
    EXPECT_GT(Compare(s, Alone(*label, other), *label).wrong, 0);
  }
  // The box of the pixels the label's text inks.
  static QRect Inked(const Shots& s, const Etiq& label) {
    QRect box;
    const int x0 = static_cast<int>(label.truepos.x), y0 = static_cast<int>(label.truepos.y);
    for (int y = std::max(0, y0 - 26); y < std::min(600, y0 + 9); ++y)
      for (int x = std::max(0, x0 - 40); x < std::min(800, x0 + 40); ++x)
        if (ChannelDifference(s.with.pixel(x, y), s.without.pixel(x, y)) > 60) box |= QRect(x, y, 1, 1);
    return box;
  }
  std::unique_ptr<QtCanvasWidget> widget_;
};

TEST_F(LabelsGui, AnOpenedFigureShowsItsLettersLengthsAndInfinity) {
  AppWindow::Get().OpenFile(FolderItem(testworld::SourceDir() / "tests/data/figures/Mesures.fkw"));
  ASSERT_NE(Globals::CurrentContent, nullptr);
  // The document's axes put its origin at pixel (400, 300), 40 pixels a
  // unit; the unit of length is the segment OI, two units long.
  ExpectShows(1, "O", "Q");
  ExpectShows(2, "I", "J");
  ExpectShows(4, "A", "4");
  ExpectShows(5, "B", "8");
  ExpectShows(7, "C", "G");
  ExpectShows(8, "D", "O");
  ExpectShows(3, "1", "7");
  ExpectShows(6, "2,5", "2.5");

  // The line's measure is the Symbol font's infinity sign, drawn as the
  // program draws that pair, and a sign wider than high: no yen sign.
  Etiq* line = LabelOf(9);
  ASSERT_NE(line, nullptr);
  const Shots s = Around(*line);
  const Match same = Compare(s, Alone(*line, "\xC2\xA5"), *line);
  EXPECT_GE(same.ink, 15);
  EXPECT_EQ(same.wrong, 0);
  EXPECT_EQ(line->TextFont(), "Symbol");
  const QRect sign = Inked(s, *line);
  ASSERT_FALSE(sign.isEmpty());
  EXPECT_GT(sign.width(), 1.4 * sign.height()) << sign.width() << " x " << sign.height();
  EXPECT_LT(sign.width(), 25);
}

TEST_F(LabelsGui, ADraggedPointTakesItsLabelAndTheLengthChanges) {
  AppWindow::Get().OpenFile(FolderItem(testworld::SourceDir() / "tests/data/figures/Mesures.fkw"));
  WindContent* doc = Globals::CurrentContent;
  ASSERT_NE(doc, nullptr);
  auto* b = dynamic_cast<Point*>(doc->TheObjects.GetShape(5));
  Shape* ab = doc->TheObjects.GetShape(6);
  ASSERT_TRUE(b && ab);
  Etiq* bLabel = LabelOf(5);
  const QImage before = Shot();
  const QPoint old(static_cast<int>(bLabel->truepos.x), static_cast<int>(bLabel->truepos.y));
  ASSERT_EQ(old, QPoint(480, 260));

  PointDrag drag(b, ab);
  doc->CurrentOperation = &drag;
  Send(*widget_, QEvent::MouseButtonPress, QPoint(480, 260), Qt::LeftButton, Qt::LeftButton);
  Send(*widget_, QEvent::MouseMove, QPoint(520, 260), Qt::NoButton, Qt::LeftButton);
  Send(*widget_, QEvent::MouseMove, QPoint(560, 260), Qt::NoButton, Qt::LeftButton);
  // While held, as the drag painted it: B stands at (4, 1), AB is 7 long,
  // 3.5 units of OI.
  EXPECT_DOUBLE_EQ(b->Bpt.x, 4);
  EXPECT_EQ(QPoint(static_cast<int>(bLabel->truepos.x), static_cast<int>(bLabel->truepos.y)), QPoint(560, 260));
  const Etiq* measure = LabelOf(6);
  EXPECT_EQ(QPoint(static_cast<int>(measure->truepos.x), static_cast<int>(measure->truepos.y)), QPoint(420, 260));
  ExpectShows(6, "3,5", "2,5", false);
  ExpectShows(5, "B", "8", false);
  Send(*widget_, QEvent::MouseButtonRelease, QPoint(560, 260), Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(drag.Finished);
  ExpectShows(5, "B", "8");
  ExpectShows(6, "3,5", "2,5");
  // Where B's letter stood, above the segment, is background again.
  const QImage after = Shot();
  int inkedBefore = 0, inkedAfter = 0;
  for (int y = 242; y < 257; ++y)
    for (int x = 474; x < 488; ++x) {
      inkedBefore += before.pixel(x, y) != kBackground;
      inkedAfter += after.pixel(x, y) != kBackground;
    }
  EXPECT_GT(inkedBefore, 10);
  EXPECT_EQ(inkedAfter, 0);
}

}  // namespace
