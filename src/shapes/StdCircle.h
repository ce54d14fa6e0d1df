#pragma once
// The circle of a standard-shape family: its radius is a stored value taken
// from a family form (or a document), not measured between its points, and
// both its points are hidden.  Family codes 10 to 13 name the families of
// the configuration's current standard-shape file; the form code is the
// form's index in its family.
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/BasicPoint.h"
#include "shapes/Circle.h"

class ObjectsList;
class XmlDocument;
class XmlElement;

class StdCircle : public Circle {
public:
    // One value: the circle's orientation angle in radians.
    std::vector<double> angles;
    // The standard-shape file the family was read from.
    std::string file;

    // The circle of form m of family f, centred at p.  Throws
    // std::invalid_argument when the configuration holds no such form.
    StdCircle(ObjectsList& list, std::int64_t f, std::int64_t m, const BasicPoint& p);
    // The paste copy of source, its centre at c.
    StdCircle(ObjectsList& list, const BasicPoint& c, StdCircle* source);
    StdCircle(ObjectsList& list, FromElement tag);

    void Init() override;
    // The common element, then "Rayon" and "Angle"; an element of one point
    // gets its radius point back at the stored radius.
    void XMLRead(const XmlElement& element) override;
    bool IsKindOf(ShapeKind k) const override;
    std::vector<double>* StdAngles() override;

    // The radius point goes to the right of the centre at the stored radius.
    void ConstructShape() override;
    void createskull(const BasicPoint& p) override;
    using Circle::createskull;
    // Both points hidden, then the common end.
    void EndConstruction() override;
    // Whatever the index, the centre goes to p.
    void Fixecoord(const BasicPoint& p, std::int64_t n) override;
    // The stored radius.
    double GetRadius() override;
    std::string GetType() override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    using Shape::Paste;
    // The common element with "StdFile" and "Rayon".
    XmlElement XMLPutInContainer(XmlDocument& doc) override;

private:
    enum class Made { Form, Copy, Read };
    Made made_ = Made::Form;
    StdCircle* source_ = nullptr;
    BasicPoint at_;
};
