#pragma once
// One piece of outline from its start (X, Y) to its end (X2, Y2): straight
// (Order 0), quadratic through control point 0 (Order 1) or cubic through
// control points 0 and 1 (Order 2).  Coordinates are kept in single
// precision.  A control point never set lies on the chord, so a curve whose
// control points were not given draws straight.
//
// Drawn alone, a curve is an open stroke in its own BorderColor, Border and
// BorderWidth, scaled and turned about the drawing origin.
#include "platform/Object2D.h"
#include "platform/VectorPath.h"

class CurveShape : public Object2D {
public:
  CurveShape() = default;
  CurveShape(double x1, double y1, double x2, double y2);

  void X(double v) override;
  void Y(double v) override;
  using Object2D::X;
  using Object2D::Y;

  double X2() const { return x2_; }
  void X2(double v) { x2_ = static_cast<float>(v); }
  double Y2() const { return y2_; }
  void Y2(double v) { y2_ = static_cast<float>(v); }

  int Order() const { return order_; }
  void Order(int order) { order_ = order; }

  // i is 0 or 1; other indices read 0 and are not written.
  double ControlX(int i) const;
  void ControlX(int i, double v);
  double ControlY(int i) const;
  void ControlY(int i, double v);

  // Adds this curve, mapped by m, to a subpath.  The first curve of a
  // subpath sets its start; a later one whose start is not where the path
  // stands is joined to it by a straight edge.
  void AddTo(VectorPath::Subpath& path, const Affine2D& m, bool first) const;

  // (Final: Outline is what it draws.)
  void Render(Graphics& g, const Affine2D& place) const final;
  bool Outline(VectorPath& path, const Affine2D& place) const override;
  std::size_t RenderKey(double* key) const override;
  const char* KindName() const override { return "CurveShape"; }

private:
  // The placement of the curve's own coordinates: place, turned and scaled
  // about the drawing origin.
  Affine2D Turned(const Affine2D& place) const;
  // Whether it draws as a curve (its control points given), not straight.
  bool Cubic() const;

  float x2_ = 0, y2_ = 0;
  int order_ = 0;
  float cx_[2] = {0, 0}, cy_[2] = {0, 0};
  bool controlSet_[2] = {false, false};
};
