// The special rule of a sub-figure (kind 3) built on a constrained shape:
// isosceles and right triangles, rectangles, rhombuses, arcs and sectors.
// It mostly hands the work to the shape's own rules; some cases put moved
// vertices back and start over with fewer moved vertices.
#include <algorithm>
#include <cstdlib>

#include "model/Figure.h"
#include "model/Point.h"
#include "model/Shape.h"

namespace {

// Picks the map of a sub-figure from its first shape and the number of moved vertices.
// autospeupdate counts them and passes on to one of four rules, which ask the shape's Modifier
// calls or build a similarity or affine map from old and new positions. NbSommSur fills
// ListSommSur and Choixpointsfixes sets fx1, fx2 and NbUnModif, so they run before these are read.
// A rule that puts vertices back returns to autospeupdate, which counts again and may pick a
// smaller rule; an entry that is not ok ends in no map.
bool ArcOrSector(const Shape* S) { return S->IsKindOf(ShapeKind::Arc) || S->IsKindOf(ShapeKind::DSect); }

}  // namespace

std::optional<Matrix> Figure::autospeupdate() {
  RuleEntry entry(*this);
  if (!entry.ok) return std::nullopt;
  switch (NbPtsModif()) {
    case 0:
      return Matrix(1.0);
    case 1:
      return autospeupdate1();
    case 2:
      return autospeupdate2();
    case 3:
      return autospeupdate3();
    case 4:
      return autospeupdate4();
    default:
      return std::nullopt;
  }
}

std::optional<Matrix> Figure::autospeupdate1() {
  Shape* S = Shapes.item(0);
  if (!S || ListPtsModifs.empty()) return std::nullopt;
  const std::int64_t k = ListPtsModifs[0];
  // Arcs and sectors take the index of the vertex and settle everything themselves, before any
  // fixed vertices are chosen.
  if (ArcOrSector(S)) return S->Modifier1(k);
  Point* P = Somm.item(k);
  if (!P) return std::nullopt;
  BasicPoint oP = P->Bpt, nP;
  getoldnewpos(P, oP, nP);
  Choixpointsfixes();
  if (NbUnModif > 2) return Matrix(1.0);
  const std::int64_t n = NbSommSur(k);
  // A fixed vertex that was not found (-1) gives no map.
  Point* F1 = Somm.item(fx1);
  Point* F2 = Somm.item(fx2);
  if (n == 0) {
    if (NbUnModif == 2) return S->Modifier2fixes(P);
    if (!F1) return std::nullopt;
    return S->Modifier1fixe(F1, P);
  }
  if (n == 1) {
    if (!S->IsKindOf(ShapeKind::Rect) || !F1) return std::nullopt;
    // F1 can hold the rectangle only with forme 0; otherwise the second chosen vertex takes its
    // place, and without one there is no map.
    if (F1->forme == 0) return S->Modifier1fixe(F1, P);
    if (fx2 == -1 || !F2) return std::nullopt;
    return S->Modifier1fixe(F2, P);
  }
  if (n == 2) {
    if (S->GetIndexPoint(P) == -1 || NbUnModif != 0) return std::nullopt;
    Point* R1 = Somm.item(ListSommSur[0]);
    Point* R2 = Somm.item(ListSommSur[1]);
    if (!R1 || !R2) return std::nullopt;
    return SimilarityMatrix(R1, R2, oP, nP);
  }
  return std::nullopt;
}

std::optional<Matrix> Figure::autospeupdate2() {
  Shape* S = Shapes.item(0);
  if (!S || ListPtsModifs.size() < 2) return std::nullopt;
  const std::int64_t k1 = ListPtsModifs[0];
  const std::int64_t k2 = ListPtsModifs[1];
  if (ArcOrSector(S) || S->IsKindOf(ShapeKind::TriangIso)) return S->Modifier2(k1, k2);
  Point* P1 = Somm.item(k1);
  Point* P2 = Somm.item(k2);
  if (!P1 || !P2) return std::nullopt;
  BasicPoint o1 = P1->Bpt, n1, o2 = P2->Bpt, n2;
  getoldnewpos(P1, o1, n1);
  getoldnewpos(P2, o2, n2);
  const std::int64_t n = NbSommSur(k1, k2);
  Point* dragged = Supfig ? Supfig->pointmobile : pointmobile;
  if (n == 0) {
    // The first argument is the vertex that holds and the second the one that leads. P1 gives up
    // the holding role when its Guide is the dragged point.
    if (dragged && P1->Guide == dragged) return S->Modifier1fixe(P2, P1);
    return S->Modifier1fixe(P1, P2);
  }
  if (n == 1) {
    // P2 is offered only if P1 was not put back, so at most one vertex returns before the count is
    // taken again.
    if (replacerpoint(P1) || replacerpoint(P2)) return autospeupdate();
    if (S->IsKindOf(ShapeKind::Rect)) return S->Modifier2fixes(P1, P2);
    if (S->IsKindOf(ShapeKind::Losange)) {
      Point* R1 = Somm.item(ListSommSur[0]);
      if (!R1) return std::nullopt;
      BasicPoint oR = R1->Bpt, nR;
      getoldnewpos(R1, oR, nR);
      return AffinityMatrix(o1, o2, oR, n1, n2, nR);
    }
    return std::nullopt;
  }
  return S->Modify2(P1, P2);
}

