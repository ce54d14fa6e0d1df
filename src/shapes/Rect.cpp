#include "shapes/Rect.h"

#include <cstdlib>

#include "app/Dictionnaires.h"
#include "app/XmlNames.h"
#include "geometry/BiBPoint.h"
#include "shapes/Circle.h"
#include "shapes/ConstrainedGeometry.h"

using constrained::Mod4;
using constrained::Places;

namespace {

bool Adjacent(std::int64_t a, std::int64_t b) {
    const std::int64_t d = std::abs(a - b);
    return d == 1 || d == 3;
}

// The line of the straight side of its one support that p lies on; none
// when p lies on none or two, on a circle, or on a curved side.
std::optional<std::pair<BasicPoint, BasicPoint>> StraightSupport(Point* p) {
    if (constrained::Supports(p) != 1) return std::nullopt;
    Shape* S = constrained::FirstSupport(p);
    if (!S || S->IsKindOf(ShapeKind::Circle)) return std::nullopt;
    const std::int64_t k = p->Numside().empty() ? 0 : p->Numside()[0];
    std::unique_ptr<Shape> side = S->GetSide(k);
    if (!side || side->Points.size() < 2 || !side->Points[0] || !side->Points[1]) return std::nullopt;
    return std::make_pair(side->Points[0]->Bpt, side->Points[1]->Bpt);
}

// Where the vertex of the support line (a, b) must go for the shape to stay
// a rectangle: on the circle on the diagonal F-M when F and M are opposite
// (the crossing nearer to near), else on the perpendicular to F-M at the
// vertex `at`.  None when the line meets neither.
std::optional<BasicPoint> RightPlaceOn(const std::pair<BasicPoint, BasicPoint>& line, bool opposite,
                                       const BasicPoint& F, const BasicPoint& M, const BasicPoint& at,
                                       const BasicPoint& near) {
    BiBPoint support(line.first, line.second);
    if (opposite) {
        const BasicPoint c = (F + M) / 2.0;
        BiBPoint::Crossings found;
        BasicPoint H, V;
        if (support.BibDroiteInterCercle(BiBPoint(c, F), found, H, V) == 0 || found.empty() || !found[0])
            return std::nullopt;
        BasicPoint best = *found[0];
        if (found.size() > 1 && found[1] && found[1]->Distance(near) < best.Distance(near)) best = *found[1];
        return best;
    }
    const BasicPoint d = (M - F).VecNorPerp();
    if (d.norme() == 0) return std::nullopt;
    double t1 = 0, t2 = 0;
    return support.BibInterdroites(BiBPoint(at, at + d), 0, 0, t1, t2);
}

}  // namespace

bool Rect::IsKindOf(ShapeKind k) const { return k == ShapeKind::Rect || Parallelogram::IsKindOf(k); }

void Rect::XMLRead(const XmlElement& element) {
    Parallelogram::XMLRead(element);
    Liberte = 5;
}

std::string Rect::GetType() { return XmlName("Rect"); }

Shape* Rect::Paste(ObjectsList& list, const BasicPoint& v) { return list.make<Rect>(this, v); }

std::optional<Matrix> Rect::Modifier1fixe(Point* F, Point* M) {
    const std::int64_t i = GetIndexPoint(F), j = GetIndexPoint(M);
    if (i < 0 || j < 0 || Points.size() < 4) return Matrix(1.0);
    Figure* S = constrained::SubOf(*this);
    // The sense of the rectangle before the step: the skeleton already
    // holds the moved vertex, which may have turned it over.
    {
        const BasicPoint a = Places(S, Points[0]).e, b = Places(S, Points[1]).e, c = Places(S, Points[2]).e;
        const double z = (b - a).Vect(c - a);
        Ori = z > 0 ? 1 : (z < 0 ? -1 : 0);
    }
    const auto m = Places(S, M), f = Places(S, F);
    std::int64_t k = Mod4(i + 1), l = Mod4(i + 2);
    if (std::abs(i - j) == 2) {
        k = Mod4(i + 1);
        l = Mod4(j + 1);
    } else if (j == Mod4(i + 1)) {
        k = Mod4(i + 3);
    }
    Point* K = constrained::Vertex(*this, k);
    Point* L = constrained::Vertex(*this, l);
    const auto kp = Places(S, K), lp = Places(S, L);
    // A neighbour held on a straight support takes the place on it that
    // keeps the right angles; the foot of F (of M) on that line only when
    // the line offers no such place.
    const bool opposite = std::abs(i - j) == 2;
    if (const auto line = StraightSupport(K)) {
        const BasicPoint at = RightPlaceOn(*line, opposite, f.n, m.n, f.n, K->Bpt)
                                  .value_or(f.n.Projection(line->first, line->second));
        return AffinityMatrix(f.e, m.e, kp.e, f.n, m.n, at);
    }
    if (const auto line = StraightSupport(L)) {
        const BasicPoint at = RightPlaceOn(*line, opposite, f.n, m.n, m.n, L->Bpt)
                                  .value_or(m.n.Projection(line->first, line->second));
        return AffinityMatrix(f.e, m.e, lp.e, f.n, m.n, at);
    }
    if (opposite) return SimilarityMatrix(f.e, m.e, f.n, m.n);
    const BasicPoint v = i == Mod4(j + 1) ? f.n - m.n : m.n - f.n;
    const BasicPoint n = v.VecNorPerp();
    const double d = m.e.Distance(lp.e);
    // The far side keeps to the side of F-M it stood on: a side that turns
    // over in the step (M carried across F) turns the rectangle over rather
    // than throw its far side across.
    const double along = n * (lp.e - m.e);
    const double sense = along > 0 ? 1 : along < 0 ? -1 : static_cast<double>(Ori);
    const BasicPoint L2 = m.n + n * (d * sense);
    return AffinityMatrix(f.e, m.e, lp.e, f.n, m.n, L2);
}

