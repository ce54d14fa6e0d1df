// The skeleton built from a shape's vertices.  It holds copies of the
// vertex positions, which the vertices keep current as they move.
#include "geometry/nBpoint.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/VertexCount.h"

nBpoint::nBpoint(const Shape& S) {
    if (const auto* point = dynamic_cast<const Point*>(&S)) {
        Append(point->Bpt);
    } else {
        const std::size_t n = VertexCount(S);
        Tab.reserve(n);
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
