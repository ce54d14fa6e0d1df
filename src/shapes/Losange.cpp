/*
 * Holds a rhombus to its equal sides while its figure deforms: vertices are put where the sides
 * stay equal, and the answer is the affinity from the old places to the new ones. Modifier3
 * chooses its case by how many vertices the sub-figure lists; with two or three listed it undoes
 * some moves and hands over to the figure's autospeupdate. HeldAt serves the case of two held
 * vertices through the isosceles rules of Polygon, SlideOnSupport that of a vertex bound to
 * another shape. These helpers move points themselves as well as answering a map, so old places
 * are read before they run. Without a sub-figure there is no map.
 */
#include "shapes/Losange.h"

#include <algorithm>

#include "app/Dictionnaires.h"
#include "app/XmlNames.h"
#include "geometry/BiBPoint.h"
#include "shapes/ConstrainedGeometry.h"

using constrained::Places;

bool Losange::IsKindOf(ShapeKind k) const { return k == ShapeKind::Losange || Parallelogram::IsKindOf(k); }

void Losange::XMLRead(const XmlElement& element) {
    Parallelogram::XMLRead(element);
    // Set after the inherited read, so 5 stands whatever that read left.
    Liberte = 5;
}

std::string Losange::GetType() { return XmlName("Losange"); }

Shape* Losange::Paste(ObjectsList& list, const BasicPoint& v) { return list.make<Losange>(this, v); }

void Losange::Modifier2fixesNoMap(Point*, Point*) {}

std::optional<Matrix> Losange::Modifier2fixes(Point* P) {
    Figure* F = constrained::SubOf(*this);
    if (!F) return std::nullopt;
    // fx1 and fx2 are positions in the figure's Somm; HeldAt wants indices in this shape's own
    // vertices, hence the conversion.
    return HeldAt(P, GetIndexPoint(F->Somm.item(F->fx1())), GetIndexPoint(F->Somm.item(F->fx2())));
}

// The free vertex decides which corner is the apex. With P at 0 and 2, 3 held, vertex 1 is free:
// the triangle is 0, 2, 3 with apex 3, and P goes onto the circle about 3 through 2.
std::optional<Matrix> Losange::HeldAt(Point* P, std::int64_t a, std::int64_t b) {
    Figure* F = constrained::SubOf(*this);
    const std::int64_t i = GetIndexPoint(P);
    if (!F || i < 0 || Points.size() < 4) return std::nullopt;
    const auto fixed = [&](std::int64_t k) {
        const std::int64_t v = constrained::Mod4(k);
        return v == a || v == b;
    };
    if (!fixed(i + 1)) {
        // The free vertex i + 1 goes back; the map carries it.
        const Matrix M = ModifierTriIso2fixes({P, constrained::Vertex(*this, i + 2), constrained::Vertex(*this, i + 3)}, 2);
        Point* free = constrained::Vertex(*this, i + 1);
        free->MoveTo(Places(F, free).e);
        return M;
    }
    if (!fixed(i + 3)) return ModifierTriIso2fixes({P, constrained::Vertex(*this, i + 1), constrained::Vertex(*this, i + 2)}, 1);
    // Both neighbours of P hold, so P is itself the apex and is projected onto their perpendicular
    // bisector.
    return ModifierTriIso2fixes({P, constrained::Vertex(*this, i + 1), constrained::Vertex(*this, i + 3)}, 0);
}

