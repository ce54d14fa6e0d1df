// Arc sides drawn as three cubic Bezier pieces of equal angle: per arc side,
// in side order, two inner extremities in extre and six control points in ctrl.
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "geometry/Angle.h"
#include "geometry/BasicPoint.h"
#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"
#include "geometry/nBpoint.h"

namespace {

// The control points of the piece from a to b about c.  When the two tangents
// come out parallel (a first piece of about 0.01 rad, where the sine test
// rejects the crossing) the piece is drawn as its chord: a to b straight.
void FirstPieceControls(const BasicPoint& a, const BasicPoint& b, const BasicPoint& c,
                        std::int64_t ori, BasicPoint& k0, BasicPoint& k1) {
    std::vector<std::optional<BasicPoint>> k{a, b};
    BiBPoint(a, b).ComputeCtrlPoints(c, ori, k);
    k0 = *k[0];
    k1 = *k[1];
}

}  // namespace

void nBpoint::CreateExtreAndCtrlPoints(std::int64_t ori) {
    const std::size_t n = Tab.size();
    std::size_t j = 0;
    std::size_t q = 0;
    // A side without an entry in curved (a tuple built from points) is straight.
    for (std::size_t i = 0; i < n && i < curved.size(); ++i) {
        if (curved[i] != 1) continue;
        if (i >= centres.size() || !centres[i])
            throw std::logic_error("CreateExtreAndCtrlPoints: an arc side has no centre");
        if (extre.size() < j + 2 || ctrl.size() < q + 6)
            throw std::out_of_range("CreateExtreAndCtrlPoints: the arc's curve slots are missing");
        const BasicPoint& S = Tab[i];
        const BasicPoint& E = Tab[(i + 1) % n];
        const BasicPoint C = *centres[i];
        const double alpha = Angle(S, E, C, ori).alpha;
        const Matrix R = ::RotationMatrix(C, alpha / 3);
        const BasicPoint e0 = R * S;
        extre[j] = e0;
        extre[j + 1] = R * e0;
        BasicPoint k0, k1;
        FirstPieceControls(S, e0, C, ori, k0, k1);
        ctrl[q] = k0;
        ctrl[q + 1] = k1;
        for (std::size_t m = 2; m < 6; ++m) ctrl[q + m] = R * *ctrl[q + m - 2];
        j += 2;
        q += 6;
    }
}

void nBpoint::MoveExtreCtrl(const Matrix& M) {
    for (auto& p : extre)
        if (p) p = M * *p;
    for (auto& p : ctrl)
        if (p) p = M * *p;
    for (auto& p : centres)
        if (p) p = M * *p;
}
