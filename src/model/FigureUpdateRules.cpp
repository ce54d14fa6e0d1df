// The deformation rules of a sub-figure at a drag step: affine (kind 2),
// similarity and parallel or perpendicular line (kinds 1, 0 and 6), special
// (kind 3) and trapezoid (kind 5).
#include "model/Figure.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "app/Debug.h"
#include "app/TracedException.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "shapes/Rect.h"

// The affine rule of a sub-figure (kind 2): one affine map from three pairs
// of old and new positions, chosen by the number of moved vertices, by the
// vertices held on shapes and by the fixed vertices; moved vertices on
// shapes may be put back first, and the rule then starts over.

namespace {

// The largest index in 0 .. 3 that is none of a, b, c; 0 when all are taken.
std::int64_t quatriemepoint(std::int64_t a, std::int64_t b, std::int64_t c) {
  for (std::int64_t q = 3; q >= 0; --q)
    if (q != a && q != b && q != c) return q;
  return 0;
}

}  // namespace

std::optional<Matrix> Figure::Autoaffupdate() {
  RuleEntry entry(*this);
  if (!entry.ok) return std::nullopt;
  switch (NbPtsModif()) {
    case 0:
      return Matrix(1.0);
    case 1:
      return autoaffupdate1();
    case 2:
      return Autoaffupdate2();
    case 3:
      return Autoaffupdate3();
    case 4:
      return autoaffupdate4();
    default:
      return Matrix(1.0);
  }
}

std::optional<Matrix> Figure::autoaffupdate1() {
  if (ListPtsModifs().empty()) return std::nullopt;
  const std::int64_t n = ListPtsModifs()[0];
  Point* P = Somm.item(n);
  if (!P) return std::nullopt;
  BasicPoint oP = P->Bpt, nP;
  getoldnewpos(P, oP, nP);
  Choixpointsfixes();
  if (NbUnModif() > 2) return Matrix(1.0);
  const std::int64_t k = NbSommSur(n);
  // A fixed vertex that was not found (-1) gives no map.  The dragged
  // vertex taken across the line of the two kept ones takes the figure
  // through flat, and near flat it keeps its rule: every point the map
  // carries is one of its vertices' affine mixes, and follows.  Only a
  // landing flat to rounding keeps the identity, and the step is refused:
  // it would leave the next step no triangle to start from.
  const auto keep = [&](Point* A, Point* B) -> std::optional<Matrix> {
    if (!A || !B) return std::nullopt;
    const BasicPoint u = B->Bpt - A->Bpt, w = nP - A->Bpt;
    if (!(std::abs(u.Vect(w)) > 1e-12 * u.norme() * w.norme()))
      return Matrix(BasicPoint(1, 0), BasicPoint(0, 1), BasicPoint(0, 0), MatrixKind::Affinity);
    return ExactAffinityMatrix(A->Bpt, B->Bpt, oP, A->Bpt, B->Bpt, nP);
  };
  const std::int64_t c = Somm.count();
  if (k == 0) {
    if (NbUnModif() == 0) {
      // The two vertices after the dragged one stay; but a vertex shared
      // with another shape that the fixed choice keeps is not moved for
      // them: that shape's rule, updated after, would move it back.
      Point* moved = c >= 4 ? Somm.item((n + 3) % c) : nullptr;
      const bool shared = moved && moved->parents.size() > 1 && (Somm.item(fx1()) == moved || Somm.item(fx2()) == moved);
      if (!shared) return keep(Somm.item((n + 1) % c), Somm.item((n + 2) % c));
    }
    return keep(Somm.item(fx1()), Somm.item(fx2()));
  }
  if (k == 1) {
    const std::int64_t s0 = ListSommSur()[0];
    if (s0 != fx1()) return keep(Somm.item(fx1()), Somm.item(s0));
    if (fx2() != fx1()) return keep(Somm.item(fx1()), Somm.item(fx2()));
    // The held vertex is the only fixed one: a map on two points is no map.
    if (!Somm.item(fx1())) return std::nullopt;
    return Matrix(MatrixKind::Affinity);
  }
  if (k == 2 || k == 3) {
    if (NbUnModif() == 2) return Matrix(1.0);
    Point* A = Somm.item(fx1());
    if (!A) return std::nullopt;
    Point* S1 = nullptr;
    Point* S2 = nullptr;
    if (k == 2) {
      S1 = Somm.item(ListSommSur()[0]);
      S2 = Somm.item(ListSommSur()[1]);
    } else {
      std::int64_t u = -1, w = -1;
      for (std::size_t q = 0; q < 3; ++q)
        if (ListSommSur()[q] != n && ListSommSur()[q] != fx1()) u = ListSommSur()[q];
      for (std::size_t q = 0; q < 3; ++q)
        if (ListSommSur()[q] != n && ListSommSur()[q] != fx1() && ListSommSur()[q] != u) w = ListSommSur()[q];
      S1 = Somm.item(u);
      S2 = Somm.item(w);
    }
    if (!S1 || !S2) return std::nullopt;
    return AffinityMatrix(S1, S2, oP, A->Bpt, nP, A->Bpt);
  }
  return Matrix(1.0);
}

