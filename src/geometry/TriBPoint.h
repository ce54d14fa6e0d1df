#pragma once
// The arc triple: Tab(0) the centre, Tab(1) the start, Tab(2) the end, with the
// orientation of the three points as they were when the triple was made.
#include <cstdint>
#include <optional>

#include "geometry/BasicPoint.h"
#include "geometry/nBpoint.h"

class Shape;

class TriBPoint : public nBpoint {
public:
    // Sign of (start - centre) x (end - centre), exact; not followed when the
    // points move.
    std::int64_t ori = 0;
    // The start and the end are one position object: the arc is the whole
    // circle for Subdiv.  This is where that identity is kept, since the
    // triple holds copies: it is set by the constructor given a single end
    // (or by a caller that knows its two ends are one point), never inferred
    // from equal coordinates.  Whoever replaces one end alone clears it.
    bool SameEnds = false;

    // Tag of the constructor that copies a triple as a disc sector.
    struct SectorCopy {};

    TriBPoint() = default;
    TriBPoint(const BasicPoint& centre, const BasicPoint& start, const BasicPoint& end);
    // A triple whose start and end are the same point.
    TriBPoint(const BasicPoint& centre, const BasicPoint& startAndEnd);
    // The skeleton of a three-vertex shape, ori from its positions; the ends
    // are one object when the shape's vertices 1 and 2 are one point.
    explicit TriBPoint(const Shape& S);
    // A copy describing a disc sector: side 1 (start to end) an arc about the
    // centre, sides 0 and 2 straight; ori is not copied and stays 0.
    TriBPoint(const TriBPoint& t, SectorCopy);
    TriBPoint(const TriBPoint&) = default;
    TriBPoint(TriBPoint&&) = default;
    TriBPoint& operator=(const TriBPoint&) = default;
    TriBPoint& operator=(TriBPoint&&) = default;
    ~TriBPoint() override = default;

    // The signed angle of the arc, in the triple's own orientation.
    double Angle() const;
    // The k-th of n division points of the arc, in the orientation ori, at
    // the start's distance from the centre.
    BasicPoint Subdiv(std::int64_t ori, std::int64_t n, std::int64_t k) const;
    // The point at the fraction x of the arc's angle, forward (i = 1) or
    // backward (i = -1) from the start; none unless ori is +1 or -1.
    std::optional<BasicPoint> PositionOnArc(double x, std::int64_t i) const;

    // The arc's three Bezier pieces into extre(0..1) and ctrl(0..5).
    void CreateExtreAndCtrlPoints(std::int64_t ori) override;
    // The half turn from the start in the positive sense; the argument is
    // not used.
    void HalfDskCreateExtreAndCtrlPoints(std::int64_t ori);

private:
    void MakeSlots();
};