std::optional<Matrix> Losange::Modifier3(Point* P, Point* Q, Point* R) {
    Figure* F = constrained::SubOf(*this);
    if (!F) return std::nullopt;
    const std::int64_t n = F->NbSommSur();
    const std::vector<std::int64_t> listed = F->ListSommSur().vector();
    Point* pm = F->Supfig ? F->Supfig->pointmobile() : F->pointmobile();
    if (n == 0) {
        // The dragged vertex among three marked: the two others were placed
        // already (a map's images, another shape's vertices) and hold there;
        // the fourth follows.
        if (pm && GetIndexPoint(pm) != -1 && (pm == P || pm == Q || pm == R)) {
            std::vector<std::int64_t> held;
            for (Point* X : {P, Q, R})
                if (X && X != pm) held.push_back(GetIndexPoint(X));
            if (held.size() == 2 && held[0] >= 0 && held[1] >= 0) {
                Point* A = constrained::Vertex(*this, held[0]);
                Point* B = constrained::Vertex(*this, held[1]);
                const auto a = Places(F, A), b = Places(F, B), p = Places(F, pm);
                // Called for its effect on pm. Its own map takes the held vertices as unmoved, so
                // it is dropped and another is built below.
                if (!HeldAt(pm, held[0], held[1])) return std::nullopt;
                // From the places before the step: the held ones may have
                // moved in it.
                return AffinityMatrix(p.e, a.e, b.e, pm->Bpt, a.n, b.n);
            }
        }
        if (pm && GetIndexPoint(pm) != -1) return Modifier2fixes(pm);
        for (Point* X : {P, Q, R})
            if (X && X->parents.size() == 1 && !X->ConstructedBy) return Modifier2fixes(X);
        return Matrix(1.0);
    }
    if (n == 1) {
        Point* A = F->Somm.item(listed[0]);
        if (pm && A && A != pm && GetIndexPoint(pm) != -1 && (pm == P || pm == Q || pm == R))
            for (Point* H : {P, Q, R})
                if (H && H != pm && H != A) return SlideOnSupport(pm, H, A);
        const std::int64_t i = GetIndexPoint(A);
        if (i < 0) return std::nullopt;
        // B is opposite A, and C is next to both.
        Point* B = constrained::Vertex(*this, i + 2);
        Point* C = constrained::Vertex(*this, i + 3);
        const auto a = Places(F, A), b = Places(F, B), c = Places(F, C);
        const BasicPoint u = (c.n - b.n).VecNorPerp();
        const BiBPoint L(c.n, c.n + u);
        Shape* S = constrained::FirstSupport(A);
        const std::int64_t k = A->Numside().empty() ? 0 : A->Numside()[0];
        // A keeps its present place when it has no support or the projection finds none, so a map
        // is still answered.
        BasicPoint to = a.n;
        if (S)
            if (const auto hit = c.n.ProjectionAffine(L, *S, k, a.n)) to = *hit;
        A->MoveTo(to);
        return AffinityMatrix(a.e, b.e, c.e, to, b.n, c.n);
    }
    // Put some listed vertices back and start over with fewer moved ones;
    // when none goes back the same state would come again: no map.
    bool putBack = false;
    // Only a vertex that replacerpoint reports as put back counts, which keeps the restart from
    // repeating an unchanged state.
    const auto back = [&](std::size_t q) {
        if (q < listed.size() && F->replacerpoint(F->Somm.item(listed[q]))) putBack = true;
    };
    if (n == 2) {
        for (std::size_t q = 0; q < 2; ++q)
            if (F->Somm.item(listed[q]) != pm) back(q);
    } else if (n == 3) {
        // The listed values are positions in Somm, so pm is looked up there and not among this
        // shape's vertices. With 4, 6, 7 listed and pm at 6, 4 and 7 go back.
        const std::int64_t j = F->Somm.GetPosition(pm);
        const auto it = std::find(listed.begin(), listed.end(), j);
        if (j != -1 && it != listed.end()) {
            for (std::size_t q = 0; q < 3; ++q)
                if (listed[q] != j) back(q);
        } else {
            back(0);
            back(1);
        }
    }
    if (!putBack) return std::nullopt;
    return F->autospeupdate();
}

std::optional<Matrix> Losange::SlideOnSupport(Point* M, Point* H, Point* A) {
    Figure* F = constrained::SubOf(*this);
    Shape* S = constrained::FirstSupport(A);
    const std::int64_t m = GetIndexPoint(M), h = GetIndexPoint(H), a = GetIndexPoint(A);
    if (!F || !S || m < 0 || h < 0 || a < 0) return std::nullopt;
    const auto pm = Places(F, M), ph = Places(F, H), pa = Places(F, A);
    const auto opposite = [](std::int64_t i, std::int64_t j) { return constrained::Mod4(i - j) == 2; };
    std::optional<BasicPoint> to;
    if (opposite(m, h)) {
        // A on the other diagonal: the perpendicular bisector of M H.
        const BasicPoint c = (pm.n + ph.n) / 2.0;
        to = BiBPoint(c, c + (pm.n - ph.n).VecNorPerp()).ComputeFirstIntersect(0, *S, *A);
    } else {
        // A on the circle about the vertex of M and H next to it, the side
        // the length of M H.
        const BasicPoint& centre = opposite(a, m) ? ph.n : pm.n;
        to = BiBPoint(centre, centre + BasicPoint(pm.n.Distance(ph.n), 0)).ComputeFirstIntersect(1, *S, *A);
    }
    // A has not been moved yet, so a failed meeting leaves the figure as it was.
    if (!to) return std::nullopt;
    A->MoveTo(*to);
    return AffinityMatrix(pm.e, ph.e, pa.e, pm.n, ph.n, *to);
}

bool Losange::PromiseKept() {
    if (!Parallelogram::PromiseKept()) return false;
    // Opposite sides already match in a parallelogram, so comparing the two sides at vertex 0
    // settles all four.
    return !constrained::HasVertices(*this, 4) || constrained::SameLength(Points[1]->Bpt - Points[0]->Bpt, Points[3]->Bpt - Points[0]->Bpt);
}
