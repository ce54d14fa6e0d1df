#pragma once
// A plane affine map in pixel coordinates (y down):
//   x' = a x + c y + tx,  y' = b x + d y + ty.
// Used to place retained objects: position, rotation and scale compose into
// one map from an object's own coordinates to the drawing surface.
#include <cmath>

struct Affine2D {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  bool operator==(const Affine2D&) const = default;

  static Affine2D Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine2D Scale(double s) { return {s, 0, 0, s, 0, 0}; }
  // Turns the x axis towards the y axis: in pixels (y down) a positive angle
  // turns clockwise on screen, so pi/2 takes (1, 0) to (0, 1).
  static Affine2D Rotate(double radians) {
    const double cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
  }

  double MapX(double x, double y) const { return a * x + c * y + tx; }
  double MapY(double x, double y) const { return b * x + d * y + ty; }

  // (*this * m) maps p to this(m(p)).
  Affine2D operator*(const Affine2D& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }

  // How much lengths grow (the map is a similarity here).
  double LengthFactor() const { return std::sqrt(std::fabs(a * d - b * c)); }
};
