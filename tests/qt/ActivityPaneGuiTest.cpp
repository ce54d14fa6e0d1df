// The activity pane in the real window, off screen: the links the pupil
// clicks lead through the shipped pages and bring what each page's title
// asks for beside the pane; pages from elsewhere are refused; a picture
// page shows its picture and caption; the longest tool caption fits its
// button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "qt/MainWindowGuiWorld.h"
#include "qt/QtCanvasWidget.h"
#include "qt/QtMainWindow.h"
#include "support/SourceDir.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

class ActivityPaneGui : public MainWindowGuiWorld {
protected:
  void SetUp() override { MakeWindow(); }
  QTextBrowser* Pane() const { return window->Html1(); }
  // A click on a link of the page shown.
  void Click(const QString& href) {
    Q_EMIT Pane()->anchorClicked(QUrl(href));
    QApplication::processEvents();
  }
  std::string Shown() const { return fs::path(Pane()->source().toLocalFile().toStdString()).filename().string(); }
};

TEST_F(ActivityPaneGui, LinksLeadThroughThePagesAndTheTitlesDriveTheWindow) {
  ASSERT_EQ(Shown(), "PageTitre.html");
  Click("TDM.html");
  EXPECT_EQ(Shown(), "TDM.html");
  EXPECT_EQ(window->windowTitle(), "TDM");
  EXPECT_FALSE(window->CanvasWidget()->isVisible());

  Click("Vorlas1/Vorlas1_0.html");
  Click("Vorlas1_1.html");
  EXPECT_EQ(Shown(), "Vorlas1_1.html");
  EXPECT_EQ(window->windowTitle(), "Vorlas1_1");
  EXPECT_TRUE(window->CanvasWidget()->isVisible());
  ASSERT_NE(Globals::CurrentContent, nullptr);
  EXPECT_EQ(window->Engine().FkwFile, "Vorlas1_2.fkw");

  // A key that redraws the window leaves the page where the link led.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c");
  QApplication::sendEvent(window.get(), &key);
  QApplication::processEvents();
  EXPECT_EQ(Shown(), "Vorlas1_1.html");

  // The view's own way back is followed too.
  Pane()->backward();
  QApplication::processEvents();
  EXPECT_EQ(Shown(), "Vorlas1_0.html");
  EXPECT_EQ(App->FileName, "Vorlas1_0");
  EXPECT_FALSE(window->CanvasWidget()->isVisible());
}

TEST_F(ActivityPaneGui, PagesFromElsewhereAreRefused) {
  Click("TDM.html");
  const fs::path outside = testworld::DocumentsFolder() / "Vorlas2_1.html";
  std::ofstream(outside) << "<html><head><title>Vorlas2_1</title></head><body>x</body></html>";
  for (const QString& href : {QUrl::fromLocalFile(QString::fromStdString(outside.string())).toString(),
                              QString("https://example.org/Vorlas2_1.html"), QString("Manquante.html")}) {
    Click(href);
    EXPECT_EQ(Shown(), "TDM.html") << href.toStdString();
    EXPECT_EQ(App->FileName, "TDM") << href.toStdString();
  }
  // Nor does the view keep a page it was sent to directly.
  Pane()->setSource(QUrl::fromLocalFile(QString::fromStdString(outside.string())));
  QApplication::processEvents();
  EXPECT_EQ(Shown(), "TDM.html");
  EXPECT_EQ(App->FileName, "TDM");
}

TEST_F(ActivityPaneGui, APicturePageShowsThePictureAndItsCaption) {
  Click("Vorlas13/Vorlas13_4.html");
  ASSERT_EQ(App->FileName, "Vorlas13_4");
  QtCanvasWidget* canvas = window->CanvasWidget();
  ASSERT_TRUE(canvas->isVisible());
  const QImage shot = canvas->grab().toImage();
  const int w = shot.width(), h = shot.height();
  const QColor background = shot.pixelColor(5, 5);
  // The rosette's petals, coloured, within the picture's frame.
  int coloured = 0;
  for (int y = 0; y < 0.9 * h; y += 4)
    for (int x = 20; x < 20 + 0.9 * w; x += 4) {
      const QColor c = shot.pixelColor(x, y);
      if (c.saturation() > 120) ++coloured;
    }
  EXPECT_GT(coloured, 500);
  // The caption's dark letters under the picture, about the middle.
  int dark = 0;
  for (int y = static_cast<int>(0.9 * h) + 4; y < h; ++y)
    for (int x = w / 2 - 60; x < w / 2 + 60; ++x)
      if (shot.pixelColor(x, y).lightness() < 100) ++dark;
  EXPECT_GT(dark, 20);
  EXPECT_EQ(shot.pixelColor(10, h / 2), background);
}

// The page counts six axes of symmetry on the coloured rosace: a sixth of a
// turn about its centre takes every petal's colour onto a petal's colour.
TEST_F(ActivityPaneGui, TheColouredRosaceIsTheSameAfterASixthOfATurn) {
  const QImage rosace(QString::fromStdString((testworld::SourceDir() / "resources/Vorlas13/Vorlas13_6.png").string()));
  ASSERT_FALSE(rosace.isNull());
  const QPointF centre(rosace.width() / 2.0, rosace.height() / 2.0);
  auto petal = [&](double r, double degrees) {
    const double a = degrees * M_PI / 180;
    const QColor c = rosace.pixelColor(QPoint(qRound(centre.x() + r * std::cos(a)), qRound(centre.y() - r * std::sin(a))));
    return c.saturation() > 120 ? c.hue() / 30 : -1;
  };
  int samples = 0, coloured = 0, unlike = 0;
  for (double r = 20; r <= 220; r += 10)
    for (double a = 0; a < 360; a += 3) {
      const int here = petal(r, a), turned = petal(r, a + 60);
      ++samples;
      coloured += here >= 0;
      unlike += here != turned;
    }
  EXPECT_GT(coloured, samples / 4);
  // The petals' rims, drawn with anti-aliasing, may differ.
  EXPECT_LT(unlike, samples / 50);
}

TEST_F(ActivityPaneGui, TheLongestToolCaptionFitsItsButton) {
  Click("Vorlas1/Vorlas1_1.html");
  for (const char* name : {"Modif", "Glis", "Rot", "Ret", "Zoo"}) {
    QPushButton* b = window->Button(name);
    ASSERT_TRUE(b->isVisible()) << name;
    const int room = b->width() - 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
    EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), room) << name;
  }
  // The row keeps one size, the one the longest caption needs.
  EXPECT_EQ(window->Button("Ret")->font().pointSizeF(), window->Button("Rot")->font().pointSizeF());
}

}  // namespace
