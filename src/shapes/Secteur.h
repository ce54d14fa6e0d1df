#pragma once
// The angular sector: the unbounded region between two half-lines from a
// common centre (vertex 0) through vertex 1 (side 0) and vertex 2 (side 2).
// It is drawn as a disc sector whose arc runs beyond the view: its drawing
// triple skullcoord holds the centre and the two vertices pushed out past
// the visible frame along their half-lines (Computeextre), rebuilt whenever
// the sector or its figure moves.  Index 1 names no side of the sector.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "geometry/BasicPoint.h"
#include "geometry/TriBPoint.h"
#include "shapes/DSect.h"

class Couleur;
class ObjectsList;
class XmlDocument;

class Secteur : public DSect {
public:
    // The drawing triple; none until the first clipping.
    std::unique_ptr<TriBPoint> skullcoord;

    // An empty sector of list, as the shape factory makes it.
    explicit Secteur(ObjectsList& list);
    // The start of an interactive construction at p (kind 2, affine).
    Secteur(ObjectsList& list, const BasicPoint& p);
    // A copy of src moved by the vector v; its orientation's freeze, arc
    // angle and radius start afresh.
    Secteur(ObjectsList& list, Secteur* src, const BasicPoint& v);
    // A sector about to read its element.
    Secteur(ObjectsList& list, FromElement tag);
    // A light image of source by m: no drawing, no clipping.
    Secteur(const Shape& source, const Matrix& m);

    void Init() override;
    void XMLRead(const XmlElement& element) override;
    bool IsKindOf(ShapeKind k) const override;
    // EPS: its three points and its two half-lines.
    std::string makedefeps() override;
    void ToEps(TextOutputStream& out) override;

    // Rebuilds skullcoord from the skeleton and the visible frame.
    virtual void Computeextre();
    // skullcoord, made when missing.
    nBpoint* ClippedOutline() override;
    // The orientation unless frozen, the freeze once the stored opening
    // exceeds 0.2, then ArcAngle.
    void computearcangle() override;
    void Fixecoord(const BasicPoint& p, std::int64_t n) override;
    // The generic update, the clipping, then the lines built on the sector.
    void UpdateShape() override;
    using DSect::UpdateShape;
    void UpdateUserCoord(const Matrix& M) override;
    using DSect::createskull;
    // A new five-item drawing referenced at p.
    void createskull(const BasicPoint& p) override;

    // Three side colours; side 1 has none of its own.
    void initcolcotes() override;
    void FixeCouleurtrait(const Couleur& c, std::int64_t v) override;
    void FixeCouleurtrait(std::int64_t i, const Couleur& c) override;

    // The copy and the points lying on the sector, pasted onto it.
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    using DSect::Paste;
    std::string GetType() override;

    // --- Sides, hit tests and magnetism
    // Side 0 the half-line through vertex 1, sides 1 and 2 the one through
    // vertex 2; none for another index.
    std::unique_ptr<Shape> GetSide(std::int64_t i) override;
    // Sides 0 and 1 the half-line through vertex 1, side 2 the other; none
    // for another index.
    std::optional<BiBPoint> GetBibSide(std::int64_t i) override;
    // 0 or 2, the nearer half-line within the magnetic distance of p when p
    // projects at or beyond the centre on both; -1 otherwise.
    std::int64_t PointOnSide(const BasicPoint& p) override;
    // Within the angle, however far.
    bool pInShape(const BasicPoint& p) override;
    // A point on the sector goes onto one of its half-lines.
    void Positionner(Point* p) override;
    // The point at abscissa r from the centre on side k's half-line.
    std::optional<BasicPoint> PositionAtLocation(std::int64_t k, double r) override;
    // The projection of p on the line of the half-line under it; none off
    // both.
    virtual std::optional<BasicPoint> PointMagnetism2(const BasicPoint& p);

    // --- Earlier forms of the angle handling, kept with the class.
    virtual double oldcomputeangle(const BasicPoint& q);
    virtual void oldcomputeori();
    virtual void oldEndConstruction();
    virtual double oldGetEndangle();
    virtual double oldGetStartangle();
    virtual bool oldInside(const BasicPoint& q);
    virtual void oldMove(const Matrix& M);
    virtual void oldUpdateangles();
    virtual XmlElement oldXMLPutInContainer(XmlDocument& doc);

private:
    enum class Making { None, FromPosition, Copy };
    Making making_ = Making::None;
    Secteur* source_ = nullptr;
    BasicPoint shift_;
};
