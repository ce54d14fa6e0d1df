/*
 * Keeps the leg 0-3 of a trapezoid square to its bases while vertices move. trapupdate1,
 * trapupdate2 and trapupdate3 take one, two or three modified vertices, call Prepare to load ep,
 * np and p, then choose a repair from the vertex indices and, for two or three, from the dragged
 * point. The repairs read old places in ep and new ones in np, so fairesuivre, fairesuivresur and
 * deplacersim record in np what they place before a later step builds on it.
 */
#include "shapes/TrapRect.h"

#include <algorithm>
#include <cmath>

#include "app/Dictionnaires.h"
#include "app/XmlNames.h"
#include "shapes/ConstrainedGeometry.h"

using constrained::Places;

TrapRect::TrapRect(ObjectsList& list, const BasicPoint& at) : Trap(list, std::int64_t{3}, at) {
    forme = 2;
    Liberte = 6;
    Ori = 1;
}

TrapRect::TrapRect(ObjectsList& list, std::vector<Point*> vertices) : Trap(list, std::move(vertices)) {
    forme = 2;
    ncpts = 3;
    Liberte = 6;
}

bool TrapRect::IsKindOf(ShapeKind k) const { return k == ShapeKind::TrapRect || Trap::IsKindOf(k); }

void TrapRect::XMLRead(const XmlElement& element) {
    Trap::XMLRead(element);
    // Set after the base reading, so these two values hold whatever that reading left in them.
    Liberte = 6;
    ncpts = 3;
}

std::string TrapRect::GetType() { return XmlName("TrapRect"); }

Shape* TrapRect::Paste(ObjectsList& list, const BasicPoint& v) { return list.make<TrapRect>(this, v); }

// An invalid shape passes at once, and one with fewer than four vertices gets only the base
// class's verdict. The product of the unit vectors is the cosine of the angle, so 0.01 allows
// about 0.57 degrees either side of a right angle.
bool TrapRect::check() {
    if (Invalid) return true;
    const bool t = Trap::check();
    if (Points.size() < 4) return t;
    const BasicPoint u = (Points[0]->Bpt - Points[1]->Bpt).normer();
    const BasicPoint w = (Points[0]->Bpt - Points[3]->Bpt).normer();
    return t && std::abs(u * w) < 0.01;
}

// Has to succeed before a repair runs: the repairs index the arrays unchecked and would otherwise
// work on places left by an earlier update.
bool TrapRect::Prepare() {
    sf_ = constrained::SubOf(*this);
    if (!sf_ || Points.size() < 4) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        p[i] = Points[i];
        const auto at = Places(sf_, p[i]);
        ep[i] = at.e;
        np[i] = at.n;
    }
    return true;
}

bool TrapRect::fairesuivre(std::int64_t a, std::int64_t b, std::int64_t f) {
    const auto A = static_cast<std::size_t>(a), B = static_cast<std::size_t>(b), F = static_cast<std::size_t>(f);
    const BasicPoint n = (np[B] - np[A]).VecNorPerp();
    // An old side this short gives no usable direction, so f stays where it is and the result is
    // still true.
    if (ep[F].Distance(ep[B]) <= 0.01) return true;
    fininterbib(BiBPoint(np[B], np[B] + n), BiBPoint(np[B], np[B] + (ep[F] - ep[B])), p[F]);
    // A chained call builds on this place: after fairesuivre(1, 0, 3), fairesuivre(0, 3, 2)
    // squares the second base to the leg ending at the new 3.
    np[F] = p[F]->Bpt;
    return true;
}

bool TrapRect::fairesuivresur(std::int64_t a, std::int64_t b, std::int64_t f) {
    const auto A = static_cast<std::size_t>(a), B = static_cast<std::size_t>(b), F = static_cast<std::size_t>(f);
    Shape* S = constrained::FirstSupport(p[F]);
    if (!S) return fairesuivre(a, b, f);
    // The side of the support that holds b's old place: a polygon's side 1,
    // a band's second parallel (its side 2).
    const std::int64_t second = S->IsKindOf(ShapeKind::Bande) ? 2 : 1;
    if (S->PointOnSide(ep[B]) == second) {
        p[F]->MoveTo(ep[F]);
        np[F] = ep[F];
        return true;
    }
    const BasicPoint n = (np[B] - np[A]).VecNorPerp();
    BiBPoint L(np[B], np[B] + n);
    // The normal at b is cut with f's support, so f makes the right angle without leaving its
    // shape. With no crossing f is left unmoved, and trapupdate3 falls back on check().
    const std::optional<BasicPoint> X = L.ComputeDroiteFirstIntersect(*S, *p[F]);
    if (!X) return false;
    p[F]->MoveTo(*X);
    np[F] = *X;
    return true;
}

