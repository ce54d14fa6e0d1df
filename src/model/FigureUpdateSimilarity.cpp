// The similarity rule of a sub-figure (kind 1, and kind 0 with a standard
// shape), and the rule of a sub-figure built around a parallel or a
// perpendicular line (kind 6).
#include "model/Figure.h"
#include "model/Point.h"
#include "model/Shape.h"

namespace {

// Finds the single map that carries a sub-figure along with its moved vertices, or no map when the
// case has no rule. AutosimUpdate counts the moved vertices and passes on to the rule for one,
// two, or three and more. The rules read ListPtsModifs for the moved vertices, ListSommSur for
// those NbSommSur finds, and fx1 and NbUnModif after Choixpointsfixes, so these calls must come
// before the reads. autosimupdate3 can put a vertex back and start again from AutosimUpdate.
// autoprppupdate leaves the choice of map to a constructed line instead.
bool OnOne(const Point* p) { return p && p->PointSur && p->PointSur->count() == 1; }

}  // namespace

std::optional<Matrix> Figure::AutosimUpdate() {
  RuleEntry entry(*this);
  if (!entry.ok) return std::nullopt;
  const std::int64_t m = NbPtsModif();
  if (m == 0) return Matrix(1.0);
  if (m == 1) return Autosimupdate1();
  if (m == 2) return Autosimupdate2();
  return autosimupdate3();
}

std::optional<Matrix> Figure::Autosimupdate1() {
  if (ListPtsModifs.empty()) return std::nullopt;
  const std::int64_t k = ListPtsModifs[0];
  Point* P = Somm.item(k);
  if (!P) return std::nullopt;
  BasicPoint oP = P->Bpt, nP;
  getoldnewpos(P, oP, nP);
  Choixpointsfixes();
  // A similarity given by two point pairs is the identity once two distinct vertices stay put, so
  // nothing but Matrix(1.0) fits here.
  if (NbUnModif > 1) return Matrix(1.0);
  const std::int64_t n = NbSommSur(k);
  if (n == 0) {
    // Without a fixed vertex there is no centre to turn about.
    Point* F = Somm.item(fx1);
    if (!F) return std::nullopt;
    const BasicPoint c = F->Bpt;
    // The centre is mapped to itself and oP to nP: with c (0,0), oP (1,0) and nP (0,2) the result
    // is a quarter turn with ratio 2.
    return SimilarityMatrix(c, oP, c, nP);
  }
  if (n == 1) {
    if (NbUnModif != 0) return std::nullopt;
    Point* R = Somm.item(ListSommSur[0]);
    if (!R) return std::nullopt;
    BasicPoint oR = R->Bpt, nR;
    getoldnewpos(R, oR, nR);
    // oR stands on both sides, so this vertex acts as the centre and the map follows P alone.
    return SimilarityMatrix(oP, oR, nP, oR);
  }
  if (n == 2) {
    Point* R1 = Somm.item(ListSommSur[0]);
    Point* R2 = Somm.item(ListSommSur[1]);
    if (!OnOne(R1) || !OnOne(R2)) return std::nullopt;
    const Matrix M = SimilarityMatrix(R1, R2, oP, nP);
    return M.Null() ? Matrix(1.0) : M;
  }
  return std::nullopt;
}

std::optional<Matrix> Figure::Autosimupdate2() {
  if (ListPtsModifs.size() < 2) return std::nullopt;
  const std::int64_t k1 = ListPtsModifs[0];
  const std::int64_t k2 = ListPtsModifs[1];
  Point* P1 = Somm.item(k1);
  Point* P2 = Somm.item(k2);
  if (!P1 || !P2) return std::nullopt;
  Choixpointsfixes();
  const std::int64_t n = NbSommSur(k1, k2);
  if (n == 0 || n == 2) return DefaultMatrix();
  if (n >= 3) return std::nullopt;
  const std::optional<Matrix> D = DefaultMatrix();
  Point* dragged = Supfig ? Supfig->pointmobile : pointmobile;
  const std::int64_t j = Somm.GetPosition(dragged);
  if (j == -1) return D;
  Point* R = Somm.item(ListSommSur[0]);
  Shape* S = R && R->PointSur ? R->PointSur->item(0) : nullptr;
  if (!S || !S->IsKindOf(ShapeKind::Droite)) return D;
  // Without a default map there is no ratio, and P2 stays where it is.
  if (!D || D->Null()) return D;
  BasicPoint o1 = P1->Bpt, o2 = P2->Bpt, n1, n2;
  getoldnewpos(P1, o1, n1);
  getoldnewpos(P2, o2, n2);
  const double r = D->Rapport();
  // Keeps the default map's ratio but drops its turn. The centre is o1 when P2 is dragged, so with
  // r 2, o1 (0,0) and o2 (3,0), P2 goes to (6,0); otherwise the centre is o2 itself and P2 lands
  // on o2.
  const Matrix M = j == k2 ? SimilarityMatrix(o1, r, 0) : SimilarityMatrix(o2, r, 0);
  P2->MoveTo(M * o2);
  P2->Modified = true;
  return M;
}

