// The surface queues its faces, sides and markers and blends them in bands
// of rows on the paint workers.  Whatever the threads, the picture must be
// the one drawing each shape at once gives, to the bit.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <initializer_list>

#include "platform/VectorPath.h"
#include "qt/QtGraphics.h"
#include "qt/QtPaintWorkers.h"

namespace {
constexpr int kW = 300, kH = 260;

VectorPath Face(std::initializer_list<VectorPath::Point> points, Color c, double opacity) {
  VectorPath vp;
  VectorPath::Subpath sp;
  sp.start = *points.begin();
  for (auto it = points.begin() + 1; it != points.end(); ++it) sp.segments.push_back({false, {}, {}, *it});
  sp.closed = true;
  vp.subpaths.push_back(sp);
  vp.strokeOpacity = 0;
  vp.fillColor = c;
  vp.fillOpacity = opacity;
  return vp;
}

VectorPath Side(VectorPath::Point a, VectorPath::Point b, Color c, double opacity) {
  VectorPath vp;
  VectorPath::Subpath sp;
  sp.start = a;
  sp.segments.push_back({false, {}, {}, b});
  vp.subpaths.push_back(sp);
  vp.strokeColor = c;
  vp.strokeOpacity = opacity;
  vp.strokeWidth = 1.5;
  return vp;
}

VectorPath Marker(double x, double y) {
  VectorPath vp;
  VectorPath::Subpath sp;
  const double r = 3, k = 0.5523 * r;
  sp.start = {x + r, y};
  sp.segments = {{true, {x + r, y + k}, {x + k, y + r}, {x, y + r}},
                 {true, {x - k, y + r}, {x - r, y + k}, {x - r, y}},
                 {true, {x - r, y - k}, {x - k, y - r}, {x, y - r}},
                 {true, {x + k, y - r}, {x + r, y - k}, {x + r, y}}};
  sp.closed = true;
  vp.subpaths.push_back(sp);
  vp.ellipse = VectorPath::Ellipse{x, y, r, r};
  vp.strokeColor = Color(0x000000u);
  vp.strokeWidth = 1;
  vp.strokeOpacity = 1;
  vp.fillColor = Color(0xE0E020u);
  vp.fillOpacity = 0.7;
  return vp;
}

// A figure of overlapping translucent triangles (each over several bands
// of rows, some clipped), their sides and corner markers, with text and a
// face Qt fills drawn between them and more triangles over those.  On a
// surface of w x h (at least kW x kH; the figure lies within kW x kH),
// drawn with the paint workers at `threads`; each drawing in the pixels
// before the next when `oneByOne`.
QImage Figure(int w, int h, int threads, bool oneByOne) {
  QtPaintWorkers& workers = QtPaintWorkers::Shared();
  const int kept = workers.Threads();
  workers.Resize(threads);
  QtGraphics g(w, h);
  g.ForeColor(Color(0xF7F7E5u));
  g.FillRect(0, 0, w, h);
  auto draw = [&](const VectorPath& vp) {
    g.DrawVectorPath(vp);
    if (oneByOne) g.Image();
  };
  auto triangles = [&](double shift, double opacity) {
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 7; ++col) {
        const double x = 8.25 + col * 38.5 + shift, y = 6.5 + row * 47.75 + shift;
        if (row == 2 && col % 2 == 0) g.SetClip(static_cast<int>(x) + 6, static_cast<int>(y) - 3, 30, 40);
        const Color c(static_cast<std::uint32_t>((row * 40 + col * 25) % 256) << 16 | 0x60C0u);
        draw(Face({{x, y}, {x + 52.5, y + 9.25}, {x + 17.75, y + 61.5}}, c, opacity));
        draw(Side({x, y}, {x + 52.5, y + 9.25}, Color(0x000000u), 0.6));
        draw(Side({x + 17.75, y + 61.5}, {x, y}, Color(0x802000u), 1));
        if (row == 2 && col % 2 == 0) g.ResetClip();
        draw(Marker(x + 52.5, y + 9.25));
      }
  };
  triangles(0, 0.35);
  // Drawn by Qt, between the filler's: a concave face and bold text.
  draw(Face({{20, 30}, {280, 40}, {150, 120}, {270, 230}, {30, 220}}, Color(0x20A040u), 0.4));
  g.ForeColor(Color(0x102080u));
  g.TextSize(28);
  g.Bold(true);
  g.DrawString("Bandes de lignes", 12, 140);
  if (oneByOne) g.Image();
  triangles(11.125, 0.5);
  const QImage drawn = g.Image().copy(0, 0, kW, kH);
  workers.Resize(kept);
  return drawn;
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
