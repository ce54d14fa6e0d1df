#include "platform/Object2D.h"

#include <cmath>

#include "platform/Graphics.h"
#include "platform/VectorPath.h"

Object2D::~Object2D() = default;

bool Object2D::RenderKey(std::vector<double>&) const { return false; }

bool Object2D::Outline(VectorPath&, const Affine2D&) const { return false; }

void Object2D::PlacementKey(std::vector<double>& key) const {
  key.insert(key.end(), {x_, y_, scale_, rotation_, static_cast<double>(borderColor_.value),
                         static_cast<double>(fillColor_.value), borderWidth_, border_, fill_});
}

Affine2D Object2D::Placement(const Affine2D& place) const {
  const Affine2D moved = place * Affine2D::Translate(x_, y_);
  // Most objects are neither turned nor scaled: the products by the
  // identity would change at most the sign of a zero.
  if (rotation_ == 0 && scale_ == 1) return moved;
  return moved * Affine2D::Rotate(rotation_) * Affine2D::Scale(scale_);
}

double Object2D::Opacity(double percent) {
  if (!(percent > 0)) return 0;
  if (percent >= 100) return 1;
  return percent / 100.0;
}

void Object2D::DrawOutline(Graphics& g, VectorPath& path) const {
  Style(path);
  g.DrawVectorPath(path);
}
