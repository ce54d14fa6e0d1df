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

// A press at from, a drag in four steps to to and the release there.
inline void DragOp(Operation& op, BasicPoint from, BasicPoint to) {
  Hover(op, from);
  op.MouseDown(from);
  for (int i = 1; i <= 4; ++i) op.MouseDrag(from + (to - from) * (i / 4.0));
  op.MouseUp(to);
}
