/*
 * Draws the rectangle as a path of mapped corners, while the hit test goes the other way and
 * brings the point to the unturned rectangle.
 */
#include "platform/RectShape.h"

#include <cmath>

#include "platform/Graphics.h"
#include "platform/VectorPath.h"

void RectShape::Render(Graphics& g, const Affine2D& place) const {
  const Affine2D m = Placement(place);
  const double w = width_ / 2, h = height_ / 2;
  auto pt = [&m](double x, double y) { return VectorPath::Point{m.MapX(x, y), m.MapY(x, y)}; };
  VectorPath path;
  VectorPath::Subpath sub;
  sub.start = pt(-w, -h);
  sub.segments = {{false, {}, {}, pt(w, -h)}, {false, {}, {}, pt(w, h)}, {false, {}, {}, pt(-w, h)}};
  // Closing supplies the fourth side, from (-w, h) back to the start.
  sub.closed = true;
  path.subpaths.push_back(std::move(sub));
  DrawOutline(g, path);
}

bool RectShape::Contains(double x, double y) const {
  // Guards the divisions by Scale() below.
  if (Scale() == 0) return false;
  // Back into the rectangle's own frame: moved, turned back, unscaled.
  const double dx = x - X(), dy = y - Y();
  const double cs = std::cos(Rotation()), sn = std::sin(Rotation());
  const double u = (cs * dx + sn * dy) / Scale();
  const double v = (-sn * dx + cs * dy) / Scale();
  // Unrotated, with width 100 and scale 2, a point 80 to the right gives u = 40, within 50.
  return std::fabs(u) <= std::fabs(width_) / 2 && std::fabs(v) <= std::fabs(height_) / 2;
}
