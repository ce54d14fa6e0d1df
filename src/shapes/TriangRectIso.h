#pragma once
// The right isosceles triangle: right angle at vertex 2, equal legs.  Its
// figure deforms by similarities (kind 1), which keep both, so it has no
// rules of its own.
#include <cstdint>
#include <vector>

#include "shapes/Triangle.h"

class TriangRectIso : public Triangle {
public:
    TriangRectIso(ObjectsList& list, std::int64_t ncpts, std::int64_t npts) : Triangle(list, ncpts, npts) {}
    TriangRectIso(ObjectsList& list, const BasicPoint& p);
    TriangRectIso(ObjectsList& list, std::vector<Point*> vertices);
    TriangRectIso(ObjectsList& list, TriangRectIso* t, const BasicPoint& v) : Triangle(list, t, v) {}
    TriangRectIso(ObjectsList& list, FromElement tag) : Triangle(list, tag) {}

    void Init() override;
    bool IsKindOf(ShapeKind k) const override;
    // The angle at vertex 2 right, its two legs equal.
    bool PromiseKept() override;
    // Two given vertices; the shape read keeps Liberte 4 like one started.
    void XMLRead(const XmlElement& element) override;
    std::string GetType() override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    // Always false, as a polygon's.
    bool check() override;
};
