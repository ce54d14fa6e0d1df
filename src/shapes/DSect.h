#pragma once
// The disc sector: the region bounded by two radii of a circle and the arc
// between them, a closed chain of three sides (side 1 the arc).  Vertex 0
// is the centre, vertex 1 starts the arc and gives the radius, vertex 2's
// direction from the centre ends it.  The orientation follows the points
// until their polar angles differ by more than 0.4, then stays.
#include <optional>

#include "geometry/BasicPoint.h"
#include "model/Shape.h"

class ObjectsList;
class Point;

class DSect : public Shape {
public:
    double startangle = 0;
    double endangle = 0;
    double radius = 0;

    // A sector of list on three existing points; Init() attaches them and
    // ends the construction.
    DSect(ObjectsList& list, Point* centre, Point* first, Point* second);

    void Init() override;
    bool IsKindOf(ShapeKind k) const override;

    void computearcangle() override;
    void ConstructShape() override;
    // The mean of the three vertices.
    std::optional<BasicPoint> GetGravityCenter() override;
    // The radius of the arc side, after computeradius.
    double GetRadius() override;

    // The angle of p from the start direction in the sector's sense.
    virtual double computeangle(const BasicPoint& p);
    // radius := the distance from the arc side's centre to vertex 1.
    virtual void computeradius();

private:
    std::vector<Point*> given_;
};
