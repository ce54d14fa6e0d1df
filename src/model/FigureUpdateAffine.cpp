// The affine rule of a sub-figure (kind 2): one affine map from three pairs
// of old and new positions, chosen by the number of moved vertices, by the
// vertices held on shapes and by the fixed vertices; moved vertices on
// shapes may be put back first, and the rule then starts over.
#include <algorithm>
#include <utility>

#include "model/Figure.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/ShapeClasses.h"

namespace {

// The largest index in 0 .. 3 that is none of a, b, c; 0 when all are taken.
std::int64_t quatriemepoint(std::int64_t a, std::int64_t b, std::int64_t c) {
  for (std::int64_t q = 3; q >= 0; --q)
    if (q != a && q != b && q != c) return q;
  return 0;
}

}  // namespace

std::optional<Matrix> Figure::Autoaffupdate() {
  // The rules for three and four moved vertices can call this method again after putting vertices
  // back, so entries nest: the outer one lives until the inner call has returned. A refused entry
  // gives no map.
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
  if (ListPtsModifs.empty()) return std::nullopt;
  const std::int64_t n = ListPtsModifs[0];
  Point* P = Somm.item(n);
  if (!P) return std::nullopt;
  BasicPoint oP = P->Bpt, nP;
  getoldnewpos(P, oP, nP);
  // The fixed vertices are chosen afresh here, so fx1, fx2 and NbUnModif must be read after this
  // call, not before.
  Choixpointsfixes();
  if (NbUnModif > 2) return Matrix(1.0);
  const std::int64_t k = NbSommSur(n);
  // A fixed vertex that was not found (-1) gives no map.
  const auto keep = [&](Point* A, Point* B) -> std::optional<Matrix> {
    if (!A || !B) return std::nullopt;
    return AffinityMatrix(A->Bpt, B->Bpt, oP, A->Bpt, B->Bpt, nP);
  };
  const std::int64_t c = Somm.count();
  if (k == 0) {
    // With no unmoved vertex to keep, the next two in order serve, wrapping at the end: among 4
    // vertices, n = 3 keeps 0 and 1.
    if (NbUnModif == 0) return keep(Somm.item((n + 1) % c), Somm.item((n + 2) % c));
    return keep(Somm.item(fx1), Somm.item(fx2));
  }
  if (k == 1) {
    const std::int64_t s0 = ListSommSur[0];
    // The held vertex is kept together with a fixed one. When it is itself fx1 the two would
    // coincide, so fx2 takes the second place.
    if (s0 != fx1) return keep(Somm.item(fx1), Somm.item(s0));
    if (fx2 != fx1) return keep(Somm.item(fx1), Somm.item(fx2));
    // The held vertex is the only fixed one: a map on two points is no map.
    if (!Somm.item(fx1)) return std::nullopt;
    return Matrix(MatrixKind::Affinity);
  }
  if (k == 2 || k == 3) {
    if (NbUnModif == 2) return Matrix(1.0);
    Point* A = Somm.item(fx1);
    if (!A) return std::nullopt;
    Point* S1 = nullptr;
    Point* S2 = nullptr;
    if (k == 2) {
      S1 = Somm.item(ListSommSur[0]);
      S2 = Somm.item(ListSommSur[1]);
    } else {
      // Two held vertices must remain once the moved one and fx1 are passed over. Each loop keeps
      // its last match: held 0, 1, 2 with n = 0 and fx1 = 3 give u = 2, then w = 1. If n and fx1
      // are both held, w stays -1 and no map results.
      std::int64_t u = -1, w = -1;
      for (std::size_t q = 0; q < 3; ++q)
        if (ListSommSur[q] != n && ListSommSur[q] != fx1) u = ListSommSur[q];
      for (std::size_t q = 0; q < 3; ++q)
        if (ListSommSur[q] != n && ListSommSur[q] != fx1 && ListSommSur[q] != u) w = ListSommSur[q];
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
  if (NbUnModif > 2) return Matrix(1.0);
  if (ListPtsModifs.size() < 2) return std::nullopt;
  const std::int64_t i = ListPtsModifs[0];
  const std::int64_t j = ListPtsModifs[1];
  Point* P = Somm.item(i);
  Point* Q = Somm.item(j);
  if (!P || !Q) return std::nullopt;
  BasicPoint oP = P->Bpt, nP, oQ = Q->Bpt, nQ;
  getoldnewpos(P, oP, nP);
  getoldnewpos(Q, oQ, nQ);
  Choixpointsfixes();
  const std::int64_t k = NbSommSur(i, j);
  if (k == 0) {
    if (NbUnModif > 1) return Matrix(1.0);
    Point* R = nullptr;
    // There is no break, so the last constructed vertex wins: if 2 and 3 both qualify, R is 3. Its
    // own old and new positions make the third pair.
    for (std::int64_t q = 0; q < Somm.count(); ++q) {
      if (q == i || q == j) continue;
      if (Point* v = Somm.item(q); v && (v->ConstructedBy || v->MacConstructedby)) R = v;
    }
    if (!R) R = (fx1 != i && fx1 != j) ? Somm.item(fx1) : Somm.item(fx2);
    if (!R) return std::nullopt;
    BasicPoint oR = R->Bpt, nR;
    getoldnewpos(R, oR, nR);
    return AffinityMatrix(oR, oP, oQ, nR, nP, nQ);
  }
  if (k == 1) {
    if (NbUnModif != 0) return Matrix(1.0);
    Point* S = Somm.item(ListSommSur[0]);
    if (!S) return std::nullopt;
    BasicPoint oS = S->Bpt, nS;
    getoldnewpos(S, oS, nS);
    return AffinityMatrix(oP, oQ, oS, nP, nQ, nS);
  }
  if (k == 2) {
    if (NbUnModif != 0) return Matrix(1.0);
    Point* S1 = Somm.item(ListSommSur[0]);
    Point* S2 = Somm.item(ListSommSur[1]);
    if (!S1 || !S2 || !S1->PointSur || !S2->PointSur) return std::nullopt;
    return AutoAffUpDate2Bis(S1->PointSur->item(0), S2->PointSur->item(0), P, Q, S1, S2);
  }
  return Matrix(1.0);
}

// Sends both moved vertices to their new positions, and S1 to the point where its own line meets a
// parallel to S2's line drawn through the dragged vertex. If S1 lies on the x axis, S2's line is
// vertical and the dragged vertex goes to (2, 3), then S1 goes to (2, 0).
std::optional<Matrix> Figure::AutoAffUpDate2Bis(Shape* sh1, Shape* sh2, Point* P, Point* Q, Point* S1,
                                                Point* S2) {
  Point* D = Supfig ? Supfig->pointmobile : pointmobile;
  if (!D || !P || !Q || !S1 || !S2 || (D != P && D != Q)) return std::nullopt;
  // From here on P is the dragged vertex. The swap must come before the positions are read, or L
  // would pass through the wrong point.
  if (D == Q) std::swap(P, Q);
  (void)sh2;
  // The side that holds S1 is bounded as its own shape is; L is a whole line.
  const std::int64_t kind1 = sh1 ? std::max<std::int64_t>(ShapeClasses::Droite(*sh1), 0) : 0;
  BasicPoint oP = P->Bpt, nP, oQ = Q->Bpt, nQ;
  getoldnewpos(P, oP, nP);
  getoldnewpos(Q, oQ, nQ);
  std::optional<BiBPoint> g1 = S1->GetBiBPoint();
  const std::optional<BiBPoint> g2 = S2->GetBiBPoint();
  if (!g1 || !g2) return std::nullopt;
  const BasicPoint d = g2->First() - g2->Second();
  const BiBPoint L(nP, nP + d);
  double t1 = 0, t2 = 0;
  const std::optional<BasicPoint> r = g1->BibInterdroites(L, kind1, 0, t1, t2);
  // When the lines do not meet, the answer is Matrix(1.0) rather than no map.
  if (!r) return Matrix(1.0);
  return AffinityMatrix(oQ, S1->Bpt, oP, nQ, *r, nP);
}

std::optional<Matrix> Figure::Autoaffupdate3() {
  if (ListPtsModifs.size() < 3) return std::nullopt;
  const std::int64_t i = ListPtsModifs[0], j = ListPtsModifs[1], k = ListPtsModifs[2];
  Point* P1 = Somm.item(i);
  Point* P2 = Somm.item(j);
  Point* P3 = Somm.item(k);
  if (!P1 || !P2 || !P3) return std::nullopt;
  BasicPoint o1 = P1->Bpt, n1, o2 = P2->Bpt, n2, o3 = P3->Bpt, n3;
  getoldnewpos(P1, o1, n1);
  getoldnewpos(P2, o2, n2);
  getoldnewpos(P3, o3, n3);
  Choixpointsfixes();
  if (NbUnModif > 0) return DefaultMatrix();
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
        // The diagonals of a parallelogram share their midpoint, which gives the sum. For q = 3
        // with corners 0, 1, 2 at (0, 0), (4, 0), (5, 2), the fourth goes to (0, 0) + (5, 2) - (4,
        // 0) = (1, 2).
        fourth->MoveTo(V(q + 1) + V(q + 3) - V(q + 2));
        fourth->Modified = true;
      }
    }
    return AffinityMatrix(o1, o2, o3, n1, n2, n3);
  }
  if (c == 1) {
    // The test stops at the first vertex that could be put back, so at most one is; the rule is
    // then chosen again from the new count.
    if (replacerpoint(P1) || replacerpoint(P2) || replacerpoint(P3)) return Autoaffupdate();
    return Matrix(1.0);
  }
  return std::nullopt;
}

