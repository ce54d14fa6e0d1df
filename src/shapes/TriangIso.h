#pragma once
// The isosceles triangle: vertex 2, the apex, stays equidistant from
// vertices 0 and 1, the ends of the base, while its figure deforms (special
// kind 3).
#include <cstdint>
#include <optional>
#include <vector>

#include "shapes/Triangle.h"

class TriangIso : public Triangle {
public:
    // The factory's bare shape: ncpts given of npts, no vertex yet.
    TriangIso(ObjectsList& list, std::int64_t ncpts, std::int64_t npts) : Triangle(list, ncpts, npts) {}
    // The start of a new one at p.
    TriangIso(ObjectsList& list, const BasicPoint& p);
    // One on three existing points, the apex last.
    TriangIso(ObjectsList& list, std::vector<Point*> vertices);
    // The copy of t moved by v.
    TriangIso(ObjectsList& list, TriangIso* t, const BasicPoint& v) : Triangle(list, t, v) {}
    TriangIso(ObjectsList& list, FromElement tag) : Triangle(list, tag) {}

    void Init() override;
    bool IsKindOf(ShapeKind k) const override;
    // The apex equidistant from the base's ends.
    bool PromiseKept() override;
    void XMLRead(const XmlElement& element) override;
    std::string GetType() override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;

    // P fixed, Q moved.
    std::optional<Matrix> Modifier1fixe(Point* P, Point* Q) override;
    // P moved, the two other vertices may not move.
    std::optional<Matrix> Modifier2fixes(Point* P) override;
    using Shape::Modifier2fixes;
    // Two moved vertices: the apex goes back onto the base's bisector.
    std::optional<Matrix> Modifier2(std::int64_t i, std::int64_t j) override;
    // Three moved vertices: one put back when one can be, and start over.
    std::optional<Matrix> Modifier3() override;
    using Shape::Modifier3;
};
