#pragma once
// The arc of circle: vertex 0 the centre, vertex 1 the start point, vertex
// 2 the end point.  The radius is the distance from the centre to the start
// point; the arc runs from the start ray to the end ray in the sense of its
// orientation Ori, which follows the points only until the rays' polar
// angles differ by more than 0.4, and is frozen from then on (drapori).
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/BasicPoint.h"
#include "shapes/Circle.h"

class ObjectsList;
class Point;

class Arc : public Circle {
public:
    // The polar angles of the start and end points seen from the centre.
    double startangle = 0;
    double endangle = 0;

    // An arc of list on three existing points; Init() attaches them, takes
    // its orientation from them and ends the construction, which freezes
    // the orientation.
    Arc(ObjectsList& list, Point* centre, Point* start, Point* end);

    void Init() override;
    bool IsKindOf(ShapeKind k) const override;

    // The end point's new place on the shape it lies on, after the centre or
    // the start point moved.
    std::optional<BasicPoint> ArcComputeFirstIntersect(Shape* target) override;
    // The start and end angles, the orientation unless frozen, the freeze,
    // and ArcAngle.
    void computearcangle() override;
    // The base construction, then the radius and the arc angle.
    void ConstructShape() override;

    // On the arc: within its angle and on its circle.
    bool pInShape(const BasicPoint& p) override;
    std::int64_t PointOnSide(const BasicPoint& p) override;

    // The angle of p from the start ray in the arc's sense.
    virtual double computeangle(const BasicPoint& p);
    // Within the arc's angle, the bounding rays included.
    virtual bool Inside(const BasicPoint& p);

    // A point on the arc: within its angle it goes to the arc along its
    // radius, its parameter the angle from the start over the opening;
    // outside it goes to the nearer end (the end on a tie), its parameter
    // kept.  A point at the centre stays as it is.
    void Positionner(Point* p) override;
    // The point at the fraction r of the opening from the start point.
    std::optional<BasicPoint> PositionAtLocation(std::int64_t k, double r) override;
};
