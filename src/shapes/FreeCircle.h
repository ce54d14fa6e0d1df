#pragma once
// The circle drawn from a centre and a free point of it (tool family 5,
// form 0): dragging the radius point changes the radius.  The image of a
// shape by a stretch or a shear is no longer round: it is then an ellipse,
// drawn as the image of its source's outline.
#include <cstdint>
#include <optional>
#include <string>

#include "geometry/BasicPoint.h"
#include "geometry/Matrix.h"
#include "shapes/Circle.h"

class Graphics;
class ObjectsList;
class Point;
class XmlDocument;
class XmlElement;

class FreeCircle : public Circle {
public:
    // The empty free circle of the tool codes: its centre at the origin.
    explicit FreeCircle(ObjectsList& list);
    // The centre, a new point at p; the radius point comes with the
    // construction.
    FreeCircle(ObjectsList& list, const BasicPoint& p);
    // The pasted copy of source, moved by the vector p.
    FreeCircle(ObjectsList& list, FreeCircle* source, const BasicPoint& p);
    // A free circle on two existing points, c the centre and r the radius
    // point, its construction ended.
    FreeCircle(ObjectsList& list, Point* c, Point* r);
    // A duplicate of source under the identifier id, on copies of its two
    // points, in source's list.
    FreeCircle(FreeCircle* source, std::int64_t id);
    FreeCircle(ObjectsList& list, FromElement tag);

    void Init() override;
    // The common element, then "Angle".
    void XMLRead(const XmlElement& element) override;
    bool IsKindOf(ShapeKind k) const override;
    // EPS: as a circle, or one ellipse line.
    void ToEps(TextOutputStream& out) override;

    void createskull(const BasicPoint& p) override;
    using Circle::createskull;
    // While point i is placed: the centre takes both points along, the
    // radius point gives the outline.
    void Fixecoord(const BasicPoint& p, std::int64_t i) override;
    // "Ellipse" for the image by a stretch or a shear, else "FreeCircle",
    // through the dictionary.
    std::string GetType() override;
    bool isaellipse() override;
    // False while any shape is built from the circle, or from its centre or
    // radius point, or when either point was built itself.
    bool IsStandAlone() override;
    Point* NextBorderPoint(Point* p, Point* q) override;
    // The outline, then the orientation tip opposite the radius point.
    void paint(Graphics& g) override;
    using Circle::paint;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    using Shape::Paste;
    // The common element with "Angle".
    XmlElement XMLPutInContainer(XmlDocument& doc) override;

    // The radius point.
    virtual Point* GetPointOnCircle();

    // An ellipse's points lie where its map puts those of its round source:
    // a point is put on the source's circle through the map's inverse, its
    // parameter the source's.  A round circle places as any circle.
    void Positionner(Point* p) override;
    std::optional<BasicPoint> PositionAtLocation(std::int64_t k, double r) override;
    bool OnOutline(const BasicPoint& p, bool crossing) override;
    // The map that takes the round source of an ellipse onto it, with that
    // source; none for a round circle or a map that cannot be undone.
    std::optional<Matrix> RoundSource(Circle*& source);

private:
    enum class Made { Empty, AtPosition, Copy, OnPoints, Read };
    Made made_ = Made::AtPosition;
    BasicPoint at_;
    FreeCircle* source_ = nullptr;
    Point* centre_ = nullptr;
    Point* radius_ = nullptr;
    std::int64_t sourceOri_ = 1;
};