std::optional<Matrix> Figure::Autoaffupdate2() {
  // The previous choice of fixed vertices decides before a new one is made.
  if (NbUnModif() > 2) return Matrix(1.0);
  if (ListPtsModifs().size() < 2) return std::nullopt;
  const std::int64_t i = ListPtsModifs()[0];
  const std::int64_t j = ListPtsModifs()[1];
  Point* P = Somm.item(i);
  Point* Q = Somm.item(j);
  if (!P || !Q) return std::nullopt;
  BasicPoint oP = P->Bpt, nP, oQ = Q->Bpt, nQ;
  getoldnewpos(P, oP, nP);
  getoldnewpos(Q, oQ, nQ);
  Choixpointsfixes();
  const std::int64_t k = NbSommSur(i, j);
  if (k == 0) {
    if (NbUnModif() > 1) return Matrix(1.0);
    Point* R = nullptr;
    for (std::int64_t q = 0; q < Somm.count(); ++q) {
      if (q == i || q == j) continue;
      if (Point* v = Somm.item(q); v && (v->ConstructedBy || v->MacConstructedby)) R = v;
    }
    if (!R) R = (fx1() != i && fx1() != j) ? Somm.item(fx1()) : Somm.item(fx2());
    if (!R) return std::nullopt;
    BasicPoint oR = R->Bpt, nR;
    getoldnewpos(R, oR, nR);
    return AffinityMatrix(oR, oP, oQ, nR, nP, nQ);
  }
  if (k == 1) {
    if (NbUnModif() != 0) return Matrix(1.0);
    Point* S = Somm.item(ListSommSur()[0]);
    if (!S) return std::nullopt;
    BasicPoint oS = S->Bpt, nS;
    getoldnewpos(S, oS, nS);
    return AffinityMatrix(oP, oQ, oS, nP, nQ, nS);
  }
  if (k == 2) {
    if (NbUnModif() != 0) return Matrix(1.0);
    Point* S1 = Somm.item(ListSommSur()[0]);
    Point* S2 = Somm.item(ListSommSur()[1]);
    if (!S1 || !S2 || !S1->objects || !S2->objects) return std::nullopt;
    return AutoAffUpDate2Bis(S1->PointSur()->item(0), S2->PointSur()->item(0), P, Q, S1, S2);
  }
  return Matrix(1.0);
}

