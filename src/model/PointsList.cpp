#include "model/PointsList.h"

#include "model/Point.h"

Point* PointsList::item(std::int64_t i) const {
  Shape* s = element(i);
  return s && s->IsPointClass() ? static_cast<Point*>(s) : nullptr;
}

BiBPoint PointsList::ComputeBoundingBox() {
  BiBPoint box = EmptyBox();
  for (std::int64_t i = 0; i <= count() - 1; ++i)
    if (Point* p = item(i)) Fold(box, p->ComputeBoundingBox());
  return box;
}
