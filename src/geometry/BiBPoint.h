#pragma once
// A skeleton of exactly two points, First and Second, read as a straight
// figure (line, half-line from First, segment: nextre 0, 1, 2) or as the
// circle of centre First through Second (type 1).
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/BasicPoint.h"
#include "geometry/nBpoint.h"

class Point;
class Shape;

class BiBPoint : public nBpoint {
public:
    // The crossing list of the line-circle routines: two entries, either of
    // which may be missing.
    using Crossings = std::vector<std::optional<BasicPoint>>;

    double longueur = 0;
    std::int64_t nextre = 0;
    std::int64_t type = 0;

    BiBPoint() = default;
    BiBPoint(const BasicPoint& p, const BasicPoint& q);
    // The positions of a two-point shape's vertices, the curve arrays sized
    // for one arc side, longueur left 0; an empty pair for any other shape.
    explicit BiBPoint(const Shape& S);

    const BasicPoint& First() const;
    const BasicPoint& Second() const;

    void Setlongueur();
    double Anglepolaire() const;
    // Second - First; none when the pair lacks a point.
    std::optional<BasicPoint> VecteurDirecteur() const;
    BasicPoint VecNorPerp() const;
    BasicPoint Vecnorparaperp(std::int64_t kind) const;
    BasicPoint BptOnBiBpt(double t) const;
    // The point i/n of the way from First (count first, index second).
    BasicPoint subdiv(std::int64_t n, std::int64_t i) const;
    // The same for the pair p, q, without making it.
    static BasicPoint Subdiv(const BasicPoint& p, const BasicPoint& q, std::int64_t n, std::int64_t i);
    BasicPoint ReporterLongueur(const BasicPoint& p, const BasicPoint& q) const;
    BiBPoint returned() const;
    bool sufficientlynear(const BiBPoint& other) const;
    std::optional<BasicPoint> PositionOnCircle(double t, std::int64_t ori) const override;

    // Intersections; kinds are 0 line, 1 half-line, 2 segment.
    // Whether the crossing of two straight figures at parameter t passes
    // one of the given kind and length L: a half-line admits 0.01 of its
    // own length before its start, a segment 0.01 in length beyond either
    // end.
    static bool Admits(std::int64_t kind, double t, double L);
    std::optional<BasicPoint> BiBInterBiB(const BiBPoint& other) const;
    // Refreshes the longueur of both pairs when the lines cross, then tests
    // each against its own kind and length.
    std::optional<BasicPoint> BibInterdroites(BiBPoint& other, std::int64_t kind1,
                                              std::int64_t kind2, double& t1, double& t2);
    // The same with a pair of the caller's making, whose length is dropped.
    std::optional<BasicPoint> BibInterdroites(BiBPoint&& other, std::int64_t kind1,
                                              std::int64_t kind2, double& t1, double& t2);
    std::int64_t BibDroiteInterCercle(const BiBPoint& circle, Crossings& pts, BasicPoint& H,
                                      BasicPoint& V) const;
    std::int64_t BibDemiDroiteInterCercle(const BiBPoint& circle, Crossings& pts, BasicPoint& H,
                                          BasicPoint& V) const;
    std::int64_t BibSegmentInterCercle(const BiBPoint& circle, Crossings& pts, BasicPoint& H,
                                       BasicPoint& V) const;
    std::optional<BiBPoint> AxeRadical(const BiBPoint& other) const;
    std::int64_t BibInterCercles(const BiBPoint& other, Crossings& pts, BasicPoint& H,
                                 BasicPoint& V) const;

    // First intersection with one side of a shape, the side given as a pair:
    // a circle when its type is 1, else a straight figure of kind nextre.
    // The nearer crossing to r wins, the first one on a tie.
    std::optional<BasicPoint> ComputeDroiteFirstIntersect(const BiBPoint& side,
                                                          const BasicPoint& r);
    std::optional<BasicPoint> ComputeCircleFirstIntersect(const BiBPoint& side,
                                                          const BasicPoint& r) const;

    // First intersection with a side of a shape.  With a bound point P the
    // side is the one under P's position and the nearer crossing to it wins;
    // with an index i the side is side i and the nearer crossing to r wins.
    // The receiver is a whole line (Droite) or the circle of centre First
    // through Second (Circle).  k is 0 for a line, 1 for a circle.
    std::optional<BasicPoint> ComputeFirstIntersect(std::int64_t k, Shape& target, const Point& P);
    std::optional<BasicPoint> ComputeDroiteFirstIntersect(Shape& target, const Point& P);
    std::optional<BasicPoint> ComputeDroiteFirstIntersect(Shape& target, std::int64_t i,
                                                          const BasicPoint& r);
    // Of two crossings the first, unless the second is nearer to P by more
    // than 0.01; P's own position when the receiver misses a circle target.
    std::optional<BasicPoint> ComputeCircleFirstIntersect(Shape& target, const Point& P) const;
    std::optional<BasicPoint> ComputeCircleFirstIntersect(Shape& target, std::int64_t i,
                                                          const BasicPoint& r) const;

    // Bezier pieces of arcs.
    void ComputeCtrlPoints(const BasicPoint& c, std::int64_t ori,
                           std::vector<std::optional<BasicPoint>>& ctrl) const;
    void CreateExtreAndCtrlPoints(std::int64_t ori) override;

    // The range of parameters within which the line crosses the view given by
    // its corners (top-left, top-right, bottom-left, bottom-right) and the
    // magnetic distance.
    void Interscreen(double& t0, double& t1, const BasicPoint& csg, const BasicPoint& csd,
                     const BasicPoint& cig, const BasicPoint& cid, double MagneticDist);
};