std::optional<Matrix> Figure::AutoAffUpDate2Bis(Shape* sh1, Shape* sh2, Point* P, Point* Q, Point* S1,
                                                Point* S2) {
  Point* D = Supfig ? Supfig->pointmobile() : pointmobile();
  if (!D || !P || !Q || !S1 || !S2 || (D != P && D != Q)) return std::nullopt;
  if (D == Q) std::swap(P, Q);
  (void)sh2;
  // The side that holds S1 is bounded as its own shape is; L is a whole line.
  const std::int64_t kind1 = sh1 ? std::max<std::int64_t>(sh1->DroiteKind(), 0) : 0;
  BasicPoint oP = P->Bpt, nP, oQ = Q->Bpt, nQ;
  getoldnewpos(P, oP, nP);
  getoldnewpos(Q, oQ, nQ);
  std::optional<BiBPoint> g1 = S1->GetBiBPoint();
  const std::optional<BiBPoint> g2 = S2->GetBiBPoint();
  if (!g1 || !g2) return std::nullopt;
  const BasicPoint d = g2->First() - g2->Second();
  BiBPoint L(nP, nP + d);
  double t1 = 0, t2 = 0;
  const std::optional<BasicPoint> r = g1->BibInterdroites(L, kind1, 0, t1, t2);
  if (!r) return Matrix(1.0);
  return AffinityMatrix(oQ, S1->Bpt, oP, nQ, *r, nP);
}

std::optional<Matrix> Figure::Autoaffupdate3() {
  if (ListPtsModifs().size() < 3) return std::nullopt;
  const std::int64_t i = ListPtsModifs()[0], j = ListPtsModifs()[1], k = ListPtsModifs()[2];
  Point* P1 = Somm.item(i);
  Point* P2 = Somm.item(j);
  Point* P3 = Somm.item(k);
  if (!P1 || !P2 || !P3) return std::nullopt;
  BasicPoint o1 = P1->Bpt, n1, o2 = P2->Bpt, n2, o3 = P3->Bpt, n3;
  getoldnewpos(P1, o1, n1);
  getoldnewpos(P2, o2, n2);
  getoldnewpos(P3, o3, n3);
  Choixpointsfixes();
  if (NbUnModif() > 0) return DefaultMatrix();
  const std::int64_t c = NbSommSur(i, j, k);
  if (c == 0) {
    Shape* S = Shapes.item(0);
    if (S && S->GetIndexPoint(P1) != -1 && S->GetIndexPoint(P2) != -1 && S->GetIndexPoint(P3) != -1 &&
        S->IsKindOf(ShapeKind::Parallelogram) && S->Points.size() >= 4) {
      // The fourth corner completes the parallelogram of the three moved ones.
      const std::int64_t q = quatriemepoint(i, j, k);
      const auto V = [S](std::int64_t t) {
        Point* p = S->Points[static_cast<std::size_t>(t % 4)];
        return p ? p->Bpt : BasicPoint();
      };
      if (Point* fourth = S->Points[static_cast<std::size_t>(q)]) {
        fourth->MoveTo(V(q + 1) + V(q + 3) - V(q + 2));
        fourth->Modified = true;
      }
    }
    return AffinityMatrix(o1, o2, o3, n1, n2, n3);
  }
  if (c == 1) {
    if (replacerpoint(P1) || replacerpoint(P2) || replacerpoint(P3)) return Autoaffupdate();
    return Matrix(1.0);
  }
  return std::nullopt;
}

std::optional<Matrix> Figure::autoaffupdate4() {
  Choixpointsfixes();
  const std::int64_t s = NbSommSur();
  const std::vector<std::int64_t> listed = ListSommSur().vector();
  const auto putback = [&](std::size_t q) { return q < listed.size() && replacerpoint(Somm.item(listed[q])); };
  const auto redispatch = [this]() -> std::optional<Matrix> {
    if (NbPtsModif() > 3) return Matrix(1.0);
    return Autoaffupdate();
  };
  if (s == 0) return DefaultMatrix();
  if (s == 1) {
    if (putback(0)) return Autoaffupdate();
    return redispatch();
  }
  if (s == 2 || s == 3) {
    putback(0);
    putback(1);
    return redispatch();
  }
  Point* dragged = Supfig ? Supfig->pointmobile() : pointmobile();
  const std::int64_t t = Somm.GetPosition(dragged);
  if (std::find(listed.begin(), listed.end(), t) != listed.end()) {
    for (std::size_t q = 0; q < 4; ++q)
      if (listed[q] != t) putback(q);
  } else {
    for (std::size_t q = 0; q < listed.size(); ++q) putback(q);
  }
  return redispatch();
}

