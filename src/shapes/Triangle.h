#pragma once
// The three-vertex polygon, base of the isosceles, right and right isosceles
// triangles.
// Constructors, as ObjectsList::make<...> arguments after the list:
//   ()                  the tools' triangle: 3 given points, none made yet
//   (P, Q, R)           a triangle on three existing points, added to the
//                       current document; two vertices when R is P or Q
//   (Polygon* S, v)     a copy of S moved by v
//   (FromElement)       read from a document
// and the polygon's constructors the special triangles build on.
#include <cstdint>
#include <vector>

#include "shapes/Polygon.h"

class Triangle : public Polygon {
public:
    explicit Triangle(ObjectsList& list);
    Triangle(ObjectsList& list, Point* p, Point* q, Point* r);
    Triangle(ObjectsList& list, Polygon* source, const BasicPoint& v) : Polygon(list, source, v) {}
    Triangle(ObjectsList& list, FromElement tag) : Polygon(list, tag) {}

    // The constructors its subclasses build on (see Polygon).
    Triangle(ObjectsList& list, std::int64_t ncpts, std::int64_t npts) : Polygon(list, ncpts, npts) {}
    Triangle(ObjectsList& list, std::int64_t n, const BasicPoint& p) : Polygon(list, n, p) {}
    // The start of a special triangle at p: ncpts given of npts, no vertex
    // yet, its drawing at p.  The special triangles set their form.
    Triangle(ObjectsList& list, std::int64_t ncpts, std::int64_t npts, const BasicPoint& p);
    // One on three existing points, vertex i vertices[i].
    Triangle(ObjectsList& list, std::vector<Point*> vertices);

    void Init() override;
    // The polygon's reading, then three given vertices.
    void XMLRead(const XmlElement& element) override;
    void GivenPointsAsRead() override { ncpts = 3; }
    bool IsKindOf(ShapeKind k) const override;
    // A copy moved by v, in list, with this triangle's orientation.
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    using Polygon::Paste;
    // Ori := the orientation of the skeleton.
    void Orientation();
    // The largest of 0, 1, 2 that is neither i nor j.
    std::int64_t TroisiemeSommet(std::int64_t i, std::int64_t j);

private:
    enum class Pending { None, Tools, OnPoints, StartAt };
    Pending pending_ = Pending::None;
    BasicPoint at_;
    Point* given_[3] = {nullptr, nullptr, nullptr};
};
