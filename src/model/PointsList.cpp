/*
 * Unites the boxes of the listed points; an empty list gives EmptyBox().
 */
#include "model/PointsList.h"

#include "model/Point.h"

BiBPoint PointsList::ComputeBoundingBox() {
  BiBPoint box = EmptyBox();
  for (std::int64_t i = 0; i <= count() - 1; ++i)
    if (Point* p = item(i)) Fold(box, p->ComputeBoundingBox());
  return box;
}
