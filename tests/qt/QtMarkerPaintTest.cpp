// Small ovals are copied from cached sprites; they must look like the ovals
// drawn from their curves.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <utility>
#include <algorithm>
#include <random>
#include <vector>

#include "platform/OvalShape.h"
#include "platform/VectorPath.h"
#include "qt/QtGraphics.h"
#include "qt/QtBlend.h"
#include "qt/QtOvalSprites.h"
#include "ImageDifference.h"

namespace {
// The same surface, drawing every outline from its curves.
class CurvesOnly : public QtGraphics {
public:
  using QtGraphics::QtGraphics;
  // (Past the surface's own way for markers, which copies sprites.)
  void DrawObject(const Object2D& obj, double x, double y) override { Graphics::DrawObject(obj, x, y); }
  void DrawVectorPath(const VectorPath& path) override {
    VectorPath curves = path;
    curves.ellipse.reset();
    QtGraphics::DrawVectorPath(curves);
  }
};

struct MarkerCase {
  const char* what;
  double x, y, radius, width, opacity;
  Color border, fill;
  int tolerance;
};

TEST(QtMarkerPaintTest, CachedOvalsLookLikeTheirCurves) {
  // Sprites sit on an eighth of a pixel: a centre on that grid differs only
  // by the rounding of the channels; any other is moved by at most 1/16
  // pixel, which changes an edge pixel's cover by at most 1/16 * sqrt(2)
  // (23 levels) plus that rounding.
  const MarkerCase cases[] = {
      {"a point's marker on the sprite grid", 100.25, 50.5, 2, 1, 100, Color(0x000000u), Color(0x000000u), 2},
      {"a wider border off the grid", 40.31, 60.77, 2, 1.5, 100, Color(0x204080u), Color(0x204080u), 25},
      {"half opaque, fill and border overlapping", 150.625, 120.125, 3, 2, 50, Color(0x0000FFu), Color(0xFF0000u), 3},
      {"a negative position at the edge", -1.5, 10.375, 2, 1, 100, Color(0x000000u), Color(0x000000u), 2},
      {"too big for a sprite: its curves", 100.3, 100.6, 30, 2, 60, Color(0x00FF00u), Color(0x000080u), 0},
  };
  for (const MarkerCase& c : cases) {
    QtGraphics cached(200, 200);
    CurvesOnly curves(200, 200);
    OvalShape o;
    o.Width(2 * c.radius);
    o.Height(2 * c.radius);
    o.X(c.x);
    o.Y(c.y);
    o.BorderWidth(c.width);
    o.BorderColor(c.border);
    o.FillColor(c.fill);
    o.Border(c.opacity);
    o.Fill(c.opacity);
    for (QtGraphics* g : {&cached, static_cast<QtGraphics*>(&curves)}) {
      g->ForeColor(Color(0xC0C0A0u));  // a background that blending shows
      g->FillRect(0, 0, 200, 200);
      g->DrawObject(o, 0, 0);
      g->DrawObject(o, 0, 0);  // the second copy comes from the cache
    }
    EXPECT_LE(MaxChannelDifference(cached.Image(), curves.Image()), c.tolerance) << c.what;
    // And something was drawn at all.
    EXPECT_NE(cached.Image(), QtGraphics(200, 200).Image()) << c.what;
  }
}
TEST(QtMarkerPaintTest, MarkersThatDifferInOneSettingEachShowTheirOwnLook) {
  // Markers on the sprite grid, each unlike the first in one setting, all
  // drawn once before: each drawn again, from what was kept, still looks
  // like its own curves and not like another's.
  struct Variant {
    const char* what;
    double radius, width, border, fill;
    Color borderColour, fillColour;
    int tolerance;
  };
  // (A border as wide as the radius leaves a hole of a pixel that Qt's
  // stroker covers differently where the same outline lies elsewhere, by
  // up to 10 levels in this one.)
  const Variant variants[] = {
      {"the first", 2, 1, 100, 40, Color(0x000000u), Color(0xFF0000u), 2},
      {"another border opacity", 2, 1, 30, 40, Color(0x000000u), Color(0xFF0000u), 2},
      {"another fill opacity", 2, 1, 100, 100, Color(0x000000u), Color(0xFF0000u), 2},
      {"the two opacities swapped", 2, 1, 40, 100, Color(0x000000u), Color(0xFF0000u), 2},
      {"another border width", 2, 2, 100, 40, Color(0x000000u), Color(0xFF0000u), 12},
      {"another border colour", 2, 1, 100, 40, Color(0x00FF00u), Color(0xFF0000u), 2},
      {"another fill colour", 2, 1, 100, 40, Color(0x000000u), Color(0x0000FFu), 2},
      {"another radius", 3, 1, 100, 40, Color(0x000000u), Color(0xFF0000u), 2},
  };
  auto oval = [](const Variant& v) {
    OvalShape o;
    o.Width(2 * v.radius);
    o.Height(2 * v.radius);
    o.X(50.25);
    o.Y(40.5);
    o.BorderWidth(v.width);
    o.BorderColor(v.borderColour);
    o.FillColor(v.fillColour);
    o.Border(v.border);
    o.Fill(v.fill);
    return o;
  };
  QtGraphics first(100, 100);
  for (const Variant& v : variants) first.DrawObject(oval(v), 0, 0);
  for (const Variant& v : variants) {
    QtGraphics cached(100, 100);
    CurvesOnly curves(100, 100);
    for (QtGraphics* g : {&cached, static_cast<QtGraphics*>(&curves)}) {
      g->ForeColor(Color(0xC0C0A0u));
      g->FillRect(0, 0, 100, 100);
      g->DrawObject(oval(v), 0, 0);
    }
    EXPECT_LE(MaxChannelDifference(cached.Image(), curves.Image()), v.tolerance) << v.what;
  }
}

TEST(QtMarkerPaintTest, OvalsAcrossTheEdgesDrawWhatReachesIn) {
  // Markers, a turned and scaled oval and one too big for a sprite, each
  // swept across the four edges from wholly off the surface to just
  // inside: the surface shows what a larger surface, holding the whole
  // oval, shows of it there.
  constexpr int kSide = 100, kMargin = 64;
  struct Look {
    double rx, ry, width, rotation, scale;
  };
  const Look looks[] = {{2, 2, 1, 0, 1}, {3, 3, 2.5, 0, 1}, {6, 2.5, 1.5, 0.7, 1.5}, {20, 14, 3, 0, 1}};
  auto drawn = [](const Look& l, double x, double y, int side, int shift) {
    QtGraphics g(side, side);
    g.ForeColor(Color(0xC0C0A0u));
    g.FillRect(0, 0, side, side);
    OvalShape o;
    o.Width(2 * l.rx);
    o.Height(2 * l.ry);
    o.X(x + shift);
    o.Y(y + shift);
    o.Rotation(l.rotation);
    o.Scale(l.scale);
    o.BorderWidth(l.width);
    o.BorderColor(Color(0x204080u));
    o.FillColor(Color(0xC02010u));
    o.Border(100);
    o.Fill(60);
    g.DrawObject(o, 0, 0);
    return g.Image().copy(shift, shift, kSide, kSide);
  };
  const QImage blank = QtGraphics(kSide, kSide).Image();
  int touched = 0;
  for (const Look& l : looks) {
    const double far = std::max(l.rx, l.ry) * l.scale + l.width + 4;
    for (double d = -far; d <= 2; d += 0.375) {
      const double mid = kSide / 2 + 0.3125;
      for (auto [x, y] : {std::pair{d, mid}, {kSide - d, mid}, {mid, d}, {mid, kSide - d}}) {
        const QImage small = drawn(l, x, y, kSide, 0);
        EXPECT_EQ(small, drawn(l, x, y, kSide + 2 * kMargin, kMargin)) << l.rx << " at " << x << ", " << y;
        if (small != blank) ++touched;
      }
    }
  }
  // Most of the sweep reaches into the surface.
  EXPECT_GT(touched, 100);
}

TEST(QtMarkerPaintTest, SpritesDroppedWhenTheCacheIsFullAreMadeAgain) {
  // A cache of three: one look at four sub-pixel phases, the first two
  // copied once (so that they are known by phase), then two more made,
  // the last of which drops them all.  Those dropped are no longer there
  // to copy: the surface makes them again from their curves.
  class Paths : public QtGraphics {
  public:
    using QtGraphics::QtGraphics;
    std::vector<VectorPath> drawn;
    void DrawObject(const Object2D& obj, double x, double y) override { Graphics::DrawObject(obj, x, y); }
    void DrawVectorPath(const VectorPath& path) override { drawn.push_back(path); }
  } paths(40, 40);
  for (int phase = 0; phase < 4; ++phase) {
    OvalShape o;
    o.Width(4);
    o.Height(4);
    o.X(20 + phase / 8.0);
    o.Y(20);
    paths.DrawObject(o, 0, 0);
  }
  ASSERT_EQ(paths.drawn.size(), 4u);
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(0xC0C0A0u);
  QtOvalSprites sprites(3);
  auto copy = [&](int phase) {
    return sprites.DrawMade(image, image.size(), QtOvalSprites::LookOf(paths.drawn[phase]), nullptr);
  };
  EXPECT_FALSE(copy(0)) << "not made yet";
  sprites.Draw(image, paths.drawn[0], nullptr);
  sprites.Draw(image, paths.drawn[1], nullptr);
  EXPECT_TRUE(copy(0));
  EXPECT_TRUE(copy(1));
  sprites.Draw(image, paths.drawn[2], nullptr);
  sprites.Draw(image, paths.drawn[3], nullptr);  // the fourth: all dropped first
  EXPECT_FALSE(copy(0));
  EXPECT_FALSE(copy(1));
  EXPECT_TRUE(copy(3));
}
}  // namespace

