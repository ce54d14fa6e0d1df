// What attracts a dragged point: the document's shapes in drawing order, one
// shape (its points, else its outline), one point, the grid; the quick reach
// test and the landing places on lines, half-lines, segments and sides.
//
// Scores compare across kinds: a point within reach scores 10000 minus its
// distance in pixels (truncated), any outline 10, a grid node 10000 minus
// its squared distance in pixels; 0 is no attraction.  Nothing here moves.
#include <cmath>
#include <cstdint>
#include <optional>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/BiBPoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "render/CustomCanvas1.h"
#include "shapes/Droite.h"

namespace {

// The hit and attraction distance now, in document units; nothing is in
// reach without a canvas.
double Reach() { return Globals::can ? Globals::can->MagneticDist : 0; }
double Scaling() { return Globals::can ? Globals::can->scaling : 0; }

// The abscissa of x on the line from a (0) to b (1); 0 when a and b are one
// place.
double Abscissa(const BasicPoint& x, const BasicPoint& a, const BasicPoint& b) {
    if (a.Sqrdistance(b) == 0) return 0;
    return x.Location(a, b);
}

std::optional<BasicPoint> Vertex(const Shape& s, std::size_t i) {
    if (i >= s.Points.size() || !s.Points[i]) return std::nullopt;
    return s.Points[i]->Bpt;
}

}  // namespace

// --- Reach and landing places

bool Point::PossibleAttractionWith(Shape* s) {
    if (!s) return false;
    const double md = Reach();
    if (auto* q = dynamic_cast<Point*>(s)) return Bpt.Distance(q->Bpt) <= md;
    if (s->IsKindOf(ShapeKind::Droite)) return s->pInShape(Bpt);
    if (s->IsKindOf(ShapeKind::Bande) || s->IsKindOf(ShapeKind::Secteur)) return s->PointOnSide(Bpt) != -1;
    // A coarse disc about the shape: anywhere inside a polygon passes.
    const std::optional<BasicPoint> g = s->GetGravityCenter();
    if (!g) return false;
    return Bpt.Distance(*g) < s->GetBoundingRadius() + md;
}

std::optional<BasicPoint> Point::ProjectionOnAttractingDroite(Droite* d) {
    if (!d || d->Points.size() < 2 || !d->Points[0] || !d->Points[1]) return std::nullopt;
    const BasicPoint& P0 = d->FirstP();
    const BasicPoint& P1 = d->SecondP();
    const BasicPoint p = Bpt.Projection(P0, P1);
    const double t = Abscissa(p, P0, P1);
    // No clamping: beyond an end there is no landing place, not the end.
    if (d->nextre == 1 && t < 0) return std::nullopt;
    if (d->nextre == 2 && (t < 0 || t > 1)) return std::nullopt;
    return p;
}

BasicPoint Point::ProjectionOnAttractingDemidroite(const BasicPoint& a, const BasicPoint& b) {
    const BasicPoint p = Bpt.Projection(a, b);
    return Abscissa(p, a, b) >= 0 ? p : a;
}

BasicPoint Point::ProjectionOnAttractingSegment(const BasicPoint& a, const BasicPoint& b) {
    const BasicPoint p = Bpt.Projection(a, b);
    const double t = Abscissa(p, a, b);
    if (t >= 0 && t <= 1) return p;
    // The end nearer to the point itself; a wins a tie.
    return Bpt.Distance(a) > Bpt.Distance(b) ? b : a;
}

BasicPoint Point::ProjectionOnAttractingSide(Shape* L, std::int64_t i) {
    if (!L || i < 0 || L->npts <= 0) return Bpt;
    const auto k = static_cast<std::size_t>(i);
    const nBpoint* skeleton = L->coord.get();
    // A cube's sides are straight whatever its skeleton says.
    if (!L->IsKindOf(ShapeKind::Cube) && skeleton && k < skeleton->curved.size() && skeleton->curved[k] != 0 &&
        k < skeleton->centres.size() && skeleton->centres[k]) {
        const BasicPoint& c = *skeleton->centres[k];
        const std::optional<BasicPoint> start = Vertex(*L, k);
        if (!start) return Bpt;
        // On the arc's whole circle, not only between its ends.
        return Bpt.projection(c, c.Distance(*start));
    }
    const std::optional<BasicPoint> a = Vertex(*L, k);
    const std::optional<BasicPoint> b = Vertex(*L, static_cast<std::size_t>((i + 1) % L->npts));
    if (!a || !b) return Bpt;
    return ProjectionOnAttractingSegment(*a, *b);
}

// --- Scores

std::int64_t Point::Magnetism3(Point* other, BasicPoint& position) {
    if (!other || other == this) return 0;
    const double d = Bpt.Distance(other->Bpt);
    if (d >= Reach()) return 0;
    position = other->Bpt;
    return static_cast<std::int64_t>(10000 - Scaling() * d);
}

