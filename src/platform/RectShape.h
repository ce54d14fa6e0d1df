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

  void Render(Graphics& g, const Affine2D& place) const override;
  const char* KindName() const override { return "RectShape"; }

private:
  double width_ = 100, height_ = 100;
};
