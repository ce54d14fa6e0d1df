// The attraction of a point by another point, by one shape, by the
// document's shapes in drawing order and by the grid; the quick test that a
// shape is within reach, and the landing places on lines, half-lines,
// segments and sides.
//
// Scores compare across kinds: a point within reach scores 10000 minus its
// distance in pixels (truncated), any outline 10, a grid node 10000 minus
// its squared distance in pixels; 0 is no attraction.  Nothing here moves.
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "render/Grid.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "render/CustomCanvas1.h"

namespace {

// The canvas's attraction distance and scale; without a canvas nothing is
// within reach.
std::optional<double> Magnetic() {
    if (!Globals::can) return std::nullopt;
    return Globals::can->MagneticDist;
}

double Scaling() { return Globals::can ? Globals::can->scaling : 0; }

const BasicPoint* Vertex(Shape* s, std::size_t i) {
    return s && i < s->Points.size() && s->Points[i] ? &s->Points[i]->Bpt : nullptr;
}

}  // namespace

// --- Landing places.

BasicPoint Point::ProjectionOnAttractingDemidroite(const BasicPoint& a, const BasicPoint& b) {
    const BasicPoint p = Bpt.Projection(a, b);
    return p.Location(a, b) >= 0 ? p : a;
}

std::optional<BasicPoint> Point::ProjectionOnAttractingDroite(Shape* d) {
    const BasicPoint* a = Vertex(d, 0);
    const BasicPoint* b = Vertex(d, 1);
    if (!a || !b) return std::nullopt;
    const BasicPoint p = Bpt.Projection(*a, *b);
    const double t = p.Location(*a, *b);
    const std::int64_t kind = d->DroiteKind();
    if (kind == 1 && t < 0) return std::nullopt;
    if (kind == 2 && (t < 0 || t > 1)) return std::nullopt;
    return p;
}

BasicPoint Point::ProjectionOnAttractingSegment(const BasicPoint& a, const BasicPoint& b) {
    const BasicPoint p = Bpt.Projection(a, b);
    const double t = p.Location(a, b);
    if (t >= 0 && t <= 1) return p;
    return Bpt.Distance(a) > Bpt.Distance(b) ? b : a;
}

BasicPoint Point::ProjectionOnAttractingSide(Shape* L, std::int64_t i) {
    if (!L || L->npts < 1 || i < 0) return Bpt;
    const auto k = static_cast<std::size_t>(i);
    const nBpoint* c = L->coord.get();
    const bool arc = !L->IsKindOf(ShapeKind::Cube) && c && k < c->curved.size() && c->curved[k] == 1 &&
                     k < c->centres.size() && c->centres[k];
    const BasicPoint* a = Vertex(L, k);
    const BasicPoint* b = Vertex(L, static_cast<std::size_t>((i + 1) % L->npts));
    if (!a || !b) return Bpt;
    if (arc) {
        // The radius of arc side i is the distance from its centre to vertex i.
        const BasicPoint& centre = *c->centres[k];
        return Bpt.projection(centre, centre.Distance(*a));
    }
    return ProjectionOnAttractingSegment(*a, *b);
}

// --- Reach.

bool Point::PossibleAttractionWith(Shape* s) {
    const std::optional<double> md = Magnetic();
    if (!s || !md) return false;
    // Every shape is asked, most of them no point: the class is read, not cast.
    if (Point* q = s->ThisPoint()) return Bpt.Distance(q->Bpt) <= *md;
    if (s->IsKindOf(ShapeKind::Droite)) return s->pInShape(Bpt);
    if (s->IsKindOf(ShapeKind::Bande) || s->IsKindOf(ShapeKind::Secteur)) return s->PointOnSide(Bpt) != -1;
    const std::optional<BasicPoint> g = s->GetGravityCenter();
    if (!g) return false;
    return Bpt.Distance(*g) < s->GetBoundingRadius() + *md;
}

// --- Attraction.

std::int64_t Point::Magnetism3(Point* other, BasicPoint& position) {
    const std::optional<double> md = Magnetic();
    if (!other || other == this || !md) return 0;
    const double d = Bpt.Distance(other->Bpt);
    if (d >= *md) return 0;
    position = other->Bpt;
    return ScoreAt(d);
}

std::int64_t Point::ScoreAt(double d) { return static_cast<std::int64_t>(10000 - Scaling() * d); }

