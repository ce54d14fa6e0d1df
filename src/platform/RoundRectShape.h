#pragma once
// A rectangle with rounded corners, centred on its position; CornerWidth and
// CornerHeight are the diameters of the corner arcs (kept within the sides).
#include "platform/RectShape.h"

class RoundRectShape : public RectShape {
public:
  RoundRectShape() = default;

  double CornerWidth() const { return cornerWidth_; }
  void CornerWidth(double v) { cornerWidth_ = v; }
  double CornerHeight() const { return cornerHeight_; }
  void CornerHeight(double v) { cornerHeight_ = v; }

  void Render(Graphics& g, const Affine2D& place) const override;
  const char* KindName() const override { return "RoundRectShape"; }

private:
  double cornerWidth_ = 10, cornerHeight_ = 10;
};