// The callers pass a leg end as a, the opposite vertex as b, the other leg end as g and the vertex
// sharing a's base as h. The leg a-g turns with the diagonal, then h is set square to it.
bool TrapRect::deplacersim(std::int64_t a, std::int64_t b, std::int64_t g, std::int64_t h) {
    const auto A = static_cast<std::size_t>(a), B = static_cast<std::size_t>(b), G = static_cast<std::size_t>(g);
    const Matrix M = SimilarityMatrix(ep[A], ep[B], np[A], np[B]);
    // The diagonal shrank to nothing: no similarity, the step is refused.
    if (M.Null()) return false;
    p[G]->MoveTo(M * p[G]->Bpt);
    np[G] = p[G]->Bpt;
    return fairesuivre(g, a, h);
}

bool TrapRect::deplacer2modifs(std::int64_t a, std::int64_t b) {
    const auto sim = [this](std::size_t u, std::size_t v) {
        Transform(SimilarityMatrix(ep[u], ep[v], np[u], np[v]));
        return true;
    };
    // The sum identifies the pair of distinct vertices: 1 is 0-1, 2 is 0-2, 4 is 1-3 and 5 is 2-3.
    // Only 3 is ambiguous, leg 0-3 or side 1-2, hence the test on a.
    switch (a + b) {
    case 1:
        fairesuivre(1, 0, 3);
        return fairesuivre(0, 3, 2);
    case 2:
        return sim(0, 2);
    case 3:
        if (a == 0 || a == 3) return sim(0, 3);
        // The old leg line stays and its ends slide to the feet of the perpendiculars. With the
        // leg on x = 0, moving 1 to (5,1) and 2 to (2,4) puts 0 at (0,1) and 3 at (0,4).
        p[0]->MoveTo(np[1].Projection(ep[0], ep[3]));
        p[3]->MoveTo(np[2].Projection(ep[0], ep[3]));
        return true;
    case 4:
        return sim(1, 3);
    case 5:
        fairesuivre(2, 3, 0);
        return fairesuivre(3, 0, 1);
    default:
        return check();
    }
}

bool TrapRect::deplacer2fixes(std::int64_t k, std::int64_t i, std::int64_t j) {
    const std::int64_t s = i + j;
    if (k == 0 || k == 3) {
        const auto K = static_cast<std::size_t>(k), m = static_cast<std::size_t>(3 - k);
        if (s == 3) {
            const std::int64_t x = k == 0 ? 1 : 2, y = k == 0 ? 2 : 1;
            // x shares k's base and y the other one. The leg is first squared to x-k, then its far
            // end slides along it to face y, so both 1 and 2 keep their places.
            fairesuivre(x, k, 3 - k);
            if (np[K].Distance(np[m]) > 0.01)
                p[m]->MoveTo(np[static_cast<std::size_t>(y)].Projection(np[K], np[m]));
            return check();
        }
        const auto I = static_cast<std::size_t>(i), J = static_cast<std::size_t>(j);
        // The fixed vertices are k's two neighbours, so a right angle at k means lying on the
        // circle whose diameter joins them. For (4,0) and (0,3) the centre is (2,1.5) and the
        // radius 2.5.
        if (s == 2 || s == 4) {
            const BasicPoint o = (np[I] + np[J]) / 2.0;
            np[K] = np[K].projection(o, o.Distance(np[I]));
        } else if (s == 1 || s == 5) {
            np[K] = np[K].Projection(np[m], np[m] + (np[I] - np[J]).VecNorPerp());
        }
        // k goes back and the map carries it, with the fourth vertex, to its
        // place: the bases stay parallel.
        p[K]->MoveTo(ep[K]);
        p[K]->Modified = false;
        Transform(AffinityMatrix(ep[K], ep[I], ep[J], np[K], np[I], np[J]));
        return check();
    }
    if (k == 1 || k == 2) {
        const auto K = static_cast<std::size_t>(k);
        const std::size_t q = k == 1 ? 0 : 3;
        // With its own leg end fixed, k may only slide along its old base. In the other two cases
        // that leg end is free and moves along the old leg line to face k.
        if (s >= 2 && s <= 4)
            p[K]->MoveTo(np[K].Projection(ep[q], ep[K]));
        else if (s == 1)
            p[3]->MoveTo(np[2].Projection(ep[0], ep[3]));
        else if (s == 5)
            p[0]->MoveTo(np[1].Projection(ep[0], ep[3]));
    }
    return check();
}

