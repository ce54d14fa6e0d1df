#pragma once
// The disc sector: the region bounded by two radii of a circle and the arc
// between them, a closed chain of three sides (side 1 the arc).  Vertex 0
// is the centre, vertex 1 starts the arc and gives the radius, vertex 2's
// direction from the centre ends it.  The orientation follows the points
// until their polar angles differ by more than 0.4, then stays (drapori).
#include <optional>
#include <string>

#include "geometry/BasicPoint.h"
#include "shapes/Lacet.h"

class ObjectsList;
class Point;

class DSect : public Lacet {
public:
    double startangle = 0;
    double endangle = 0;
    double radius = 0;

    // An empty sector of list (the factory's angular sector starts so).
    explicit DSect(ObjectsList& list);
    // A sector of list on three existing points; Init() attaches them and
    // ends the construction.
    DSect(ObjectsList& list, Point* centre, Point* first, Point* second);
    // The start of an interactive construction at p: three vertices to
    // come, kind 3, five degrees of freedom, Ori +1, orientation free.
    DSect(ObjectsList& list, const BasicPoint& p);
    // A copy of src moved by the vector v.
    DSect(ObjectsList& list, DSect* src, const BasicPoint& v);
    // A sector about to read its element.
    DSect(ObjectsList& list, FromElement tag);
    // A light image of source by m.
    DSect(const Shape& source, const Matrix& m);

    void Init() override;
    // The generic reading, the arc data and drawing; the orientation read
    // stays (drapori).
    void XMLRead(const XmlElement& element) override;
    bool IsKindOf(ShapeKind k) const override;
    // EPS: the chain of the centre, the first end and the arc side.
    std::string makedefeps() override;
    void ToEps(TextOutputStream& out) override;

    // Start and end angles, the orientation unless frozen, the freeze rule,
    // then ArcAngle.
    void computearcangle() override;
    // The coordinates, then the orientation unless frozen.
    void computeori() override;
    void ConstructShape() override;
    void InitConstruction() override;
    void Fixecoord(const BasicPoint& p, std::int64_t n) override;
    void EndConstruction() override;
    // The mean of the three vertices.
    std::optional<BasicPoint> GetGravityCenter() override;
    using Lacet::GetRadius;
    // The radius of the arc side, after computeradius.
    double GetRadius() override;
    // Within radius plus the magnetic distance of the centre, and within the
    // angle.
    bool pInShape(const BasicPoint& p) override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    using Lacet::Paste;
    std::string GetType() override;
    // The arc back on the centre vertex, the angles, the chain's update,
    // then the lines built on the sector and their parallels and
    // perpendiculars.
    void UpdateShape() override;
    using Lacet::UpdateShape;

    using Lacet::computeangle;
    // The angle of p from the start direction in the sector's sense.
    virtual double computeangle(const BasicPoint& p);
    // radius := the distance from the arc side's centre to vertex 1.
    virtual void computeradius();
    // Within the sector's angle, both radii included.
    virtual bool Inside(const BasicPoint& p);

protected:
    // The arc side 1 centred on vertex 0.
    void SetArcSide();
    // The lines built on the sector follow it.
    void UpdateLinesBuilt();

private:
    enum class Making { None, OnPoints, FromPosition, Copy };
    Making making_ = Making::None;
    std::vector<Point*> given_;
    BasicPoint place_;
    DSect* source_ = nullptr;
};
