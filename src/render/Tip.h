#pragma once
// The arrow head drawn at the end of an arrowed side, arc or transformation:
// a small closed outline in canvas pixels whose point is its own origin and
// which points along its positive x axis.  Whoever draws it turns it,
// colours it, scales it and places it.
#include "geometry/BasicPoint.h"
#include "platform/Color.h"
#include "platform/FigureShape.h"

class Tip : public FigureShape {
public:
  // The outline (0, 0), (-20, -10), (-8, 0), (-20, 10), opaque outline and
  // filling; colours, place, turn and scale are the platform's defaults.
  Tip();

  // Turned to the direction from p1 to p2 (canvas points), in colour c.
  void updatetip(const BasicPoint& p1, const BasicPoint& p2, Color c);
};
