#pragma once
// The shape made of exactly two points, base of the lines, half-lines and
// segments.  Its two positions are those of its vertices 0 and 1.
#include <string>

#include "geometry/BasicPoint.h"
#include "model/Shape.h"

class ObjectsList;
class Point;

class Bipoint : public Shape {
public:
    // A plain two-point shape on two existing points of list; Init() attaches
    // them, ends the construction and drops them from the list's top level.
    Bipoint(ObjectsList& list, Point* first, Point* second);

    void Init() override;
    bool IsKindOf(ShapeKind k) const override;
    std::string GetType() override;

    // The positions of vertices 0 and 1; throws std::out_of_range on a shape
    // that lacks them.
    const BasicPoint& FirstP() const;
    const BasicPoint& SecondP() const;
};
