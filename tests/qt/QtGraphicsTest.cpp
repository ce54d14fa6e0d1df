#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/CurveShape.h"
#include "platform/FigureShape.h"
#include "platform/Group2D.h"
#include "platform/OvalShape.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/RectShape.h"
#include "platform/StringShape.h"
#include "platform/Timer.h"
#include "qt/QtGraphics.h"
#include "qt/QtPlatform.h"

namespace {
const Color kWhite(0xFFFFFFu), kBlack(0x000000u), kRed(0xFF0000u), kBlue(0x0000FFu),
    kGreen(0x00FF00u);

class QtDrawingTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(dynamic_cast<QtPlatform*>(&Platform::Current()), nullptr);
    pic = std::make_unique<Picture>(200, 200);
    ASSERT_NE(dynamic_cast<QtGraphics*>(&pic->Graphics()), nullptr);
  }
  std::unique_ptr<Picture> pic;
};

TEST_F(QtDrawingTest, FilledBorderedRectangle) {
  EXPECT_EQ(pic->Pixel(0, 0), kWhite);
  RectShape r;
  r.Width(60);
  r.Height(40);
  r.FillColor(kRed);
  r.BorderColor(kBlue);
  r.BorderWidth(4);
  pic->Graphics().DrawObject(r, 100, 100);  // spans 70..130 x 80..120
  EXPECT_EQ(pic->Pixel(100, 100), kRed);
  EXPECT_EQ(pic->Pixel(129, 100), kBlue);   // on the right side
  EXPECT_EQ(pic->Pixel(100, 80), kBlue);    // on the top side
  EXPECT_EQ(pic->Pixel(135, 100), kWhite);  // outside
  EXPECT_EQ(pic->Pixel(100, 125), kWhite);
}

TEST_F(QtDrawingTest, OvalCentredOnItsPosition) {
  OvalShape o;
  o.Width(80);
  o.Height(40);
  o.X(100);
  o.Y(60);
  o.FillColor(kGreen);
  o.BorderColor(kBlack);
  o.BorderWidth(4);
  pic->Graphics().DrawObject(o, 0, 0);
  EXPECT_EQ(pic->Pixel(100, 60), kGreen);
  EXPECT_EQ(pic->Pixel(139, 60), kBlack);  // its right end (x = 140)
  EXPECT_EQ(pic->Pixel(100, 40), kBlack);  // its top (y = 40)
  EXPECT_EQ(pic->Pixel(63, 43), kWhite);   // the corner of its box
}

TEST_F(QtDrawingTest, FigureOfALineAndACubicCurve) {
  FigureShape f;
  f.AddLine(0, 0, 60, 0);
  CurveShape* curve = f.AddLine(60, 0, 0, 0);
  curve->Order(2);
  curve->ControlX(0, 60);
  curve->ControlY(0, 60);
  curve->ControlX(1, 0);
  curve->ControlY(1, 60);  // bulges down to y = 45
  f.FillColor(kRed);
  f.BorderColor(kBlue);
  f.BorderWidth(4);
  pic->Graphics().DrawObject(f, 50, 50);
  EXPECT_EQ(pic->Pixel(80, 70), kRed);     // inside the bulge
  EXPECT_EQ(pic->Pixel(80, 50), kBlue);    // on the straight edge
  EXPECT_EQ(pic->Pixel(80, 95), kBlue);    // on the curve's lowest point
  EXPECT_EQ(pic->Pixel(80, 102), kWhite);  // below it
  EXPECT_EQ(pic->Pixel(52, 90), kWhite);   // beside the curve, outside the outline

  // One curve alone: an open stroke in its own colour.
  curve->BorderColor(kGreen);
  curve->BorderWidth(4);
  pic->Graphics().DrawObject(*curve, 50, 100);
  EXPECT_EQ(pic->Pixel(80, 145), kGreen);
  EXPECT_EQ(pic->Pixel(80, 120), kWhite);  // not filled
}

TEST_F(QtDrawingTest, RotatedScaledGroup) {
  Group2D grp;
  auto r = std::make_shared<RectShape>();
  r->Width(10);
  r->Height(10);
  r->X(20);
  r->FillColor(kRed);
  r->Border(0);
  grp.Append(r);
  grp.Scale(2);
  grp.Rotation(M_PI / 2);
  pic->Graphics().DrawObject(grp, 100, 100);
  EXPECT_EQ(pic->Pixel(100, 140), kRed);    // (20, 0) turned down and doubled
  EXPECT_EQ(pic->Pixel(108, 148), kRed);    // 20 x 20 big
  EXPECT_EQ(pic->Pixel(113, 140), kWhite);
  EXPECT_EQ(pic->Pixel(140, 100), kWhite);  // where it would be unturned
}

