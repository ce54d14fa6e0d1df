// The services of points and shapes that moving and restoring figures rely
// on, where their own subsystems give no more than a neutral answer yet.
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "transform/Transformation.h"

void Point::updatefirstpoint(const BasicPoint& np) {
  MoveTo(np);
  Modified = true;
  EndMove();
}

void Shape::updateoldM() {
  if (!tsfi) return;
  for (std::int64_t i = 0; i < tsfi->count(); ++i)
    if (Transformation* t = tsfi->item(i)) t->OldM = t->M;
}
