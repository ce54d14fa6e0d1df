#pragma once
// An operation standing for the point drag and the motions of whole
// figures: it answers the figure code's questions as the test sets them.
#include "operations/Operation.h"

class Point;

namespace fakes {

class ToldOperation : public Operation {
public:
  Point* moving = nullptr;
  int motion = NoMotion;
  const Point* centre = nullptr;
  Point* MovingPoint() const override { return moving; }
  int MotionKind() const override { return motion; }
  const Point* TurnCentre() const override { return centre; }
};

}  // namespace fakes