TEST_F(QtDrawingTest, HalfOpaqueFillBlendsWithTheBackground) {
  RectShape r;
  r.Width(20);
  r.Height(20);
  r.FillColor(kBlue);
  r.Fill(50);
  r.Border(0);
  pic->Graphics().DrawObject(r, 50, 50);
  const Color c = pic->Pixel(50, 50);
  EXPECT_NEAR(c.Red(), 128, 2);
  EXPECT_NEAR(c.Green(), 128, 2);
  EXPECT_EQ(c.Blue(), 255);
}

TEST_F(QtDrawingTest, PrimitivesAndText) {
  Graphics& g = pic->Graphics();
  g.ForeColor(kRed);
  g.FillRect(10, 10, 5, 3);
  EXPECT_EQ(pic->Pixel(14, 12), kRed);
  EXPECT_EQ(pic->Pixel(15, 12), kWhite);
  g.TextSize(20);
  EXPECT_GT(g.StringWidth("WWW"), g.StringWidth("W"));
  EXPECT_GT(g.StringHeight("W"), 10);
  g.ForeColor(kBlack);
  g.DrawString("WWWW", 20, 100);
  int dark = 0;
  for (int y = 80; y < 100; ++y)
    for (int x = 20; x < 60; ++x) dark += pic->Pixel(x, y).Red() < 128;
  EXPECT_GT(dark, 20);  // the text is above its baseline, right of its start

  auto copy = Platform::Current().NewPicture(20, 20);
  ASSERT_NE(copy, nullptr);
  copy->Graphics().DrawPicture(*pic, 0, 0, 20, 20, 5, 5, 20, 20);
  EXPECT_EQ(copy->Pixel(9, 7), kRed);
  EXPECT_EQ(copy->Pixel(0, 0), kWhite);
}

