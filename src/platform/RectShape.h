#pragma once
// A rectangle of Width x Height centred on its position.
#include "platform/Object2D.h"
#include "platform/VectorPath.h"

class RectShape : public Object2D {
public:
  RectShape() = default;

  double Width() const { return width_; }
  void Width(double v) { width_ = v; }
  double Height() const { return height_; }
  void Height(double v) { height_ = v; }

  // The point (x, y), in the coordinates the rectangle is placed in, lies
  // inside it or on its edge, as drawn at its position, scale and rotation.
  bool Contains(double x, double y) const;

  void Render(Graphics& g, const Affine2D& place) const override;
  const char* KindName() const override { return "RectShape"; }

private:
  double width_ = 100, height_ = 100;
};
