#pragma once
// An oval of diameters Width and Height centred on its position.
#include "platform/RectShape.h"

class OvalShape : public RectShape {
public:
  OvalShape() = default;

  void Render(Graphics& g, const Affine2D& place) const override;
  const char* KindName() const override { return "OvalShape"; }
};
