#pragma once
// The closed shape whose sides are all straight: side i joins vertex i to
// vertex (i + 1) mod npts.  It stands for the closed chains of sides as well
// (class Lacet) until they have a class of their own.
//
// Constructors, as ObjectsList::make<...> arguments after the list:
//   (p)                 interactive start of a polygon of any vertex count
//   (n, p)              start of an n-vertex polygon, vertex 0 at p
//   (nBpoint S)         a finished polygon on the positions of S
//   (P1, P2, P3, P4)    a quadrilateral on four existing points
//   (Polygon* S, v)     a copy of S moved by the vector v
//   (FromElement)       read from a document (makeFromElement)
// and Polygon(S, M), the light image of S by M.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/StdPolygonSpecifications.h"
#include "geometry/BasicPoint.h"
#include "model/Shape.h"

class Droite;
class Matrix;
class nBpoint;
class ObjectsList;

class Polygon : public Shape {
public:
    // Per-side flags of the chain.
    std::vector<bool> prol;

    Polygon(ObjectsList& list, const BasicPoint& p);
    Polygon(ObjectsList& list, std::int64_t n, const BasicPoint& p);
    Polygon(ObjectsList& list, const nBpoint& S);
    Polygon(ObjectsList& list, Point* p1, Point* p2, Point* p3, Point* p4);
    Polygon(ObjectsList& list, Polygon* source, const BasicPoint& v);
    Polygon(ObjectsList& list, FromElement tag);
    Polygon(const Polygon& source, const Matrix& m);

    void Init() override;
    // The common element, then prol and curved sized to npts and the drawing.
    void XMLRead(const XmlElement& element) override;
    bool IsKindOf(ShapeKind k) const override;

    // --- Area, orientation, kind
    // The signed area when the configuration asks for algebraic areas
    // (Area 1), the covered area otherwise.
    double aire() override;
    // Ori := +1 when the signed area is positive, -1 otherwise.
    void computeori() override;
    // Only the trapezoids test a property of their own.
    bool check() override;
    // The dictionary's name of the kind by vertex count.
    std::string GetType() override;
    // The sides but the closing one as a standard-shape record: lengths, and
    // directions in degrees (the first absolute, then the changes).
    StdPolygonSpecifications CreateSpecs();
    // A new segment of list on side i; the position is not used.
    Droite* Paste(ObjectsList& list, const BasicPoint& position, std::int64_t i);
    using Shape::Paste;
    // No array.
    std::optional<std::vector<Point*>> completesides();
    void OldInitConstruction();

    // --- The closed chain's construction steps.
    // A vertex at p during an interactive construction: the placeholder
    // vertex 0 moves there when the polygon has none yet.
    void addpoint(const BasicPoint& p) override;
    // One colour per side, the configuration's border colour.
    void initcolcotes() override;
    // The chain's start of a construction, then its side colours.
    void InitConstruction() override;
    // The drawing of the chain placed for p.
    void createskull(const BasicPoint& p);

    // --- Hit tests and walking along the border
    // Inside, or near the segment a two-vertex or flat four-vertex polygon
    // makes.
    bool pInShape(const BasicPoint& p) override;
    // The sides crossed by the horizontal ray from p towards increasing x.
    std::int64_t pinshape1(const BasicPoint& p);
    // The side nearest by the distance to its line among those within the
    // canvas's magnetic distance between whose ends p projects, the later on
    // a tie; -1 when none, and always without a canvas.
    std::int64_t PointOnSide(const BasicPoint& p) override;
    // The side whose line is nearest, the later on a tie.
    std::int64_t pointonline(const BasicPoint& p) override;
    bool IsSide(Point* P, Point* Q);
    Point* NextPoint(Point* P);
    Point* PrecPoint(Point* P);
    // k + t on side k at fraction t; k for vertex k; -1 off the border.
    double parametre(Point* M);
    double GetPointPosition(Point* M);
    Point* NextBorderPoint(Point* P, Point* Q) override;

    // --- Merging and splitting
    // One polygon around this one and other, which share this one's side a
    // and other's side b running the ways dir says (1 the same way, -1
    // opposite); none for another dir.  Neither source changes.
    virtual Polygon* Fusionner(Shape* other, std::int64_t a, std::int64_t b, std::int64_t dir);
    // Splits the outline pts, where each crossing point stands twice, into
    // simple polygons added to the current document.
    virtual void createcomponents(const std::vector<Point*>& pts);
    // Some side's colour differs from side 0's.
    virtual bool diffcolcotes();

    // --- Sides and positions
    // Side i, from vertex i to vertex (i + 1) mod npts, as a temporary
    // segment; none for a curved side or an index that names no vertex.
    std::unique_ptr<Shape> GetSide(std::int64_t i) override;
    // The mean of the vertex positions; none without vertices.
    std::optional<BasicPoint> GetGravityCenter() override;
    // A point on the polygon goes onto its side (PutOnPolyg).
    void Positionner(Point* p) override;
    // The abscissa r on side k, from vertex k to vertex (k + 1) mod npts.
    std::optional<BasicPoint> PositionAtLocation(std::int64_t k, double r) override;

protected:
    // The base constructors the subclasses start from.
    // Shape(list): one placeholder vertex at the origin.
    struct OneVertex {};
    Polygon(ObjectsList& list, OneVertex);
    // Shape(list, nc, n): no vertex.
    struct Counts {};
    Polygon(ObjectsList& list, std::int64_t nc, std::int64_t n, Counts);

    // prol of npts entries, all false.
    void SizeProl();
    // The positions of a merge's outline, in order: this polygon's from the
    // end of side a around to the start of side a, then other's vertices
    // that are not on the shared side (see Fusionner).
    std::vector<BasicPoint> MergedOutline(Shape& other, std::int64_t a, std::int64_t b, std::int64_t dir);

private:
    enum class Pending { None, AtPosition, CountAtPosition, OnPositions, OnFourPoints, PasteCopy };
    Pending pending_ = Pending::None;
    std::vector<BasicPoint> positions_;
    std::vector<Point*> four_;
    Polygon* source_ = nullptr;
    BasicPoint at_;
};
