#pragma once
// An oval of diameters Width and Height centred on its position.
#include "platform/RectShape.h"
#include "platform/VectorPath.h"

class OvalShape : public RectShape {
public:
  OvalShape() = default;

  // (Final: Outline is what it draws.)
  void Render(Graphics& g, const Affine2D& place) const final;
  bool Outline(VectorPath& path, const Affine2D& place) const override;
  // The oval's ellipse on the surface under the placement m (Placement of
  // the drawing's), which must neither turn nor shear it: the ellipse its
  // Render hands over with the curves.
  VectorPath::Ellipse Upright(const Affine2D& m) const;
  std::size_t RenderKey(double* key) const override;
  const char* KindName() const override { return "OvalShape"; }
};
