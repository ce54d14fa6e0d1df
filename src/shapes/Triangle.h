#pragma once
// The three-vertex polygon, base of the isosceles, right and right
// isosceles triangles.
#include <cstdint>
#include <vector>

#include "shapes/Polygon.h"

class Triangle : public Polygon {
public:
    // A triangle on three existing points.
    Triangle(ObjectsList& list, Point* a, Point* b, Point* c);
    // A triangle of list on three positions (new points but vertex 0).
    Triangle(ObjectsList& list, const nBpoint& S);

    // The constructors its subclasses build on (see Polygon).
    Triangle(ObjectsList& list, std::int64_t ncpts, std::int64_t npts) : Polygon(list, ncpts, npts) {}
    Triangle(ObjectsList& list, std::int64_t n, const BasicPoint& p) : Polygon(list, n, p) {}
    Triangle(ObjectsList& list, std::vector<Point*> vertices) : Polygon(list, std::move(vertices)) {}
    Triangle(ObjectsList& list, Polygon* src, const BasicPoint& v) : Polygon(list, src, v) {}
    Triangle(ObjectsList& list, FromElement tag) : Polygon(list, tag) {}

    bool IsKindOf(ShapeKind k) const override;
    // The polygon's reading, then three given vertices.
    void XMLRead(const XmlElement& element) override;
};
