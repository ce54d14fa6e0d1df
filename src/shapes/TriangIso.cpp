#include "shapes/TriangIso.h"

#include <algorithm>
#include <optional>

#include "app/Dictionnaires.h"
#include "app/XmlNames.h"
#include "geometry/BiBPoint.h"
#include "shapes/ConstrainedGeometry.h"

TriangIso::TriangIso(ObjectsList& list, const BasicPoint& p) : Triangle(list, 3, 3, p) { forme = 1; }

TriangIso::TriangIso(ObjectsList& list, std::vector<Point*> vertices) : Triangle(list, std::move(vertices)) {
    forme = 1;
}

void TriangIso::Init() {
    Triangle::Init();
    Liberte = 5;
}

bool TriangIso::IsKindOf(ShapeKind k) const { return k == ShapeKind::TriangIso || Triangle::IsKindOf(k); }

void TriangIso::XMLRead(const XmlElement& element) {
    Triangle::XMLRead(element);
    Liberte = 5;
    ncpts = 3;
}

std::string TriangIso::GetType() { return XmlName("TriangIso"); }

Shape* TriangIso::Paste(ObjectsList& list, const BasicPoint& v) { return list.make<TriangIso>(this, v); }

std::optional<Matrix> TriangIso::Modifier1fixe(Point* P, Point* Q) {
    return ModifierTriIso1fixe(Points, GetIndexPoint(P), GetIndexPoint(Q));
}

std::optional<Matrix> TriangIso::Modifier2fixes(Point* P) {
    if (Points.size() < 3) return std::nullopt;
    // The vertices are rotated so that the moved one comes first, and the last argument is where
    // the apex lands in that list: moving 1 gives the order 1, 2, 0, with the apex at position 1.
    switch (GetIndexPoint(P)) {
    case 0:
        return ModifierTriIso2fixes({Points[0], Points[1], Points[2]}, 2);
    case 1:
        return ModifierTriIso2fixes({Points[1], Points[2], Points[0]}, 1);
    default:
        return ModifierTriIso2fixes({Points[2], Points[0], Points[1]}, 0);
    }
}

std::optional<Matrix> TriangIso::Modifier2(std::int64_t, std::int64_t) {
    if (Points.size() < 3 || !Points[0] || !Points[1] || !Points[2]) return std::nullopt;
    BasicPoint E0, E1, E2, N0, N1, N2;
    E0 = N0 = Points[0]->Bpt;
    E1 = N1 = Points[1]->Bpt;
    E2 = N2 = Points[2]->Bpt;
    epnp(E0, E1, E2, N0, N1, N2);
    // An apex that another shape moved in the step holds, with the base
    // vertex placed beside it, and the free one turns about it onto the
    // circle through the placed one.
    const std::int64_t free = !Points[0]->Modified ? 0 : !Points[1]->Modified ? 1 : -1;
    if (free != -1 && Points[2]->Modified && N2.Distance(E2) > 1e-12 && constrained::Supports(Points[free]) == 0) {
        BasicPoint& F = free == 0 ? N0 : N1;
        const double r = N2.Distance(free == 0 ? N1 : N0), d = N2.Distance(F);
        if (d > 1e-12 && r > 1e-12) {
            F = N2 + (F - N2) * (r / d);
            Points[static_cast<std::size_t>(free)]->MoveTo(F);
            Points[static_cast<std::size_t>(free)]->Modified = true;
            return AffinityMatrix(E0, E1, E2, N0, N1, N2);
        }
    }
    const BasicPoint m = (Points[0]->Bpt + Points[1]->Bpt) / 2.0;
    const BasicPoint d = (Points[1]->Bpt - Points[0]->Bpt).VecNorPerp();
    // An apex on a shape goes where the bisector meets it, as in the rule
    // of one fixed vertex.  On a straight side that crossing runs away only
    // where the bisector turns parallel to the side, and comes back from the
    // far side: there the step is refused; short of it the apex follows the
    // lever however far.  On a curved side only within what the step moved
    // the base (twice the most): a crossing farther off is the other one.
    const double moved = std::max({N0.Distance(E0), N1.Distance(E1), N2.Distance(E2)});
    std::optional<BasicPoint> at;
    if (constrained::Supports(Points[2]) > 0) {
        if (const std::optional<constrained::SideTurn> side = constrained::StraightSupport(*Points[2])) {
            const double before = side->was.Vect((E1 - E0).VecNorPerp()), now = side->now.Vect(d);
            if (before * now > 0) at = constrained::OnLineAndSupport(*Points[2], m, m + d);
        } else {
            at = constrained::OnLineAndSupport(*Points[2], m, m + d, 2 * moved + 1e-9 * (1 + N2.norme()));
        }
    }
    N2 = at ? *at : N2.projection(BiBPoint(m, m + d));
    Points[2]->MoveTo(N2);
    Points[2]->Modified = true;
    return AffinityMatrix(E0, E1, E2, N0, N1, N2);
}

std::optional<Matrix> TriangIso::Modifier3() {
    Figure* F = constrained::SubOf(*this);
    if (!F) return std::nullopt;
    // Vertices are tried in the order 0, 1, 2, and the first one put back ends the loop with a
    // fresh update.
    for (std::size_t k = 0; k < 3 && k < Points.size(); ++k)
        if (F->replacerpoint(Points[k])) return F->autospeupdate();
    return Matrix(1.0);
}

bool TriangIso::PromiseKept() {
    if (!constrained::HasVertices(*this, 3)) return true;
    const BasicPoint& a = Points[2]->Bpt;
    return constrained::SameLength(Points[0]->Bpt - a, Points[1]->Bpt - a);
}
