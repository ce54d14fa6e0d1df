/*
 * Keeps a trapezoid symmetric by replacing one vertex with the mirror image of its base partner.
 * Symetrie supplies the reflection, taken from the base that the vertex is not on, and check then
 * decides whether the step stands.
 */
#include "shapes/TrapIso.h"

#include <cmath>

#include "app/Dictionnaires.h"
#include "app/XmlNames.h"
#include "shapes/ConstrainedGeometry.h"


TrapIso::TrapIso(ObjectsList& list, const BasicPoint& p) : Trap(list, std::int64_t{3}, p) {
    forme = 3;
    Liberte = 6;
}

TrapIso::TrapIso(ObjectsList& list, std::vector<Point*> vertices) : Trap(list, std::move(vertices)) {
    forme = 3;
    ncpts = 3;
    Liberte = 6;
}

bool TrapIso::IsKindOf(ShapeKind k) const { return k == ShapeKind::TrapIso || Trap::IsKindOf(k); }

void TrapIso::XMLRead(const XmlElement& element) {
    // Trap's reading sets 7 and 4, so the values of this kind must be assigned after it.
    Trap::XMLRead(element);
    Liberte = 6;
    ncpts = 3;
}

std::string TrapIso::GetType() { return XmlName("TrapIso"); }

Shape* TrapIso::Paste(ObjectsList& list, const BasicPoint& v) { return list.make<TrapIso>(this, v); }

bool TrapIso::check() {
    if (Invalid) return true;
    if (!Trap::check()) return false;
    if (Points.size() < 4) return true;
    const double a = Points[3]->DistanceTo(Points[0]);
    const double b = Points[2]->DistanceTo(Points[1]);
    return std::abs(a - b) < 0.01;
}

// For a base from (0, 0) to (6, 0) the midpoint is (3, 0) and the axis is the line x = 3. Any k
// other than 0 takes base 2.
Matrix TrapIso::Symetrie(std::int64_t k) {
    // No axis without the four vertices: a null map.
    if (Points.size() < 4) return Matrix(MatrixKind::Affinity);
    const BasicPoint p = constrained::Vertex(*this, k == 0 ? 0 : 2)->Bpt;
    const BasicPoint q = constrained::Vertex(*this, k == 0 ? 1 : 3)->Bpt;
    const BasicPoint m = (p + q) / 2.0;
    const BasicPoint n = (p - q).VecNorPerp();
    return SymmetryMatrix(m, m + n);
}

bool TrapIso::deplacerpoint2(Point* P, Point* Q) {
    if (constrained::Supports(Q) == 1) return deplacerpointsur2(P, Q) && check();
    const std::int64_t i = GetIndexPoint(P), j = GetIndexPoint(Q);
    if (i < 0 || j < 0 || i == j || Points.size() < 4) return false;
    if (Q->Liberte == 0) return false;
    // Q on base 0 uses the axis of base 2, and the reverse. With vertices 2 and 3 at (4, 3) and
    // (2, 3), vertex 0 at (0, 0) sends vertex 1 to (6, 0).
    const Matrix S = Symetrie(j <= 1 ? 1 : 0);
    // A base of no length has no axis: the step is refused.
    if (S.Null()) return false;
    Q->MoveTo(S * constrained::Vertex(*this, Partner(j))->Bpt);
    // Tested after the move: on false Q stays at its new place.
    return check();
}

bool TrapIso::deplacerpoint1(Point* P) {
    const std::int64_t i = GetIndexPoint(P);
    if (i < 0) return false;
    Point* Q = constrained::Vertex(*this, Partner(i));
    if (!deplacerpointsur2(P, Q)) return false;
    return deplacerpoint2(Q, P);
}

bool TrapIso::olddeplacerpointsur0(Point* P) {
    const std::int64_t i = GetIndexPoint(P);
    if (i < 0) return false;
    return deplacerpoint2(P, constrained::Vertex(*this, Partner(i)));
}

// Equal diagonals rule out a slanted parallelogram, whose legs are equal too: (0, 0), (4, 0), (5,
// 2), (1, 2) has diagonals (5, 2) and (-3, 2).
bool TrapIso::PromiseKept() {
    if (!Trap::PromiseKept()) return false;
    return !constrained::HasVertices(*this, 4) || constrained::SameLength(Points[2]->Bpt - Points[0]->Bpt, Points[3]->Bpt - Points[1]->Bpt);
}
