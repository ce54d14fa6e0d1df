#pragma once
// The point drag: the part the model reads while it runs, the point it
// moves.
#include "operations/SelectAndDragOperation.h"

class Point;

class Modifier : public SelectAndDragOperation {
public:
  Point* pointmobile = nullptr;

  Point* MovingPoint() const override { return pointmobile; }
};
