/*
 * Draws one piece of outline, either alone as an open stroke or as a part of a larger subpath.
 * AddTo turns the control points into cubic segments in the caller's map, and Outline reuses it
 * for curved pieces. Straight pieces skip it: Render hands them to DrawSegment, and Outline builds
 * the matching one-segment path. The conditions in Cubic and AddTo must agree, or a piece would
 * take the wrong route.
 */
#include "platform/CurveShape.h"

#include <iterator>

#include "platform/Graphics.h"

CurveShape::CurveShape(double x1, double y1, double x2, double y2) {
  X(x1);
  Y(y1);
  X2(x2);
  Y2(y2);
}

void CurveShape::X(double v) { Object2D::X(static_cast<float>(v)); }
void CurveShape::Y(double v) { Object2D::Y(static_cast<float>(v)); }

double CurveShape::ControlX(int i) const { return (i == 0 || i == 1) ? cx_[i] : 0.0; }
double CurveShape::ControlY(int i) const { return (i == 0 || i == 1) ? cy_[i] : 0.0; }

void CurveShape::ControlX(int i, double v) {
  if (i != 0 && i != 1) return;
  cx_[i] = static_cast<float>(v);
  controlSet_[i] = true;
}

void CurveShape::ControlY(int i, double v) {
  if (i != 0 && i != 1) return;
  cy_[i] = static_cast<float>(v);
  controlSet_[i] = true;
}

void CurveShape::AddTo(VectorPath::Subpath& path, const Affine2D& m, bool first) const {
  const double sx = X(), sy = Y(), ex = x2_, ey = y2_;
  auto map = [&m](double x, double y) { return VectorPath::Point{m.MapX(x, y), m.MapY(x, y)}; };
  const VectorPath::Point start = map(sx, sy);
  if (first) path.start = start;
  // Where the path stands: the end of its last segment, or its start while it has none. The
  // comparison is exact, so even a tiny gap gets a joining edge.
  VectorPath::Point current = path.segments.empty() ? path.start : path.segments.back().to;
  if (current.x != start.x || current.y != start.y) {
    path.segments.push_back({false, {}, {}, start});
  }

  VectorPath::Segment seg;
  seg.to = map(ex, ey);
  if (order_ == 1 && controlSet_[0]) {
    // The quadratic through q, raised to a cubic.
    const double qx = cx_[0], qy = cy_[0];
    seg.cubic = true;
    // Each inner point lies two thirds of the way from an end to q: with x from 0 to 6 and q at 3,
    // c1 is at 2 and c2 at 4.
    seg.c1 = map(sx + 2.0 / 3.0 * (qx - sx), sy + 2.0 / 3.0 * (qy - sy));
    seg.c2 = map(ex + 2.0 / 3.0 * (qx - ex), ey + 2.0 / 3.0 * (qy - ey));
  } else if (order_ == 2 && (controlSet_[0] || controlSet_[1])) {
    seg.cubic = true;
    // One missing control point falls on the chord's third: with x from 0 to 9, at 3 or 6.
    seg.c1 = controlSet_[0] ? map(cx_[0], cy_[0])
                            : map(sx + (ex - sx) / 3.0, sy + (ey - sy) / 3.0);
    seg.c2 = controlSet_[1] ? map(cx_[1], cy_[1])
                            : map(sx + 2.0 * (ex - sx) / 3.0, sy + 2.0 * (ey - sy) / 3.0);
  }
  path.segments.push_back(seg);
}

std::size_t CurveShape::RenderKey(double* key) const {
  // The nine values go after the n that PlacementKey wrote, so key needs room for n + 9.
  const std::size_t n = PlacementKey(key);
  const double more[] = {x2_, y2_, static_cast<double>(order_), cx_[0], cx_[1], cy_[0], cy_[1],
                         controlSet_[0] ? 1.0 : 0.0, controlSet_[1] ? 1.0 : 0.0};
  for (std::size_t i = 0; i < std::size(more); ++i) key[n + i] = more[i];
  return n + std::size(more);
}

// The product reads right to left: points are scaled, then turned, then placed.
Affine2D CurveShape::Turned(const Affine2D& place) const {
  // (The sides of shapes are neither turned nor scaled; see Placement.)
  return Rotation() == 0 && Scale() == 1 ? place : place * Affine2D::Rotate(Rotation()) * Affine2D::Scale(Scale());
}

bool CurveShape::Cubic() const {
  return (order_ == 1 && controlSet_[0]) || (order_ == 2 && (controlSet_[0] || controlSet_[1]));
}

void CurveShape::Render(Graphics& g, const Affine2D& place) const {
  // A straight curve (the side of every polygon) is one segment, which the
  // surface is handed as it is.
  if (!Cubic()) {
    const Affine2D m = Turned(place);
    const double sx = X(), sy = Y(), ex = x2_, ey = y2_;
    g.DrawSegment(m.MapX(sx, sy), m.MapY(sx, sy), m.MapX(ex, ey), m.MapY(ex, ey), BorderColor(), Opacity(Border()),
                  BorderWidth());
    return;
  }
  const VectorPath::Scratch path;
  Outline(*path, place);
  g.DrawVectorPath(*path);
}

bool CurveShape::Outline(VectorPath& path, const Affine2D& place) const {
  const Affine2D m = Turned(place);
  path.subpaths.resize(1);
  VectorPath::Subpath& sub = path.subpaths.front();
  sub.closed = false;
  if (Cubic()) {
    // The path may hold an earlier outline; AddTo would read its last segment as the current
    // point, so the segments go first.
    sub.start = {};
    sub.segments.clear();
    AddTo(sub, m, true);
  } else {
    // The path a surface's DrawSegment stands for.
    const double sx = X(), sy = Y(), ex = x2_, ey = y2_;
    sub.start = {m.MapX(sx, sy), m.MapY(sx, sy)};
    sub.segments.resize(1);
    sub.segments.front() = {false, {}, {}, {m.MapX(ex, ey), m.MapY(ex, ey)}};
  }
  path.ellipse.reset();
  path.strokeColor = BorderColor();
  path.strokeOpacity = Opacity(Border());
  path.strokeWidth = BorderWidth();
  path.fillColor = Color();
  path.fillOpacity = 0;
  return true;
}