std::optional<Matrix> Figure::autoaffupdate4() {
  Choixpointsfixes();
  const std::int64_t s = NbSommSur();
  const std::vector<std::int64_t> listed = ListSommSur;
  const auto putback = [&](std::size_t q) { return q < listed.size() && replacerpoint(Somm.item(listed[q])); };
  const auto redispatch = [this]() -> std::optional<Matrix> {
    // Going back with four still moved would lead straight here again, so Matrix(1.0) ends the
    // chain.
    if (NbPtsModif() > 3) return Matrix(1.0);
    return Autoaffupdate();
  };
  if (s == 0) return DefaultMatrix();
  if (s == 1) {
    if (putback(0)) return Autoaffupdate();
    return redispatch();
  }
  if (s == 2 || s == 3) {
    // Two are tried even when three are held. The results are ignored because redispatch counts
    // the moved vertices again.
    putback(0);
    putback(1);
    return redispatch();
  }
  Point* dragged = Supfig ? Supfig->pointmobile : pointmobile;
  const std::int64_t t = Somm.GetPosition(dragged);
  // A held vertex that is being dragged stays where it is, and the other held ones are put back
  // around it.
  if (std::find(listed.begin(), listed.end(), t) != listed.end()) {
    for (std::size_t q = 0; q < 4; ++q)
      if (listed[q] != t) putback(q);
  } else {
    for (std::size_t q = 0; q < listed.size(); ++q) putback(q);
  }
  return redispatch();
}
