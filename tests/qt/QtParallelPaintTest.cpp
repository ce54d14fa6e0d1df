// The surface queues its faces, sides and markers and blends them in bands
// of rows on the paint workers.  Whatever the threads, the picture must be
// the one drawing each shape at once gives, to the bit.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/OvalShape.h"
#include "platform/VectorPath.h"
#include "qt/QtGraphics.h"
#include "qt/QtPaintWorkers.h"
#include "qt/QtPolygonRaster.h"

namespace {
constexpr int kW = 300, kH = 260;

// A closed face, or a side of 1.5 px.
VectorPath Straight(std::initializer_list<VectorPath::Point> points, Color c, double opacity) {
  VectorPath vp;
  vp.subpaths.push_back({*points.begin(), {}, points.size() > 2});
  for (auto it = points.begin() + 1; it != points.end(); ++it) vp.subpaths[0].segments.push_back({false, {}, {}, *it});
  if (points.size() > 2) {
    vp.strokeOpacity = 0;
    vp.fillColor = c;
    vp.fillOpacity = opacity;
  } else {
    vp.fillOpacity = 0;
    vp.strokeColor = c;
    vp.strokeOpacity = opacity;
    vp.strokeWidth = 1.5;
  }
  return vp;
}

// A surface of w x h on its background, drawn with the paint workers at
// `threads` (as many as before again once it goes); each drawing in the
// pixels before the next when `oneByOne`.
struct Surface {
  Surface(int w, int h, int threads, bool oneByOne) : g(w, h), oneByOne(oneByOne) {
    QtPaintWorkers::Shared().Resize(threads);
    g.ForeColor(Color(0xF7F7E5u));
    g.FillRect(0, 0, w, h);
  }
  ~Surface() { QtPaintWorkers::Shared().Resize(kept); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  void Draw(const VectorPath& vp) {
    g.DrawVectorPath(vp);
    if (oneByOne) g.Image();
  }
  QImage Drawn() { return g.Image().copy(0, 0, kW, kH); }

  const int kept = QtPaintWorkers::Shared().Threads();
  QtGraphics g;
  const bool oneByOne;
};

// A figure of overlapping translucent triangles (each over several bands
// of rows, some clipped), their sides and corner markers, with text and a
// face Qt fills drawn between them and more triangles over those: enough
// between those that the workers take them.  On a
// surface of w x h (at least kW x kH; the figure lies within kW x kH),
// drawn with the paint workers at `threads`; each drawing in the pixels
// before the next when `oneByOne`.  Nothing reaches within a few pixels of
// the edges, where sides are cut to the image and so depend on its size.
QImage Figure(int w, int h, int threads, bool oneByOne) {
  Surface s(w, h, threads, oneByOne);
  QtGraphics& g = s.g;
  OvalShape marker;
  marker.Width(6);
  marker.Height(6);
  marker.BorderColor(Color(0x000000u));
  marker.Border(100);
  marker.BorderWidth(1);
  marker.FillColor(Color(0xE0E020u));
  marker.Fill(70);
  auto draw = [&s](const VectorPath& vp) { s.Draw(vp); };
  auto triangles = [&](double shift, double opacity) {
    for (int row = 0; row < 6; ++row)
      for (int col = 0; col < 7; ++col) {
        const double x = 6.25 + col * 36.5 + shift, y = 6.5 + row * 35 + shift;
        if (row == 2 && col % 2 == 0) g.SetClip(static_cast<int>(x) + 6, static_cast<int>(y) - 3, 30, 40);
        const Color c(static_cast<std::uint32_t>((row * 40 + col * 25) % 256) << 16 | 0x60C0u);
        draw(Straight({{x, y}, {x + 44.5, y + 9.25}, {x + 17.75, y + 52.5}}, c, opacity));
        draw(Straight({{x, y}, {x + 44.5, y + 9.25}}, Color(0x000000u), 0.6));
        draw(Straight({{x + 17.75, y + 52.5}, {x, y}}, Color(0x802000u), 1));
        if (row == 2 && col % 2 == 0) g.ResetClip();
        // A vertex's marker, as points draw theirs.
        g.DrawObject(marker, x + 44.5, y + 9.25);
        if (oneByOne) g.Image();
      }
  };
  triangles(0, 0.35);
  triangles(5.5, 0.25);
  // Drawn by Qt, between the filler's: a concave face and bold text.
  draw(Straight({{20, 30}, {280, 40}, {150, 120}, {270, 230}, {30, 220}}, Color(0x20A040u), 0.4));
  g.ForeColor(Color(0x102080u));
  g.TextSize(28);
  g.Bold(true);
  g.DrawString("Bandes de lignes", 12, 140);
  if (oneByOne) g.Image();
  triangles(11.125, 0.5);
  triangles(16.5, 0.3);
  return s.Drawn();
}
}  // namespace

TEST(QtParallelPaintTest, ShapesBlendedInBandsOnSeveralThreadsGiveThePixelsOfShapesDrawnOneByOne) {
  // Drawn one by one on a larger surface, whose covers are worked out and
  // kept apart from the smaller one's (a cover is kept by its image's
  // size): the reference.
  const QImage reference = Figure(kW + 1, kH + 1, 1, true);
  // First with covers worked out on the threads, then with those covers
  // kept; on four threads, sixteen bands of 17 rows.
  for (int threads : {4, 4, 1, 3}) EXPECT_TRUE(Figure(kW, kH, threads, false) == reference) << threads << " threads";
}

namespace {
// Boxes filled whole (large enough that the surface queues them with the
// shapes, for the workers to fill band by band) or row by row (each row
// small enough that Qt's painter fills it at once), under and over
// triangles: a background, a box cut by a clip, one reaching off the
// image.
QImage Boxes(int threads, bool byRows) {
  QtPaintWorkers& workers = QtPaintWorkers::Shared();
  const int kept = workers.Threads();
  workers.Resize(threads);
  QtGraphics g(kW, kH);
  auto box = [&](int x, int y, int w, int h, Color c) {
    g.ForeColor(c);
    if (!byRows) return g.FillRect(x, y, w, h);
    for (int row = y; row < y + h; ++row) {
      g.FillRect(x, row, w, 1);
      g.Image();
    }
  };
  auto triangles = [&](double shift) {
    for (int row = 0; row < 6; ++row)
      for (int col = 0; col < 7; ++col) {
        const double x = 6.25 + col * 36.5 + shift, y = 6.5 + row * 35 + shift;
        g.DrawVectorPath(Straight({{x, y}, {x + 44.5, y + 9.25}, {x + 17.75, y + 52.5}}, Color(0x3060C0u), 0.4));
        g.DrawVectorPath(Straight({{x, y}, {x + 44.5, y + 9.25}}, Color(0x000000u), 0.6));
        if (byRows) g.Image();
      }
  };
  // Enough triangles between the boxes that the workers blend in bands.
  box(0, 0, kW, kH, Color(0xF7F7E5u));
  for (double shift : {0.0, 3.25, 5.5}) triangles(shift);
  g.SetClip(40, 50, 150, 120);
  box(20, 30, 200, 100, Color(0xC02020u));
  g.ResetClip();
  for (double shift : {7.5, 9.75, 11.125}) triangles(shift);
  box(-30, 150, 120, 200, Color(0x20A040u));
  for (double shift : {15.25, 16.5}) triangles(shift);
  const QImage drawn = g.Image().copy();
  workers.Resize(kept);
  return drawn;
}
}  // namespace

TEST(QtParallelPaintTest, BoxesFilledInBandsGiveThePixelsOfQtsFillBetweenTheShapes) {
  const QImage reference = Boxes(1, true);
  for (int threads : {4, 1}) EXPECT_TRUE(Boxes(threads, false) == reference) << threads << " threads";
}

namespace {
// Many small triangles and their sides, queued from the bottom row up (a
// row right to left), then slivers and strokes from top to bottom of the
// image: on
// several threads the bands blend while covers are still worked out, each
// band only once those on its rows are, whatever order they came in.
QImage Scattered(int w, int h, int threads, bool oneByOne) {
  Surface s(w, h, threads, oneByOne);
  auto draw = [&s](const VectorPath& vp) { s.Draw(vp); };
  for (int layer = 0; layer < 6; ++layer)
    for (int row = 9; row >= 0; --row)
      for (int col = 11; col >= 0; --col) {
        const double x = 5.25 + col * 21.5 + layer * 3.125, y = 5.5 + row * 21 + layer * 2.75;
        const Color c(static_cast<std::uint32_t>((row * 40 + col * 25 + layer * 60) % 256) << 16 | 0x60C0u);
        draw(Straight({{x, y}, {x + 30.5, y + 6.25}, {x + 11.75, y + 36.5}}, c, 0.35));
        draw(Straight({{x, y}, {x + 30.5, y + 6.25}}, Color(0x000000u), 0.6));
      }
  for (double x = 20.5; x < kW - 20; x += 40)
    draw(Straight({{x, 4.5}, {x + 9.5, 5.25}, {x + 3.75, kH - 4.5}}, Color(0x208040u), 0.5));
  // Last, thick strokes over every row, the slowest covers to work out.
  for (double x = 20.25; x < kW - 60; x += 30) {
    VectorPath side = Straight({{x, 12.5}, {x + 35.5, kH - 12.5}}, Color(0x802000u), 0.45);
    side.strokeWidth = 14.5;
    draw(side);
  }
  return s.Drawn();
}
}  // namespace

TEST(QtParallelPaintTest, BandsBlendingWhileCoversAreWorkedOutWaitForTheCoversOnTheirRows) {
  const QImage reference = Scattered(kW + 1, kH + 1, 1, true);
  for (int threads : {4, 3}) EXPECT_TRUE(Scattered(kW, kH, threads, false) == reference) << threads << " threads";
}

namespace {
// Triangles of many sizes at many fractions of a pixel (no two covers
// alike), more than the workers keep in one share, each with a side;
// drawn twice when `again`, the second time from the covers kept by the
// first.
QImage Varied(int w, int h, int threads, bool oneByOne, bool again) {
  Surface s(w, h, threads, oneByOne);
  auto draw = [&s](const VectorPath& vp) { s.Draw(vp); };
  for (int pass = 0; pass < (again ? 2 : 1); ++pass) {
    if (pass == 1) {
      s.g.ForeColor(Color(0xF7F7E5u));
      s.g.FillRect(0, 0, w, h);
    }
    std::uint32_t seed = 12345;
    auto next = [&seed](double range) {
      seed = seed * 1664525u + 1013904223u;
      return range * (seed >> 8) / double(1u << 24);
    };
    for (int i = 0; i < 1400; ++i) {
      const double x = 6 + next(kW - 60), y = 6 + next(kH - 60), a = 4 + next(40), b = 4 + next(40);
      const Color c(static_cast<std::uint32_t>(i * 37 % 256) << 16 | 0x60C0u);
      draw(Straight({{x, y}, {x + a, y + next(b)}, {x + next(a), y + b}}, c, 0.3));
      draw(Straight({{x, y}, {x + a, y + next(b)}}, Color(0x000000u), 0.5));
    }
  }
  return s.Drawn();
}
}  // namespace

TEST(QtParallelPaintTest, CoversKeptBesideTheBlendsAreFoundAgainWithTheirOwnRuns) {
  const QImage reference = Varied(kW + 1, kH + 1, 1, true, false);
  EXPECT_TRUE(Varied(kW, kH, 4, false, true) == reference);
}

TEST(QtParallelPaintTest, AFigurePaintedAgainIsBlendedFromTheCoversKeptTheTimeBefore) {
  // The same shapes queued again find the covers the last Flush kept, on
  // each of the ways a Flush keeps them, and give the same pixels.
  struct Case {
    const char* what;
    int count;
    double size;
    bool sides;
  };
  const Case cases[] = {
      {"a few shapes, worked out on the painting thread", 10, 12, true},
      {"many small shapes, shared out and blended at once", 300, 3, false},
      {"a figure, its covers worked out beside the blends", 1500, 20, true},
  };
  struct Threads {
    const int kept = QtPaintWorkers::Shared().Threads();
    Threads() { QtPaintWorkers::Shared().Resize(4); }
    ~Threads() { QtPaintWorkers::Shared().Resize(kept); }
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;
  } threads;
  const QRgb face = qPremultiply(qRgba(0x20, 0x40, 0xC0, 90)), side = qPremultiply(qRgba(0, 0, 0, 200));
  for (const Case& c : cases) {
    QtPolygonRaster raster;
    QImage img(600, 400, QImage::Format_RGB32);
    std::size_t queued = 0;
    auto paint = [&] {
      img.fill(0xFFF7F7E5u);
      queued = 0;
      for (int i = 0; i < c.count; ++i) {
        // No two alike: each a little further along than a whole step.
        const double x = 5 + (i % 50) * 11.3 + i * 0.0013, y = 5 + (i / 50) * 12.7;
        const std::vector<QPointF> t{{x, y}, {x + c.size, y + c.size / 3}, {x + c.size / 2, y + c.size}};
        queued += raster.QueueFill(img, t, face, nullptr) ? 1 : 0;
        if (c.sides) queued += raster.QueueStroke(img, t[0], t[1], 1.5, side, nullptr) ? 1 : 0;
      }
      raster.Flush();
    };
    paint();
    ASSERT_EQ(queued, static_cast<std::size_t>(c.count * (c.sides ? 2 : 1))) << c.what;
    EXPECT_EQ(raster.WorkedOut(), queued) << c.what;
    const QImage first = img;
    paint();
    EXPECT_EQ(raster.WorkedOut(), 0u) << c.what;
    EXPECT_TRUE(img == first) << c.what;
  }
}
