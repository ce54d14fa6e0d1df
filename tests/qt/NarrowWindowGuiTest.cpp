// A netbook's window of 1024 x 600 in the real main window, off screen: the
// movement row and the game panels stand whole on it with captions that can
// be read, the layout of a wider window left as it is; a game board larger
// than the canvas is shown whole, scaled down, and the pupil's mouse takes
// on it what it shows under the pointer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "activities/JeuPrCub.h"
#include "qt/MainWindowGuiWorld.h"

namespace {

const std::vector<const char*> kButtons = {"Fig", "Modif", "Glis", "Rot", "Ret", "Zoo", "Anim"};

// Figure pages with and without Animer, and the game pages whose panels are
// the widest.
const std::vector<const char*> kPages = {"Vorlas1_1", "Vorlas5_3", "Vorlas3_2", "Vorlas4_1",
                                         "Vorlas4_2", "Vorlas8_1", "Vorlas17_2"};

// Below this a caption is no longer read at a glance.
constexpr double kReadablePoints = 8;

class NarrowWindowGui : public MainWindowGuiWorld {
protected:
  void SetUp() override { MakeWindow(); }
  void Size(int w, int h) {
    window->resize(w, h);
    QApplication::processEvents();
    ASSERT_EQ(window->Engine().Width, w);
  }
  void Page(const std::string& title) {
    window->Engine().HTML_TitleChanged(title);
    QApplication::processEvents();
  }
  static int Room(const QPushButton& b) {
    return b.width() - 2 * (b.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &b) +
                            b.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &b));
  }
  // The places of the buttons shown, by name, from the left of the first.
  std::map<std::string, QRect> Shown() {
    std::map<std::string, QRect> out;
    int first = window->width();
    for (const char* name : kButtons)
      if (QPushButton* b = window->Button(name); b->isVisible()) {
        out[name] = b->geometry();
        first = std::min(first, b->x());
      }
    for (auto& [name, r] : out) r.translate(-first, 0);
    return out;
  }
};

TEST_F(NarrowWindowGui, TheRowAndThePanelsStandWholeWithReadableCaptions) {
  Size(1024, 600);
  ASSERT_EQ(window->width(), 1024);
  for (const char* page : kPages) {
    SCOPED_TRACE(page);
    Page(page);
    const std::map<std::string, QRect> shown = Shown();
    ASSERT_FALSE(shown.empty());
    for (const auto& [name, r] : shown) {
      const QPushButton& b = *window->Button(name);
      EXPECT_TRUE(window->rect().contains(r)) << name << " at " << r.x() << "+" << r.width();
      EXPECT_LE(QFontMetrics(b.font()).horizontalAdvance(b.text()), Room(b)) << name << ": " << b.text().toStdString();
      EXPECT_GE(b.font().pointSizeF(), kReadablePoints) << name;
      for (const auto& [other, q] : shown)
        if (other != name) {
          EXPECT_FALSE(r.intersects(q)) << name << " over " << other;
        }
    }
    // The answer field shows a seven-digit node typed in it whole.
    if (const QLineEdit* f = window->AnswerField(); f->isVisible()) {
      EXPECT_TRUE(window->rect().contains(f->geometry())) << "the answer field at " << f->x();
      EXPECT_GT(f->width(), QFontMetrics(f->font()).horizontalAdvance("1 000 000"));
    }
  }
}

// Where the row fits, its places are those of a wider window still.
TEST_F(NarrowWindowGui, AWindowTheRowFitsKeepsItsLayout) {
  for (const char* page : kPages) {
    SCOPED_TRACE(page);
    Size(1600, 900);
    Page(page);
    const std::map<std::string, QRect> wide = Shown();
    Size(1280, 900);
    EXPECT_EQ(Shown(), wide);
  }
  Page("Vorlas5_3");
  EXPECT_EQ(window->Button("Anim")->geometry(), QRect(640, 0, 100, 30));
  EXPECT_EQ(window->Button("Zoo")->geometry(), QRect(1140, 0, 100, 30));
}

// The cube's board (its net above, its reserve row below) is taller than a
// netbook's canvas: shown whole, scaled down in the middle of the canvas, a
// number pressed on its square where the pupil sees it and let go on a
// vertex where the pupil sees it lands there.
TEST_F(NarrowWindowGui, APressOnTheScaledBoardTakesTheSquareShownUnderIt) {
  Size(1024, 600);
  Page("Vorlas17_2");
  auto* game = dynamic_cast<ProdCro::JeuPrCub*>(App->CurrentJeu.get());
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->G1);
  const QSize canvas = window->CanvasWidget()->size();
  const double bw = game->G1->Width(), bh = game->G1->Height();
  ASSERT_GT(bh, canvas.height()) << "the board fits: nothing to scale";
  const double scale = std::min(canvas.width() / bw, canvas.height() / bh);
  const double left = (canvas.width() - scale * bw) / 2;
  auto shown = [&](double x, double y) { return QPoint(static_cast<int>(left + scale * x), static_cast<int>(scale * y)); };
  // Nothing of the board is cut: its bottom right corner is on the canvas.
  const QImage before = Shot();
  EXPECT_LE(scale * bh, canvas.height());
  EXPECT_LE(left + scale * bw, canvas.width());

  const std::size_t s = 3;
  const std::int64_t v = game->nombres[s];
  ASSERT_NE(v, -1);
  const QPoint from = shown(game->depbarx + 40 * s + 20, game->depbary + 20);
  const QPoint to = shown(game->absci[1][0][1], game->Ordo[1][0][1]);
  ASSERT_EQ(game->data[1][0][1], -1);
  Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  Send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
  Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  QApplication::processEvents();
  EXPECT_EQ(game->data[1][0][1], v);
  EXPECT_EQ(game->nombres[s], -1) << "taken from its square";
  // The number is drawn where it was let go.
  const QImage after = Shot();
  int changed = 0;
  for (int y = to.y() - 12; y <= to.y() + 12; ++y)
    for (int x = to.x() - 12; x <= to.x() + 12; ++x) changed += before.pixel(x, y) != after.pixel(x, y);
  EXPECT_GT(changed, 20);
}

}  // namespace
