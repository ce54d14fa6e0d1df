/*
 * Computes points on a circular arc held as centre, start and end, and the cubic Bezier pieces
 * that draw it. The constructors reserve empty curve slots, which the two Create methods later
 * fill from the current points: they build the first third and rotate it about the centre for the
 * rest. The radius is taken from the start, so the end gives at most a direction.
 */
#include "geometry/TriBPoint.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"

namespace {

constexpr double SixthTurn = 1.0471975511965976;

}  // namespace

void TriBPoint::MakeSlots() {
    extre.assign(2, std::nullopt);
    ctrl.assign(6, std::nullopt);
}

TriBPoint::TriBPoint(const BasicPoint& centre, const BasicPoint& start, const BasicPoint& end) {
    Tab = {centre, start, end};
    // Reads Tab, so it must follow the assignment; equal ends give 0, and PositionOnArc then
    // returns nothing.
    ori = orientation();
    MakeSlots();
}

TriBPoint::TriBPoint(const BasicPoint& centre, const BasicPoint& startAndEnd)
    : TriBPoint(centre, startAndEnd, startAndEnd) {
    SameEnds = true;
}

TriBPoint::TriBPoint(const TriBPoint& t, SectorCopy) {
    Tab = t.Tab;
    SameEnds = t.SameEnds;
    curved = {0, 1, 0};
    centres = {std::nullopt, t.Tab.at(0), std::nullopt};
    MakeSlots();
}

double TriBPoint::Angle() const { return Normalize(endangle() - startangle(), ori); }

BasicPoint TriBPoint::Subdiv(std::int64_t sense, std::int64_t n, std::int64_t k) const {
    const double r = Tab.at(0).Distance(Tab.at(1));
    // Equal ends have an angle difference of zero, which would put every division on the start;
    // the flag substitutes a full positive turn, whatever the sense. With n = 4 and k = 1 the step
    // is a quarter turn.
    const double theta = SameEnds ? TwoPi : Normalize(endangle() - startangle(), sense);
    // No division of an arc into fewer than one part: the start's direction.
    const double step = n >= 1 ? static_cast<double>(k) * theta / static_cast<double>(n) : 0.0;
    const double phi = startangle() + step;
    return Tab[0] + BasicPoint(r * std::cos(phi), r * std::sin(phi));
}

std::optional<BasicPoint> TriBPoint::PositionOnArc(double x, std::int64_t i) const {
    if (ori != 1 && ori != -1) return std::nullopt;
    const double r = (Tab.at(1) - Tab.at(0)).norme();
    const double g = startangle() + Angle() * x * static_cast<double>(i);
    return Tab[0] + BasicPoint(r * std::cos(g), r * std::sin(g));
}

void TriBPoint::CreateExtreAndCtrlPoints(std::int64_t sense) {
    if (extre.size() < 2 || ctrl.size() < 6)
        throw std::out_of_range("CreateExtreAndCtrlPoints: the arc's curve slots are missing");
    // Never the whole circle, even with one point as both ends: circles have
    // their own pieces.
    const double alpha = Normalize(endangle() - startangle(), sense);
    const BasicPoint& C = Tab[0];
    const BasicPoint& S = Tab[1];
    const Matrix R = ::RotationMatrix(C, alpha / 3);
    extre[0] = R * S;
    extre[1] = R * *extre[0];
    // A first piece whose tangents count as parallel is drawn as its chord.
    std::vector<std::optional<BasicPoint>> k{S, *extre[0]};
    BiBPoint(S, *extre[0]).ComputeCtrlPoints(C, sense, k);
    ctrl[0] = k[0];
    ctrl[1] = k[1];
    // Ascending order matters: 2 and 3 are 0 and 1 turned by a third, then 4 and 5 come from 2 and
    // 3.
    for (std::size_t m = 2; m < 6; ++m) ctrl[m] = R * *ctrl[m - 2];
}

void TriBPoint::HalfDskCreateExtreAndCtrlPoints(std::int64_t /*ori*/) {
    if (extre.size() < 2 || ctrl.size() < 6)
        throw std::out_of_range("HalfDskCreateExtreAndCtrlPoints: the curve slots are missing");
    const BasicPoint& C = Tab.at(0);
    const BasicPoint& S = Tab.at(1);
    const Matrix R = ::RotationMatrix(C, SixthTurn);
    extre[0] = R * S;
    extre[1] = R * *extre[0];
    std::vector<std::optional<BasicPoint>> k{S, *extre[0]};
    // The sense is fixed at 1 to match the positive SixthTurn rotation, three of which make the
    // half turn.
    BiBPoint(S, *extre[0]).ComputeCtrlPoints(C, 1, k);
    ctrl[0] = k[0];
    ctrl[1] = k[1];
    for (std::size_t m = 2; m < 6; ++m) ctrl[m] = R * *ctrl[m - 2];
}
