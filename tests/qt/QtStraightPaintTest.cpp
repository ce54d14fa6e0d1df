// Straight faces and sides go through the surface's own filler; they must
// look like what Qt's path filler draws for the same outline and pen.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <random>
#include <vector>

#include "platform/VectorPath.h"
#include "qt/QtBlend.h"
#include "qt/QtGraphics.h"
#include "qt/QtOvalSprites.h"
#include "qt/QtPolygonRaster.h"
#include "ImageDifference.h"

namespace {
constexpr int kSide = 120;
const QRgb kBackground = qRgb(0xC0, 0xC0, 0xA0);

VectorPath Outline(std::initializer_list<VectorPath::Point> points, bool closed) {
  VectorPath vp;
  VectorPath::Subpath sp;
  sp.start = *points.begin();
  for (auto it = points.begin() + 1; it != points.end(); ++it) sp.segments.push_back({false, {}, {}, *it});
  sp.closed = closed;
  vp.subpaths.push_back(sp);
  return vp;
}

VectorPath Face(std::initializer_list<VectorPath::Point> points, Color c, double opacity) {
  VectorPath vp = Outline(points, true);
  vp.strokeOpacity = 0;
  vp.fillColor = c;
  vp.fillOpacity = opacity;
  return vp;
}

VectorPath Side(VectorPath::Point a, VectorPath::Point b, double width, Color c, double opacity) {
  VectorPath vp = Outline({a, b}, false);
  vp.strokeColor = c;
  vp.strokeOpacity = opacity;
  vp.strokeWidth = width;
  return vp;
}

// A point's marker: a circle of radius r about (x, y), red with a black pen.
VectorPath Marker(double x, double y, double r) {
  VectorPath vp;
  VectorPath::Subpath sp;
  const double k = 0.5523 * r;
  sp.start = {x + r, y};
  sp.segments = {{true, {x + r, y + k}, {x + k, y + r}, {x, y + r}},
                 {true, {x - k, y + r}, {x - r, y + k}, {x - r, y}},
                 {true, {x - r, y - k}, {x - k, y - r}, {x, y - r}},
                 {true, {x + k, y - r}, {x + r, y - k}, {x + r, y}}};
  sp.closed = true;
  vp.subpaths.push_back(sp);
  vp.ellipse = VectorPath::Ellipse{x, y, r, r};
  vp.strokeColor = Color(0x000000u);
  vp.strokeWidth = 1.5;
  vp.fillColor = Color(0xC02010u);
  vp.fillOpacity = 1;
  return vp;
}

// What Qt's own path filler and stroker draw.
QImage QtDrawn(const VectorPath& vp) {
  QImage img(kSide, kSide, QImage::Format_RGB32);
  img.fill(kBackground);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QtOvalSprites::FillAndStroke(p, QtOvalSprites::ToPainterPath(vp), vp);
  return img;
}

QImage SurfaceDrawn(const VectorPath& vp) {
  QtGraphics g(kSide, kSide);
  g.ForeColor(Color(kBackground & 0xFFFFFFu));
  g.FillRect(0, 0, kSide, kSide);
  g.DrawVectorPath(vp);
  return g.Image();
}

struct StraightCase {
  const char* what;
  VectorPath path;
  int tolerance;
};

TEST(QtStraightPaintTest, FacesAndSidesLookAsQtDrawsThem) {
  // Qt rounds outlines to 1/64 pixel (an edge pixel's cover moves by up to
  // 1/64 * sqrt(2), 3 levels) and flattens the round ends of a pen into
  // short chords (a few levels more on the end pixels); the cover here is
  // exact.  Outlines this filler leaves to Qt must come out identical.
  const Color black(0x000000u), blue(0x2040C0u), red(0xC02010u);
  const StraightCase cases[] = {
      {"a translucent triangle", Face({{10.3, 20.7}, {94.6, 15.2}, {52.1, 101.9}}, blue, 0.3), 4},
      {"an opaque quadrilateral, closed on its start", Face({{20, 20}, {100.5, 30.25}, {90, 90}, {25.75, 80}, {20, 20}}, red, 1), 4},
      {"a diagonal side", Side({12.2, 15.9}, {97.4, 103.1}, 1.5, black, 1), 6},
      {"a wide translucent level side", Side({10, 60.5}, {110, 60.5}, 2.25, red, 0.5), 6},
      {"an upright side on whole pixels", Side({40, 10}, {40, 100}, 2, blue, 1), 6},
      // Left to Qt: the same pixels exactly.
      {"a concave outline", Face({{10, 10}, {100, 10}, {55, 40}, {100, 100}, {10, 100}}, blue, 0.6), 0},
      {"a crossed outline, odd-even", Face({{10, 10}, {100, 100}, {100, 10}, {10, 100}}, red, 0.8), 0},
      {"a face over the image's edge", Face({{-10.5, 10}, {100, 20}, {50, 130.25}}, blue, 0.5), 4},
      {"a face zoomed over the image, its box a million pixels",
       Face({{-300.3, 30.7}, {700.6, 90.2}, {30.1, 650.9}}, red, 0.1), 4},
      {"a face zoomed far over the image, its box sixty million pixels",
       Face({{-3000.3, 40.7}, {7000.6, 70.2}, {30.1, 6500.9}}, blue, 0.2), 4},
      {"a side of no length", Side({50, 50}, {50, 50}, 3, black, 1), 0},
      {"a hairline side", Side({40, 10}, {40, 100}, 1, blue, 1), 0},
  };
  for (const StraightCase& c : cases) {
    const QImage ours = SurfaceDrawn(c.path), qt = QtDrawn(c.path);
    EXPECT_LE(MaxChannelDifference(ours, qt), c.tolerance) << c.what;
    // Drawn again: the same pixels, nothing of a drawing left for the next.
    EXPECT_EQ(SurfaceDrawn(c.path), ours) << c.what;
  }
}

// The filler's shades are made for one colour: a drawing in another
// colour takes its own.
TEST(QtStraightPaintTest, EachDrawingTakesItsOwnColour) {
  VectorPath face = Face({{12.5, 30.25}, {90.75, 18}, {60, 95.5}}, Color(0x2040C0u), 0.4);
  VectorPath side = Side({15.25, 100.5}, {100.5, 40.75}, 2, Color(0x000000u), 1);
  SurfaceDrawn(face);
  SurfaceDrawn(side);
  face.fillColor = Color(0xC02010u);
  face.fillOpacity = 0.9;
  side.strokeColor = Color(0x20A040u);
  side.strokeOpacity = 0.5;
  EXPECT_LE(MaxChannelDifference(SurfaceDrawn(face), QtDrawn(face)), 4);
  EXPECT_LE(MaxChannelDifference(SurfaceDrawn(side), QtDrawn(side)), 6);
}
// A run of one shade is blended several pixels at a time: every alpha, on
// every run length and start, gives each pixel what blending it alone gives.
TEST(QtStraightPaintTest, ARunOfOneShadeBlendsEachPixelAsOneAlone) {
  std::mt19937 rng(7070);
  std::vector<QRgb> dst(96), alone(96);
  long differ = 0, pixels = 0;
  for (int round = 0; round < 4000; ++round) {
    const unsigned pick = rng() % 300;
    const unsigned alpha = pick < 256 ? pick : (pick % 2 ? 255u : 0u);
    const QRgb shade = qPremultiply(qRgba(rng() % 256, rng() % 256, rng() % 256, alpha));
    for (QRgb& d : dst) d = 0xFF000000u | (rng() & 0xFFFFFFu);
    alone = dst;
    const int start = static_cast<int>(rng() % 8), n = static_cast<int>(rng() % 80);
    qtblend::BlendSpan(dst.data() + start, n, shade);
    for (int i = start; i < start + n; ++i) {
      QRgb& d = alone[static_cast<std::size_t>(i)];
      d = shade + qtblend::ByteMul(d, 255u - qAlpha(shade));
    }
    pixels += n;
    for (std::size_t i = 0; i < dst.size(); ++i) differ += dst[i] != alone[i];
  }
  EXPECT_GT(pixels, 100000);
  EXPECT_EQ(differ, 0) << "of " << pixels << " pixels blended";
}

TEST(QtStraightPaintTest, TheFillerKeepsWithinTheClipAsQtDoes) {
  const QRect clip(30, 25, 40, 50);
  const std::vector<QPointF> face{{10.3, 20.7}, {94.6, 15.2}, {52.1, 101.9}};
  const VectorPath path = Face({{10.3, 20.7}, {94.6, 15.2}, {52.1, 101.9}}, Color(0x2040C0u), 0.7);
  QtPolygonRaster raster;
  QImage ours(kSide, kSide, QImage::Format_RGB32);
  ours.fill(kBackground);
  ASSERT_TRUE(raster.FillConvex(ours, face, qPremultiply(qRgba(0x20, 0x40, 0xC0, 179)), &clip));
  QImage qt(kSide, kSide, QImage::Format_RGB32);
  qt.fill(kBackground);
  QPainter p(&qt);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setClipRect(clip);
  QtOvalSprites::FillAndStroke(p, QtOvalSprites::ToPainterPath(path), path);
  p.end();
  EXPECT_LE(MaxChannelDifference(ours, qt), 4);
  EXPECT_EQ(ours.pixel(60, 20), kBackground);  // inside the face, outside the clip
  EXPECT_NE(ours.pixel(60, 40), kBackground);  // inside both
}

TEST(QtStraightPaintTest, ShapesAcrossTheEdgesDrawWhatReachesIn) {
  // Each shape swept across the four edges, from wholly off the surface to
  // just inside: the surface shows what a larger surface, holding the
  // whole shape, shows of it there.
  constexpr int kMargin = 16;
  auto marker = [](double x, double y) { return Marker(x, y, 3); };
  auto side = [](double x, double y) { return Side({x - 9.5, y - 4.25}, {x + 9.5, y + 4.25}, 2.25, Color(0x2040C0u), 1); };
  auto face = [](double x, double y) {
    return Face({{x - 7.5, y - 6.25}, {x + 7.5, y - 5.5}, {x + 0.25, y + 6.75}}, Color(0x20A040u), 0.6);
  };
  const std::function<VectorPath(double, double)> shapes[] = {marker, side, face};
  auto drawn = [](const VectorPath& vp, int side, int shift) {
    QtGraphics g(side, side);
    g.ForeColor(Color(kBackground & 0xFFFFFFu));
    g.FillRect(0, 0, side, side);
    g.DrawVectorPath(vp);
    return g.Image().copy(shift, shift, kSide, kSide);
  };
  const QImage blank = drawn(VectorPath(), kSide, 0);
  int touched = 0;
  for (std::size_t k = 0; k < std::size(shapes); ++k) {
    for (double d = -14; d <= 2; d += 0.375) {
      const double mid = kSide / 2 + 0.125;
      for (auto [x, y] : {std::pair{d, mid}, {kSide - d, mid}, {mid, d}, {mid, kSide - d}}) {
        const QImage small = drawn(shapes[k](x, y), kSide, 0);
        EXPECT_EQ(small, drawn(shapes[k](x + kMargin, y + kMargin), kSide + 2 * kMargin, kMargin))
            << k << " at " << x << ", " << y;
        if (small != blank) ++touched;
      }
    }
  }
  // Most of the sweep reaches into the surface.
  EXPECT_GT(touched, 100);
}

TEST(QtStraightPaintTest, SidesByTheThousandDrawTheSameAfterManyOtherShapes) {
  const int n = 3000;
  auto sides = [&] {
    QtGraphics g(kSide, kSide);
    for (int i = 0; i < n; ++i) {
      const double x = 5 + (i % 100) * 1.1, y = 5 + (i / 100) * 3.7;
      g.DrawVectorPath(Side({x, y}, {x + 7.3, y + 4.1}, 1.5, Color(0x000000u), 0.05));
    }
    return g.Image();
  };
  const QImage first = sides();
  EXPECT_EQ(sides(), first);
  {
    // Enough other shapes that the filler's buffers grow and are reused.
    QtGraphics other(kSide, kSide);
    for (int i = 0; i < 150000; ++i) {
      const double x = 1 + (i % 400) * 0.29, y = 1 + (i / 400) * 0.31;
      other.DrawVectorPath(Face({{x, y}, {x + 2, y}, {x + 1, y + 2}}, Color(0x2040C0u), 0.5));
    }
  }
  EXPECT_EQ(sides(), first);
}
}  // namespace

