#pragma once
// The arc of circle: vertex 0 the centre, vertex 1 the start point, vertex
// 2 the end point.  The radius is the distance from the centre to the start
// point; the arc runs from the start ray to the end ray in the sense of its
// orientation Ori, which follows the points only until the rays' polar
// angles differ by more than 0.4, and is frozen from then on (drapori).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geometry/BasicPoint.h"
#include "shapes/Circle.h"

class Couleur;
class Graphics;
class ObjectsList;
class Point;
class XmlDocument;
class XmlElement;

class Arc : public Circle {
public:
    // The arc marks the angle between two sides from its centre: its ends
    // are built on them, from the centre.  Its sense then follows its
    // ends, so that it spans the angle.
    bool MarksAngle() const;

    // The polar angles of the start and end points seen from the centre.
    double startangle = 0;
    double endangle = 0;

    // An arc of list on three existing points; Init() attaches them, takes
    // its orientation from them and ends the construction, which freezes
    // the orientation.
    Arc(ObjectsList& list, Point* centre, Point* start, Point* end);
    // The start of an interactive construction: the centre at p; the other
    // vertices come with InitConstruction.
    Arc(ObjectsList& list, const BasicPoint& p);
    // The pasted copy of source, moved by the vector v.
    Arc(ObjectsList& list, Arc* source, const BasicPoint& v);
    Arc(ObjectsList& list, FromElement tag);

    void Init() override;
    // The common element, then the arc's own: its orientation stays as
    // stored; the saved angles are not read.
    void XMLRead(const XmlElement& element) override;
    bool IsKindOf(ShapeKind k) const override;
    // Its end as far from its centre as its start.
    bool PromiseKept() override;
    // EPS: [[start centre end] radius] and its arc lines.
    std::string makedefeps() override;
    void ToEps(TextOutputStream& out) override;

    // The sector's signed area, GetRadius^2 ArcAngle / 2.
    double aire() override;
    // The end point's new place on the shape it lies on, after the centre or
    // the start point moved.
    std::optional<BasicPoint> ArcComputeFirstIntersect(Shape* target) override;
    // The end point goes onto the circle through the start point, then back
    // onto its first support; always true.
    bool check() override;
    // The start and end angles, the orientation unless frozen, the freeze,
    // and ArcAngle.
    void computearcangle() override;
    // The skeleton, then the orientation unless frozen.
    void computeori() override;
    // The base construction, then the radius and the arc angle.
    void ConstructShape() override;
    void createskull(const BasicPoint& p) override;
    using Circle::createskull;
    // Freezes the orientation, then ends the construction.
    void EndConstruction() override;
    // Vertex n and the following ones go to p while vertex n is placed.
    void Fixecoord(const BasicPoint& p, std::int64_t n) override;
    // The arc has one side: its colour is the border colour.
    void FixeCouleurtrait(std::int64_t k, const Couleur& c) override;
    using Circle::FixeCouleurtrait;
    std::string GetType() override;
    // The curves one by one, without fill; the labels and the orientation
    // tip.
    void paint(Graphics& g) override;
    using Circle::paint;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    using Circle::Paste;

    // On its circle and within its opening as its vertices stand, or at
    // an end but for the last digits.
    bool OnOutline(const BasicPoint& p, bool crossing) override;
    // On the arc: within its angle and on its circle.
    bool pInShape(const BasicPoint& p) override;
    std::int64_t PointOnSide(const BasicPoint& p) override;
    // The skeleton, the angles and the radius, then the common update.
    void UpdateShape() override;
    using Circle::UpdateShape;
    // The common element with "StartAngle" and "EndAngle".
    XmlElement XMLPutInContainer(XmlDocument& doc) override;

    // The angle of p from the start ray in the arc's sense.
    virtual double computeangle(const BasicPoint& p);
    // The position of the end point.
    virtual const BasicPoint& EndP() const;
    // Within the arc's angle, the bounding rays included.
    virtual bool Inside(const BasicPoint& p);
    // The orientation arrow at the middle of the arc, in colour c.
    virtual void PaintTipOnArc(Graphics& g, const Couleur& c);
    // c goes to the foot of q on the perpendicular bisector of the chord
    // from the start point to the end point; the angles and the radius
    // follow.
    virtual void updatecenter(Point* c, const BasicPoint& q);

    // A point on the arc: within its angle it goes to the arc along its
    // radius, its parameter the angle from the start over the opening (0 on
    // an arc of no opening); outside it goes to the nearer end (the end on a
    // tie), its parameter 0 or 1.  A point at the centre stays as it is.
    void Positionner(Point* p) override;
    // Whether the opening went across a whole turn since the figure's
    // snapshot: an end passed the other's ray, and the arc became the rest
    // of its circle, or the reverse.
    bool OpeningTurned();
    // A point on the arc once its opening turned, which its parameter would
    // throw across the circle: placed as Positionner places it, from where
    // it stands.  False when that moved it farther than the arc's vertices
    // moved (by twice the most), the arc no longer covering it.
    bool FollowAcrossTheTurn(Point* p);
    // The point at the fraction r of the opening from the start point.
    std::optional<BasicPoint> PositionAtLocation(std::int64_t k, double r) override;

private:
    // The curved side's marks in the skeleton: side 1 about the centre.
    void MarkCurvedSide();
    // Which constructor ran, for Init().
    enum class Made { OnPoints, AtPosition, Copy, Read };
    Made made_ = Made::OnPoints;
    Arc* source_ = nullptr;
    BasicPoint at_;
};