// The similarity rule of a sub-figure (kind 1, and kind 0 with a standard
// shape), and the rule of a sub-figure built around a parallel or a
// perpendicular line (kind 6).

namespace {

bool OnOne(const Point* p) { return p && p->PointSur() && p->PointSur()->count() == 1; }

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
  if (ListPtsModifs().empty()) return std::nullopt;
  const std::int64_t k = ListPtsModifs()[0];
  Point* P = Somm.item(k);
  if (!P) return std::nullopt;
  BasicPoint oP = P->Bpt, nP;
  getoldnewpos(P, oP, nP);
  Choixpointsfixes();
  if (NbUnModif() > 1) return Matrix(1.0);
  const std::int64_t n = NbSommSur(k);
  if (n == 0) {
    // Without a fixed vertex there is no centre to turn about.
    Point* F = Somm.item(fx1());
    if (!F) return std::nullopt;
    const BasicPoint c = F->Bpt;
    return SimilarityMatrix(c, oP, c, nP);
  }
  if (n == 1) {
    if (NbUnModif() != 0) return std::nullopt;
    Point* R = Somm.item(ListSommSur()[0]);
    if (!R) return std::nullopt;
    BasicPoint oR = R->Bpt, nR;
    getoldnewpos(R, oR, nR);
    return SimilarityMatrix(oP, oR, nP, oR);
  }
  if (n == 2) {
    Point* R1 = Somm.item(ListSommSur()[0]);
    Point* R2 = Somm.item(ListSommSur()[1]);
    if (!OnOne(R1) || !OnOne(R2)) return std::nullopt;
    const Matrix M = SimilarityMatrix(R1, R2, oP, nP);
    return M.Null() ? Matrix(1.0) : M;
  }
  return std::nullopt;
}

