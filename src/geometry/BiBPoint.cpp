/*
 * Computes with a pair of points read as a line, half-line or segment, or as a circle whose centre
 * is the first point and whose second lies on it. Line crossings come from BiBInterBiB, then
 * Admits filters them by the kind of both operands. Circle crossings start from
 * BibDroiteInterCercle, whose results the half-line and segment forms prune; two circles are
 * reduced to it through their radical axis. BibInterdroites refreshes longueur on both pairs, so
 * it writes to its operands. The last methods build Bezier control points for arcs and clip a pair
 * to the view.
 */
#include "geometry/BiBPoint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "geometry/Angle.h"

namespace {

constexpr double Pi = 3.141592653589793;

// The crossing of a list nearer to r; the first one on equal distances.
std::optional<BasicPoint> nearest(const BiBPoint::Crossings& L, std::int64_t n, const BasicPoint& r)
{
    if (n == 0)
        return std::nullopt;
    // Pruned lists can have a hole in either slot, so the remaining crossings are gathered before
    // distances are compared.
    std::vector<BasicPoint> present;
    for (const std::optional<BasicPoint>& p : L)
        if (p)
            present.push_back(*p);
    if (present.empty())
        return std::nullopt;
    if (present.size() >= 2 && present[1].Distance(r) < present[0].Distance(r))
        return present[1];
    return present[0];
}

}  // namespace

BiBPoint::BiBPoint(const BasicPoint& p, const BasicPoint& q) : nBpoint(std::vector<BasicPoint>{p, q})
{
    Setlongueur();
}

// Tab.at throws std::out_of_range when the point is missing, whereas VecteurDirecteur returns
// none.
const BasicPoint& BiBPoint::First() const { return Tab.at(0); }

const BasicPoint& BiBPoint::Second() const { return Tab.at(1); }

void BiBPoint::Setlongueur() { longueur = First().Distance(Second()); }

double BiBPoint::Anglepolaire() const { return (Second() - First()).Anglepolaire(); }

std::optional<BasicPoint> BiBPoint::VecteurDirecteur() const
{
    if (Tab.size() < 2)
        return std::nullopt;
    return Tab[1] - Tab[0];
}

BasicPoint BiBPoint::VecNorPerp() const { return (Second() - First()).VecNorPerp(); }

BasicPoint BiBPoint::Vecnorparaperp(std::int64_t kind) const
{
    if (Tab.at(0).Distance(Tab.at(1)) < 0.01)
        return BasicPoint(0, 0);
    BasicPoint v = Tab[1] - Tab[0];
    // Kind 2 takes the quarter turn counter-clockwise; other kinds keep the pair's own direction.
    if (kind == 2)
        v = BasicPoint(-v.y, v.x);
    return v.normer();
}

BasicPoint BiBPoint::BptOnBiBpt(double t) const { return First() * (1 - t) + Second() * t; }

BasicPoint BiBPoint::subdiv(std::int64_t n, std::int64_t i) const { return Subdiv(First(), Second(), n, i); }

BasicPoint BiBPoint::Subdiv(const BasicPoint& p, const BasicPoint& q, std::int64_t n, std::int64_t i)
{
    // A count of 0 has no division points: the first point, as for a short
    // pair.
    if (p.Distance(q) < 0.01 || n == 0)
        return p;
    // The counts are converted before dividing, since 1 / 4 in integers would be 0. i is not
    // clamped: a value above n lands beyond q.
    return p + (q - p) * (static_cast<double>(i) / static_cast<double>(n));
}

BasicPoint BiBPoint::ReporterLongueur(const BasicPoint& p, const BasicPoint& q) const
{
    return First() + (Second() - First()).normer() * p.Distance(q);
}

// The new pair is built from the two points alone; type and nextre are not carried over.
BiBPoint BiBPoint::returned() const { return BiBPoint(Tab.at(1), Tab.at(0)); }

// Ends are compared in order, so a long pair and its reversal are not near.
bool BiBPoint::sufficientlynear(const BiBPoint& other) const
{
    const double d1 = First().Distance(other.First());
    const double d2 = Second().Distance(other.Second());
    return d1 <= 0.015 && d2 <= 0.015;
}

std::optional<BasicPoint> BiBPoint::PositionOnCircle(double t, std::int64_t ori) const
{
    if (ori != 1 && ori != -1)
        return std::nullopt;
    const double r = (Tab.at(1) - Tab.at(0)).norme();
    // t is a fraction of a turn starting from Tab[1]. With centre (0, 0) and Tab[1] at (2, 0), t =
    // 0.25 gives (0, 2) for ori 1 and (0, -2) for ori -1.
    const double theta = Anglepolaire() + 2 * t * Pi * static_cast<double>(ori);
    return Tab[0] + BasicPoint(std::cos(theta), std::sin(theta)) * r;
}

