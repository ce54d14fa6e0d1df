#pragma once
// The curvilinear polygon: a closed chain of npts vertices and as many
// sides, each a straight segment or an arc of circle.  Side i runs from
// vertex i to vertex (i + 1) mod npts; coord->curved(i) marks an arc side and
// coord->centres(i) holds its centre.  Angles at an arc's centre are taken in
// the sense Ori.  Every polygon and the sectors derive from it.
//
// The retained drawing is an LSkull: one curve item per straight side and
// three per arc side, in side order.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/BasicPoint.h"
#include "model/Shape.h"

class Couleur;
class Graphics;
class ObjectsList;
class Point;
class XmlDocument;
class XmlElement;

class Lacet : public Shape {
public:
    // One flag per side: side i was prolonged into a line.
    std::vector<bool> prol;

    // An empty chain of list: tool codes 7 and 0, no vertex counted; the one
    // vertex the shape's constructor makes waits at the origin for the first
    // addpoint.
    explicit Lacet(ObjectsList& list);
    // A chain that is to have n vertices, vertex 0 a new point at p.
    Lacet(ObjectsList& list, std::int64_t n, const BasicPoint& p);
    // A copy of src for list moved by the vector v (src's arc data taken
    // over, then carried by the move).
    Lacet(ObjectsList& list, Lacet* src, const BasicPoint& v);
    // A chain about to read its element.
    Lacet(ObjectsList& list, FromElement tag);
    // A light image of source by m.
    Lacet(const Shape& source, const Matrix& m);

    void Init() override;
    // The generic reading; a chain whose element holds no arc data still
    // gets a drawing of straight sides.
    void XMLRead(const XmlElement& element) override;
    // Its reading gives none; classes whose reading gives some say so.
    void GivenPointsAsRead() override { ncpts = 0; }
    bool IsKindOf(ShapeKind k) const override;
    // EPS: the lines of a chain cut from a circle; nothing for any other.
    void ToEps(TextOutputStream& out) override;

    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    using Shape::Paste;
    std::string GetType() override;

    // --- Colours of the sides
    // npts entries of the configured border colour.
    void initcolcotes() override;
    // The shape's border colour and opacity, and every side's colour.
    void FixeCouleurtrait(const Couleur& c, std::int64_t v) override;
    void FixeCouleurtrait(std::int64_t i, const Couleur& c) override;

    // --- Interactive construction
    void InitConstruction() override;
    // One click of a chain built point by point.
    void addpoint(const BasicPoint& p) override;
    // The pointer at p while vertex n is placed.
    void Fixecoord(const BasicPoint& p, std::int64_t n) override;
    // P becomes vertex n; the caller refreshes the skeleton and drawing.
    void InsertPoint(std::int64_t n, Point* P) override;

    // --- Drawing set-up
    // A new drawing of npts + 2 narcs items referenced at vertex 0.
    void createskull() override;
    // A new drawing of npts + 2 narcs items referenced at p.
    virtual void createskull(const BasicPoint& p);
    // Item orders from the sides' kinds: 0 straight, 2 for arc items.
    void InitCurvesOrders() override;
    // Arc data sized for narcs arcs (empty), and a new drawing at p.
    virtual void PrepareSkull(const BasicPoint& p);

    // --- Side geometry
    // Straight side i as a temporary segment; none for an arc side.
    std::unique_ptr<Shape> GetSide(std::int64_t i) override;
    // The centre of arc side i; none for a straight side.
    virtual std::optional<BasicPoint> GetCentre(std::int64_t i);
    using Shape::GetRadius;
    // Radius of arc side i; 0 for a straight side.
    virtual double GetRadius(std::int64_t i);
    // Polar angle of vertex i seen from side i's centre; 0 without centre.
    virtual double GetStartAngle(std::int64_t i);
    // Oriented angle at side i's centre from vertex i to p; 0 without centre.
    virtual double computeangle(std::int64_t i, const BasicPoint& p);
    using Shape::GetArcAngle;
    // Oriented angle of arc side i from vertex i to vertex i + 1; 0 for a
    // straight side.
    virtual double GetArcAngle(std::int64_t i);
    // Length of side i, signed like its angle for an arc side.
    virtual double SideLength(std::int64_t i);
    // The first arc side at or after k; npts when none (k when k >= npts).
    virtual std::int64_t NextArc(std::int64_t k);
    // The signed outline area with an arrow tip, its size for a disk
    // sector, 0 otherwise.
    double aire() override;
    // The mean of the vertices and, for a chain that is no polygon, of the
    // arcs' inner junction points.
    std::optional<BasicPoint> GetGravityCenter() override;
    double GetBoundingRadius() override;

