#pragma once
// Small steps shared by the rules of the constrained polygons: the old and
// new places of a point in its shape's sub-figure, and vertex arithmetic.
#include <cstdint>

#include "geometry/BasicPoint.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"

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

}  // namespace constrained