namespace {
// The shape drawn by raster on a w x h image, moved by (dx, dy); false
// when the filler left it to Qt.
bool Drawn(QtPolygonRaster& raster, QImage& img, const std::vector<QPointF>& outline, double dx, double dy,
           bool stroke) {
  std::vector<QPointF> moved;
  for (const QPointF& q : outline) moved.emplace_back(q.x() + dx, q.y() + dy);
  const QRgb colour = qPremultiply(qRgba(0x20, 0x40, 0xC0, 150));
  return stroke ? raster.StrokeLine(img, moved[0], moved[1], 1.75, colour, nullptr)
                : raster.FillConvex(img, moved, colour, nullptr);
}

QImage Blank(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(kBackground);
  return img;
}

// The pixels of img, and of big within the same rectangle moved by (dx, dy).
bool SameWindow(const QImage& img, const QImage& big, int dx, int dy) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != big.pixel(x + dx, y + dy)) return false;
  return true;
}
}  // namespace

TEST(QtStraightPaintTest, ShapesOverTheImagesEdgesGiveThePixelsOfTheirWholeCover) {
  // Only the part of a shape within its image is worked out.  Corners on
  // eighths of a pixel move by whole pixels exactly, so the same face drawn
  // wholly inside a larger image gives the reference pixels.
  constexpr int kW = 70, kH = 50, kShift = 300;
  struct Case {
    const char* what;
    std::vector<QPointF> outline;
    bool stroke;
  };
  const Case cases[] = {
      {"over the left edge", {{-40.125, 10.5}, {30.25, 5.75}, {20.5, 40.375}}, false},
      {"over the top edge", {{10.5, -60.25}, {50.75, -5.125}, {25.375, 30.5}}, false},
      {"over the right edge", {{40.125, 10.5}, {130.25, 25.75}, {60.5, 45.375}}, false},
      {"over the bottom edge", {{10.5, 20.25}, {55.75, 35.125}, {30.375, 140.5}}, false},
      {"over all four", {{-30.5, -20.25}, {110.75, -15.125}, {95.375, 90.5}, {-25.125, 80.875}}, false},
      {"a thin sliver across", {{-100.5, 24.25}, {200.75, 26.125}, {200.875, 26.5}}, false},
      {"wholly right of it", {{80.5, 10.25}, {120.75, 15.125}, {100.375, 40.5}}, false},
      {"wholly below it", {{10.5, 60.25}, {50.75, 65.125}, {30.375, 90.5}}, false},
      {"wholly above it", {{10.5, -60.25}, {50.75, -55.125}, {30.375, -10.5}}, false},
      {"too big for the filler", {{-200.5, -200.25}, {400.75, -200.125}, {400.375, 400.5}, {-200.125, 400.875}}, false},
  };
  for (const Case& c : cases) {
    QtPolygonRaster raster;
    QImage img = Blank(kW, kH), big = Blank(kW + 2 * kShift, kH + 2 * kShift);
    const bool drawn = Drawn(raster, img, c.outline, 0, 0, c.stroke);
    EXPECT_EQ(Drawn(raster, big, c.outline, kShift, kShift, c.stroke), drawn) << c.what;
    EXPECT_TRUE(!drawn || SameWindow(img, big, kShift, kShift)) << c.what;
  }
  // Sides over the right and the bottom edges, and a face: on the larger
  // image they are wholly inside, unmoved.  The raster that drew on the
  // smaller image first keeps that image's part apart from the whole.
  const Case unmoved[] = {
      {"a side over the right edge", {{20.3, 10.7}, {260.6, 40.2}}, true},
      {"a side over the bottom edge", {{30.3, 5.7}, {45.6, 250.2}}, true},
      {"a long side over both", {{5.1, 3.9}, {290.4, 270.7}}, true},
      {"a face over both", {{40.125, 30.5}, {230.25, 45.75}, {60.5, 245.375}}, false},
  };
  QtPolygonRaster shared;
  for (const Case& c : unmoved) {
    QtPolygonRaster fresh;
    QImage img = Blank(kW, kH), big = Blank(kW + kShift, kH + kShift), again = big;
    ASSERT_TRUE(Drawn(fresh, big, c.outline, 0, 0, c.stroke)) << c.what;
    ASSERT_TRUE(Drawn(shared, img, c.outline, 0, 0, c.stroke)) << c.what;
    ASSERT_TRUE(Drawn(shared, again, c.outline, 0, 0, c.stroke)) << c.what;
    EXPECT_TRUE(SameWindow(img, big, 0, 0)) << c.what;
    EXPECT_EQ(again, big) << c.what;
  }
}

