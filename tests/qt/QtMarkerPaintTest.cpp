// Small ovals are copied from cached sprites; they must look like the ovals
// drawn from their curves.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/OvalShape.h"
#include "platform/VectorPath.h"
#include "qt/QtGraphics.h"
#include "ImageDifference.h"

namespace {
// The same surface, drawing every outline from its curves.
class CurvesOnly : public QtGraphics {
public:
  using QtGraphics::QtGraphics;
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
}  // namespace
