#include "model/Figure.h"

#include <algorithm>

Figure::~Figure() = default;

BiBPoint Figure::ComputeBoundingBox() {
  const BiBPoint boxes[] = {Somm.ComputeBoundingBox(), PtsSur.ComputeBoundingBox(),
                            PtsConsted.ComputeBoundingBox(), Shapes.ComputeBoundingBox()};
  double a = 10000, b = 10000, c = -10000, d = -10000;
  for (const BiBPoint& box : boxes) {
    a = std::min(a, box.First().x);
    b = std::min(b, box.First().y);
    c = std::max(c, box.Second().x);
    d = std::max(d, box.Second().y);
  }
  return BiBPoint(BasicPoint(a, b), BasicPoint(c, d));
}

void Figure::ListerPrecedences() {}
