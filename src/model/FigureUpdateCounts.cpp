// The counts of a drag step's moved vertices and of the unmoved vertices
// that may only slide on one shape, with the lists of their indexes.
#include <initializer_list>

#include "model/Figure.h"
#include "model/Point.h"
#include "model/Shape.h"

namespace {

// A vertex without a support list counts as held by zero shapes, so it fails OnOne instead of
// being dereferenced.
std::int64_t Supports(const Point* p) { return p->PointSur ? p->PointSur->count() : 0; }

// Lists in ListSommSur the vertices of f that pass, the skipped indexes aside.
template <class Test>
std::int64_t Count(Figure& f, std::initializer_list<std::int64_t> skipped, Test test) {
  // Every overload refills this one list, so a caller that still needs the previous indexes must
  // copy them first.
  f.ListSommSur.clear();
  for (std::int64_t i = 0; i < f.Somm.count(); ++i) {
    bool skip = false;
    for (std::int64_t k : skipped) skip = skip || k == i;
    if (skip) continue;
    Point* P = f.Somm.item(i);
    if (P && test(*P)) f.ListSommSur.push_back(i);
  }
  return static_cast<std::int64_t>(f.ListSommSur.size());
}

bool OnOne(const Point& P) { return Supports(&P) == 1; }

}  // namespace

std::int64_t Figure::NbPtsModif() {
  ListPtsModifs.clear();
  NbModif = 0;
  for (std::int64_t i = 0; i < Somm.count(); ++i)
    if (Point* p = Somm.item(i); p && p->Modified) {
      ++NbModif;
      ListPtsModifs.push_back(i);
    }
  return NbModif;
}

// Unlike NbPtsModif, the indexes stored are positions in the first shape's Points, not in Somm;
// both counts share ListPtsModifs and NbModif, so the last call decides how to read them.
std::int64_t Figure::NbPtsModifSurDr() {
  ListPtsModifs.clear();
  NbModif = 0;
  Shape* S = Shapes.item(0);
  if (!S) return 0;
  for (std::size_t i = 0; i < S->Points.size(); ++i)
    if (Point* p = S->Points[i]; p && p->Modified) {
      ++NbModif;
      ListPtsModifs.push_back(static_cast<std::int64_t>(i));
    }
  return NbModif;
}

// Moved vertices count here too, since Modified is not tested; Choixpointsfixes can set
// unmodifiable, so calling it first may lower the count.
std::int64_t Figure::NbSommSur() {
  return Count(*this, {}, [](const Point& P) { return P.forme == 1 && P.Liberte == 1 && !P.unmodifiable; });
}

std::int64_t Figure::NbSommSur(std::int64_t k) {
  return Count(*this, {k}, [](const Point& P) {
    // A guide other than the vertex itself is enough, so a listed vertex may have no support at
    // all.
    const bool held = OnOne(P) || (P.Guide && P.Guide != &P);
    return held && P.Liberte == 1 && !P.Modified;
  });
}

std::int64_t Figure::NbSommSur(std::int64_t k1, std::int64_t k2) {
  return Count(*this, {k1, k2}, [](const Point& P) { return P.forme == 1 && P.Liberte == 1 && !P.Modified; });
}

// Guides are ignored here: exactly one support is required.
std::int64_t Figure::NbSommSur(std::int64_t k1, std::int64_t k2, std::int64_t k3) {
  return Count(*this, {k1, k2, k3}, [](const Point& P) { return OnOne(P) && P.Liberte == 1 && !P.Modified; });
}
