#pragma once
// The rectangle: a parallelogram whose angles stay right while its figure
// deforms (special kind 3).
#include <cstdint>
#include <optional>
#include <vector>

#include "shapes/Parallelogram.h"

class Rect : public Parallelogram {
public:
    Rect(ObjectsList& list, std::int64_t ncpts, std::int64_t npts) : Parallelogram(list, ncpts, npts) {}
    Rect(ObjectsList& list, const BasicPoint& p) : Parallelogram(list, p) { forme = 5; }
    Rect(ObjectsList& list, std::vector<Point*> vertices) : Parallelogram(list, std::move(vertices)) { forme = 5; }
    Rect(ObjectsList& list, Rect* src, const BasicPoint& v) : Parallelogram(list, src, v) {}
    Rect(ObjectsList& list, FromElement tag) : Parallelogram(list, tag) {}

    bool IsKindOf(ShapeKind k) const override;

    // A parallelogram with a right angle at vertex 0.

    bool PromiseKept() override;
    void XMLRead(const XmlElement& element) override;
    std::string GetType() override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;

    // F kept, M moved: an affinity putting a neighbour on its straight
    // support, a similarity for opposite vertices, else the other side kept
    // perpendicular at its old length.  Ori takes the sense the rectangle
    // had before the step.
    std::optional<Matrix> Modifier1fixe(Point* F, Point* M) override;
    // P moved while two vertices may not: P goes back where the right
    // angles allow, and the map keeps the two stay vertices.
    std::optional<Matrix> Modifier2fixes(Point* P) override;
    using Shape::Modifier2fixes;
    // Three moved vertices: the first two hold, the third is corrected.
    std::optional<Matrix> Modifier3(Point* P1, Point* P2, Point* P3) override;
    using Shape::Modifier3;
    // Three vertices marked and only M moved: of the three, the one on a
    // straight support slides on it to where the rectangle closes and the
    // two others hold.  None when not exactly one lies on a shape, or when
    // that place lies farther than twice M's move.
    std::optional<Matrix> FollowSlidingOnSupport(Point* M, Point* A, Point* B);

    // p, q, r sorted by vertex index when all three are vertices, then
    // turned so that q follows p; s, t, u turn with them.
    virtual void Ordonner(Point*& p, Point*& q, Point*& r, BasicPoint& s, BasicPoint& t, BasicPoint& u);
    using Shape::Ordonner;
};