TEST(QtStraightPaintTest, ALongSideIsPaintedAsItsWholeLengthWas) {
  // Lines are drawn to where they meet the lines of the frame's edges: one
  // nearly parallel to an edge reaches hundreds of thousands of pixels off
  // the canvas.  The surface paints only what reaches the image, and its
  // pixels are those of the whole side: as Qt strokes the whole of it (but
  // for its rounding to 1/64 pixel), and as the filler covers the whole of
  // one it can take whole (but for the float sums of the thousands of
  // cells left of the image, a level at most).
  constexpr int kW = 398, kH = 766;
  const Color black(0x000000u), blue(0x0000C8u);
  struct Case {
    const char* what;
    VectorPath path;
  };
  const Case cases[] = {
      {"nearly level, 835,000 pixels long", Side({-365000.25, 200.3}, {470000.5, 201.1}, 1.5, blue, 1)},
      {"nearly level, 6,400 pixels long", Side({-3000.25, 400.3}, {3400.5, 401.7}, 1.5, black, 1)},
      {"nearly upright, far beyond both ends", Side({120.6, -250000}, {121.9, 310000}, 1.5, black, 1)},
      {"a diagonal past the corners", Side({-50.5, -80.25}, {450.75, 850.5}, 1.5, black, 1)},
      {"a long steep translucent diagonal", Side({-40000.3, -70000.1}, {40000.7, 70000.9}, 2.25, blue, 0.5)},
      {"a long hairline", Side({-200000, 300.5}, {300000, 301.5}, 1, black, 1)},
  };
  auto blank = [] {
    QImage img(kW, kH, QImage::Format_RGB32);
    img.fill(kBackground);
    return img;
  };
  int wholeCovers = 0;
  for (const Case& c : cases) {
    QtGraphics g(kW, kH);
    g.ForeColor(Color(kBackground & 0xFFFFFFu));
    g.FillRect(0, 0, kW, kH);
    g.DrawVectorPath(c.path);
    const QImage ours = g.Image();
    int painted = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) painted += ours.pixel(x, y) != kBackground ? 1 : 0;
    EXPECT_GT(painted, 390) << c.what;
    QImage stroked = blank();
    {
      QPainter p(&stroked);
      p.setRenderHint(QPainter::Antialiasing, true);
      QtOvalSprites::FillAndStroke(p, QtOvalSprites::ToPainterPath(c.path), c.path);
    }
    EXPECT_LE(MaxChannelDifference(ours, stroked), 2) << c.what;
    const VectorPath::Subpath& sp = c.path.subpaths.front();
    QColor colour(c.path.strokeColor.Red(), c.path.strokeColor.Green(), c.path.strokeColor.Blue());
    colour.setAlphaF(static_cast<float>(c.path.strokeOpacity));
    QImage covered = blank();
    QtPolygonRaster whole;
    if (whole.StrokeLine(covered, QPointF(sp.start.x, sp.start.y), QPointF(sp.segments[0].to.x, sp.segments[0].to.y),
                         c.path.strokeWidth, qPremultiply(colour.rgba()), nullptr)) {
      ++wholeCovers;
      EXPECT_LE(MaxChannelDifference(ours, covered), 1) << c.what;
    }
  }
  EXPECT_EQ(wholeCovers, 2);
}

