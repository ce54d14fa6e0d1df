// The isosceles-triangle rules: how three points of a sub-figure move so
// that the apex stays equidistant from the two others.
#include <memory>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"
#include "model/Intersec.h"
#include "model/IntersecList.h"
#include "shapes/ConstrainedGeometry.h"
#include "shapes/Droite.h"
#include "shapes/Polygon.h"

using constrained::Places;

// Finds where the line through a and b meets the shape p lies on, at the crossing nearest p. The
// document's stored intersection serves when there is one; otherwise a temporary one is computed.
// None comes back when no valid crossing exists or when it lies farther than reach from p's
// present place.
std::optional<BasicPoint> constrained::OnLineAndSupport(Point& p, const BasicPoint& a, const BasicPoint& b,
                                                        double reach) {
    Shape* S = FirstSupport(&p);
    Point pa(a), pb(b);
    Droite line(&pa, &pb);
    line.nextre = 0;
    // Declared after line, so a temporary intersection is released before the local line it was
    // built from.
    std::shared_ptr<Intersec> X;
    if (WindContent* doc = Globals::CurrentContent) X = doc->TheIntersecs.Find(&line, S);
    if (!X) {
        X = std::make_shared<Intersec>(&line, S);
        X->computeinter();
    }
    std::int64_t k = -1, l = -1;
    X->nearest(&p, k, l);
    // k and l start at -1 and index two separate tables, so both are bounds-checked before either
    // is read.
    const bool inside = k >= 0 && l >= 0 && static_cast<std::size_t>(k) < X->val.size() &&
                        static_cast<std::size_t>(l) < X->val[static_cast<std::size_t>(k)].size() &&
                        static_cast<std::size_t>(k) < X->bptinters.size() &&
                        static_cast<std::size_t>(l) < X->bptinters[static_cast<std::size_t>(k)].size();
    if (!inside || !X->val[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)]) return std::nullopt;
    const auto& at = X->bptinters[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)];
    if (!at || at->Distance(p.Bpt) > reach) return std::nullopt;
    // Written only on success: a refused crossing leaves p's recorded side as it was.
    if (!p.Numside().empty()) p.EditRare().Numside[0] = l;
    return *at;
}

std::optional<constrained::SideTurn> constrained::StraightSupport(const Point& p) {
    Shape* S = FirstSupport(&p);
    const std::int64_t i = p.Numside().empty() ? -1 : p.Numside()[0];
    if (!S || S->IsKindOf(ShapeKind::Circle) || i < 0) return std::nullopt;
    const std::optional<BiBPoint> side = S->GetBibSide(i);
    if (!side || side->type == 1) return std::nullopt;
    SideTurn out{side->Second() - side->First(), side->Second() - side->First()};
    // The side's vertices where the step found them (the first move noted
    // of each), for the direction it had.
    const std::size_t a = static_cast<std::size_t>(i);
    const std::size_t b = static_cast<std::size_t>((i + 1) % std::max<std::int64_t>(S->npts, 1));
    if (a >= S->Points.size() || b >= S->Points.size() || !S->Points[a] || !S->Points[b]) return out;
    const auto was = [](const Point* v) {
        for (const StepPromises::Move& m : StepPromises::Noted())
            if (m.point == v) return m.from;
        return v->Bpt;
    };
    out.was = was(S->Points[b]) - was(S->Points[a]);
    return out;
}

