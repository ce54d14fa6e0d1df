#pragma once
// The isosceles trapezoid: legs 1-2 and 3-0 stay equal, the shape
// symmetric about the common perpendicular bisector of its bases.  A vertex
// re-placed becomes the mirror of its base partner across the other base's
// axis, which keeps the bases parallel and the legs equal at once.
#include <cstdint>
#include <vector>

#include "shapes/Trap.h"

class TrapIso : public Trap {
public:
    TrapIso(ObjectsList& list, std::int64_t ncpts, std::int64_t npts) : Trap(list, ncpts, npts) {}
    TrapIso(ObjectsList& list, const BasicPoint& p);
    TrapIso(ObjectsList& list, std::vector<Point*> vertices);
    TrapIso(ObjectsList& list, TrapIso* src, const BasicPoint& v) : Trap(list, src, v) {}
    TrapIso(ObjectsList& list, FromElement tag) : Trap(list, tag) {}

    bool IsKindOf(ShapeKind k) const override;

    // A trapezoid whose diagonals are equal: symmetric.

    bool PromiseKept() override;
    void XMLRead(const XmlElement& element) override;
    std::string GetType() override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    // A trapezoid whose legs differ by less than 0.01.
    bool check() override;

    // The reflection in the axis of base 0 (k = 0) or base 2 (k = 1).
    virtual Matrix Symetrie(std::int64_t k);
    // Q becomes the mirror of its partner across the other base's axis; a
    // Q held on a shape slides on it instead.  A step that leaves the shape
    // out of its kind is refused.
    bool deplacerpoint2(Point* P, Point* Q) override;
    // P's partner re-placed on its support, then P.
    virtual bool deplacerpoint1(Point* P);
    virtual bool olddeplacerpointsur0(Point* P);
};