namespace {
// A tall surface painted frame after frame as a flip or a drag paints it:
// the background, then long sides that all moved since the frame before.
constexpr int kTallW = 240, kTallH = 3300, kTallSides = 100;

VectorPath TallSide(int frame, int i) {
  const double x = 4 + 1.8 * i + 0.3 * frame;
  return Side({x, -2}, {x + 30.5, kTallH + 2.0}, 2.5, Color(0x2040C0u), 0.8);
}

QImage TallFrame(QtGraphics& g, int frame) {
  g.ForeColor(Color(kBackground & 0xFFFFFFu));
  g.FillRect(0, 0, kTallW, kTallH);
  for (int i = 0; i < kTallSides; ++i) g.DrawVectorPath(TallSide(frame, i));
  return g.Image();
}

}  // namespace

TEST(QtStraightPaintTest, FramesOfMovedShapesEachGiveTheirOwnPixels) {
  // Each frame holds a million pixel runs of shapes not drawn before: what
  // the surface works out for one frame must never spill into the memory
  // or the pixels of the next.
  constexpr int kFrames = 4;
  QtGraphics g(kTallW, kTallH);
  std::vector<QImage> frames;
  for (int frame = 0; frame < kFrames; ++frame) frames.push_back(TallFrame(g, frame).copy());
  const QImage blank = [] {
    QtGraphics b(kTallW, kTallH);
    b.ForeColor(Color(kBackground & 0xFFFFFFu));
    b.FillRect(0, 0, kTallW, kTallH);
    return b.Image();
  }();
  for (int frame = 0; frame < kFrames; ++frame) {
    QtGraphics alone(kTallW, kTallH);
    EXPECT_EQ(frames[static_cast<std::size_t>(frame)], TallFrame(alone, frame)) << "frame " << frame;
    EXPECT_NE(frames[static_cast<std::size_t>(frame)], blank) << "frame " << frame;
  }
}

