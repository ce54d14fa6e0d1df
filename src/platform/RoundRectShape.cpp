/*
 * Draws the outline as four straight sides joined by four cubic arcs, worked out around the centre
 * and mapped point by point through one transform.
 */
#include "platform/RoundRectShape.h"

#include <algorithm>
#include <cmath>

#include "platform/Graphics.h"
#include "platform/VectorPath.h"

void RoundRectShape::Render(Graphics& g, const Affine2D& place) const {
  const Affine2D m = Placement(place);
  // The absolute value keeps the upper bounds of the clamps below from going under 0, which
  // std::clamp does not allow.
  const double w = std::fabs(Width()) / 2, h = std::fabs(Height()) / 2;
  // Half the diameter, at most half the side: width 100 with a corner of 300 gives 50, and the
  // straight part shrinks to nothing.
  const double rx = std::clamp(cornerWidth_ / 2, 0.0, w);
  const double ry = std::clamp(cornerHeight_ / 2, 0.0, h);
  constexpr double k = 0.5522847498307936;  // cubic approximation of a quarter circle
  auto pt = [&m](double x, double y) { return VectorPath::Point{m.MapX(x, y), m.MapY(x, y)}; };
  auto line = [&](double x, double y) { return VectorPath::Segment{false, {}, {}, pt(x, y)}; };
  auto arc = [&](double c1x, double c1y, double c2x, double c2y, double x, double y) {
    return VectorPath::Segment{true, pt(c1x, c1y), pt(c2x, c2y), pt(x, y)};
  };
  VectorPath path;
  VectorPath::Subpath sub;
  sub.start = pt(-w + rx, -h);
  // Each piece begins where the one before ended; the last arc returns to the start.
  sub.segments = {
      line(w - rx, -h),
      arc(w - rx + k * rx, -h, w, -h + ry - k * ry, w, -h + ry),
      line(w, h - ry),
      arc(w, h - ry + k * ry, w - rx + k * rx, h, w - rx, h),
      line(-w + rx, h),
      arc(-w + rx - k * rx, h, -w, h - ry + k * ry, -w, h - ry),
      line(-w, -h + ry),
      arc(-w, -h + ry - k * ry, -w + rx - k * rx, -h, -w + rx, -h),
  };
  sub.closed = true;
  path.subpaths.push_back(std::move(sub));
  DrawOutline(g, path);
}
