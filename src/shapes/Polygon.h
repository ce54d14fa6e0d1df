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
#include "shapes/Lacet.h"

class nBpoint;
class ObjectsList;

class Polygon : public Lacet {
public:
    // A polygon of list on the positions of S: vertex 0 is the shape's first
    // vertex moved to S's first position, then one new point of list at each
    // further position.  S itself is not changed.  Init() builds it.
    Polygon(ObjectsList& list, const nBpoint& S);
    // The common constructor: ncpts given vertices of npts, none made yet.
    Polygon(ObjectsList& list, std::int64_t ncpts, std::int64_t npts);
    // The start of a polygon of n vertices whose vertex 0 is a new point at p.
    Polygon(ObjectsList& list, std::int64_t n, const BasicPoint& p);
    // A polygon on existing points, vertex i being vertices[i].
    Polygon(ObjectsList& list, std::vector<Point*> vertices);
    // A copy of src for list moved by the translation of vector v, with src's
    // degrees of freedom.
    Polygon(ObjectsList& list, Polygon* src, const BasicPoint& v);
    // A polygon about to read its element.
    Polygon(ObjectsList& list, FromElement tag);

    void Init() override;
    bool IsKindOf(ShapeKind k) const override;

    // The signed area when the configuration asks for algebraic areas
    // (Area 1), the covered area otherwise.
    double aire() override;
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
    // The per-side flags follow the vertices read.
    void XMLRead(const XmlElement& element) override;

    // The isosceles-triangle rules on three points of the shape's sub-figure
    // (the shape only finds the sub-figure).  Apex at index 2 for the
    // one-fixed rule: i fixed, j moved.  The two-fixed rule moves pts[0]
    // back onto the locus where the apex (index a) stays equidistant from
    // the two others.  Each answers the affinity from the old to the new
    // positions of the three points.
    Matrix ModifierTriIso1fixe(const std::vector<Point*>& pts, std::int64_t i, std::int64_t j);
    Matrix ModifierTriIso2fixes(const std::vector<Point*>& pts, std::int64_t a);

private:
    std::vector<BasicPoint> positions_;
    // Which constructor ran, for Init().
    enum class Built { Skeleton, Common, Start, Vertices, Copy, Read };
    Built built_ = Built::Skeleton;
    std::vector<Point*> given_;
    Polygon* source_ = nullptr;
    BasicPoint shift_;
    // Init()'s steps for the constructors other than the skeleton's.
    void InitBuilt();
};
