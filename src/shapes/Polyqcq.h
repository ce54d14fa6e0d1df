#pragma once
// The any polygon: no constraint on its vertices, all of them given points.
// Constructors, as ObjectsList::make<...> arguments after the list:
//   ()                  empty: npts 0 with the placeholder vertex 0 that the
//                       first addpoint moves into place
//   (p)                 one vertex at p, the start of a merged polygon
//   (n)                 the tools' polygon of n vertices (none made yet)
//   (n, p)              interactive start of n vertices, vertex 0 at p
//   (p0, p1, p2, p3)    the quadrilateral on four given points, with side
//                       colours, its construction ended
//   (Polyqcq* S, v)     a copy of S moved by v
//   (FromElement)       read from a document: every vertex is given
#include <cstdint>

#include "shapes/Polygon.h"

class Polyqcq : public Polygon {
public:
    explicit Polyqcq(ObjectsList& list);
    Polyqcq(ObjectsList& list, const BasicPoint& p);
    Polyqcq(ObjectsList& list, std::int64_t n);
    Polyqcq(ObjectsList& list, std::int64_t n, const BasicPoint& p);
    Polyqcq(ObjectsList& list, Point* p0, Point* p1, Point* p2, Point* p3);
    Polyqcq(ObjectsList& list, Polyqcq* source, const BasicPoint& v);
    Polyqcq(ObjectsList& list, FromElement tag);

    void Init() override;
    void XMLRead(const XmlElement& element) override;
    void GivenPointsAsRead() override { ncpts = npts; }
    bool IsKindOf(ShapeKind k) const override;
    // A copy moved by v, in list.
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    using Polygon::Paste;

private:
    enum class Pending { None, Empty, CountAtPosition, OnFourPoints };
    Pending pending_ = Pending::None;
};