std::int64_t Point::Magnetism2(Shape* s, BasicPoint& position, Shape*& attracting) {
    if (!PossibleAttractionWith(s)) return 0;
    const double m = *Magnetic();

    // Its points, in order; the earlier of two equal scores stays.
    std::int64_t best = 0;
    for (std::size_t i = 0; i < s->Childs.size(); ++i) {
        Point* c = s->Childs[i];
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

    // A point: its own place, and it names itself even when out of reach.
    if (Point* q = s->ThisPoint()) {
        if (q == this) {
            attracting = nullptr;
            return 0;
        }
        BasicPoint candidate;
        const std::int64_t score = Magnetism3(q, candidate);
        attracting = q;
        if (score > 0) position = candidate;
        return score;
    }

    // Its outline, by class.
    std::optional<BasicPoint> pos;
    if (s->IsKindOf(ShapeKind::Droite)) {
        const BasicPoint* a = Vertex(s, 0);
        const BasicPoint* b = Vertex(s, 1);
        const std::int64_t kind = s->DroiteKind();
        if (kind == 0)
            pos = ProjectionOnAttractingDroite(s);
        else if (kind == 2 && a && b)
            pos = ProjectionOnAttractingSegment(*a, *b);
        else if (kind == 1 && a && b)
            pos = ProjectionOnAttractingDemidroite(*a, *b);
    } else if (s->IsKindOf(ShapeKind::Bande) || s->IsKindOf(ShapeKind::Secteur)) {
        const std::int64_t k = s->PointOnSide(Bpt);
        if (k != -1)
            if (const std::optional<BiBPoint> side = s->GetBibSide(k)) pos = Bpt.Projection(side->First(), side->Second());
    } else if (s->IsKindOf(ShapeKind::Cube)) {
        // The outline edges, then the three inner edges from corner 6; the
        // first edge whose line is within reach decides.
        const auto edge = [&](std::size_t i, std::size_t j) {
            const BasicPoint* a = Vertex(s, i);
            const BasicPoint* b = Vertex(s, j);
            if (!pos && a && b && Bpt.Distance(*a, *b) < m) pos = ProjectionOnAttractingSegment(*a, *b);
        };
        for (std::size_t i = 0; i < 6; ++i) edge(i, (i + 1) % 6);
        const std::size_t o = s->forme == 1 ? 1 : 0;
        for (std::size_t k = 1; k <= 5; k += 2) edge(6, k - o);
    } else if (s->IsKindOf(ShapeKind::Lacet)) {
        const std::int64_t k = s->PointOnSide(Bpt);
        if (k != -1) pos = ProjectionOnAttractingSide(s, k);
    }

    if (pos && pos->Distance(Bpt) < m) {
        position = *pos;
        attracting = s;
        return 10;
    }
    if (s->IsKindOf(ShapeKind::Circle)) {
        const std::optional<BasicPoint> C = s->GetGravityCenter();
        if (!C) return 0;
        const double r = s->GetRadius();
        if (std::abs(Bpt.Distance(*C) - r) > m) return 0;
        position = Bpt.projection(*C, r);
        if (s->IsKindOf(ShapeKind::Arc) && !s->pInShape(Bpt)) return 0;
        attracting = s;
        return 10;
    }
    return 0;
}

// --- The document and the grid.

namespace {

// The shape of each entry of the drawing order, as the list's GetShape finds
// it by identifier; none for an identifier that names no object.  Each
// object knows its entry (plan), so one pass over the objects and their
// points places them; only when an entry is left over (a point held by its
// shape alone, an identifier read from a document) is the list's whole
// index built.
std::vector<Shape*> DrawingOrder(const std::vector<std::int64_t>& plans, const ObjectsList& list) {
    std::vector<Shape*> order(plans.size(), nullptr);
    const auto place = [&](Shape* s) {
        if (!s || s->plan < 0 || static_cast<std::size_t>(s->plan) >= plans.size()) return;
        const auto i = static_cast<std::size_t>(s->plan);
        if (plans[i] == s->id && !order[i]) order[i] = s;
    };
    for (Shape* s : list.Objects) {
        if (!s || s->deleted) continue;
        place(s);
        for (Point* c : s->Childs) place(c);
    }
    bool complete = true;
    for (std::size_t i = 1; i < order.size() && complete; ++i) complete = order[i] != nullptr;
    if (complete) return order;
    const auto index = list.IdIndex();
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (order[i]) continue;
        if (Shape* found = index.find(plans[i])) order[i] = found;
    }
    return order;
}

}  // namespace

std::int64_t Point::Magnetisme(BasicPoint& position, Shape*& first, Shape*& second) {
    WindContent* doc = Globals::CurrentContent;
    if (!doc || !objects) return 0;
    std::int64_t best = 0;
    const std::vector<Shape*> order = DrawingOrder(doc->plans, *objects);
    // Entry 0 holds the axes, which never attract.
    for (std::size_t i = 1; i < order.size(); ++i) {
        Shape* s = order[i];
        if (!s) continue;
        bool holder = false;
        for (Shape* p : parents) holder = holder || p == s;
        if (holder) continue;
        BasicPoint candidate;
        Shape* attractor = nullptr;
        std::int64_t score = 0;
        if (Point* q = s->ThisPoint()) {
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

// The node of the document's grid nearest to the point's own position;
// without a grid nothing pulls and the position stays.
std::int64_t Point::GridMagnetism(BasicPoint& position) {
    const WindContent* doc = Globals::CurrentContent;
    if (!doc || !doc->TheGrid) return 0;
    BasicPoint node = Bpt;
    const std::int64_t score = doc->TheGrid->GridMagnetism(node);
    position = node;
    return score;
}
