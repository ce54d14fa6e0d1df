// Whether the position before the drag step of a modified vertex lies on a
// line through two anchored vertices of an affine or special figure.
#include <algorithm>
#include <vector>

#include "model/Figure.h"
#include "model/Point.h"

bool Figure::alignement() {
  std::vector<std::int64_t> anchored;
  for (std::int64_t i = 0; i <= Somm.count() - 1; ++i) {
    if (std::find(ListPtsModifs.begin(), ListPtsModifs.end(), i) != ListPtsModifs.end()) continue;
    Point* p = Somm.item(i);
    if (!p) continue;
    if ((p->Liberte == 0 && PtsConsted.GetPosition(p) == -1) || p->Liberte == 1) anchored.push_back(i);
  }
  if (Auto != 2 && Auto != 3) return false;
  for (std::int64_t modified : ListPtsModifs) {
    // A stale entry names no vertex any more.
    Point* q = Somm.item(modified);
    if (!q) continue;
    // Without a snapshot of it, its position now.
    BasicPoint o = q->Bpt;
    BasicPoint now;
    getoldnewpos(q, o, now);
    for (std::int64_t k = static_cast<std::int64_t>(anchored.size()) - 1; k >= 1; --k)
      for (std::int64_t m = k - 1; m >= 0; --m) {
        const BasicPoint& b1 = Somm.item(anchored[static_cast<std::size_t>(k)])->Bpt;
        const BasicPoint& b2 = Somm.item(anchored[static_cast<std::size_t>(m)])->Bpt;
        if (o.alignes(b1, b2)) return true;
      }
  }
  return false;
}
