// The choice of a sub-figure's fixed vertices for the update of a drag
// step: the vertices that cannot move, then the unmoved candidates ranked by
// the shapes that hold them, kept when suitable and dropped when they stand
// in line with a moved vertex's old position and an earlier fixed vertex.
#include <algorithm>

#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "model/Shape.h"

namespace {

bool Has(const std::vector<std::int64_t>& v, std::int64_t k) { return std::find(v.begin(), v.end(), k) != v.end(); }

// True when s holds p at its marked corner: the right angle of a right
// triangle (vertex 1) or the apex of an isosceles triangle (vertex 2).
bool MarkedCorner(Shape* s, Point* p) {
  if (!s) return false;
  if (s->IsKindOf(ShapeKind::TriangRect)) return s->GetIndexPoint(p) == 1;
  if (s->IsKindOf(ShapeKind::TriangIso)) return s->GetIndexPoint(p) == 2;
  return false;
}

}  // namespace

void Figure::Choixpointsfixes() {
  PointsFixes.clear();
  ptfx0.clear();
  Phase0choixpointsfixes();
  Phase1choixpointsfixes();
  Phase2choixpointsfixes();
  // A choice that finds nothing keeps the previous fixed vertices.
  if (PointsFixes.empty()) return;
  fx1 = PointsFixes[0];
  fx2 = PointsFixes.size() >= 2 ? PointsFixes[1] : -1;
}

void Figure::Phase0choixpointsfixes() {
  for (std::int64_t i = 0; i < Somm.count(); ++i) {
    Point* P = Somm.item(i);
    if (!P) continue;
    bool pinned = false;
    if (P->forme == 2 && P->PointSur && P->PointSur->count() >= 2) {
      Shape* a = P->PointSur->item(0);
      Shape* b = P->PointSur->item(1);
      pinned = a && b && a->Modified && b->Modified;
    }
    if (P->ConstructedBy && P->ConstructedBy->Oper != 10) pinned = true;
    std::int64_t corners = 0;
    for (Shape* s : P->parents)
      if (MarkedCorner(s, P)) ++corners;
    if (corners >= 2) pinned = true;
    if (pinned) P->unmodifiable = true;
  }
  Point* dragged = Supfig ? Supfig->pointmobile : pointmobile;
  NbUnModif = 0;
  for (std::int64_t j = 0; j < Somm.count(); ++j) {
    Point* P = Somm.item(j);
    if (!P) continue;
    if ((P->Liberte == 0 || P->unmodifiable) && P != dragged && !P->Modified && PtsConsted.GetPosition(P) == -1) {
      PointsFixes.push_back(j);
      ++NbUnModif;
    }
  }
}

void Figure::Phase1choixpointsfixes() {
  Point* dragged = Supfig ? Supfig->pointmobile : pointmobile;
  nff.assign(static_cast<std::size_t>(std::max<std::int64_t>(Somm.count(), 0)), 0);
  for (std::int64_t i = 0; i < Somm.count(); ++i) {
    Point* P = Somm.item(i);
    if (!P) continue;
    if (dragged && P->id == dragged->id) continue;
    if (Has(PointsFixes, i) || PtsConsted.GetPosition(P) != -1 || Has(ListPtsModifs, i)) continue;
    nff[static_cast<std::size_t>(i)] = 1;
  }
  ptfx0.clear();
  classementptsfix(1);
}

void Figure::classementptsfix(std::int64_t v) {
  std::vector<std::int64_t> I;
  std::vector<std::size_t> keys;
  for (std::int64_t i = 0; i < Somm.count() && i < static_cast<std::int64_t>(nff.size()); ++i) {
    Point* P = Somm.item(i);
    if (!P || nff[static_cast<std::size_t>(i)] != v) continue;
    I.push_back(i);
    keys.push_back(P->parents.size());
  }
  Shape* first = Shapes.item(0);
  if (Auto == 3 && first && first->IsKindOf(ShapeKind::Arc)) {
    ptfx0.insert(ptfx0.end(), I.begin(), I.end());
    return;
  }
  // Most parent shapes first; equal counts keep their order in the list, so
  // that the same figure always fixes the same vertices.
  std::vector<std::size_t> order(I.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] > keys[b]; });
  for (std::size_t k : order) ptfx0.push_back(I[k]);
}

void Figure::Phase2choixpointsfixes() {
  const PointsList& parentPtsSur = Supfig ? Supfig->PtsSur : PtsSur;
  for (std::int64_t H : ptfx0) {
    Point* P = Somm.item(H);
    if (!P) continue;
    if (parentPtsSur.GetPosition(P) != -1 || (P->Guide && P->Guide != P)) PointsFixes.push_back(H);
  }
  for (std::int64_t H : ptfx0) {
    Point* P = Somm.item(H);
    if (!P) continue;
    const bool onNothing = !P->PointSur || P->PointSur->count() == 0;
    if (onNothing && !Has(PointsFixes, H)) PointsFixes.push_back(H);
  }
  // Pruning from the end; the first NbUnModif + 1 entries stay.
  for (std::int64_t k = static_cast<std::int64_t>(PointsFixes.size()) - 1; k >= NbUnModif + 1; --k) {
    Point* fixedPt = Somm.item(PointsFixes[static_cast<std::size_t>(k)]);
    if (!fixedPt) continue;
    const BasicPoint A = fixedPt->Bpt;
    bool removed = false;
    for (std::size_t i = 0; !removed && i < ListPtsModifs.size(); ++i) {
      Point* M = Somm.item(ListPtsModifs[i]);
      if (!M) continue;
      BasicPoint O = M->Bpt;
      BasicPoint now;
      getoldnewpos(M, O, now);
      for (std::int64_t j = 0; !removed && j < k; ++j) {
        Point* V = Somm.item(PointsFixes[static_cast<std::size_t>(j)]);
        if (!V || V == M) continue;
        if (O.alignes(A, V->Bpt)) {
          PointsFixes.erase(PointsFixes.begin() + k);
          removed = true;
        }
      }
    }
  }
}
