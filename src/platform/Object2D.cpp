/*
 * Holds what the drawable objects share: their placement, the clamping of opacities, and defaults
 * for objects that offer neither a key nor an outline.
 */
#include "platform/Object2D.h"

#include <cmath>

#include "platform/Graphics.h"
#include "platform/VectorPath.h"

Object2D::~Object2D() = default;

std::size_t Object2D::RenderKey(double*) const { return 0; }

bool Object2D::Outline(VectorPath&, const Affine2D&) const { return false; }

std::size_t Object2D::PlacementKey(double* key) const {
  key[0] = x_;
  key[1] = y_;
  key[2] = scale_;
  key[3] = rotation_;
  key[4] = static_cast<double>(borderColor_.value);
  key[5] = static_cast<double>(fillColor_.value);
  key[6] = borderWidth_;
  key[7] = border_;
  key[8] = fill_;
  // A class with more to compare can go on writing at key[9].
  return 9;
}

Affine2D Object2D::Placement(const Affine2D& place) const {
  const Affine2D moved = place * Affine2D::Translate(x_, y_);
  // Most objects are neither turned nor scaled: the products by the
  // identity would change at most the sign of a zero.
  if (rotation_ == 0 && scale_ == 1) return moved;
  // The rightmost factor acts first: at scale 2, a point (1, 0) becomes (2, 0), then is turned,
  // then moved.
  return moved * Affine2D::Rotate(rotation_) * Affine2D::Scale(scale_);
}

double Object2D::Opacity(double percent) {
  // Negated so that NaN, which fails every comparison, also gives 0.
  if (!(percent > 0)) return 0;
  if (percent >= 100) return 1;
  return percent / 100.0;
}

void Object2D::DrawOutline(Graphics& g, VectorPath& path) const {
  Style(path);
  g.DrawVectorPath(path);
}
