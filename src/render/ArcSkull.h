#pragma once
// The drawing of a circle or an arc: three cubic curves, one per third,
// kept in canvas pixels as offsets from the canvas image of the centre.  A
// full circle is drawn as its filled outline with the three strokes on top,
// an arc as its three strokes only.
#include <cstdint>

#include "render/NSkull.h"

class ArcSkull : public NSkull {
public:
  // Three cubic curves at the canvas image of the document point p; their
  // places come with the first update.
  explicit ArcSkull(const BasicPoint& p);

  // Refreshed from skullof unless a flip is animated, then drawn.
  void paint(Graphics& g) override;
  using NSkull::paint;
  // Place and curves from the shape's skeleton, whose arc data are current.
  void update(Shape& s) override;
  using NSkull::update;
  // Colour and opacity of the three curves; the figure's own stay.
  void updatebordercolor(Color c, double opacity) override;
  // Width of the three curves; the figure's own stays.
  void updateborderwidth(double w) override;
  // Control point i (0 to 5) := the pixel offset v.
  void updatectrl(std::int64_t i, const BasicPoint& v) override;
  void updatecurvecolor(Shape& s, Color c) override;
  // The refresh at k times the size, the place included; ref stays the
  // unscaled canvas point.
  void scale(Shape& s, double k);

private:
  void Refresh(Shape& s, double k);
};