TEST(QtStraightPaintTest, AShapeCutByADirtyRectangleGivesTheFullPaintsPixelsThere) {
  // A repaint puts the background back in a rectangle and draws every shape
  // again under that clip: inside it the pixels must be exactly those of
  // the full paint, outside it nothing may change.
  constexpr int kW = 160, kH = 140;
  const std::vector<VectorPath> shapes = {
      Face({{-30.25, 10.5}, {190.75, 30.125}, {70.375, 170.5}}, Color(0x20A040u), 0.45),
      Face({{-700.25, 10.5}, {900.75, 120.125}, {50.375, 900.5}}, Color(0xC02010u), 0.3),
      Face({{-7000.25, 30.5}, {9000.75, 95.125}, {50.375, 9000.5}}, Color(0x2040C0u), 0.25),
      Face({{40.5, 40.25}, {120.75, 44.125}, {80.5, 110.875}}, Color(0x2040C0u), 0.6),
      Side({-40000.3, 60.2}, {52000.6, 63.9}, 1.5, Color(0x000000u), 1),
      Side({70.3, -9000.5}, {82.6, 9500.25}, 2.25, Color(0xC02010u), 0.7),
      Side({-20.5, -30.25}, {200.75, 180.5}, 2, Color(0x2040C0u), 0.8),
      Side({10.5, 130.25}, {150.75, 5.5}, 4, Color(0x20A040u), 0.5),
      Marker(78.3, 61.7, 4),
      Marker(3.2, 100.6, 4),
      Side({12.345678, 70.987654}, {151.23457, 64.321987}, 1.5, Color(0x000000u), 1),
      Side({61.1, 2.3}, {97.7, 133.9}, 3, Color(0x000000u), 1),
      Side({3.7, 40.1}, {157.3, 99.3}, 2, Color(0x2040C0u), 1),
  };
  auto paint = [&](const QRect* clip) {
    QtGraphics g(kW, kH);
    g.ForeColor(Color(kBackground & 0xFFFFFFu));
    g.FillRect(0, 0, kW, kH);
    if (clip) g.SetClip(clip->x(), clip->y(), clip->width(), clip->height());
    for (const VectorPath& vp : shapes) g.DrawVectorPath(vp);
    return g.Image().copy();
  };
  const QImage full = paint(nullptr);
  const QRect rects[] = {{64, 48, 32, 32}, {0, 56, 160, 16}, {72, 0, 16, 140}, {0, 0, 16, 16},
                         {144, 112, 16, 28}, {33, 97, 7, 3},   {75, 58, 1, 1}};
  for (const QRect& r : rects) {
    const ClipComparison c = CompareUnderClip(full, paint(&r), r, kBackground);
    EXPECT_EQ(c.differ, 0) << "in " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " of "
                           << c.inside;
    EXPECT_EQ(c.spilled, 0) << "outside " << r.x() << "," << r.y();
  }
}

