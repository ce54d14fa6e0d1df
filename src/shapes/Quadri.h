#pragma once
// The base of the constrained quadrilaterals (trapezoids, parallelograms,
// rectangles, rhombuses): four straight sides, side i from vertex i to
// vertex (i + 1) mod 4.
#include <cstdint>
#include <optional>
#include <vector>

#include "shapes/Polygon.h"

class Quadri : public Polygon {
public:
    // The factory's bare shape: ncpts given of npts, no vertex yet.
    Quadri(ObjectsList& list, std::int64_t ncpts, std::int64_t npts) : Polygon(list, ncpts, npts) {}
    // The start of a quadrilateral of n given vertices (4 in all), vertex 0 a
    // new point at p, its drawing of four straight sides at p.
    Quadri(ObjectsList& list, std::int64_t n, const BasicPoint& p);
    // The start of a quadrilateral of ncpts given vertices of npts, no
    // vertex yet, its drawing of four straight sides at p.
    Quadri(ObjectsList& list, std::int64_t ncpts, std::int64_t npts, const BasicPoint& p)
        : Polygon(list, ncpts, npts), started_(true), at_(p) {}
    // One on four existing points, vertex i vertices[i].
    Quadri(ObjectsList& list, std::vector<Point*> vertices) : Polygon(list, std::move(vertices)) {}
    // One on four existing points, filed in the current document as the
    // polygon on four points is.
    Quadri(ObjectsList& list, Point* P0, Point* P1, Point* P2, Point* P3) : Polygon(list, P0, P1, P2, P3) {}
    Quadri(ObjectsList& list, Polygon* src, const BasicPoint& v) : Polygon(list, src, v) {}
    Quadri(ObjectsList& list, FromElement tag) : Polygon(list, tag) {}

    void Init() override;
    bool IsKindOf(ShapeKind k) const override;

    // Three moved vertices: no map here; rectangles and rhombuses have one.
    std::optional<Matrix> Modifier3(Point* P, Point* Q, Point* R) override;
    using Shape::Modifier3;
    // The largest index of 0 .. 3 that is none of a, b, c: for three
    // distinct vertices, the fourth.
    static std::int64_t quatriemepoint(std::int64_t a, std::int64_t b, std::int64_t c);

private:
    bool started_ = false;
    BasicPoint at_;
};