// A label's font and shaped text are kept from one paint to the next:
// drawn the first time and again (from what was kept), every label gives
// the pixels and the width Qt's own drawText gives, whatever its font,
// text, alignment and placement on the canvas.
TEST_F(QtDrawingTest, LabelsDrawnAgainGiveWhatQtsTextDrawingGives) {
  struct FontRow {
    const char* named;  // as documents name it
    const char* family;
    bool bold, italic;
  };
  const FontRow fonts[] = {{"Helvetica", "Helvetica", false, false},
                           {"Helvetica-Bold", "Helvetica", true, false},
                           {"Times-Italic", "Times", false, true},
                           {"Courier", "Courier", false, false}};
  const char* texts[] = {"A", "M'", "(d1)", "Cercle C", "x = 3,5 cm", "Wa Ty ffi",
                         "\xc3\xa9l\xc3\xa8ve \xc3\xa0 c\xc3\xb4t\xc3\xa9", "a\tb", "ligne\nsuivante"};
  int drawn = 0, compared = 0;
  StringShape early;
  QImage earlyExpected;
  for (std::size_t k = 0; k < 72; ++k) {
    const FontRow& f = fonts[k % std::size(fonts)];
    StringShape label;
    label.Text(texts[k % std::size(texts)]);
    label.TextFont(f.named);
    label.TextSize(9 + static_cast<double>(k % 13));
    label.Bold(k % 5 == 0);
    label.Italic(false);
    label.HorizontalAlignment(static_cast<int>(k % 4));
    label.FillColor(Color(0x1020C0u + static_cast<std::uint32_t>(k)));
    label.Fill(k % 3 == 0 ? 60 : 100);
    label.X(40 + 1.37 * static_cast<double>(k % 50));
    label.Y(60 + 0.73 * static_cast<double>(k % 60));
    if (k % 4 == 1) label.Scale(1.6);
    if (k % 4 == 2) label.Rotation(0.45);
    QFont font(f.family);
    font.setPixelSize(static_cast<int>(label.TextSize()));
    font.setBold(f.bold || label.Bold());
    font.setItalic(f.italic);
    const QString shown = QString::fromStdString(label.Text());
    const double width = QFontMetricsF(font).horizontalAdvance(shown);
    const Affine2D m = label.Placement(Affine2D());
    QImage expected(200, 200, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
      QPainter p(&expected);
      p.setRenderHint(QPainter::TextAntialiasing, true);
      p.setRenderHint(QPainter::SmoothPixmapTransform, true);
      p.setTransform(QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty));
      p.setFont(font);
      QColor c(label.FillColor().Red(), label.FillColor().Green(), label.FillColor().Blue());
      c.setAlphaF(static_cast<float>(label.Fill() / 100.0));
      p.setPen(c);
      const int align = label.HorizontalAlignment();
      p.drawText(QPointF(align == 2 ? -width / 2 : align == 3 ? -width : 0, 0), shown);
    }
    if (k == 3) {
      early = label;
      earlyExpected = expected;
    }
    for (int again = 0; again < 2; ++again) {
      Picture painted(200, 200);
      painted.Graphics().DrawObject(label, 0, 0);
      ++drawn;
      compared += QtGraphics::ToImage(painted) == expected ? 1 : 0;
      EXPECT_EQ(QtGraphics::ToImage(painted), expected) << "label " << k << " drawn " << again + 1 << " times";
    }
    // The width the canvas lays labels out by, and the help line's way.
    Graphics& g = pic->Graphics();
    g.TextFont(f.named);
    g.TextSize(label.TextSize());
    g.Bold(label.Bold());
    g.Italic(false);
    EXPECT_DOUBLE_EQ(g.StringWidth(label.Text()), width) << "label " << k;
    EXPECT_DOUBLE_EQ(g.StringHeight(label.Text()), QFontMetricsF(font).height()) << "label " << k;
  }
  std::printf("labels drawn %d, as drawText draws them %d\n", drawn, compared);
  // Past the bound of texts kept, each is shaped again: a label kept
  // before thousands of others (a measure's changing value) still draws
  // as drawText draws it.
  for (int i = 0; i < 3000; ++i) pic->Graphics().StringWidth(std::to_string(i) + " cm");
  Picture later(200, 200);
  later.Graphics().DrawObject(early, 0, 0);
  EXPECT_EQ(QtGraphics::ToImage(later), earlyExpected);

  // The help line, drawn twice at a fraction of a pixel.
  QFont font("Helvetica");
  font.setPixelSize(12);
  font.setBold(true);
  QImage expected(200, 200, QImage::Format_RGB32);
  expected.fill(Qt::white);
  {
    QPainter p(&expected);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0));
    p.drawText(QPointF(10.3, 150.6), QString::fromUtf8("D\xc3\xa9placer le point libre"));
  }
  for (int again = 0; again < 2; ++again) {
    Picture help(200, 200);
    Graphics& g = help.Graphics();
    g.TextFont("Helvetica");
    g.TextSize(12);
    g.Bold(true);
    g.ForeColor(kBlack);
    g.DrawString("D\xc3\xa9placer le point libre", 10.3, 150.6);
    EXPECT_EQ(QtGraphics::ToImage(help), expected) << "drawn " << again + 1 << " times";
  }
}

TEST_F(QtDrawingTest, PicturesLoadFromPngFiles) {
  QImage img(7, 5, QImage::Format_RGB32);
  img.fill(QColor(10, 20, 30));
  const QString path = QDir::temp().filePath("gfx-gui-test.png");
  ASSERT_TRUE(img.save(path));
  auto loaded = Platform::Current().LoadPicture(path.toStdString());
  QFile::remove(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Width(), 7);
  EXPECT_EQ(loaded->Pixel(3, 3), Color::RGB(10, 20, 30));
  EXPECT_EQ(Platform::Current().LoadPicture("/nonexistent/x.png"), nullptr);
}

TEST(QtTimerTest, TicksOnTheEventLoopAndMayEndItself) {
  std::unique_ptr<Timer> t = std::make_unique<Timer>();
  int ticks = 0;
  QEventLoop loop;
  t->Action = [&] {
    if (++ticks == 3) {
      t.reset();  // the running animation drops itself on its last tick
      loop.quit();
    }
  };
  t->Period(10);
  t->Mode(Timer::ModeMultiple);
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);  // a safety net
  loop.exec();
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(t, nullptr);
  QCoreApplication::processEvents();  // the Qt timer is deleted now
}
}  // namespace
