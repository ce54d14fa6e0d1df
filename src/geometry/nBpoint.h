#pragma once
// The coordinate skeleton of a shape: its vertex positions read as a closed
// chain of sides, with the arc data of curvilinear sides and the Bezier points
// from which arc sides are drawn.  It holds copies of the positions; a
// shape's own skeleton is kept current by the shape's vertices as they move.
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/BasicPoint.h"
#include "geometry/Boxed.h"

class BiBPoint;
class Matrix;
class Point;
class Polygon;
class Shape;
class WindContent;
class XmlDocument;
class XmlElement;

class nBpoint {
public:
    // The self-crossing table of a skeleton taken as a polygon: for every pair
    // of sides the point where they meet as segments, and whether that point
    // is only a vertex of the chain.  Built by airearithpolygon for a polygon
    // that crosses itself; the document's self-intersection record reads the
    // same cells.
    struct CrossingTable {
        std::int64_t t = -1;  // the last side index
        // A pair of sides that meet, i < j, and whether the point where they
        // meet is only a vertex of the chain.
        struct Crossing {
            std::int32_t i = 0, j = 0;
            bool vertex = false;
            BasicPoint at;
        };
        // Only the pairs that meet, in order of (i, j): most pairs of sides
        // do not, and the table is kept by every polygon whose area was
        // asked for.
        std::vector<Crossing> crossings;
        // The points CreatePoints made, in order of creation.
        std::vector<Point*> pts;

        explicit CrossingTable(const nBpoint& skeleton);

        // Where sides i and j meet (in either order); none when they do not.
        std::optional<BasicPoint> bptinters(std::int64_t i, std::int64_t j) const;
        // Sides i and j meet.
        bool val(std::int64_t i, std::int64_t j) const { return Find(i, j) != nullptr; }
        // Sides i and j meet only at a vertex of the chain.
        bool bezet(std::int64_t i, std::int64_t j) const;
        // The crossings that do not lie at a vertex (pairs i < j).
        std::int64_t combien() const;
        // A point of the polygon's own object list at each crossing counted
        // by combien, built from the polygon as a self-intersection, with
        // its two sides and its parameters on them; on no support.
        void CreatePoints(Polygon& polygon);
        // The crossing of sides i and j (in either order); null when they
        // do not meet.
        const Crossing* Find(std::int64_t i, std::int64_t j) const;
    };

    // On the heap: only a polygon whose arithmetic area was asked for holds
    // one, and every point and shape holds a skeleton.
    Boxed<CrossingTable> autointer;
    std::vector<std::optional<BasicPoint>> centres;
    std::vector<std::optional<BasicPoint>> ctrl;
    std::vector<std::int64_t> curved;
    bool decomp = false;
    std::vector<std::optional<BasicPoint>> extre;
    std::vector<BasicPoint> Tab;

    nBpoint() = default;
    explicit nBpoint(std::vector<BasicPoint> points);
    explicit nBpoint(const BasicPoint& p);
    // The skeleton of S: the positions of its vertices (a point's own
    // position), curved and centres one entry per position, extre and ctrl
    // two and six empty entries per arc side.
    explicit nBpoint(const Shape& S);
    nBpoint(const nBpoint&) = default;
    nBpoint(nBpoint&&) = default;
    nBpoint& operator=(const nBpoint&) = default;
    nBpoint& operator=(nBpoint&&) = default;
    virtual ~nBpoint() = default;

    void Append(const BasicPoint& p);
    // The mean of the points; none for an empty skeleton.
    std::optional<BasicPoint> Centre() const;
    double BoundingRadius() const;
    // The angle at Tab(0) from the direction of Tab(1) to that of P, in the
    // sense ori.  Throws std::out_of_range with fewer than two points.
    virtual double computeangle(const BasicPoint& P, std::int64_t ori) const;

    // Areas.
    double airealgepolygon() const;
    double airealgelacet() const;
    double airearithlacet() const;
    double airearithpolygon();
    // Whether two sides, taken as segments, meet away from every vertex: the
    // test of the crossing table, without the table.
    bool CrossesItself() const;
    // Where sides (a, b) and (c, d) meet as segments, with the tolerances of
    // BiBPoint::BibInterdroites; none for parallel or missing sides.
    static std::optional<BasicPoint> SidesCrossing(const BasicPoint& a, const BasicPoint& b,
                                                   const BasicPoint& c, const BasicPoint& d);
    // The same; when drapg (the main window's decomposition flag) is on and
    // the loops of this skeleton were not added yet, each loop of a
    // self-crossing polygon becomes a polygon of content, finished and filed
    // there, and decomp is set.
    double airearithpolygon(bool drapg, WindContent* content);

    // Decomposition of a self-crossing polygon into loops.
    std::optional<std::vector<BasicPoint>> completesides(
        std::vector<std::int64_t>& sides, std::vector<std::int64_t>& partners) const;
    void CompoGererPile(std::vector<std::int64_t>& stack, std::int64_t k) const;
    // The loops of a completed list; none when the walk cannot close.
    std::optional<std::vector<nBpoint>> ComponentsCreation(
        const std::vector<BasicPoint>& points, const std::vector<std::int64_t>& sides,
        const std::vector<std::int64_t>& partners) const;
    double compomesurer(const std::vector<nBpoint>& loops) const;

    // The box parallel to the axes, arc extremities and control points
    // included.  Throws std::out_of_range on an empty skeleton.
    BiBPoint ComputeBoundingBox() const;

    // Second point of a parallel or perpendicular through Tab(0).
    void ConstructParaPerp(std::int64_t kind, const nBpoint& other, std::int64_t mode,
                           std::int64_t ori);

    // --- standard shapes, maps from tuples, measures, Coords element, arc pieces ---
    // The declarations below are the ones the operations above call; their
    // bodies belong with the measures and the arc pieces.
    std::int64_t Taille() const;
    std::int64_t orientation() const;
    double distance01() const;
    virtual double Normalize(double x, std::int64_t ori) const;
    virtual double startangle() const;
    virtual double endangle() const;
    std::optional<BiBPoint> GetBibSide(std::int64_t i) const;
    virtual void CreateExtreAndCtrlPoints(std::int64_t ori);
    virtual std::optional<BasicPoint> PositionOnCircle(double x, std::int64_t i) const;

    // Completes a standard shape from its given points in Tab by its tool
    // family and form.  Only the entries its rule writes change.
    virtual void ConstructShape(std::int64_t fam, std::int64_t forme);

    // Maps built on the first entries of Tab; a null map when Tab is too short
    // or the points are degenerate.
    // T0, T1, T2 onto T5, T4, T3.
    Matrix AffinityMatrix() const;
    Matrix TranslationMatrix() const;
    Matrix SymmetryMatrix() const;
    Matrix RotationMatrix() const;
    Matrix SimilarityMatrix() const;
    Matrix IsometryMatrix() const;
    // (T0, T1) onto (T3, T2).  oneCentre says that T3 is the position object
    // of T0 itself (the homothety of a centre); the caller knows it from the
    // points, the skeleton cannot.
    Matrix HomothetyMatrix(bool oneCentre) const;
    Matrix HomothetyMatrix() const;
    Matrix EtirCisailMatrix() const;

    double Perimetre() const;
    bool pInShape(const BasicPoint& p) const;
    std::int64_t pInShape1(const BasicPoint& p) const;
    bool PseudoTrap() const;
    XmlElement XMLPutInContainer(const XmlDocument& doc) const;

    // Replaces every extremity, control point and present centre by its image.
    void MoveExtreCtrl(const Matrix& M);
    // (end of block)
};