std::optional<Matrix> Rect::Modifier2fixes(Point* P) {
    const std::int64_t i = GetIndexPoint(P);
    if (i < 0 || Points.size() < 4) return Matrix(1.0);
    const auto p = Places(constrained::SubOf(*this), P);
    Point* Q = constrained::Vertex(*this, i + 2);
    BasicPoint target, s1, s2;
    if (!Q->Modified) {
        const BasicPoint a = constrained::Vertex(*this, i + 1)->Bpt, b = constrained::Vertex(*this, i + 3)->Bpt;
        target = p.n.projection((a + b) / 2.0, a.Distance(b) / 2.0);
        s1 = a;
        s2 = b;
    } else {
        Point* A = constrained::Vertex(*this, i + 1);
        Point* C = constrained::Vertex(*this, i + 3);
        if (!A->Modified) std::swap(A, C);
        const BasicPoint a = A->Bpt, q = Q->Bpt, c = C->Bpt;
        const BasicPoint n = (a - q).VecNorPerp();
        target = c.Projection(a, a + n);
        s1 = a;
        s2 = q;
    }
    P->MoveTo(target);
    return AffinityMatrix(p.e, s1, s2, target, s1, s2);
}

std::optional<Matrix> Rect::Modifier3(Point* P1, Point* P2, Point* P3) {
    Figure* S = constrained::SubOf(*this);
    const auto a = Places(S, P1), b = Places(S, P2), c = Places(S, P3);
    const std::int64_t i1 = GetIndexPoint(P1), i2 = GetIndexPoint(P2), i3 = GetIndexPoint(P3);
    BasicPoint n3 = c.n;
    if (Adjacent(i1, i2)) {
        const BasicPoint w = (a.n - b.n).VecNorPerp();
        n3 = Adjacent(i1, i3) ? n3.Projection(a.n, a.n + w) : n3.Projection(b.n, b.n + w);
    } else {
        const BasicPoint centre = (a.n + b.n) / 2.0;
        n3 = n3.projection(centre, centre.Distance(a.n));
    }
    P3->MoveTo(n3);
    return AffinityMatrix(a.e, b.e, c.e, a.n, b.n, n3);
}

std::optional<Matrix> Rect::FollowSlidingOnSupport(Point* M, Point* A, Point* B) {
    if (!M || !A || !B) return std::nullopt;
    // Exactly one of the three on a shape, and that one on a straight
    // support: it slides there, the two others hold.
    Point* slider = nullptr;
    int on = 0;
    for (Point* V : {M, A, B})
        if (constrained::Supports(V) != 0) {
            slider = V;
            ++on;
        }
    if (on != 1) return std::nullopt;
    const auto line = StraightSupport(slider);
    if (!line || slider->unmodifiable) return std::nullopt;
    Figure* S = constrained::SubOf(*this);
    // A vertex the mouse drags along its support has nowhere else to go.
    Point* dragged = S ? (S->Supfig ? S->Supfig->pointmobile() : S->pointmobile()) : nullptr;
    if (slider == M && dragged && (M == dragged || M->Guide() == dragged)) return std::nullopt;
    if (slider == A) std::swap(A, B);
    // The two that hold: the one that moved and a still one, or the two
    // still ones.
    Point* G = slider == M ? B : M;
    const std::optional<Matrix> map = Modifier1fixe(A, G);
    if (!map || map->Null()) return std::nullopt;
    const auto sl = Places(S, slider), g = Places(S, G), m = Places(S, M);
    const BasicPoint to = *map * sl.e;
    const double tol = 1e-9 * (1 + to.norme());
    // The map may have closed the rectangle on another vertex's support:
    // the slider must land on its own line, near where it stands.
    if ((*map * g.e).Distance(g.n) > tol || to.Distance(to.Projection(line->first, line->second)) > tol ||
        to.Distance(sl.n) > 2 * m.e.Distance(m.n) + tol)
        return std::nullopt;
    slider->MoveTo(to);
    return map;
}

void Rect::Ordonner(Point*& p, Point*& q, Point*& r, BasicPoint& s, BasicPoint& t, BasicPoint& u) {
    Shape::Ordonner(p, q, r);
    if (GetIndexPoint(q) == Mod4(GetIndexPoint(p) + 1)) return;
    Point* p0 = p;
    p = q;
    q = r;
    r = p0;
    const BasicPoint s0 = s;
    s = t;
    t = u;
    u = s0;
}

bool Rect::PromiseKept() {
    if (!Parallelogram::PromiseKept()) return false;
    return !constrained::HasVertices(*this, 4) || constrained::Right(Points[1]->Bpt - Points[0]->Bpt, Points[3]->Bpt - Points[0]->Bpt);
}
