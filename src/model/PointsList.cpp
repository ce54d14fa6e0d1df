#include "model/PointsList.h"

#include "model/Point.h"

Point* PointsList::item(std::int64_t i) const { return dynamic_cast<Point*>(element(i)); }

BiBPoint PointsList::ComputeBoundingBox() {
  BiBPoint box = EmptyBox();
  for (std::int64_t i = 0; i <= count() - 1; ++i)
    if (Point* p = item(i)) Fold(box, p->ComputeBoundingBox());
  return box;
}
