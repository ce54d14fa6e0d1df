#pragma once
// The straight shape on two points: a line (kind nextre 0), a half-line from
// the first point through the second (1) or the segment between them (2).
// Every other shape hands out its straight sides as temporary segments of
// this class (Droite(Point*, Point*)), so all side geometry runs here.
//
// Tool family 1 forms: 0 segment, 1 and 2 segments parallel and
// perpendicular to a side of a reference shape, 3 line, 4 and 5 parallel and
// perpendicular lines, 6 half-line.  A parallel or perpendicular keeps its
// relation through its construction record (code 1 or 2: the reference shape,
// its side number in Data(0), the orientation in Data(2)).
//
// The drawn ends Extre1 and Extre2 follow the view: recomputed at every
// paint and change of view, never stored in documents.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/BasicPoint.h"
#include "shapes/Bipoint.h"

class Circle;
class Graphics;
class Matrix;
class ObjectsList;
class Point;
class Polygon;

class Droite : public Bipoint {
public:
    std::optional<BasicPoint> Extre1;
    std::optional<BasicPoint> Extre2;
    // 0 line, 1 half-line, 2 segment.
    std::int64_t nextre = 0;
    std::optional<BasicPoint> provis;
    // The direction of the reference side of a parallel or perpendicular, as
    // last computed by constructbasis.
    std::optional<BasicPoint> w0;

    // --- Constructors.  Those in a list are made with list.make<Droite>(...).
    // An empty line of a kind, completed by its maker (the shape factory).
    Droite(ObjectsList& list, std::int64_t kind);
    // The first step of drawing a line with the mouse: a new first point at
    // p; a segment gets an arrow tip.
    Droite(ObjectsList& list, const BasicPoint& p, std::int64_t kind);
    // A line on two existing points, finished at once.
    Droite(ObjectsList& list, Point* first, Point* second, std::int64_t kind);
    // A line through an existing point and a new point at p, finished.
    Droite(ObjectsList& list, Point* first, const BasicPoint& p, std::int64_t kind);
    // A segment on new points at the ends of side i of a polygon; neither its
    // ends nor its construction are finished.
    Droite(ObjectsList& list, Polygon* poly, std::int64_t i);
    // The copy that a paste makes of source, translated by v.
    Droite(ObjectsList& list, Droite* source, const BasicPoint& v);
    // A temporary segment on two points of another shape: outside any list,
    // without identifier or drawing; the points do not know it.
    Droite(Point* first, Point* second);
    // The same, owning its light second point.
    Droite(Point* first, std::unique_ptr<Point> second);
    // A light image of source by m.
    Droite(const Droite& source, const Matrix& m);
    // A line about to read its element (ObjectsList::makeFromElement).
    Droite(ObjectsList& list, FromElement tag);

    void Init() override;
    // The two-point reading, then the kind by the form, the drawing and the
    // drawn ends.
    void XMLRead(const XmlElement& element) override;
    bool IsKindOf(ShapeKind k) const override;
    // EPS: the drawing line of its kind (its definition is left to the file).
    void ToEps(TextOutputStream& out) override;
    std::int64_t DroiteKind() const override;

    // --- Shape operations
    bool check() override;
    // A parallel or a perpendicular keeps its direction to its reference side.
    bool PromiseKept() override;
    // p on the line, half-line or segment.
    bool OnOutline(const BasicPoint& p, bool crossing) override;
    void ConstructShape() override;
    void EndConstruction() override;
    void Fixecoord(const BasicPoint& p, std::int64_t i) override;
    void FixeCouleurtrait(std::int64_t side, const Couleur& c) override;
    using Shape::FixeCouleurtrait;
    // This line, whatever i: a temporary line of the same kind on its two
    // points (the caller owns what GetSide returns).
    std::unique_ptr<Shape> GetSide(std::int64_t i) override;
    std::string GetType() override;
    bool IsSame(Shape* s) override;
    void paint(Graphics& g) override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    using Shape::Paste;
    bool pInShape(const BasicPoint& q) override;
    std::int64_t PointOnSide(const BasicPoint& q) override;
    void computeextre() override;
    // The points follow M, then the drawn ends the visible frame.
    void UpdateUserCoord(const Matrix& M) override;

    // --- The line's own operations
    // The drawn ends: the two points of a segment, the frame crossings of a
    // line or a half-line; pushes the second point of a too short line out
    // when it is the line's alone (a vertex of no other shape, built by no
    // record or macro, on no support): moved, another would break what
    // holds it.
    virtual void ComputeExtre();
    // The drawing object at the canvas image of p.
    virtual void createskull(const BasicPoint& p);
    // The unit direction of the reference side, turned a quarter turn for a
    // perpendicular; sets w0.  Needs a parallel or perpendicular record.
    virtual BasicPoint constructbasis();
    // A transformation of kind 0 carried by the line.
    virtual void createtsf();
    // Standard points at P0 + i (P1 - P0) for i = 1 .. n, not attached.
    virtual void Graduer(std::int64_t n);
    // The crossings with a circle, taken as the whole line; pts must hold two
    // entries.  The number of crossings, 0 to 2.
    virtual std::int64_t Inter(Circle* c, std::vector<std::optional<BasicPoint>>& pts, BasicPoint& foot,
                               BasicPoint& half);
    // The crossing with another straight shape: 1 when it lies on both by
    // their kinds; else 0 with p the crossing of the whole lines (none when
    // parallel).
    virtual std::int64_t Inter(Droite* other, std::optional<BasicPoint>& p, double& t1, double& t2);
    // The line runs along side `side` of the polygon `poly`, one of the
    // parents of its first point.
    virtual bool isaprolongement(Polygon*& poly, std::int64_t& side);
    // |P1 - P0|.
    virtual double longueur();
    using Shape::longueur;
    // The other vertex; none for a point that is not a vertex.
    virtual Point* OtherPoint(Point* p);
    // One line was built as the parallel of the other.
    virtual bool parallele(Droite* other);
    // Parallel to side i of s: at once for the side a parallel was built
    // on, else by the directions within 0.01.
    virtual bool parallelto(Shape* s, std::int64_t i);
    // Moves p to its projection on the line through the first point along
    // the reference direction; target plays no part.
    virtual void Positionner(Point* p, const BasicPoint& target);
    using Bipoint::Positionner;
    // The maps that keep a parallel or perpendicular in its relation while
    // 0, 1 or 2 vertices of its sub-figure moved; none when no map holds.
    std::optional<Matrix> prppupdate0() override;
    std::optional<Matrix> prppupdate1() override;
    std::optional<Matrix> prppupdate2() override;
    // Puts p (one of the line's points) back on its first support where the
    // line from the other point along the reference direction meets it; A,
    // B the old places of the other point and of p, C the other point's new
    // place, D p's proposed place.
    virtual std::optional<Matrix> prpupdate11(Point* p, const BasicPoint& A, const BasicPoint& B,
                                              const BasicPoint& C, std::optional<BasicPoint> D);
    // P1 - P0.
    virtual BasicPoint Vecteurdirecteur();

private:
    // ComputeExtre, pushing the second point or not.
    void Ends(bool push);
    enum class Pending { None, AtPosition, OnPoints, OnPointAndPosition, OnPolygonSide, PasteCopy };
    Pending pending_ = Pending::None;
    BasicPoint at_;
    Droite* source_ = nullptr;
    Polygon* poly_ = nullptr;
    std::int64_t side_ = 0;
};
