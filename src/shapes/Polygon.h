#pragma once
// The closed chain whose sides are all straight: side i joins vertex i to
// vertex (i + 1) mod npts.  The chain's construction steps, side geometry and
// drawing are Lacet's; a polygon answers its own area, kind and hit tests.
//
// Constructors, as ObjectsList::make<...> arguments after the list:
//   (p)                 interactive start of a polygon of any vertex count
//   (nc, n)             nc given points of n vertices, none made yet
//   (n, p)              start of an n-vertex polygon, vertex 0 at p
//   (nBpoint S)         a finished polygon on the positions of S
//   (P1, P2, P3, P4)    a quadrilateral on four existing points, added to
//                       the current document
//   (vertices)          a polygon on existing points, vertex i vertices[i]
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
#include "shapes/Lacet.h"

class Droite;
class Matrix;
class nBpoint;
class ObjectsList;

class Polygon : public Lacet {
public:
    Polygon(ObjectsList& list, const BasicPoint& p);
    Polygon(ObjectsList& list, std::int64_t ncpts, std::int64_t npts);
    Polygon(ObjectsList& list, std::int64_t n, const BasicPoint& p);
    Polygon(ObjectsList& list, const nBpoint& S);
    Polygon(ObjectsList& list, Point* p1, Point* p2, Point* p3, Point* p4);
    Polygon(ObjectsList& list, std::vector<Point*> vertices);
    Polygon(ObjectsList& list, Polygon* source, const BasicPoint& v);
    Polygon(ObjectsList& list, FromElement tag);
    Polygon(const Polygon& source, const Matrix& m);

    void Init() override;
    // The common element, then prol and curved sized to npts and the drawing.
    void XMLRead(const XmlElement& element) override;
    bool IsKindOf(ShapeKind k) const override;
    // EPS: the vertices' names; and the vertices marked as written.
    std::string makedefeps() override;
    // EPS: the outline through the vertices, filled when the polygon is,
    // then its vertices; a chain cut from a circle as the chain writes it.
    void ToEps(TextOutputStream& out) override;
    void dejaexporte();

    // --- Area, orientation, kind
    // The signed area when the configuration asks for algebraic areas
    // (Area 1), the covered area otherwise.
    double aire() override;
    bool AlwaysHasArea() const override { return true; }
    // Ori := +1 when the signed area is positive, -1 otherwise.
    void computeori() override;
    // Only the trapezoids test a property of their own.
    bool check() override;
    // p on a straight side; any p for a polygon with arc sides.
    bool OnOutline(const BasicPoint& p, bool crossing) override;
    // The dictionary's name of the kind by vertex count.
    std::string GetType() override;
    // The sides but the closing one as a standard-shape record: lengths, and
    // directions in degrees (the first absolute, then the changes).
    StdPolygonSpecifications CreateSpecs();
    // A new segment of list on side i; the position is not used.
    Droite* Paste(ObjectsList& list, const BasicPoint& position, std::int64_t i);
    using Lacet::Paste;
    // No array.
    std::optional<std::vector<Point*>> completesides();
    void OldInitConstruction();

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
    double GetPointPosition(Point* M);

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

    // A point on the polygon goes onto its side (PutOnPolyg).
    void Positionner(Point* p) override;
    // The abscissa r on side k, from vertex k to vertex (k + 1) mod npts.
    std::optional<BasicPoint> PositionAtLocation(std::int64_t k, double r) override;

    // The isosceles-triangle rules on three points of the shape's sub-figure
    // (the shape only finds the sub-figure).  Apex at index 2 for the
    // one-fixed rule: i fixed, j moved.  The two-fixed rule moves pts[0]
    // back onto the locus where the apex (index a) stays equidistant from
    // the two others.  Each answers the affinity from the old to the new
    // positions of the three points.
    Matrix ModifierTriIso1fixe(const std::vector<Point*>& pts, std::int64_t i, std::int64_t j);
    Matrix ModifierTriIso2fixes(const std::vector<Point*>& pts, std::int64_t a);

protected:
    // Shape(list): one placeholder vertex at the origin, the subclass sets
    // the counts and codes.
    struct OneVertex {};
    Polygon(ObjectsList& list, OneVertex);
    // Shape(list, 0, 0): no vertex at all, for a polygon on existing points.
    struct NoVertex {};
    Polygon(ObjectsList& list, NoVertex);

    // prol of npts entries, all false.
    void SizeProl();
    // The positions of a merge's outline, in order: this polygon's from the
    // end of side a around to the start of side a, then other's vertices
    // that are not on the shared side (see Fusionner).
    std::vector<BasicPoint> MergedOutline(Shape& other, std::int64_t a, std::int64_t b, std::int64_t dir);

private:
    enum class Pending { None, Common, AtPosition, CountAtPosition, OnPositions, OnFourPoints, OnVertices, PasteCopy };
    Pending pending_ = Pending::None;
    std::vector<BasicPoint> positions_;
    std::vector<Point*> given_;
    Polygon* source_ = nullptr;
    BasicPoint at_;
};
