#pragma once
// Small steps shared by the rules of the constrained polygons: the old and
// new places of a point in its shape's sub-figure, vertex arithmetic, and
// the tests of their kinds at the end of a drag step.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "geometry/BasicPoint.h"
#include "geometry/BiBPoint.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/StepPromises.h"

namespace constrained {

struct OldNew {
    BasicPoint e;  // position at the step's snapshot
    BasicPoint n;  // position now
};

// A point the sub-figure does not know keeps its current place as old one.
inline OldNew Places(Figure* F, Point* p) {
    OldNew r;
    if (!p) return r;
    r.e = p->Bpt;
    r.n = p->Bpt;
    if (F) F->getoldnewpos(p, r.e, r.n);
    return r;
}

inline Figure* SubOf(Shape& s) { return s.GetSousFigure(s.Fig); }

// Index arithmetic modulo 4 with results 0 .. 3.
inline std::int64_t Mod4(std::int64_t i) { return ((i % 4) + 4) % 4; }

// The vertex i (modulo the vertex count) of s; null when it has none.
inline Point* Vertex(Shape& s, std::int64_t i) {
    const auto n = static_cast<std::int64_t>(s.Points.size());
    if (n == 0) return nullptr;
    return s.Points[static_cast<std::size_t>(((i % n) + n) % n)];
}

// The number of shapes p lies on.
inline std::int64_t Supports(const Point* p) { return p && p->PointSur() ? p->PointSur()->count() : 0; }

inline Shape* FirstSupport(const Point* p) { return Supports(p) > 0 ? p->PointSur()->item(0) : nullptr; }

// Where the line through a and b meets the first support of p, at the
// crossing nearest to p that exists; p's side number on it follows.  None
// when that crossing lies farther than reach from p.
std::optional<BasicPoint> OnLineAndSupport(Point& p, const BasicPoint& a, const BasicPoint& b,
                                           double reach = HUGE_VAL);

// The direction of the side of its first support that p lies on, where
// that side is straight, as the drag step found it and as it is now; none
// on a curved side or without a support.
struct SideTurn {
    BasicPoint was, now;
};
std::optional<SideTurn> StraightSupport(const Point& p);

}  // namespace constrained

namespace constrained {

// What the end of a drag step asks of a constrained polygon (its
// PromiseKept): within the step's tolerance, and kept for a side too short
// to tell a direction.  A shape without its first n vertices is not asked.
inline bool HasVertices(const Shape& s, std::size_t n) {
    if (s.Points.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (!s.Points[i]) return false;
    return true;
}
inline bool Right(const BasicPoint& u, const BasicPoint& v) {
    const double n = u.norme() * v.norme();
    return n < 1e-12 || std::fabs(u * v) <= StepPromises::kTolerance * n;
}
inline bool Parallel(const BasicPoint& u, const BasicPoint& v) {
    const double n = u.norme() * v.norme();
    return n < 1e-12 || std::fabs(u.Vect(v)) <= StepPromises::kTolerance * n;
}
inline bool SameLength(const BasicPoint& u, const BasicPoint& v) {
    const double a = u.norme(), b = v.norme();
    return std::fabs(a - b) <= StepPromises::kTolerance * std::max({a, b, 1e-6});
}
inline bool SameVector(const BasicPoint& u, const BasicPoint& v) {
    return (u - v).norme() <= StepPromises::kTolerance * std::max({u.norme(), v.norme(), 1e-6});
}
// Whether p lies on the line through a and b (kind 0), the half-line from
// a through b (1) or the segment (2).  A crossing with another straight
// shape lies on its line and as far past an end as a crossing is admitted.
inline bool OnStraight(const BasicPoint& p, const BasicPoint& a, const BasicPoint& b, std::int64_t kind,
                       bool crossing) {
    const BasicPoint u = b - a;
    const double l2 = u * u;
    double t = l2 > 0 ? ((p - a) * u) / l2 : 0;
    if (crossing && !BiBPoint::Admits(kind, t, std::sqrt(l2))) return false;
    if (!crossing && kind == 2) t = std::clamp(t, 0.0, 1.0);
    if (!crossing && kind == 1) t = std::max(t, 0.0);
    return p.Distance(a + u * t) <= StepPromises::kTolerance * (1 + p.norme());
}

}  // namespace constrained
