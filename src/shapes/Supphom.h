#pragma once
// The support of a homothety given by its centre O (vertex 0), a point A
// (vertex 1) and the image A' of A on the line OA (vertex 2): the ratio is
// the abscissa of A' on the line from O (0) to A (1).  Tool family 1, form
// -2; it exists to carry the transformation.
#include <cstdint>
#include <memory>
#include <string>

#include "geometry/BasicPoint.h"
#include "model/Shape.h"

class Graphics;
class ObjectsList;
class Point;
class XmlElement;

class Supphom : public Shape {
public:
    // The support on three existing points; Init() attaches them, widens the
    // centre, makes the drawing, updates and finishes the shape.
    Supphom(ObjectsList& list, Point* O, Point* A, Point* image);
    // A support about to read its element (ObjectsList::makeFromElement).
    Supphom(ObjectsList& list, FromElement tag);

    void Init() override;
    // The common reading, then the drawing.
    void XMLRead(const XmlElement& element) override;
    // A support whose image is A itself (ratio 1) lists that point once.
    void XMLReadPoints(const XmlElement& element) override;
    bool IsKindOf(ShapeKind k) const override;
    // EPS: its points only.
    void ToEps(TextOutputStream& out) override;

    // Side 0 runs from O to A as a temporary segment; none for another i.
    std::unique_ptr<Shape> GetSide(std::int64_t i) override;
    std::string GetType() override;
    // 0 when p lies within the magnetic distance of the line AA', between A
    // and A'; -1 otherwise.
    std::int64_t PointOnSide(const BasicPoint& p) override;
    bool pInShape(const BasicPoint& p) override;
    // A point put on the support only records it among its supports: it
    // neither moves nor becomes one of the support's points.
    void Positionner(Point* p) override;
    // Drawn in a given colour: nothing.
    virtual void paint(Graphics& g, const Couleur& c);
    using Shape::paint;

private:
    bool pending_ = false;
};