// Intersections.  The parallel test is on the other pair's full vector, so
// it is stricter for a long other pair than for a short one.
std::optional<BasicPoint> BiBPoint::BiBInterBiB(const BiBPoint& other) const
{
    const std::optional<BasicPoint> u = VecteurDirecteur();
    const std::optional<BasicPoint> w = other.VecteurDirecteur();
    if (!u || !w)
        return std::nullopt;
    const BasicPoint n = u->VecNorPerp();
    const double m = n * *w;
    if (std::abs(m) < 0.01)
        return std::nullopt;
    // The crossing other.First() + w * s must have no component along n from First(), which gives
    // s = k / m. For (0, 0)-(2, 0) against (1, -1)-(1, 3), n is (0, 1), m = 4 and k = 1, so the
    // point is (1, 0).
    const double k = (First() - other.First()) * n;
    return other.First() + *w * (k / m);
}

bool BiBPoint::Admits(std::int64_t kind, double t, double L)
{
    if (kind == 1)
        return !(t < -0.01);
    if (kind == 2)
        return !((t < 0 && std::abs(t) * L > 0.01) || (t > 1 && (t - 1) * L > 0.01));
    return true;
}

std::optional<BasicPoint> BiBPoint::BibInterdroites(BiBPoint& other, std::int64_t kind1,
                                                    std::int64_t kind2, double& t1, double& t2)
{
    const std::optional<BasicPoint> P = BiBInterBiB(other);
    if (!P)
        return std::nullopt;
    // Both abscissae are written before the kinds are checked, so they are set even when the
    // crossing is refused. If the lines do not meet they keep the caller's values.
    t1 = P->Location(First(), Second());
    t2 = P->Location(other.First(), other.Second());
    // Admits scales its segment tolerance by longueur, which must match the current points.
    Setlongueur();
    other.Setlongueur();
    if (!Admits(kind1, t1, longueur) || !Admits(kind2, t2, other.longueur))
        return std::nullopt;
    return P;
}

std::optional<BasicPoint> BiBPoint::BibInterdroites(BiBPoint&& other, std::int64_t kind1,
                                                    std::int64_t kind2, double& t1, double& t2)
{
    // Inside this overload other is a named object, so the call goes to the reference version and
    // does not recurse.
    return BibInterdroites(other, kind1, kind2, t1, t2);
}

// Returns the number of crossings and fills both slots of pts whatever the result, so callers may
// index 0 and 1. H is the foot of the centre on the line and V the half chord along the receiver's
// direction.
std::int64_t BiBPoint::BibDroiteInterCercle(const BiBPoint& circle, Crossings& pts, BasicPoint& H,
                                            BasicPoint& V) const
{
    const double R = (circle.Second() - circle.First()).norme();
    const double d = circle.First().Distance(First(), Second());
    H = circle.First().Projection(First(), Second());
    pts.clear();
    // Half the chord by Pythagoras: R = 5 and d = 3 give 4. The absolute value keeps the root real
    // when the line passes outside, so the tangent test below accepts a line slightly beyond the
    // circle too.
    const double s = std::sqrt(std::abs(R * R - d * d));
    V = (Second() - First()).normer() * s;
    if (s < 0.01) {
        pts = {H, H};
        return 1;
    }
    if (R > d) {
        // The crossing met first in the receiver's direction goes in slot 0.
        pts = {H - V, H + V};
        return 2;
    }
    pts = {std::nullopt, std::nullopt};
    return 0;
}

std::int64_t BiBPoint::BibDemiDroiteInterCercle(const BiBPoint& circle, Crossings& pts,
                                                BasicPoint& H, BasicPoint& V) const
{
    const std::int64_t n = BibDroiteInterCercle(circle, pts, H, V);
    if (n == 0)
        return 0;
    // A tangent point fills both slots, so testing the first is enough; when kept, both copies
    // stay.
    if (n == 1) {
        if (pts[0]->AuDela(First(), Second()))
            return 1;
        pts = {std::nullopt, std::nullopt};
        return 0;
    }
    std::int64_t kept = 0;
    // Survivors keep their slot, so pts[0] may be none while pts[1] holds the one crossing.
    for (int idx = 1; idx >= 0; --idx) {
        if (pts[idx]->AuDela(First(), Second()))
            ++kept;
        else
            pts[idx] = std::nullopt;
    }
    return kept;
}

