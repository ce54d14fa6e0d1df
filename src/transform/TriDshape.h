#pragma once
// The lift of one shape into space for the flip: every plane point that
// places or draws the shape becomes a point of height 0 measured from a
// centre on the axis.  The link between a lifted point and the shape is its
// index: the shape's child points first (its position for a point), then,
// for a circle or a shape with arc sides, the extremities and then the
// control points of its curves, as many as its skeleton holds when lifted.
// A curve point the skeleton lacks (a circle of radius 0) is lifted as
// absent and stays absent.
#include <cstddef>
#include <optional>
#include <vector>

#include "geometry/BasicPoint.h"
#include "geometry/TriDPoint.h"

class Shape;

class TriDshape {
public:
  TriDshape() = default;
  // s lifted about the centre c.
  TriDshape(Shape& s, const BasicPoint& c);

  std::vector<std::optional<TriDPoint>> TriDpts;
  // The counts lifted: points, extremities, control points.
  std::size_t npoints = 0;
  std::size_t nextre = 0;
  std::size_t nctrl = 0;

  // Whether s has curve data to lift: a circle, or a shape with arc sides.
  static bool Curved(const Shape& s);
};
