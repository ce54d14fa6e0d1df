#pragma once
// The circle given by its centre (vertex 0) and a point of it (vertex 1),
// base of arcs, free circles and standard circles.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/BasicPoint.h"
#include "model/Shape.h"

class ObjectsList;
class Point;

class Circle : public Shape {
public:
    double angle = 0;
    // The radius as last computed.
    double Radius = 0;

    // n given points and vertices; the centre, a new point of list at p, is
    // vertex 0.  The subclass or the construction adds the other vertices.
    Circle(ObjectsList& list, std::int64_t n, const BasicPoint& p);
    // A working circle on two points that hold only a position, owned by the
    // circle; it is given a skeleton so that its centre and radius answer.
    Circle(const BasicPoint& c, const BasicPoint& p);
    // A circle of list on existing points, the centre first; Init()
    // attaches them and builds the skeleton.
    Circle(ObjectsList& list, std::vector<Point*> vertices);
    ~Circle() override;

    bool IsKindOf(ShapeKind k) const override;
    // The skeleton's first position; none without a skeleton.
    std::optional<BasicPoint> GetGravityCenter() override;
    double GetRadius() override;
    // 0 when p lies on the circle: within 0.01 outside it, within the
    // canvas's magnetic distance inside; -1 otherwise, and without a canvas.
    std::int64_t PointOnSide(const BasicPoint& p) override;
    // The points follow M; the radius is scaled by M's ratio (the x
    // component of its first column).
    void UpdateUserCoord(const Matrix& M) override;
    void Init() override;
    // A point on the circle goes to the circle along its radius
    // (PutOnCircle).  Arcs have their own.
    void Positionner(Point* p) override;
    // The point at the fraction r of a turn from the radius point, in the
    // circle's orientation; none when the orientation is neither +1 nor -1.
    // Arcs have their own.
    std::optional<BasicPoint> PositionAtLocation(std::int64_t k, double r) override;

    // Radius := the distance between the skeleton's first two positions,
    // when the circle has two vertices; left as it was otherwise.
    virtual void computeradius();
    // The positions of the centre and of the radius point.
    virtual const BasicPoint& fp() const;
    virtual const BasicPoint& StartP() const;

private:
    std::vector<std::unique_ptr<Point>> lightPoints_;
    std::vector<Point*> given_;
};
