// The point pair against shapes: the pair of a two-point shape, and the
// first intersection of a line or a circle with the side of a shape (the
// side under a bound point, or side i), the crossing nearest to the point
// or to a reference position.
#include <optional>

#include "geometry/BiBPoint.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/VertexCount.h"

// --- The pair of a two-point shape; it holds copies of the vertex positions.

BiBPoint::BiBPoint(const Shape& S) {
    if (S.npts != 2 || VertexCount(S) != 2 || !S.Points[0] || !S.Points[1]) return;
    Tab = {S.Points[0]->Bpt, S.Points[1]->Bpt};
    // A circle draws its three Bezier pieces from these; a line, half-line
    // or segment has no curve, and a document holds thousands of segments.
    if (S.DroiteKind() < 0) {
        extre.assign(2, std::nullopt);
        ctrl.assign(6, std::nullopt);
    }
    curved.assign(1, 0);
    centres.assign(1, std::nullopt);
}

// --- First intersections.

namespace {

using Crossings = BiBPoint::Crossings;

// The whole circle of a circle shape: its centre and its radius point.
std::optional<BiBPoint> WholeCircle(const Shape& target) {
    if (target.Points.size() < 2 || !target.Points[0] || !target.Points[1]) return std::nullopt;
    BiBPoint c(target.Points[0]->Bpt, target.Points[1]->Bpt);
    c.type = 1;
    return c;
}

// A line shape's own pair, bounded by its number of ends.
std::optional<BiBPoint> DroitePair(const Shape& d) {
    const std::int64_t kind = d.DroiteKind();
    if (kind < 0 || d.Points.size() < 2 || !d.Points[0] || !d.Points[1]) return std::nullopt;
    BiBPoint s(d.Points[0]->Bpt, d.Points[1]->Bpt);
    s.nextre = kind;
    return s;
}

// Side i as the line shape the target gives for it: a line shape is its own
// side whatever i; none for an index with no straight side.
std::optional<BiBPoint> StraightSide(Shape& target, std::int64_t i) {
    if (target.IsKindOf(ShapeKind::Droite)) return DroitePair(target);
    if (const std::unique_ptr<Shape> d = target.GetSide(i)) return DroitePair(*d);
    // A chain's straight side is the segment of its vertices i and i + 1,
    // the pair GetBibSide gives, for chains that make no line shape of it.
    if (!target.IsKindOf(ShapeKind::Lacet)) return std::nullopt;
    const nBpoint* skeleton = target.GetCoord();
    const auto k = static_cast<std::size_t>(i);
    if (!skeleton || i < 0 || k >= skeleton->curved.size() || skeleton->curved[k] != 0)
        return std::nullopt;
    return target.GetBibSide(i);
}

// The side under p, the kind given: none when p lies on no side.
std::optional<BiBPoint> SideUnder(Shape& target, const BasicPoint& p) {
    const std::int64_t k = target.PointOnSide(p);
    if (k == -1) return std::nullopt;
    return target.GetBibSide(k);
}

}  // namespace

std::optional<BasicPoint> BiBPoint::ComputeFirstIntersect(std::int64_t k, Shape& target,
                                                          const Point& P) {
    if (k == 0) return ComputeDroiteFirstIntersect(target, P);
    if (k == 1) return ComputeCircleFirstIntersect(target, P);
    return std::nullopt;
}

std::optional<BasicPoint> BiBPoint::ComputeDroiteFirstIntersect(Shape& target, const Point& P) {
    const BasicPoint& p = P.Bpt;
    std::optional<BiBPoint> side;
    std::int64_t kind = 0;
    if (target.IsKindOf(ShapeKind::Droite)) {
        side = DroitePair(target);
        if (side) kind = side->nextre;
    } else if (target.IsKindOf(ShapeKind::Circle)) {
        side = WholeCircle(target);
    } else if (target.IsKindOf(ShapeKind::Bande)) {
        // A band's sides are whole lines.
        side = SideUnder(target, p);
        kind = 0;
    } else if (target.IsKindOf(ShapeKind::Polygon)) {
        side = SideUnder(target, p);
        kind = 2;
    } else if (target.IsKindOf(ShapeKind::Secteur)) {
        // A half-line from the sector's centre.
        side = SideUnder(target, p);
        kind = 1;
    }
    if (!side) return std::nullopt;
    if (side->type != 1) side->nextre = kind;
    return ComputeDroiteFirstIntersect(*side, p);
}

std::optional<BasicPoint> BiBPoint::ComputeDroiteFirstIntersect(Shape& target, std::int64_t i,
                                                                const BasicPoint& r) {
    std::optional<BiBPoint> side =
        target.IsKindOf(ShapeKind::Circle) ? WholeCircle(target) : StraightSide(target, i);
    if (!side) return std::nullopt;
    return ComputeDroiteFirstIntersect(*side, r);
}

std::optional<BasicPoint> BiBPoint::ComputeCircleFirstIntersect(Shape& target,
                                                                const Point& P) const {
    const BasicPoint& p = P.Bpt;
    Crossings L;
    BasicPoint H, V;
    if (target.IsKindOf(ShapeKind::Droite) || target.IsKindOf(ShapeKind::Polygon) ||
        target.IsKindOf(ShapeKind::Secteur)) {
        if (const std::optional<BiBPoint> s = SideUnder(target, p)) {
            if (s->nextre == 0)
                s->BibDroiteInterCercle(*this, L, H, V);
            else if (s->nextre == 1)
                s->BibDemiDroiteInterCercle(*this, L, H, V);
            else if (s->nextre == 2)
                s->BibSegmentInterCercle(*this, L, H, V);
        }
    } else if (target.IsKindOf(ShapeKind::Circle)) {
        if (const std::optional<BiBPoint> C = WholeCircle(target)) {
            // A circle the receiver misses answers the bound point's own place.
            if (BibInterCercles(*C, L, H, V) == 0) L.push_back(p);
        }
    }
    std::vector<BasicPoint> found;
    for (const auto& q : L)
        if (q) found.push_back(*q);
    if (found.empty()) return std::nullopt;
    if (found.size() >= 2 && found[0].Distance(p) - found[1].Distance(p) > 0.01) return found[1];
    return found[0];
}

std::optional<BasicPoint> BiBPoint::ComputeCircleFirstIntersect(Shape& target, std::int64_t i,
                                                                const BasicPoint& r) const {
    std::optional<BiBPoint> side;
    if (target.IsKindOf(ShapeKind::Droite) || target.IsKindOf(ShapeKind::Polygon) ||
        target.IsKindOf(ShapeKind::Secteur))
        side = StraightSide(target, i);
    else if (target.IsKindOf(ShapeKind::Circle))
        side = WholeCircle(target);
    if (!side) return std::nullopt;
    return ComputeCircleFirstIntersect(*side, r);
}
