#pragma once
// The right trapezoid: bases 0-1 and 3-2 parallel, leg 0-3 perpendicular to
// both (right angles at vertices 0 and 3), side 1-2 slanted.
#include <array>
#include <cstdint>
#include <vector>

#include "shapes/Trap.h"

class TrapRect : public Trap {
public:
    // The working arrays of an update, by vertex: old places, places when
    // the update began (a move of the vertex does not change them unless a
    // rule records it), and the vertices.
    std::array<BasicPoint, 4> ep{};
    std::array<BasicPoint, 4> np{};
    std::array<Point*, 4> p{};

    TrapRect(ObjectsList& list, std::int64_t ncpts, std::int64_t npts) : Trap(list, ncpts, npts) {}
    TrapRect(ObjectsList& list, const BasicPoint& at);
    TrapRect(ObjectsList& list, std::vector<Point*> vertices);
    TrapRect(ObjectsList& list, TrapRect* src, const BasicPoint& v) : Trap(list, src, v) {}
    TrapRect(ObjectsList& list, FromElement tag) : Trap(list, tag) {}

    bool IsKindOf(ShapeKind k) const override;

    // A trapezoid whose leg 0-3 is perpendicular to its bases.

    bool PromiseKept() override;
    void XMLRead(const XmlElement& element) override;
    std::string GetType() override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    // A trapezoid whose angle at vertex 0 is right within a cosine of 0.01.
    bool check() override;

    bool trapupdate1(Point* P) override;
    bool trapupdate2(Point* P1, Point* P2) override;
    bool trapupdate3(Point* P1, Point* P2, Point* P3) override;

    // f placed so that the angle at the leg vertex b is right, side b-f
    // keeping its old length.
    virtual bool fairesuivre(std::int64_t a, std::int64_t b, std::int64_t f);
    // The same for an f held on a shape: it stays on it.
    virtual bool fairesuivresur(std::int64_t a, std::int64_t b, std::int64_t f);
    // g by the similarity of the diagonal a-b, then h follows at a; false
    // when that similarity is undefined.
    virtual bool deplacersim(std::int64_t a, std::int64_t b, std::int64_t g, std::int64_t h);
    // The repair for the two modified vertices a and b.
    virtual bool deplacer2modifs(std::int64_t a, std::int64_t b);
    // The repair when k moves and i, j hold; always check()'s verdict.
    virtual bool deplacer2fixes(std::int64_t k, std::int64_t i, std::int64_t j);

private:
    // Fills the working arrays from the sub-figure; false without one.
    bool Prepare();
    Figure* sf_ = nullptr;
};