TEST(QtStraightPaintTest, ASidesMiddleRowsGiveEachPixelItsShareOfTheBand) {
  // Between its round ends a side is the band |s| <= width / 2 about its
  // line; each pixel there takes the area of the unit square about its
  // centre that lies in the band, rounded to a level, blended as Qt blends
  // a solid colour.  The filler must give every pixel exactly that, worked
  // out one at a time here, whatever its side's slope, width, colour and
  // clip.
  constexpr int kW = 150, kH = 130;
  std::mt19937 rng(60);
  std::uniform_real_distribution<double> u(0, 1);
  auto expected = [](QImage& img, QPointF a, QPointF b, double width, QRgb colour, const QRect& rows) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y(), length = std::hypot(dx, dy);
    const double nx = -dy / length, ny = dx / length;
    const double across = std::fabs(nx), along = std::fabs(ny);
    const double lo = std::fabs(across - along) / 2, hi = (across + along) / 2;
    const double slope = 1 / std::max(across, along);
    const double corner = across * along > 0 ? 1 / (2 * across * along) : 0;
    // The share of the square on the side s <= t of a line of that normal.
    auto under = [&](double t) {
      if (t <= -hi) return 0.0;
      if (t >= hi) return 1.0;
      if (t < -lo) return (t + hi) * (t + hi) * corner;
      if (t > lo) return 1 - (hi - t) * (hi - t) * corner;
      return 0.5 + t * slope;
    };
    const double r = width / 2;
    for (int y = rows.top(); y <= rows.bottom(); ++y)
      for (int x = rows.left(); x <= rows.right(); ++x) {
        const double s = nx * (0.5 - a.x()) + ny * (y + 0.5 - a.y()) + nx * x;
        const auto level = static_cast<unsigned>(std::clamp(under(r - s) - under(-r - s), 0.0, 1.0) * 255 + 0.5);
        if (level == 0) continue;
        const QRgb shade = level == 255 ? colour : qtblend::ByteMul(colour, level);
        QRgb& pixel = reinterpret_cast<QRgb*>(img.scanLine(y))[x];
        pixel = shade + qtblend::ByteMul(pixel, 255u - qAlpha(shade));
      }
  };
  int sides = 0, translucent = 0, thin = 0;
  long painted = 0, differ = 0;
  QtPolygonRaster raster;
  for (int i = 0; i < 400; ++i) {
    // Sides at every slope, the level and upright ones too, long enough to
    // have middle rows, over a background of every colour.
    const double angle = i % 10 == 0 ? (i / 10 % 8) * std::numbers::pi / 4 : u(rng) * 2 * std::numbers::pi;
    const double length = 20 + u(rng) * 200;
    const QPointF a(-30 + u(rng) * (kW + 60), -30 + u(rng) * (kH + 60));
    const QPointF b(a.x() + length * std::cos(angle), a.y() + length * std::sin(angle));
    const double widths[] = {1.25, 1.4, 1.5, 2.25, 3, 1 + u(rng) * 9};
    const double width = widths[i % 6];
    const unsigned alpha = i % 3 == 0 ? 64 + rng() % 191 : 255;
    const QRgb colour = qPremultiply(qRgba(rng() % 256, rng() % 256, rng() % 256, alpha));
    // Only the rows the round ends cannot reach, cut to a random clip.
    const int top = static_cast<int>(std::ceil(std::min(a.y(), b.y()) + width + 1));
    const int bottom = static_cast<int>(std::floor(std::max(a.y(), b.y()) - width - 1)) - 1;
    if (bottom < top) continue;
    QRect clip(static_cast<int>(rng() % kW) - 20, top, 10 + static_cast<int>(rng() % kW), bottom - top + 1);
    if (i % 4 == 0) clip.setLeft(-10);
    clip &= QRect(0, 0, kW, kH);
    if (clip.isEmpty()) continue;
    QImage ours(kW, kH, QImage::Format_RGB32);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) ours.setPixel(x, y, 0xFF000000u | (rng() & 0xFFFFFFu));
    const QImage before = ours.copy();
    QImage theirs = ours.copy();
    ASSERT_TRUE(raster.StrokeLine(ours, a, b, width, colour, &clip));
    expected(theirs, a, b, width, colour, clip);
    ++sides;
    translucent += alpha < 255 ? 1 : 0;
    thin += width < 1.45 ? 1 : 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        painted += theirs.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
        differ += ours.pixel(x, y) != theirs.pixel(x, y) ? 1 : 0;
      }
  }
  std::printf("%d sides (%d translucent, %d under 1.45 pixels wide), %ld pixels painted, %ld differ\n", sides,
              translucent, thin, painted, differ);
  EXPECT_GT(sides, 200);
  EXPECT_GT(painted, 10000);
  EXPECT_EQ(differ, 0);
}

