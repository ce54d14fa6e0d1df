// Skeletons built from a shape's vertices.  They hold copies of the vertex
// positions; the shape refreshes them when its vertices move.
#include <algorithm>

#include "geometry/BiBPoint.h"
#include "geometry/TriBPoint.h"
#include "geometry/nBpoint.h"
#include "model/Point.h"
#include "model/Shape.h"

namespace {

// The vertices a shape really has: npts of them, as far as Points holds them.
std::size_t VertexCount(const Shape& S) {
    return S.npts <= 0 ? 0 : std::min(static_cast<std::size_t>(S.npts), S.Points.size());
}

}  // namespace

nBpoint::nBpoint(const Shape& S) {
    if (const auto* point = dynamic_cast<const Point*>(&S)) {
        Append(point->Bpt);
    } else {
        const std::size_t n = VertexCount(S);
        for (std::size_t i = 0; i < n; ++i)
            if (S.Points[i]) Append(S.Points[i]->Bpt);
    }
    curved.assign(Tab.size(), 0);
    centres.assign(Tab.size(), std::nullopt);
    if (S.narcs > 0) {
        extre.assign(2 * static_cast<std::size_t>(S.narcs), std::nullopt);
        ctrl.assign(6 * static_cast<std::size_t>(S.narcs), std::nullopt);
    }
}

BiBPoint::BiBPoint(const Shape& S) {
    if (S.npts != 2 || VertexCount(S) != 2 || !S.Points[0] || !S.Points[1]) return;
    Append(S.Points[0]->Bpt);
    Append(S.Points[1]->Bpt);
    extre.assign(2, std::nullopt);
    ctrl.assign(6, std::nullopt);
    curved.assign(1, 0);
    centres.assign(1, std::nullopt);
}

// The triple holds copies, so the identity of its two ends is that of the
// shape's vertex points: the same Point at 1 and 2 makes a whole circle.
TriBPoint::TriBPoint(const Shape& S) : nBpoint(S) {
    ori = Tab.size() >= 3 ? orientation() : 0;
    MakeSlots();
    SameEnds = VertexCount(S) >= 3 && S.Points[1] && S.Points[1] == S.Points[2];
}
