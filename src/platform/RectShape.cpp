#include "platform/RectShape.h"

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
  sub.closed = true;
  path.subpaths.push_back(std::move(sub));
  DrawOutline(g, path);
}