namespace {

// The put-back step of three or four moved vertices: the dragged point is
// never offered; without it among the listed vertices only the first two
// are.
void PutBackListed(Figure& f) {
  Point* dragged = f.Supfig ? f.Supfig->pointmobile : f.pointmobile;
  const std::int64_t i = f.Somm.GetPosition(dragged);
  const std::vector<std::int64_t> listed = f.ListSommSur;
  const auto it = std::find(listed.begin(), listed.end(), i);
  const std::int64_t j = i == -1 || it == listed.end() ? -1 : it - listed.begin();
  // With listed {2, 0, 3} and the dragged vertex 0, j is 1 and vertices 2 and 3 are offered; with
  // the dragged vertex not listed, j is -1 and 2 and 0 are offered.
  const std::size_t tried = j == -1 ? 2 : 3;
  for (std::size_t q = 0; q < tried && q < listed.size(); ++q)
    if (static_cast<std::int64_t>(q) != j) f.replacerpoint(f.Somm.item(listed[q]));
}

}  // namespace

std::optional<Matrix> Figure::autospeupdate3() {
  Shape* S = Shapes.item(0);
  if (!S || ListPtsModifs.size() < 3) return std::nullopt;
  if (ArcOrSector(S) || S->IsKindOf(ShapeKind::TriangIso)) return S->Modifier3();
  Choixpointsfixes();
  if (NbUnModif > 2) return Matrix(1.0);
  const std::int64_t n = NbSommSur();
  Point* P1 = Somm.item(ListPtsModifs[0]);
  Point* P2 = Somm.item(ListPtsModifs[1]);
  Point* P3 = Somm.item(ListPtsModifs[2]);
  if (!P1 || !P2 || !P3) return std::nullopt;
  if (n == 0) {
    // All three corners have their places already, so nothing is left for a map to carry.
    if (S->IsKindOf(ShapeKind::Triangle)) return Matrix(1.0);
    if (S->IsKindOf(ShapeKind::Rect) || S->IsKindOf(ShapeKind::Losange)) return S->Modifier3(P1, P2, P3);
    // A class without a three-vertex rule keeps the sub-figure in place.
    return std::nullopt;
  }
  if (n == 1) {
    BasicPoint o1 = P1->Bpt, n1, o2 = P2->Bpt, n2, o3 = P3->Bpt, n3;
    getoldnewpos(P1, o1, n1);
    getoldnewpos(P2, o2, n2);
    getoldnewpos(P3, o3, n3);
    // Three point pairs fix an affine map, so all three moves are honoured at once.
    return AffinityMatrix(o1, o2, o3, n1, n2, n3);
  }
  if (n == 2) {
    Point* dragged = Supfig ? Supfig->pointmobile : pointmobile;
    for (std::size_t q = 0; q < 2; ++q)
      if (Point* R = Somm.item(ListSommSur[q]); R && R != dragged) replacerpoint(R);
    return autospeupdate();
  }
  if (n == 3) {
    PutBackListed(*this);
    return autospeupdate();
  }
  return std::nullopt;
}

std::optional<Matrix> Figure::autospeupdate4() {
  Choixpointsfixes();
  Shape* S = Shapes.item(0);
  if (!S) return std::nullopt;
  const std::int64_t n = NbSommSur();
  if (n == 0 || n == 1) {
    if (S->Points.size() < 4) return std::nullopt;
    Figure* top = S->Fig ? S->Fig : Supfig;
    Point* dragged = top ? top->pointmobile : pointmobile;
    std::size_t r = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      Point* V = S->Points[i];
      if (V && V->forme == 0 && V != dragged) r = i;
      if (Point* W = S->Points[r]) W->Modified = false;
    }
    return autospeupdate3();
  }
  if (n == 2) {
    const std::int64_t a = ListSommSur[0];
    const std::int64_t b = ListSommSur[1];
    replacerpoint(Somm.item(a));
    replacerpoint(Somm.item(b));
    // Opposite corners are two indices apart, such as 1 and 3; neighbours differ by 1 or, for 0
    // and 3, by 3. The indices were read before the put-backs, so the test does not depend on the
    // list afterwards.
    if (S->IsKindOf(ShapeKind::Rect) && std::abs(a - b) == 2) return Autoaffupdate();
    return autospeupdate();
  }
  if (n == 3 || n == 4) {
    PutBackListed(*this);
    return autospeupdate();
  }
  return std::nullopt;
}