std::int64_t BiBPoint::BibSegmentInterCercle(const BiBPoint& circle, Crossings& pts, BasicPoint& H,
                                             BasicPoint& V) const
{
    const std::int64_t n = BibDroiteInterCercle(circle, pts, H, V);
    if (n == 0) {
        pts = {std::nullopt, std::nullopt};
        return 0;
    }
    if (n == 1) {
        // Unlike the half-line form, a tangent point is left in slot 0 alone.
        pts[1] = std::nullopt;
        if (pts[0]->Between(First(), Second()))
            return 1;
        pts[0] = std::nullopt;
        return 0;
    }
    std::int64_t cleared = 0;
    for (int idx = 1; idx >= 0; --idx)
        if (!pts[idx]->Between(First(), Second())) {
            // A segment that starts inside the circle and leaves it loses slot 0 and keeps slot 1.
            pts[idx] = std::nullopt;
            ++cleared;
        }
    return 2 - cleared;
}

// The axis also exists for circles that do not meet; the line and circle test in BibInterCercles
// then finds no crossing. Centres closer than 0.01 have no axis.
std::optional<BiBPoint> BiBPoint::AxeRadical(const BiBPoint& other) const
{
    const BasicPoint& C1 = First();
    const BasicPoint& C2 = other.First();
    const double R1 = C1.Distance(Second());
    const double R2 = C2.Distance(other.Second());
    const double d = C1.Distance(C2);
    if (d < 0.01)
        return std::nullopt;
    const BasicPoint u = (C1 - C2).normer();
    // Distance from C2 towards C1 at which the axis cuts the line of centres. R1 = 3, R2 = 4 and d
    // = 5 give (16 - 9 + 25) / 10 = 3.2.
    const double x = (R2 * R2 - R1 * R1 + d * d) / (2 * d);
    const BasicPoint H = C2 + u * x;
    const BasicPoint w = C1 - C2;
    const BasicPoint N(-w.y, w.x);
    return BiBPoint(H, H + N);
}

std::int64_t BiBPoint::BibInterCercles(const BiBPoint& other, Crossings& pts, BasicPoint& H,
                                       BasicPoint& V) const
{
    const std::optional<BiBPoint> axis = AxeRadical(other);
    // Near-concentric circles return here with pts, H and V untouched.
    if (!axis)
        return 0;
    // The common points of the two circles lie on the axis, so cutting it with one circle is
    // enough.
    return axis->BibDroiteInterCercle(other, pts, H, V);
}

// First intersection with a side.  Crossings at exactly 1000 lengths along
// the receiver are crossings like any other.
std::optional<BasicPoint> BiBPoint::ComputeDroiteFirstIntersect(const BiBPoint& side,
                                                                const BasicPoint& r)
{
    // Type 1 marks a circle side. For other sides nextre serves as the kind given to Admits, and r
    // plays no part, as there is at most one crossing.
    if (side.type == 1) {
        Crossings L;
        BasicPoint H, V;
        const std::int64_t n = BibDroiteInterCercle(side, L, H, V);
        return nearest(L, n, r);
    }
    double t1 = 0, t2 = 0;
    return BibInterdroites(BiBPoint(side), 0, side.nextre, t1, t2);
}

// Here the receiver is the circle. A side that is not a circle and has nextre outside 0 to 2
// leaves n at 0 and yields none.
std::optional<BasicPoint> BiBPoint::ComputeCircleFirstIntersect(const BiBPoint& side,
                                                                const BasicPoint& r) const
{
    Crossings L;
    BasicPoint H, V;
    std::int64_t n = 0;
    if (side.type == 1)
        n = BibInterCercles(side, L, H, V);
    else if (side.nextre == 0)
        n = side.BibDroiteInterCercle(*this, L, H, V);
    else if (side.nextre == 1)
        n = side.BibDemiDroiteInterCercle(*this, L, H, V);
    else if (side.nextre == 2)
        n = side.BibSegmentInterCercle(*this, L, H, V);
    return nearest(L, n, r);
}

