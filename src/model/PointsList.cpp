#include "model/PointsList.h"

#include <algorithm>

#include "app/Globals.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"

Point* PointsList::item(std::int64_t i) const { return dynamic_cast<Point*>(element(i)); }

namespace {

// The canvas box of a point and its first label, the label's box measured
// again and stored.
BiBPoint PointBox(Point& pt) {
  BasicPoint p = pt.Bpt;
  if (Globals::can)
    if (auto q = Globals::can->transform(pt.Bpt)) p = *q;
  Etiq* lab = pt.Labs ? pt.Labs->item(0) : nullptr;
  if (!lab) return BiBPoint(p, p);
  lab->BB = lab->ComputeBoundingBox();
  const BasicPoint& a = lab->BB->First();
  const BasicPoint& b = lab->BB->Second();
  return BiBPoint(BasicPoint(std::min(p.x, a.x), std::min(p.y, a.y)),
                  BasicPoint(std::max(p.x, b.x), std::max(p.y, b.y)));
}

}  // namespace

BiBPoint PointsList::ComputeBoundingBox() {
  BiBPoint box = EmptyBox();
  for (std::int64_t i = 0; i <= count() - 1; ++i)
    if (Point* p = item(i)) Fold(box, PointBox(*p));
  return box;
}