std::optional<Matrix> Figure::Autosimupdate2() {
  if (ListPtsModifs().size() < 2) return std::nullopt;
  const std::int64_t k1 = ListPtsModifs()[0];
  const std::int64_t k2 = ListPtsModifs()[1];
  Point* P1 = Somm.item(k1);
  Point* P2 = Somm.item(k2);
  if (!P1 || !P2) return std::nullopt;
  Choixpointsfixes();
  const std::int64_t n = NbSommSur(k1, k2);
  if (n == 0 || n == 2) return DefaultMatrix();
  if (n >= 3) return std::nullopt;
  const std::optional<Matrix> D = DefaultMatrix();
  Point* dragged = Supfig ? Supfig->pointmobile() : pointmobile();
  const std::int64_t j = Somm.GetPosition(dragged);
  if (j == -1) return D;
  Point* R = Somm.item(ListSommSur()[0]);
  Shape* S = R && R->PointSur() ? R->PointSur()->item(0) : nullptr;
  if (!S || !S->IsKindOf(ShapeKind::Droite)) return D;
  // Without a default map there is no ratio, and P2 stays where it is.
  if (!D || D->Null()) return D;
  BasicPoint o1 = P1->Bpt, o2 = P2->Bpt, n1, n2;
  getoldnewpos(P1, o1, n1);
  getoldnewpos(P2, o2, n2);
  const double r = D->Rapport();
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
  Point* pm = Supfig ? Supfig->pointmobile() : pointmobile();
  BasicPoint opm, npm;
  if (pm) oldnew(pm, opm, npm);
  const std::int64_t j = Somm.GetPosition(pm);
  const std::int64_t n = NbSommSur();
  const std::vector<std::int64_t> listed = ListSommSur().vector();
  const auto R = [&](std::size_t q) { return q < listed.size() ? Somm.item(listed[q]) : nullptr; };
  std::optional<Matrix> M;
  if (n == 0) return DefaultMatrix();
  if (n == 1) {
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

// The special rule of a sub-figure (kind 3) built on a constrained shape:
// isosceles and right triangles, rectangles, rhombuses, arcs and sectors.
// It mostly hands the work to the shape's own rules; some cases put moved
// vertices back and start over with fewer moved vertices.

namespace {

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
  if (!S || ListPtsModifs().empty()) return std::nullopt;
  const std::int64_t k = ListPtsModifs()[0];
  if (ArcOrSector(S)) return S->Modifier1(k);
  Point* P = Somm.item(k);
  if (!P) return std::nullopt;
  BasicPoint oP = P->Bpt, nP;
  getoldnewpos(P, oP, nP);
  Choixpointsfixes();
  if (NbUnModif() > 2) return Matrix(1.0);
  const std::int64_t n = NbSommSur(k);
  // A fixed vertex that was not found (-1) gives no map.
  Point* F1 = Somm.item(fx1());
  Point* F2 = Somm.item(fx2());
  if (n == 0) {
    if (NbUnModif() == 2) return S->Modifier2fixes(P);
    if (!F1) return std::nullopt;
    return S->Modifier1fixe(F1, P);
  }
  if (n == 1) {
    if (!S->IsKindOf(ShapeKind::Rect) || !F1) return std::nullopt;
    if (F1->forme == 0) return S->Modifier1fixe(F1, P);
    if (fx2() == -1 || !F2) return std::nullopt;
    return S->Modifier1fixe(F2, P);
  }
  if (n == 2) {
    if (S->GetIndexPoint(P) == -1 || NbUnModif() != 0) return std::nullopt;
    Point* R1 = Somm.item(ListSommSur()[0]);
    Point* R2 = Somm.item(ListSommSur()[1]);
    if (!R1 || !R2) return std::nullopt;
    return SimilarityMatrix(R1, R2, oP, nP);
  }
  return std::nullopt;
}

std::optional<Matrix> Figure::autospeupdate2() {
  Shape* S = Shapes.item(0);
  if (!S || ListPtsModifs().size() < 2) return std::nullopt;
  const std::int64_t k1 = ListPtsModifs()[0];
  const std::int64_t k2 = ListPtsModifs()[1];
  if (ArcOrSector(S) || S->IsKindOf(ShapeKind::TriangIso)) return S->Modifier2(k1, k2);
  Point* P1 = Somm.item(k1);
  Point* P2 = Somm.item(k2);
  if (!P1 || !P2) return std::nullopt;
  BasicPoint o1 = P1->Bpt, n1, o2 = P2->Bpt, n2;
  getoldnewpos(P1, o1, n1);
  getoldnewpos(P2, o2, n2);
  const std::int64_t n = NbSommSur(k1, k2);
  Point* dragged = Supfig ? Supfig->pointmobile() : pointmobile();
  if (n == 0) {
    // The shape follows the vertex that moved and holds the other: a
    // vertex another sub-figure only marked stays where it is.
    const bool still1 = o1.Distance(n1) < 1e-12, still2 = o2.Distance(n2) < 1e-12;
    if (still1 != still2) return still1 ? S->Modifier1fixe(P1, P2) : S->Modifier1fixe(P2, P1);
    if (dragged && P1->Guide() == dragged) return S->Modifier1fixe(P2, P1);
    return S->Modifier1fixe(P1, P2);
  }
  if (n == 1) {
    if (replacerpoint(P1) || replacerpoint(P2)) return autospeupdate();
    if (S->IsKindOf(ShapeKind::Rect)) return S->Modifier2fixes(P1, P2);
    if (S->IsKindOf(ShapeKind::Losange)) {
      Point* R1 = Somm.item(ListSommSur()[0]);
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
  Point* dragged = f.Supfig ? f.Supfig->pointmobile() : f.pointmobile();
  const std::int64_t i = f.Somm.GetPosition(dragged);
  const std::vector<std::int64_t> listed = f.ListSommSur().vector();
  const auto it = std::find(listed.begin(), listed.end(), i);
  const std::int64_t j = i == -1 || it == listed.end() ? -1 : it - listed.begin();
  const std::size_t tried = j == -1 ? 2 : 3;
  for (std::size_t q = 0; q < tried && q < listed.size(); ++q)
    if (static_cast<std::int64_t>(q) != j) f.replacerpoint(f.Somm.item(listed[q]));
}

}  // namespace

std::optional<Matrix> Figure::autospeupdate3() {
  Shape* S = Shapes.item(0);
  if (!S || ListPtsModifs().size() < 3) return std::nullopt;
  if (ArcOrSector(S) || S->IsKindOf(ShapeKind::TriangIso)) return S->Modifier3();
  if (S->IsKindOf(ShapeKind::TriangRect) || S->IsKindOf(ShapeKind::Rect)) {
    // Three vertices marked and one of them moved: the sub-figures before
    // left the two others where they stood.  A right triangle's right
    // angle holds on the one that moved by the rule of two fixed vertices;
    // a rectangle slides a still vertex along its line.
    Point* moved = nullptr;
    std::vector<Point*> still;
    for (std::size_t q = 0; q < 3; ++q) {
      Point* V = Somm.item(ListPtsModifs()[q]);
      if (!V) continue;
      BasicPoint was = V->Bpt, now;
      getoldnewpos(V, was, now);
      if (was.Distance(now) < 1e-12)
        still.push_back(V);
      else
        moved = moved ? nullptr : V;
    }
    if (moved && still.size() == 2) {
      if (!S->IsKindOf(ShapeKind::Rect)) return S->Modifier2fixes(moved);
      if (auto M = static_cast<Rect*>(S)->FollowSlidingOnSupport(moved, still[0], still[1])) return M;
    }
  }
  Choixpointsfixes();
  if (NbUnModif() > 2) return Matrix(1.0);
  const std::int64_t n = NbSommSur();
  Point* P1 = Somm.item(ListPtsModifs()[0]);
  Point* P2 = Somm.item(ListPtsModifs()[1]);
  Point* P3 = Somm.item(ListPtsModifs()[2]);
  if (!P1 || !P2 || !P3) return std::nullopt;
  if (n == 0) {
    if (S->IsKindOf(ShapeKind::Triangle)) return Matrix(1.0);
    if (S->IsKindOf(ShapeKind::Rect) || S->IsKindOf(ShapeKind::Losange)) return S->Modifier3(P1, P2, P3);
    // A class without a three-vertex rule keeps the sub-figure in place.
    return std::nullopt;
  }
  if (n == 1) {
    // A rhombus's dragged vertex and one placed already hold, and the one on
    // a shape goes where the rhombus leaves it room there: three places taken
    // as they are would not make a rhombus.
    if (S->IsKindOf(ShapeKind::Losange)) {
      Point* dragged = Supfig ? Supfig->pointmobile() : pointmobile();
      if (dragged && (dragged == P1 || dragged == P2 || dragged == P3)) return S->Modifier3(P1, P2, P3);
    }
    BasicPoint o1 = P1->Bpt, n1, o2 = P2->Bpt, n2, o3 = P3->Bpt, n3;
    getoldnewpos(P1, o1, n1);
    getoldnewpos(P2, o2, n2);
    getoldnewpos(P3, o3, n3);
    return AffinityMatrix(o1, o2, o3, n1, n2, n3);
  }
  if (n == 2) {
    Point* dragged = Supfig ? Supfig->pointmobile() : pointmobile();
    for (std::size_t q = 0; q < 2; ++q)
      if (Point* R = Somm.item(ListSommSur()[q]); R && R != dragged) replacerpoint(R);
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
    Point* dragged = top ? top->pointmobile() : pointmobile();
    std::size_t r = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      Point* V = S->Points[i];
      if (V && V->forme == 0 && V != dragged) r = i;
      if (Point* W = S->Points[r]) W->Modified = false;
    }
    return autospeupdate3();
  }
  if (n == 2) {
    const std::int64_t a = ListSommSur()[0];
    const std::int64_t b = ListSommSur()[1];
    replacerpoint(Somm.item(a));
    replacerpoint(Somm.item(b));
    if (S->IsKindOf(ShapeKind::Rect) && std::abs(a - b) == 2) return Autoaffupdate();
    return autospeupdate();
  }
  if (n == 3 || n == 4) {
    PutBackListed(*this);
    return autospeupdate();
  }
  return std::nullopt;
}

// The trapezoid rule of a sub-figure (kind 5): the trapezoid itself moves
// its remaining vertices so that it stays a trapezoid of its kind, or
// checks that it still is one; then the sub-figure is brought up to date.

bool Figure::autotrapupdate() {
  RuleEntry entry(*this);
  if (!entry.ok) return false;
  try {
    switch (NbPtsModif()) {
      case 0:
        return true;
      case 1:
        return autotrapupdate1();
      case 2:
        return autotrapupdate2();
      case 3:
        return autotrapupdate3();
      case 4:
        return autotrapupdate4();
      default:
        return false;
    }
  } catch (...) {
    Debug trace;
    trace.setMethod("Figure", "autotrapupdate");
    trace.setVariable("NbPtsModif ", NbPtsModif());
    RethrowWithTrace(trace.getString());
  }
}

bool Figure::autotrapupdate1() {
  Shape* s = nullptr;
  Point* p = nullptr;
  try {
    Choixpointsfixes();
    p = ListPtsModifs().empty() ? nullptr : Somm.item(ListPtsModifs()[0]);
    s = Shapes.item(0);
    if (!s || !p) return false;
    if (s->IsKindOf(ShapeKind::TrapIso) && NbUnModif() > 2) return s->check();
    return s->trapupdate1(p);
  } catch (...) {
    Debug trace;
    trace.setMethod("Figure", "autotrapupdate1");
    trace.setVariable("s", s);
    trace.setVariable("p", p);
    trace.setVariable("p1", nullptr);
    trace.setVariable("p2", nullptr);
    RethrowWithTrace(trace.getString());
  }
}

bool Figure::autotrapupdate2() {
  // Fixed vertices chosen already in this drag stay as they are.
  if (fx1() == -1) Choixpointsfixes();
  Shape* s = Shapes.item(0);
  if (!s || ListPtsModifs().size() < 2) return false;
  Point* p1 = Somm.item(ListPtsModifs()[0]);
  Point* p2 = Somm.item(ListPtsModifs()[1]);
  if (!p1 || !p2) return false;
  return s->trapupdate2(p1, p2);
}

bool Figure::autotrapupdate3() {
  Shape* s = Shapes.item(0);
  if (!s || ListPtsModifs().size() < 3) return false;
  Point* p1 = Somm.item(ListPtsModifs()[0]);
  Point* p2 = Somm.item(ListPtsModifs()[1]);
  Point* p3 = Somm.item(ListPtsModifs()[2]);
  if (!p1 || !p2 || !p3) return false;
  return s->trapupdate3(p1, p2, p3);
}

bool Figure::autotrapupdate4() {
  Shape* s = Shapes.item(0);
  if (!s) return false;
  const std::int64_t k = NbSommSur();
  const bool plain = s->IsKindOf(ShapeKind::Trap) && !s->IsKindOf(ShapeKind::TrapIso) &&
                     !s->IsKindOf(ShapeKind::TrapRect);
  const std::int64_t a = k > 0 ? ListSommSur()[0] : -1;
  // The attached vertex is read as a corner of the trapezoid: only its four
  // corners are.
  if (plain && a >= 0 && a <= 3 && s->Points.size() >= 4) {
    const auto at = [s](std::int64_t t) {
      Point* q = s->Points[static_cast<std::size_t>(t)];
      return q ? q->Bpt : BasicPoint();
    };
    const BasicPoint d = a <= 1 ? at(2) - at(3) : at(0) - at(1);
    const std::int64_t b = a <= 1 ? 1 - a : 5 - a;
    if (Point* v = s->Points[static_cast<std::size_t>(a)]) v->MoveTo(v->Bpt.Projection(at(b), at(b) + d));
    return true;
  }
  if (s->duplicateorcut()) return true;
  return s->check();
}

void Figure::EndTrapUpdateshapes() {
  for (std::int64_t i = 0; i < Somm.count(); ++i) {
    Point* v = Somm.item(i);
    if (!v) continue;
    if (v->PointSur() && v->PointSur()->count() == 1) v->PutOn(v->PointSur()->item(0));
    v->Modified = true;
    v->UpdateShape();
  }
  EndQQupdateshapes();
}
