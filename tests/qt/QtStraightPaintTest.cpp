// Straight faces and sides go through the surface's own filler; they must
// look like what Qt's path filler draws for the same outline and pen.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <initializer_list>

#include "platform/VectorPath.h"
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
      {"a side of no length", Side({50, 50}, {50, 50}, 3, black, 1), 0},
      {"a hairline side", Side({40, 10}, {40, 100}, 1, blue, 1), 0},
  };
  for (const StraightCase& c : cases) {
    const QImage ours = SurfaceDrawn(c.path), qt = QtDrawn(c.path);
    EXPECT_LE(MaxChannelDifference(ours, qt), c.tolerance) << c.what;
    // Drawn again, from its kept cover: the same pixels.
    EXPECT_EQ(SurfaceDrawn(c.path), ours) << c.what;
  }
}

TEST(QtStraightPaintTest, AKeptCoverTakesTheColourOfEachDrawing) {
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
TEST(QtStraightPaintTest, TheFillerKeepsWithinTheClipAsQtDoes) {
  // One rectangle, and two that make a region tested pixel by pixel.
  QRegion one(QRect(30, 25, 40, 50));
  QRegion two = one.united(QRect(75, 60, 30, 30));
  const std::vector<QPointF> face{{10.3, 20.7}, {94.6, 15.2}, {52.1, 101.9}};
  const VectorPath path = Face({{10.3, 20.7}, {94.6, 15.2}, {52.1, 101.9}}, Color(0x2040C0u), 0.7);
  QtPolygonRaster raster;
  for (const QRegion* clip : {&one, &two}) {
    QImage ours(kSide, kSide, QImage::Format_RGB32);
    ours.fill(kBackground);
    ASSERT_TRUE(raster.FillConvex(ours, face, qPremultiply(qRgba(0x20, 0x40, 0xC0, 179)), clip));
    QImage qt(kSide, kSide, QImage::Format_RGB32);
    qt.fill(kBackground);
    QPainter p(&qt);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRegion(*clip);
    QtOvalSprites::FillAndStroke(p, QtOvalSprites::ToPainterPath(path), path);
    p.end();
    EXPECT_LE(MaxChannelDifference(ours, qt), 4) << clip->rectCount();
    EXPECT_EQ(ours.pixel(60, 20), kBackground);  // inside the face, outside the clip
    EXPECT_NE(ours.pixel(60, 40), kBackground);  // inside both
  }
}

TEST(QtStraightPaintTest, CoversKeptByTheThousandAreFoundAgainAfterOthersCrowdThemOut) {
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
    // Enough other shapes that the kept covers are dropped or compacted.
    QtGraphics other(kSide, kSide);
    for (int i = 0; i < 150000; ++i) {
      const double x = 1 + (i % 400) * 0.29, y = 1 + (i / 400) * 0.31;
      other.DrawVectorPath(Face({{x, y}, {x + 2, y}, {x + 1, y + 2}}, Color(0x2040C0u), 0.5));
    }
  }
  EXPECT_EQ(sides(), first);
}
}  // namespace
