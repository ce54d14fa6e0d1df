#pragma once
// The shape made of exactly two points, base of the lines, half-lines and
// segments.  Its two positions are those of its vertices 0 and 1; every
// other part of the program reads a straight shape through them.
#include <cstdint>
#include <optional>
#include <string>

#include "geometry/BasicPoint.h"
#include "model/Shape.h"

class Matrix;
class ObjectsList;
class Point;
class XmlElement;

class Bipoint : public Shape {
public:
    // A plain two-point shape (family 1, form -1) on two existing points of
    // list; Init() attaches them, ends the construction and drops them from
    // the list's top level.
    Bipoint(ObjectsList& list, Point* first, Point* second);
    // A copy of source in list, with new vertices at the source's places.
    Bipoint(ObjectsList& list, Shape* source);
    // A two-point shape about to read its element (ObjectsList::makeFromElement).
    Bipoint(ObjectsList& list, FromElement tag);

    void Init() override;
    // The common reading, then 2 given points.
    void XMLRead(const XmlElement& element) override;
    bool IsKindOf(ShapeKind k) const override;
    std::string GetType() override;

    // The midpoint of the skeleton's two positions; none without them.
    std::optional<BasicPoint> GetGravityCenter() override;
    // A copy in list, translated by v.
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    using Shape::Paste;
    // Strictly within the magnetic distance of the whole line through the
    // two points (of the first point when they coincide).
    bool pInShape(const BasicPoint& p) override;
    // A point on the shape is projected on it by its kind (PutOnBiPoint).
    void Positionner(Point* p) override;
    // (1 - r) P0 + r P1, whatever k.
    std::optional<BasicPoint> PositionAtLocation(std::int64_t k, double r) override;

    // Recomputes the drawn ends of a line; nothing for a plain two-point
    // shape.
    virtual void computeextre();
    // The positions of vertices 0 and 1; throws std::out_of_range on a shape
    // that lacks them.
    const BasicPoint& FirstP() const;
    const BasicPoint& SecondP() const;
    // The two directions make a right angle within 0.01 on the cosine;
    // false when either shape has coincident points.
    virtual bool perp(Bipoint* other);

protected:
    // For the subclasses that build themselves: the common constructor with
    // 2 given points and 2 vertices, and nothing else.
    struct Common {};
    Bipoint(ObjectsList& list, Common);
    // A shape outside any list (a temporary side).
    Bipoint() = default;
    // A light image of source by m.
    Bipoint(const Shape& source, const Matrix& m);

private:
    enum class Pending { None, OnPoints, Copy };
    Pending pending_ = Pending::None;
    Shape* source_ = nullptr;
};