std::optional<Matrix> Figure::autosimupdate3() {
  const auto oldnew = [this](Point* p, BasicPoint& o, BasicPoint& n) {
    o = p->Bpt;
    getoldnewpos(p, o, n);
  };
  Shape* first = Shapes.item(0);
  if (first && first->IsKindOf(ShapeKind::Arc)) {
    if (first->Points.size() < 3 || !first->Points[0] || !first->Points[1]) return std::nullopt;
    replacerpoint(first->Points[2]);
    BasicPoint oa, na, oz, nz;
    oldnew(first->Points[1], oa, na);
    oldnew(first->Points[0], oz, nz);
    return SimilarityMatrix(oa, oz, na, nz);
  }
  Choixpointsfixes();
  Point* pm = Supfig ? Supfig->pointmobile : pointmobile;
  BasicPoint opm, npm;
  if (pm) oldnew(pm, opm, npm);
  const std::int64_t j = Somm.GetPosition(pm);
  const std::int64_t n = NbSommSur();
  const std::vector<std::int64_t> listed = ListSommSur;
  const auto R = [&](std::size_t q) { return q < listed.size() ? Somm.item(listed[q]) : nullptr; };
  std::optional<Matrix> M;
  if (n == 0) return DefaultMatrix();
  if (n == 1) {
    // A successful put-back lowers the count of moved vertices, so the choice of rule starts over;
    // otherwise M stays empty and Matrix(1.0) is the answer.
    if (replacerpoint(R(0))) return AutosimUpdate();
  } else if (n == 2) {
    if (j != -1 && pm != R(0) && pm != R(1)) {
      replacerpoint(R(0));
      replacerpoint(R(1));
      oldnew(pm, opm, npm);
      M = SimilarityMatrix(R(0), R(1), opm, npm);
    } else if (j != -1) {
      Point* other = pm == R(0) ? R(1) : R(0);
      if (replacerpoint(other)) return AutosimUpdate();
    }
  } else if (n == 3) {
    if (j != -1) {
      std::vector<Point*> two;
      for (std::size_t q = 0; q < listed.size() && two.size() < 2; ++q)
        if (R(q) && R(q) != pm) two.push_back(R(q));
      if (two.size() == 2) {
        replacerpoint(two[0]);
        replacerpoint(two[1]);
        M = SimilarityMatrix(two[0], two[1], opm, npm);
      }
    }
  } else {
    // With four or more listed vertices the first two decide the map, by their old and new
    // positions.
    Point* R1 = R(0);
    Point* R2 = R(1);
    if (R1 && R2) {
      BasicPoint o1, n1, o2, n2;
      oldnew(R1, o1, n1);
      oldnew(R2, o2, n2);
      M = SimilarityMatrix(o1, o2, n1, n2);
    }
  }
  if (!M || M->Null()) return Matrix(1.0);
  return M;
}

std::optional<Matrix> Figure::autoprppupdate() {
  Shape* L = nullptr;
  for (std::int64_t i = 0; i < Shapes.count() && !L; ++i)
    if (Shape* s = Shapes.item(i); s && s->isaparaperp()) L = s;
  // No constructed line to ask: no map, and the driver updates the
  // sub-figure shape by shape.
  if (!L || !L->IsKindOf(ShapeKind::Droite)) return std::nullopt;
  const std::int64_t m = NbPtsModif();
  if (m == 0) return L->prppupdate0();
  if (m == 1) return L->prppupdate1();
  if (m == 2) return L->prppupdate2();
  return std::nullopt;
}
