#pragma once
// The rhombus: a parallelogram whose four sides stay equal while its
// figure deforms (special kind 3).  Every three of its vertices make an
// isosceles triangle, whose rules it uses.
#include <cstdint>
#include <optional>
#include <vector>

#include "shapes/Parallelogram.h"

class Losange : public Parallelogram {
public:
    Losange(ObjectsList& list, std::int64_t ncpts, std::int64_t npts) : Parallelogram(list, ncpts, npts) {}
    Losange(ObjectsList& list, const BasicPoint& p) : Parallelogram(list, p) { forme = 6; }
    Losange(ObjectsList& list, std::vector<Point*> vertices) : Parallelogram(list, std::move(vertices)) { forme = 6; }
    Losange(ObjectsList& list, Losange* src, const BasicPoint& v) : Parallelogram(list, src, v) {}
    Losange(ObjectsList& list, FromElement tag) : Parallelogram(list, tag) {}

    bool IsKindOf(ShapeKind k) const override;

    // A parallelogram whose sides at vertex 0 are equal.

    bool PromiseKept() override;
    void XMLRead(const XmlElement& element) override;
    std::string GetType() override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;

    // P moved, the sub-figure's two chosen fixed vertices held: P goes back
    // where the rhombus's equal sides allow.
    std::optional<Matrix> Modifier2fixes(Point* P) override;
    using Shape::Modifier2fixes;
    // Three moved vertices.
    std::optional<Matrix> Modifier3(Point* P, Point* Q, Point* R) override;
    using Shape::Modifier3;
    // Two vertices held, no map asked: nothing to do.  Named apart from the
    // map-giving Modifier2fixes(P, Q), which the rhombus keeps from Shape.
    virtual void Modifier2fixesNoMap(Point* P, Point* Q);

private:
    // P moved, the vertices a and b held where they stand now.
    std::optional<Matrix> HeldAt(Point* P, std::int64_t a, std::int64_t b);
    // The dragged vertex M and a vertex H placed already hold; A, held on
    // a shape, goes where that shape meets the place the rhombus leaves it;
    // none when they do not meet.
    std::optional<Matrix> SlideOnSupport(Point* M, Point* H, Point* A);
};