// Bezier pieces.
void BiBPoint::ComputeCtrlPoints(const BasicPoint& c, std::int64_t ori,
                                 std::vector<std::optional<BasicPoint>>& ctrl) const
{
    if (ctrl.size() < 2)
        throw std::out_of_range("ComputeCtrlPoints: two control entries are needed");
    const double alpha = Angle(*this, c, ori).alpha;
    // A near-zero arc would make 1 - g * g vanish in the divisor of k, so both controls collapse
    // onto the first point.
    if (std::abs(alpha) < 0.01) {
        ctrl[0] = First();
        ctrl[1] = First();
        return;
    }
    const double g = std::cos(alpha / 2);
    const double k = 4 * g * (1 - g) / (3 * (1 - g * g));
    BiBPoint T1(First(), First() + (First() - c).VecNorPerp());
    BiBPoint T2(Second(), Second() + (Second() - c).VecNorPerp());
    double t1 = 0, t2 = 0;
    const std::optional<BasicPoint> I = T1.BibInterdroites(T2, 0, 0, t1, t2);
    // The tangents at the ends of a half turn are parallel and have no meeting point; ctrl then
    // keeps its former entries.
    if (!I)
        return;
    ctrl[0] = First() * (1 - k) + *I * k;
    ctrl[1] = Second() * (1 - k) + *I * k;
}

// The whole circle in three pieces of a third of a turn, counter-clockwise
// from Tab(1) whatever the shape's orientation.
void BiBPoint::CreateExtreAndCtrlPoints(std::int64_t /*ori*/)
{
    if (extre.size() < 2 || ctrl.size() < 6)
        throw std::out_of_range("CreateExtreAndCtrlPoints: the circle's curve entries are missing");
    constexpr double third = 2.0943951023931953;
    const BasicPoint C = Tab.at(0);
    const BasicPoint P0 = Tab.at(1);
    // extre holds the joints at one and two thirds of a turn; the curve starts and ends at P0,
    // which is not stored there.
    extre[0] = P0.Rotation(C, third);
    extre[1] = extre[0]->Rotation(C, third);

    BiBPoint T1(P0, P0 + (P0 - C).VecNorPerp());
    BiBPoint T2(*extre[0], *extre[0] + (*extre[0] - C).VecNorPerp());
    double t1 = 0, t2 = 0;
    const std::optional<BasicPoint> I = T1.BibInterdroites(T2, 0, 0, t1, t2);
    if (!I)
        return;
    // The weight 4/9 is the k of ComputeCtrlPoints for a third of a turn: g = 0.5 gives 4 * 0.5 *
    // 0.5 / (3 * 0.75).
    ctrl[0] = (P0 * 5) / 9 + (*I * 4) / 9;
    ctrl[1] = (*extre[0] * 5) / 9 + (*I * 4) / 9;
    // The other two pieces are the first one rotated, so the order matters: entries 2 and 3 must
    // exist before 4 and 5 are derived from them.
    for (std::size_t i = 2; i < 6; ++i)
        ctrl[i] = ctrl[i - 2]->Rotation(C, third);
}

// Clipping to the view.  The far end is carried a tenth of the pair's length
// beyond the last crossing.
void BiBPoint::Interscreen(double& t0, double& t1, const BasicPoint& csg, const BasicPoint& csd,
                           const BasicPoint& cig, const BasicPoint& cid, double MagneticDist)
{
    const double dx = std::abs(First().x - Second().x);
    const double dy = Second().y - First().y;
    // A pair closer in x than the magnetic distance counts as vertical,
    // unless it runs nearer to the horizontal: then its own direction meets
    // the edges (no division by a height of 0).  Coincident points have no
    // direction and give the empty range.
    if (dx < MagneticDist && std::abs(dy) >= dx) {
        if (dy == 0) {
            t0 = 9999;
            t1 = -9999;
        } else if (dy > 0) {
            // With csg.y above cig.y, swapping the two by the sign of dy keeps t0 below t1. First
            // at y = 0, Second at 10, cig.y = -20 and csg.y = 30 give -2 and 3.
            t1 = (csg.y - First().y) / dy;
            t0 = (cig.y - First().y) / dy;
        } else {
            t1 = (cig.y - First().y) / dy;
            t0 = (csg.y - First().y) / dy;
        }
    } else {
        t0 = 9999;
        t1 = -9999;
        // The edges are local, modifiable pairs because BibInterdroites refreshes the longueur of
        // its argument.
        BiBPoint edges[] = {BiBPoint(cig, csg), BiBPoint(csg, csd), BiBPoint(csd, cid),
                            BiBPoint(cid, cig)};
        for (BiBPoint& edge : edges) {
            double r = 0, s = 0;
            // Kinds 0 and 0 take the pair and the edge as whole lines, so crossings on an edge's
            // extension also widen the range. An edge parallel to the pair adds nothing.
            if (BibInterdroites(edge, 0, 0, r, s)) {
                t0 = std::min(r, t0);
                t1 = std::max(r, t1);
            }
        }
    }
    // The margin leaves an empty range empty: -9999 becomes -9998.9, still far below 9999.
    t1 = t1 + 0.1;
}
