#pragma once
// The parallelogram (affine kind 2 of its own), base of the rectangle and
// the rhombus, which keep their kind by rules of their own (special kind 3).
#include <cstdint>
#include <optional>
#include <vector>

#include "shapes/Quadri.h"

class Parallelogram : public Quadri {
public:
    Parallelogram(ObjectsList& list, std::int64_t ncpts, std::int64_t npts) : Quadri(list, ncpts, npts) {}
    // The start of a new one at p: three given vertices of four.
    Parallelogram(ObjectsList& list, const BasicPoint& p);
    Parallelogram(ObjectsList& list, std::vector<Point*> vertices);
    Parallelogram(ObjectsList& list, Polygon* src, const BasicPoint& v) : Quadri(list, src, v) {}
    Parallelogram(ObjectsList& list, FromElement tag) : Quadri(list, tag) {}

    bool IsKindOf(ShapeKind k) const override;

    // Side 0-1 the same vector as side 3-2.

    bool PromiseKept() override;
    void XMLRead(const XmlElement& element) override;
    std::string GetType() override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;

    // F kept, M moved: the isosceles-triangle rule on F, a vertex opposite
    // and one adjacent to both, which in a rhombus is the apex.
    std::optional<Matrix> Modifier1fixe(Point* F, Point* M) override;
};
