/*
 * Turns an oval into four cubic curves and hands them to the graphics in one call. Outline builds
 * the curves under the combined placement and, when that neither turns nor shears, adds the exact
 * ellipse from Upright.
 */
#include "platform/OvalShape.h"

#include <cmath>

#include "platform/Graphics.h"
#include "platform/VectorPath.h"

void OvalShape::Render(Graphics& g, const Affine2D& place) const {
  const VectorPath::Scratch path;
  Outline(*path, place);
  g.DrawVectorPath(*path);
}

bool OvalShape::Outline(VectorPath& path, const Affine2D& place) const {
  const Affine2D m = Placement(place);
  const double a = Width() / 2, b = Height() / 2;
  constexpr double k = 0.5522847498307936;  // cubic approximation of a quarter circle
  auto pt = [&m](double x, double y) { return VectorPath::Point{m.MapX(x, y), m.MapY(x, y)}; };
  auto arc = [&](double c1x, double c1y, double c2x, double c2y, double x, double y) {
    return VectorPath::Segment{true, pt(c1x, c1y), pt(c2x, c2y), pt(x, y)};
  };
  // resize keeps what the path already held, so the start, the segments, the closed flag and the
  // ellipse are all assigned below.
  path.subpaths.resize(1);
  VectorPath::Subpath& sub = path.subpaths.front();
  sub.start = pt(a, 0);
  sub.segments.resize(4);
  sub.segments[0] = arc(a, k * b, k * a, b, 0, b);
  sub.segments[1] = arc(-k * a, b, -a, k * b, -a, 0);
  sub.segments[2] = arc(-a, -k * b, -k * a, -b, 0, -b);
  sub.segments[3] = arc(k * a, -b, a, -k * b, a, 0);
  sub.closed = true;
  if (m.b == 0 && m.c == 0)
    path.ellipse = Upright(m);
  else
    path.ellipse.reset();
  Style(path);
  return true;
}

std::size_t OvalShape::RenderKey(double* key) const {
  const std::size_t n = PlacementKey(key);
  // The two sizes follow the n placement numbers, so key needs room for n + 2 values.
  key[n] = Width();
  key[n + 1] = Height();
  return n + 2;
}

VectorPath::Ellipse OvalShape::Upright(const Affine2D& m) const {
  const double a = Width() / 2, b = Height() / 2;
  // A mirroring placement has a negative scale, but radii stay positive: width 10 with m.a = -2
  // gives 10.
  return {m.tx, m.ty, std::fabs(m.a * a), std::fabs(m.d * b)};
}
