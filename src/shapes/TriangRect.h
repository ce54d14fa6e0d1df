#pragma once
// The right triangle: the angle at vertex 1 stays right while its figure
// deforms (special kind 3); the hypotenuse joins vertices 0 and 2.
#include <cstdint>
#include <optional>
#include <vector>

#include "shapes/Triangle.h"

class TriangRect : public Triangle {
public:
    TriangRect(ObjectsList& list, std::int64_t ncpts, std::int64_t npts) : Triangle(list, ncpts, npts) {}
    TriangRect(ObjectsList& list, const BasicPoint& p);
    TriangRect(ObjectsList& list, std::vector<Point*> vertices);
    TriangRect(ObjectsList& list, TriangRect* t, const BasicPoint& v) : Triangle(list, t, v) {}
    TriangRect(ObjectsList& list, FromElement tag) : Triangle(list, tag) {}

    void Init() override;
    bool IsKindOf(ShapeKind k) const override;
    // The angle at vertex 1 right.
    bool PromiseKept() override;
    void XMLRead(const XmlElement& element) override;
    std::string GetType() override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;

    // P fixed, Q moved: the right-angle vertex goes onto the circle on the
    // old hypotenuse; an acute vertex carries the third by a similarity.
    std::optional<Matrix> Modifier1fixe(Point* P, Point* Q) override;
    // P moved, the two others fixed: P goes back onto its locus.
    std::optional<Matrix> Modifier2fixes(Point* P) override;
    using Shape::Modifier2fixes;
};
