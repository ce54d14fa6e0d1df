#pragma once
// The point drag: the part the model reads while it runs, the point it
// moves.
#include "operations/OperationCodes.h"
#include "operations/SelectAndDragOperation.h"

class Point;

class Modifier : public SelectAndDragOperation {
public:
  Modifier() { OpId = OperationCode::Modifier; }

  Point* pointmobile = nullptr;
  // The drag's test has finished: the moved shapes may refresh the
  // document's units.
  bool testfinished = false;

  Point* MovingPoint() const override { return pointmobile; }
};
