#pragma once
// The mouse given to an operation directly, the way the canvas routes it.
#include "geometry/BasicPoint.h"
#include "operations/Operation.h"

// The mouse brought to p from afar.
inline void Hover(Operation& op, BasicPoint p) {
  Operation::MouseUser = p;
  op.oldp = BasicPoint(1e6, 1e6);
  op.MouseMove(p);
}

inline void Click(Operation& op, BasicPoint p) {
  Hover(op, p);
  op.MouseDown(p);
}
