#pragma once
// The trapezoid: bases side 0 (vertices 0-1) and side 2 (vertices 2-3)
// stay parallel while its figure deforms (trapezoid kind 5).  The figure
// update calls its entries by the number of moved vertices; they re-place
// one vertex and answer whether the step stands.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/BiBPoint.h"
#include "shapes/Quadri.h"

class Trap : public Quadri {
public:
    // The distance of a dragged vertex to its base partner at the last
    // stability test.
    double dist = 0;
    // The dragged vertex's place when it came within the stability zone of
    // its partner, and its mirror through the partner; none outside.
    std::optional<BasicPoint> Stab1;
    std::optional<BasicPoint> Stab2;

    Trap(ObjectsList& list, std::int64_t ncpts, std::int64_t npts) : Quadri(list, ncpts, npts) {}
    // The start of a new one at p, four given vertices.
    Trap(ObjectsList& list, const BasicPoint& p);
    // One on four existing points, filed in the current document, drawn and
    // optimised as the polygon on four points is; then form 1, four given
    // vertices, no degree of freedom set.
    Trap(ObjectsList& list, Point* P0, Point* P1, Point* P2, Point* P3);
    Trap(ObjectsList& list, std::vector<Point*> vertices);
    Trap(ObjectsList& list, Polygon* src, const BasicPoint& v) : Quadri(list, src, v) {}
    Trap(ObjectsList& list, FromElement tag) : Quadri(list, tag) {}

    void Init() override;
    bool IsKindOf(ShapeKind k) const override;
    // The bases 0-1 and 3-2 parallel.
    bool PromiseKept() override;
    void XMLRead(const XmlElement& element) override;
    std::string GetType() override;
    Shape* Paste(ObjectsList& list, const BasicPoint& v) override;
    // Parallel bases within a sine of 0.01; a base of at most 0.01 and an
    // invalid shape pass.
    bool check() override;
    // The end of a drag: the stability zone is dropped with the maps' old
    // values, so that the next drag does not inherit its line.
    void updateoldM() override;

    // The zone kept with the step's snapshot and put back with a refused
    // step, so that the next step does not use the line of one undone.
    void SaveZone();
    void RestoreZone();

    // While P is within two magnetic distances of its base partner R it
    // slides on its base's line of before the step it came in, and stops
    // kShortestBase short of R; true then.
    virtual bool Stability(Point* P, Point* R);
    // Q re-placed after P moved, so that the bases are parallel again.
    virtual bool deplacerpoint2(Point* P, Point* Q);
    // The same for a Q held on one shape: Q slides on it.
    virtual bool deplacerpointsur2(Point* P, Point* Q);
    // X moves to the crossing of line and circle (centre, point) nearer to
    // it; false when they do not meet.
    virtual bool fininterbib(const BiBPoint& line, const BiBPoint& circle, Point* X);
    // The figure update's entries for 1, 2 and 3 moved vertices.
    bool trapupdate1(Point* P) override;
    bool trapupdate2(Point* P, Point* Q) override;
    bool trapupdate3(Point* P, Point* Q, Point* R) override;

    // The shortest base the zone leaves: twice the length under which the
    // rules take a vector for one without direction.
    static constexpr double kShortestBase = 0.02;

    // The other vertex of i's base.
    static std::int64_t Partner(std::int64_t i) { return i <= 1 ? 1 - i : 5 - i; }

protected:
    // The start of a trapezoid of n given vertices at p, for the subclasses
    // whose fourth vertex is computed.
    Trap(ObjectsList& list, std::int64_t n, const BasicPoint& p) : Quadri(list, n, p) { fam = 3; }
    // The dragged point's index among the vertices, -1 for none.
    std::int64_t DraggedIndex();

private:
    // A vertex of this trapezoid only, free to move.
    bool OwnVertex(Point* p);
    bool onFourPoints_ = false;
    // Set while trapupdate1 has a vertex's base partner re-placed: the base
    // turns about that vertex, whichever base it is.
    bool turnPartner_ = false;
    std::pair<std::optional<BasicPoint>, std::optional<BasicPoint>> zoneAtSave_;
};