bool TrapRect::trapupdate1(Point* P) {
    if (!Prepare()) return false;
    const std::int64_t n = GetIndexPoint(P);
    if (n < 0) return false;
    // PointsFixes holds positions in Somm, which are turned here into vertex indices; -1 means
    // there is no such entry.
    const auto fixedIndex = [this](std::size_t q) -> std::int64_t {
        if (q >= sf_->PointsFixes().size()) return -1;
        return GetIndexPoint(sf_->Somm.item(sf_->PointsFixes()[q]));
    };
    switch (sf_->NbUnModif()) {
    case 0:
    case 1: {
        const std::int64_t k = fixedIndex(0);
        if (k < 0) return false;
        // Opposite vertices differ by 2 modulo 4. The parity of n tells the diagonals apart: even
        // is 0-2, odd is 3-1.
        if (k == (n + 2) % 4) return n % 2 == 0 ? deplacersim(0, 2, 3, 1) : deplacersim(3, 1, 0, 2);
        Transform(SimilarityMatrix(ep[static_cast<std::size_t>(n)], ep[static_cast<std::size_t>(k)],
                                   np[static_cast<std::size_t>(n)], np[static_cast<std::size_t>(k)]));
        return true;
    }
    case 2: {
        const std::int64_t k0 = fixedIndex(0), k1 = fixedIndex(1);
        if (k0 < 0 || k1 < 0) return false;
        return deplacer2fixes(n, k0, k1);
    }
    default:
        return false;
    }
}

bool TrapRect::trapupdate2(Point* P1, Point* P2) {
    if (!Prepare()) return false;
    const std::int64_t i1 = GetIndexPoint(P1), i2 = GetIndexPoint(P2);
    if (i1 < 0 || i2 < 0) return false;
    Point* dragged = sf_->Supfig ? sf_->Supfig->pointmobile() : sf_->pointmobile();
    const std::int64_t m = dragged ? GetIndexPoint(dragged) : -1;
    // When neither modified vertex is the dragged one, both places are taken as given. Otherwise
    // the dragged vertex and the other one define the similarity, as in trapupdate1.
    if (m == -1 || (m != i1 && m != i2)) return deplacer2modifs(i1, i2);
    const std::int64_t o = m == i1 ? i2 : i1;
    if (o == (m + 2) % 4) return m % 2 == 0 ? deplacersim(0, 2, 3, 1) : deplacersim(3, 1, 0, 2);
    Transform(SimilarityMatrix(ep[static_cast<std::size_t>(m)], ep[static_cast<std::size_t>(o)],
                               np[static_cast<std::size_t>(m)], np[static_cast<std::size_t>(o)]));
    return true;
}

bool TrapRect::trapupdate3(Point* P1, Point* P2, Point* P3) {
    if (!Prepare()) return false;
    const std::int64_t i1 = GetIndexPoint(P1), i2 = GetIndexPoint(P2), i3 = GetIndexPoint(P3);
    const std::int64_t q = quatriemepoint(i1, i2, i3);
    const std::int64_t m = DraggedIndex();
    // A dragged vertex yields to the other two modified ones, which are then treated as fixed.
    if (m != -1) {
        if (m == i1) return deplacer2fixes(m, i2, i3);
        if (m == i2) return deplacer2fixes(m, i1, i3);
        if (m == i3) return deplacer2fixes(m, i1, i2);
    }
    switch (q) {
    case 0:
        p[0]->MoveTo(np[3].Projection(np[1], np[1] + (np[3] - np[2])));
        // The projection keeps the base through 1 parallel to 3-2; whether
        // the angles stay right is checked, and a step that breaks them is
        // refused.
        return check();
    case 1:
        // The order matters: 0 is placed square to 3-2 first, and 1 is then set from the new 0.
        if (fairesuivresur(2, 3, 0)) return fairesuivre(3, 0, 1);
        return check();
    case 2:
        if (fairesuivresur(1, 0, 3)) return fairesuivre(0, 3, 2);
        return check();
    case 3:
        p[3]->MoveTo(np[0].Projection(np[2], np[2] + (np[0] - np[1])));
        return check();
    default:
        return check();
    }
}

// Only the angle at 0 is tested here; with parallel bases the angle at 3 is right as well.
bool TrapRect::PromiseKept() {
    if (!Trap::PromiseKept()) return false;
    return !constrained::HasVertices(*this, 4) || constrained::Right(Points[1]->Bpt - Points[0]->Bpt, Points[3]->Bpt - Points[0]->Bpt);
}
