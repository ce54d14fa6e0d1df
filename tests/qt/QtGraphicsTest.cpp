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
#include <random>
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
#include "platform/VectorPath.h"
#include "qt/QtGraphics.h"
#include "qt/QtOvalSprites.h"
#include "qt/QtPlatform.h"
#include "ImageDifference.h"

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

namespace curves {
// Cubic pieces of the ellipse about (cx, cy), from angle `from`, each
// `turn` radians long: four quarters make the whole ellipse.
VectorPath Arc(double cx, double cy, double rx, double ry, double from, int pieces, double turn) {
  VectorPath vp;
  const double k = 4.0 / 3.0 * std::tan(turn / 4);
  VectorPath::Subpath sp;
  sp.start = {cx + rx * std::cos(from), cy + ry * std::sin(from)};
  for (int i = 0; i < pieces; ++i) {
    const double a = from + turn * i, b = a + turn;
    sp.segments.push_back({true,
                           {cx + rx * (std::cos(a) - k * std::sin(a)), cy + ry * (std::sin(a) + k * std::cos(a))},
                           {cx + rx * (std::cos(b) + k * std::sin(b)), cy + ry * (std::sin(b) - k * std::cos(b))},
                           {cx + rx * std::cos(b), cy + ry * std::sin(b)}});
  }
  sp.closed = std::abs(turn * pieces - 2 * M_PI) < 1e-9;
  vp.subpaths.push_back(sp);
  return vp;
}
VectorPath Ring(double cx, double cy, double r, double width, Color c, double opacity, double fill) {
  VectorPath vp = Arc(cx, cy, r, r, 0.3, 4, M_PI / 2);
  vp.strokeColor = c;
  vp.strokeOpacity = opacity;
  vp.strokeWidth = width;
  vp.fillColor = Color(0x40A0E0u);
  vp.fillOpacity = fill;
  return vp;
}
}  // namespace curves

// Curves larger than a marker (circles, arcs, sectors, filled or not) go
// to the surface's own curve filler: they look as Qt draws them, but for
// its rounding (Qt's cover is of the outline rounded to 1/64 pixel).
TEST(QtCurvePaintTest, LargeCurvesLookAsQtDrawsThem) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0, 1);
  int worst = 0, cases = 0;
  for (int k = 0; k < 120; ++k) {
    const double cx = 120 + 20 * u(rng), cy = 120 + 20 * u(rng), r = 13 + 110 * u(rng) * u(rng);
    VectorPath vp;
    if (k % 3 == 0) {
      vp = curves::Ring(cx, cy, r, 1.5 + 3 * u(rng), Color(0x802010u), k % 2 ? 1 : 0.6, k % 4 == 0 ? 0.4 : 0);
    } else if (k % 3 == 1) {
      // An arc with its round ends, or a sector's outline closed by its chord.
      vp = curves::Arc(cx, cy, r, r * (0.5 + u(rng)), 6 * u(rng), 3, 0.3 + 0.8 * u(rng));
      vp.subpaths.front().closed = k % 2 == 0;
      vp.strokeColor = Color(0x2050C0u);
      vp.strokeWidth = 1.5 + 2 * u(rng);
      vp.fillColor = Color(0xE0A020u);
      vp.fillOpacity = k % 2 == 0 ? 0.5 : 0;
    } else {
      vp = curves::Arc(cx, cy, r, r * (0.5 + u(rng)), 0, 4, M_PI / 2);
      vp.strokeOpacity = 0;
      vp.fillColor = Color(0x20A040u);
      vp.fillOpacity = k % 2 ? 1 : 0.45;
    }
    QtGraphics ours(260, 260);
    ours.ForeColor(Color(0xF0F0E0u));
    ours.FillRect(0, 0, 260, 260);
    ours.DrawVectorPath(vp);
    QImage qt(260, 260, QImage::Format_RGB32);
    qt.fill(qRgb(0xF0, 0xF0, 0xE0));
    {
      QPainter p(&qt);
      p.setRenderHint(QPainter::Antialiasing);
      QtOvalSprites::FillAndStroke(p, QtOvalSprites::ToPainterPath(vp), vp);
    }
    const int d = MaxChannelDifference(ours.Image(), qt);
    worst = std::max(worst, d);
    ++cases;
    EXPECT_LE(d, 3) << "curve " << k << " of radius " << r;
  }
  std::printf("large curves %d, largest difference from Qt's %d levels\n", cases, worst);
}

// A mend of a few tiles draws every curve that reaches them again under
// the tile's clip: inside the clip the pixels are exactly those of the
// full paint, outside nothing changes, for circles and arcs far taller
// than the clip, filled, translucent, thick and thin, and clips on the
// image's edges or partly off it.
TEST(QtCurvePaintTest, ACurveCutByADirtyRectangleGivesTheFullPaintsPixelsThere) {
  constexpr int kW = 180, kH = 150;
  const Color background(0xC0C0A0u);
  std::vector<VectorPath> shapes = {
      curves::Ring(90.37, 75.61, 62.3, 2, Color(0xB00000u), 1, 0.3),
      curves::Ring(30.2, 160.9, 118.45, 1.5, Color(0x000080u), 0.7, 0),
      curves::Ring(600.5, 70.25, 540.125, 3, Color(0x006000u), 1, 0),  // far larger than the canvas
      curves::Ring(120.9, 40.1, 45.7, 4.5, Color(0x202020u), 0.5, 0.6),
  };
  VectorPath open = curves::Arc(70.6, 90.3, 80.2, 80.2, -2.6, 3, 0.9);
  open.strokeColor = Color(0x800080u);
  open.strokeWidth = 2.5;
  shapes.push_back(open);
  auto paint = [&](const QRect* clip) {
    QtGraphics g(kW, kH);
    g.ForeColor(background);
    g.FillRect(0, 0, kW, kH);
    if (clip) g.SetClip(clip->x(), clip->y(), clip->width(), clip->height());
    for (const VectorPath& vp : shapes) g.DrawVectorPath(vp);
    return g.Image().copy();
  };
  const QImage full = paint(nullptr);
  const QRect rects[] = {{64, 48, 32, 32}, {0, 0, 16, 16}, {160, 128, 32, 32}, {-8, 60, 24, 16},
                         {75, 13, 1, 1},   {33, 97, 7, 3}, {0, 70, 180, 16},   {96, 0, 16, 32}};
  int inside = 0;
  for (const QRect& r : rects) {
    const QImage cut = paint(&r);
    int differ = 0, spilled = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (r.contains(x, y)) {
          ++inside;
          differ += cut.pixel(x, y) != full.pixel(x, y) ? 1 : 0;
        } else {
          spilled += (cut.pixel(x, y) & 0xFFFFFFu) != background.value ? 1 : 0;
        }
      }
    EXPECT_EQ(differ, 0) << "in " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    EXPECT_EQ(spilled, 0) << "outside " << r.x() << "," << r.y();
  }
  // The curves are there to compare: much of the full paint is drawn over.
  int drawn = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) drawn += (full.pixel(x, y) & 0xFFFFFFu) != background.value ? 1 : 0;
  EXPECT_GT(drawn, kW * kH / 4);
  std::printf("pixels compared under a clip %d, drawn in the full paint %d\n", inside, drawn);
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