TEST(QtStraightPaintTest, FourPixelsAtATimeGiveThePixelsOfTwoAtATime) {
  // Where the processor can, a side's middle rows are worked out four
  // pixels at a time and its outline's cells eight at a time: each pixel
  // must come out as the pair at a time and the run at a time give it, in
  // a row's last pixels too, and nothing may be written past a row's end
  // or the clip.
  constexpr int kW = 97, kH = 83;
  const std::pair<QPointF, QPointF> sides[] = {
      {{40.3, -20.5}, {44.9, 110.25}},  // nearly upright: rows of three or four pixels
      {{50.5, -10}, {50.5, 100}},       // upright
      {{-15.2, -12.7}, {108.6, 95.1}},  // diagonal
      {{-30.4, 20.2}, {130.3, 61.7}},   // shallow: long rows
      {{90.1, -8.3}, {3.7, 91.6}},      // the other way
      {{20.5, 10.25}, {70.75, 66.5}},   // both ends in the image
      {{85.2, 40.1}, {8.9, 47.3}},      // both ends in, shallow
      {{6.3, 30.4}, {90.7, 30.4}},      // level: long runs of one cover
      {{-20.5, 55.85}, {120.25, 55.85}},
      {{6.3, 41.122}, {90.7, 41.122}},  // at 2.25 wide, a top row of level 1
      {{44.9, 80.25}, {40.3, 2.5}},     // nearly upright, drawn upwards: its end b on top
      {{70.75, 66.5}, {20.5, 10.25}},   // both ends in, b on top
      {{1.2, 81.6}, {95.7, 0.4}},       // ends at the corners, their caps cut by the edges
  };
  const double widths[] = {1.25, 1.5, 2.25, 3, 5.5, 10};
  const QRgb colours[] = {0xFF000000u, qPremultiply(qRgba(30, 60, 200, 140)), qPremultiply(qRgba(250, 20, 90, 40))};
  const QRect clips[] = {{0, 0, kW, kH}, {13, 5, 38, 70}, {47, 0, 1, kH}, {0, 30, 60, 9}};
  std::mt19937 rng(4);
  QImage background(kW, kH, QImage::Format_RGB32);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) background.setPixel(x, y, 0xFF000000u | (rng() & 0xFFFFFFu));
  QtPolygonRaster fours, twos;
  twos.FourAtATime(false);
  // What each side and each clip painted, over all the others.
  int bySide[std::size(sides)] = {}, byClip[std::size(clips)] = {};
  for (std::size_t i = 0; i < std::size(sides); ++i)
    for (double width : widths)
      for (QRgb colour : colours)
        for (std::size_t j = 0; j < std::size(clips); ++j) {
          const auto& [a, b] = sides[i];
          QImage four = background.copy(), two = background.copy();
          ASSERT_TRUE(fours.StrokeLine(four, a, b, width, colour, &clips[j]));
          ASSERT_TRUE(twos.StrokeLine(two, a, b, width, colour, &clips[j]));
          int differ = 0, painted = 0;
          for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
              differ += four.pixel(x, y) != two.pixel(x, y) ? 1 : 0;
              painted += two.pixel(x, y) != background.pixel(x, y) ? 1 : 0;
            }
          EXPECT_EQ(differ, 0) << "side " << i << " width " << width << " colour " << std::hex << colour << std::dec
                               << " clip " << j;
          bySide[i] += painted;
          byClip[j] += painted;
        }
  for (int painted : bySide) EXPECT_GT(painted, 1000);
  for (int painted : byClip) EXPECT_GT(painted, 100);
  // Faces, narrow and zoomed far over the image (rows of many cells no
  // edge wrote between their two edges), translucent and opaque.
  const std::vector<std::vector<QPointF>> faces = {
      {{10.3, 20.7}, {55.6, 15.2}, {22.1, 70.9}},
      {{-300.3, 30.7}, {700.6, 50.2}, {30.1, 650.9}},
      {{-3000.3, 10.7}, {7000.6, 40.2}, {30.1, 6500.9}},
      {{5.5, 5.25}, {90.75, 8.5}, {88.125, 77.5}, {7.25, 70.75}},
  };
  for (std::size_t i = 0; i < faces.size(); ++i)
    for (QRgb colour : colours)
      for (std::size_t j = 0; j < std::size(clips); ++j) {
        QImage four = background.copy(), two = background.copy();
        ASSERT_TRUE(fours.FillConvex(four, faces[i], colour, &clips[j]));
        ASSERT_TRUE(twos.FillConvex(two, faces[i], colour, &clips[j]));
        int differ = 0, painted = 0;
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x) {
            differ += four.pixel(x, y) != two.pixel(x, y) ? 1 : 0;
            painted += two.pixel(x, y) != background.pixel(x, y) ? 1 : 0;
          }
        EXPECT_EQ(differ, 0) << "face " << i << " colour " << std::hex << colour << std::dec << " clip " << j;
        EXPECT_GT(painted, 0) << "face " << i << " clip " << j;
      }
}