    // --- Painting
    // The drawing, then one arrow tip per side for a visible, built chain
    // with a tip.
    void paint(Graphics& g) override;
    // Side i alone through the drawing, its width times w; the drawing keeps
    // the side's own colours.
    void Paintside(Graphics& g, std::int64_t i, double w, const Couleur& c) override;
    // The arrow tip of side i at its middle, pointing along the outline.
    virtual void PaintTipOnSide(Graphics& g, std::int64_t i);

    // --- Hit tests
    // The first side within the canvas's magnetic distance of p; -1 for none.
    std::int64_t PointOnSide(const BasicPoint& p) override;
    // The arc side under p, a vertex counting as the start of its outgoing
    // side; -1 otherwise.
    virtual std::int64_t PointOnCurvedSide(const BasicPoint& p);
    // Inside the outline, by crossings of the horizontal half-line from p.
    bool pInShape(const BasicPoint& p) override;
    // Within the circular sector of arc side i.
    virtual bool SubSectPInShape(std::int64_t i, const BasicPoint& p);

    // --- Points on the outline
    // The place along the outline, arcs measured on their chords; -1 off it.
    virtual double parametre(Point* pt);
    // The same with arcs measured by their angle.
    virtual double parametresurlacet(Point* pt);
    // q when q comes at or after p on p's side, otherwise the vertex that
    // ends p's side.
    Point* NextBorderPoint(Point* p, Point* q) override;
    // Puts pt, which has the chain among its supports, back on it.
    void Positionner(Point* pt) override;
    // The point at parameter r of side k: the arc fraction on an arc side,
    // the chord abscissa on a straight side.
    std::optional<BasicPoint> PositionAtLocation(std::int64_t k, double r) override;

    // --- Merging test
    // A common straight side: i here, j on other, k = 1 when they run the
    // same way and -1 when opposite.  False leaves i, j and k alone.
    virtual bool PossibleFusionWith(Lacet* other, std::int64_t& i, std::int64_t& j, std::int64_t& k);

    // Each arc side by its own flag (BuildArcs): the skeleton of a chain of
    // two or three vertices is a circle's pair or an arc's triple, whose
    // own data would be a circle's or an arc's through those vertices.
    // A disc sector keeps its skeleton's.
    void CreateCurveData() override;

    // --- Update after a move
    void UpdateShape() override;
    using Shape::UpdateShape;

    // --- Arc data in documents
    // The "InfosArcs" element of the chain, not attached.
    virtual XmlElement XMLPutInfosArcs(XmlDocument& doc);
    // Reads "InfosArcs": a side number outside the chain, or a count that
    // disagrees with the centres given, refuses the file ("MsgNovalidFile")
    // and leaves the shape's arc data as they were.
    void XMLReadInfoArcs(const XmlElement& element) override;

protected:
    // The common shape constructor for ncpts given and npts vertices, no
    // vertex made: for sectors built on existing points.
    struct Counts {};
    Lacet(ObjectsList& list, std::int64_t ncpts, std::int64_t npts, Counts);

    // The number of sides, bounded by the vertices held.
    std::size_t Sides() const;
    // The arc sides' flags and centres sized for the sides.
    void SizeArcData();
    // The arc extremities and control points of every arc side from the
    // vertices, centres and Ori; nothing while an arc side lacks its centre.
    void BuildArcs();
    // The position of vertex i (modulo the sides).
    const BasicPoint& Vertex(std::int64_t i) const;

private:
    enum class Making { None, FromPosition, Copy };
    Making making_ = Making::None;
    BasicPoint place_;
    Lacet* source_ = nullptr;
};