namespace {

// The landing place on a cube's edges: the first edge, outline then inner
// edges, whose line passes within reach; its clamped projection.
std::optional<BasicPoint> CubeEdge(Point& p, Shape& cube, double m) {
    if (cube.Points.size() < 7) return std::nullopt;
    auto at = [&](std::size_t i) -> const BasicPoint& { return cube.Points[i]->Bpt; };
    for (std::size_t i = 0; i < 7; ++i)
        if (!cube.Points[i]) return std::nullopt;
    auto edge = [&](const BasicPoint& a, const BasicPoint& b) -> std::optional<BasicPoint> {
        if (p.Bpt.Distance(a, b) < m) return p.ProjectionOnAttractingSegment(a, b);
        return std::nullopt;
    };
    for (std::size_t i = 0; i < 6; ++i)
        if (auto q = edge(at(i), at((i + 1) % 6))) return q;
    // Form 1 joins the inner corner to corners 0, 2 and 4; the others to 1,
    // 3 and 5.
    const std::size_t o = cube.forme == 1 ? 1 : 0;
    for (std::size_t k = 1; k <= 5; k += 2)
        if (auto q = edge(at(6), at(k - o))) return q;
    return std::nullopt;
}

}  // namespace

std::int64_t Point::Magnetism2(Shape* s, BasicPoint& position, Shape*& attracting) {
    if (!PossibleAttractionWith(s)) return 0;
    const double m = Reach();

    // The shape's points first: any point within reach beats the outline.
    std::int64_t best = 0;
    for (Point* c : s->Childs) {
        if (!c || !c->Attracting || c == this || (c->Hidden && !s->std) || c->Invalid || c->deleted) continue;
        BasicPoint candidate;
        const std::int64_t score = Magnetism3(c, candidate);
        if (score > best) {
            best = score;
            position = candidate;
            attracting = c;
        }
    }
    if (best > 0) return best;

    if (auto* q = dynamic_cast<Point*>(s)) {
        BasicPoint candidate;
        const std::int64_t score = Magnetism3(q, candidate);
        // Another point is named even when it is just out of reach.
        attracting = q == this ? nullptr : q;
        if (score > 0) position = candidate;
        return score;
    }

    // The landing place on the outline, by the class of the shape.
    std::optional<BasicPoint> landing;
    if (auto* d = dynamic_cast<Droite*>(s)) {
        if (d->Points.size() >= 2 && d->Points[0] && d->Points[1]) {
            if (d->nextre == 0)
                landing = ProjectionOnAttractingDroite(d);
            else if (d->nextre == 2)
                landing = ProjectionOnAttractingSegment(d->FirstP(), d->SecondP());
            else if (d->nextre == 1)
                landing = ProjectionOnAttractingDemidroite(d->FirstP(), d->SecondP());
        }
    } else if (s->IsKindOf(ShapeKind::Bande) || s->IsKindOf(ShapeKind::Secteur)) {
        // Whole lines and half-lines: not clamped.
        const std::int64_t k = s->PointOnSide(Bpt);
        if (k != -1)
            if (const std::optional<BiBPoint> side = s->GetBibSide(k)) landing = Bpt.projection(*side);
    } else if (s->IsKindOf(ShapeKind::Cube)) {
        landing = CubeEdge(*this, *s, m);
    } else if (s->IsKindOf(ShapeKind::Polygon) || s->IsKindOf(ShapeKind::Lacet)) {
        const std::int64_t k = s->PointOnSide(Bpt);
        if (k != -1) landing = ProjectionOnAttractingSide(s, k);
    }

    if (landing && landing->Distance(Bpt) < m) {
        position = *landing;
        attracting = s;
        return 10;
    }
    if (landing) {
        // Out of reach: callers read the position only with a score.
        position = *landing;
        return 0;
    }
    if (s->IsKindOf(ShapeKind::Circle)) {
        const std::optional<BasicPoint> C = s->GetGravityCenter();
        if (!C) return 0;
        const double r = s->GetRadius();
        // Here a point exactly at the reach is attracted.
        if (std::fabs(Bpt.Distance(*C) - r) > m) return 0;
        position = Bpt.projection(*C, r);
        // Near an arc's circle but outside its angle: nothing.
        if (s->IsKindOf(ShapeKind::Arc) && !s->pInShape(Bpt)) return 0;
        attracting = s;
        return 10;
    }
    return 0;
}

std::int64_t Point::Magnetisme(BasicPoint& position, Shape*& first, Shape*& second) {
    WindContent* doc = Globals::CurrentContent;
    if (!doc || !objects) return 0;
    std::int64_t best = 0;
    // One pass over the objects for every identifier of the drawing order.
    const auto index = objects->IdIndex();
    // Entry 0 holds the axes, which never attract.
    for (std::size_t i = 1; i < doc->plans.size(); ++i) {
        const auto found = index.find(doc->plans[i]);
        if (found == index.end() || !found->second) continue;
        Shape* s = found->second;
        bool holder = false;
        for (Shape* p : parents) holder = holder || p == s;
        if (holder) continue;
        BasicPoint candidate;
        Shape* attractor = nullptr;
        std::int64_t score = 0;
        if (auto* q = dynamic_cast<Point*>(s)) {
            score = Magnetism3(q, candidate);
            if (score > 0) attractor = q;
        } else {
            score = Magnetism2(s, candidate, attractor);
        }
        // The marks of what attracts: a vertex's own, not its shape's.  A
        // tie goes to the shape drawn in front.
        if (!attractor || !attractor->Attracting || attractor->IsInConstruction || attractor->Invalid ||
            attractor->Hidden || score < best)
            continue;
        second = first;
        first = attractor;
        position = candidate;
        best = score;
    }
    // The same vertex met as an entry and through its shape.
    if (second == first) second = nullptr;
    return best;
}

// The document's background grid comes with the canvas grids; without one
// nothing pulls and the position stays.
std::int64_t Point::GridMagnetism(BasicPoint&) { return 0; }
