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

class OvalSkull : public OvalShape {
public:
  // An oval of width and height 2 * radius around the canvas position ref,
  // border width 1.
  OvalSkull(double radius, const BasicPoint& ref);

  double radius = 0;
  BasicPoint ref;
  // The shape the oval draws.
  Shape* skullof = nullptr;

  // Centres the oval on the canvas image of the document position p (on p
  // itself without a canvas view) with width and height 2 * r.
  void Update(const BasicPoint& p, double r);
  // Border and fill colour c, border and fill opacity a (0 to 100).
  void updatecolor(Color c, std::int64_t a);
  void updateborderwidth(double w);
  void paint(Graphics& g) const;
};