Matrix Polygon::ModifierTriIso1fixe(const std::vector<Point*>& pts, std::int64_t i, std::int64_t j) {
    Figure* F = constrained::SubOf(*this);
    if (pts.size() < 3 || !pts[0] || !pts[1] || !pts[2]) return Matrix(1.0);
    const auto p0 = Places(F, pts[0]), p1 = Places(F, pts[1]), p2 = Places(F, pts[2]);
    BasicPoint N0 = p0.n, N1 = p1.n, N2 = p2.n;
    const BasicPoint &E0 = p0.e, &E1 = p1.e, &E2 = p2.e;
    if (j == 0 || j == 1) {
        if (i == 1 - j) {
            // The apex follows onto the perpendicular bisector of the new base.
            const BasicPoint m = (N0 + N1) / 2.0;
            const BasicPoint d = (N0 - N1).VecNorPerp();
            Point* apex = pts[2];
            if (constrained::Supports(apex) == 0) {
                const Matrix P = OrthoProjectionMatrix(m, m + d);
                if (!P.Null()) N2 = P * N2;
            } else if (const std::optional<BasicPoint> at = constrained::OnLineAndSupport(*apex, m, m + d)) {
                N2 = *at;
            }
        } else if (i == 2) {
            // The apex holds: the other base point mirrors the moved one in
            // the perpendicular from the apex to the old base.
            const BasicPoint u = (E1 - E0).VecNorPerp();
            const Matrix R = SymmetryMatrix(N2, N2 + u);
            if (!R.Null()) {
                if (j == 0) N1 = R * N0;
                else N0 = R * N1;
            }
        }
    } else if (j == 2 && (i == 0 || i == 1)) {
        // The apex moved: the other base point slides on the old base line to
        // the mirror of the fixed one; the map, not the drag, places it.
        const BasicPoint u = (E1 - E0).VecNorPerp();
        const Matrix R = SymmetryMatrix(N2, N2 + u);
        Point* other = pts[static_cast<std::size_t>(1 - i)];
        if (!other->unmodifiable) other->Modified = false;
        const BasicPoint q = R.Null() ? pts[static_cast<std::size_t>(i)]->Bpt : R * pts[static_cast<std::size_t>(i)]->Bpt;
        if (i == 0) N1 = q;
        else N0 = q;
    }
    // A triangle that passes through flat (a rhombus whose dragged vertex
    // crosses the diagonal) keeps its rule there: taken as no map near
    // flat, the shape turned about its fixed vertex instead, by as much as
    // the steps spent near flat.
    return ExactAffinityMatrix(E0, E1, E2, N0, N1, N2);
}

// pts[0] moved and the two others stay. The apex is pts[a], so a moved apex goes to the bisector
// of the others, and a moved base point to the circle round the apex.
Matrix Polygon::ModifierTriIso2fixes(const std::vector<Point*>& pts, std::int64_t a) {
    Figure* F = constrained::SubOf(*this);
    if (pts.size() < 3 || !pts[0] || !pts[1] || !pts[2]) return Matrix(1.0);
    const auto p0 = Places(F, pts[0]);
    const BasicPoint E0 = p0.e;
    BasicPoint N0 = p0.n;
    const BasicPoint B1 = pts[1]->Bpt, B2 = pts[2]->Bpt;
    // Takes the crossing nearer N0 of the circle and the line from its centre to N0; without a
    // crossing N0 stays. Centre (0, 0), through (5, 0) and N0 (6, 8) give (3, 4), not (-3, -4).
    const auto onCircle = [&N0](const BasicPoint& centre, const BasicPoint& through) {
        BiBPoint::Crossings found;
        BasicPoint H, V;
        const std::int64_t n = BiBPoint(centre, N0).BibDroiteInterCercle(BiBPoint(centre, through), found, H, V);
        if (n == 0 || found.empty() || !found[0]) return;
        BasicPoint best = *found[0];
        if (found.size() > 1 && found[1] && found[1]->Distance(N0) < best.Distance(N0)) best = *found[1];
        N0 = best;
    };
    if (a == 0) {
        const BasicPoint c = (B1 + B2) / 2.0;
        const BasicPoint w = (B1 - B2).VecNorPerp();
        N0 = N0.Projection(c, c + w);
    } else if (a == 1) {
        onCircle(B1, B2);
    } else if (a == 2) {
        onCircle(B2, B1);
    }
    pts[0]->MoveTo(N0);
    return AffinityMatrix(E0, B1, B2, N0, B1, B2);
}
