#pragma once
// The closed shape whose sides are all straight: side i joins vertex i to
// vertex (i + 1) mod npts.  It stands for the closed chains of sides as well
// (class Lacet) until they have a class of their own.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/BasicPoint.h"
#include "model/Shape.h"

class nBpoint;
class ObjectsList;

class Polygon : public Shape {
public:
    // Per-side flags of the chain.
    std::vector<bool> prol;

    // A polygon of list on the positions of S: vertex 0 is the shape's first
    // vertex moved to S's first position, then one new point of list at each
    // further position.  S itself is not changed.  Init() builds it.
    Polygon(ObjectsList& list, const nBpoint& S);

    void Init() override;
    bool IsKindOf(ShapeKind k) const override;

    // The signed area when the configuration asks for algebraic areas
    // (Area 1), the covered area otherwise.
    double aire() override;
    bool AlwaysHasArea() const override { return true; }
    // Ori := +1 when the signed area is positive, -1 otherwise.
    void computeori() override;
    // The side nearest by the distance to its line among those within the
    // canvas's magnetic distance between whose ends p projects, the later on
    // a tie; -1 when none, and always without a canvas.
    std::int64_t PointOnSide(const BasicPoint& p) override;
    // Side i, from vertex i to vertex (i + 1) mod npts, as a temporary
    // segment; none for a curved side or an index that names no vertex.
    std::unique_ptr<Shape> GetSide(std::int64_t i) override;
    // The mean of the vertex positions; none without vertices.
    std::optional<BasicPoint> GetGravityCenter() override;
    // A point on the polygon goes onto its side (PutOnPolyg).
    void Positionner(Point* p) override;
    // The abscissa r on side k, from vertex k to vertex (k + 1) mod npts.
    std::optional<BasicPoint> PositionAtLocation(std::int64_t k, double r) override;

private:
    std::vector<BasicPoint> positions_;
};
