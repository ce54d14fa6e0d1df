#pragma once
// The marker of a point: a retained oval kept in canvas pixels around the
// canvas image of the point's position.  The part the point uses; the other
// drawings of shapes belong to the shapes' rendering.
#include <cstdint>

#include "geometry/BasicPoint.h"
#include "platform/Color.h"
#include "platform/OvalShape.h"

class Graphics;
class Shape;

// (Final: its own updates set X and Y without a virtual call.)
class OvalSkull final : public OvalShape {
public:
  // An oval of width and height 2 * radius standing at (0, 0) until its
  // first Update, ref the canvas position given, border width 1.
  OvalSkull(double radius, const BasicPoint& ref);

  // The half-size kept in trace mode; -1 until trace mode is first set.
  double Hauteur = -1;
  double radius = 0;
  BasicPoint ref;
  // Trace mode: the marker keeps the half-size Hauteur whatever radius it
  // is given.
  bool trace = false;
  // The shape the oval draws.
  Shape* skullof = nullptr;

  // Width and height 2 * r (2 * Hauteur in trace mode), then centred on
  // the canvas image of the document position p (on p itself without a
  // canvas view).
  void Update(const BasicPoint& p, double r);
  // Width and height 2 * h, Hauteur := h, trace mode := t; p is not used
  // and radius stays.
  void Update(const BasicPoint& p, double h, bool t);
  void UpdateAngle(double a);
  void Updateradius(double r);
  // Border and fill colour c, border and fill opacity a (0 to 100).
  // (Inline, as the rest of a point's every-paint refresh.)
  void updatecolor(Color c, std::int64_t a) {
    BorderColor(c);
    FillColor(c);
    Border(static_cast<double>(a));
    Fill(static_cast<double>(a));
  }
  void updateborderwidth(double w) { BorderWidth(w); }
  void paint(Graphics& g) const;
};