// A sprite's pixels are copied several at a time: every source alpha, on
// every run length and start, gives each pixel what blending it alone gives.
TEST(QtMarkerPaintTest, ACopyOfManyPixelsBlendsEachAsOneAlone) {
  std::mt19937 rng(6060);
  std::vector<QRgb> src(64), dst(64), alone(64);
  long differ = 0, pixels = 0;
  for (int round = 0; round < 4000; ++round) {
    for (int i = 0; i < 64; ++i) {
      // Every alpha comes up, the opaque and transparent ones often.
      const unsigned pick = rng() % 300;
      const unsigned alpha = pick < 256 ? pick : (pick % 2 ? 255u : 0u);
      src[static_cast<std::size_t>(i)] = qPremultiply(qRgba(rng() % 256, rng() % 256, rng() % 256, alpha));
      dst[static_cast<std::size_t>(i)] = 0xFF000000u | (rng() & 0xFFFFFFu);
    }
    alone = dst;
    const int start = static_cast<int>(rng() % 8), n = static_cast<int>(rng() % 23);
    qtblend::BlendPixels(dst.data() + start, src.data() + start, n);
    for (int i = start; i < start + n; ++i) {
      // One pixel at a time, as Qt's copy blends it.
      const QRgb s = src[static_cast<std::size_t>(i)];
      QRgb& d = alone[static_cast<std::size_t>(i)];
      d = s + qtblend::ByteMul(d, 255u - qAlpha(s));
    }
    pixels += n;
    for (int i = 0; i < 64; ++i) differ += dst[static_cast<std::size_t>(i)] != alone[static_cast<std::size_t>(i)];
  }
  EXPECT_GT(pixels, 30000);
  EXPECT_EQ(differ, 0) << "of " << pixels << " pixels blended";
}
