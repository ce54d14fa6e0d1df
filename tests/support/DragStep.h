#pragma once
// One step of a point drag as the point-dragging operation runs it: the
// dragged point's figure, ordered and saved, updated with the point taken
// to `to`, and restored when the update refuses the step.
#include "geometry/BasicPoint.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/Point.h"

namespace testdrag {

inline bool DragStep(Point* v, const BasicPoint& to) {
  FigsList figs;
  figs.AddObject(v->Fig);
  figs.Ordonner();
  figs.enablemodifyall();
  figs.save();
  const bool ok = figs.Update(v, to);
  if (!ok) figs.restore();
  figs.canceloldbpts();
  return ok;
}

}  // namespace testdrag
