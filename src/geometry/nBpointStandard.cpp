// Completion of the standard shapes and of parallel and perpendicular
// lines.
#include <cmath>
#include <cstddef>
#include <numbers>

#include "geometry/BasicPoint.h"
#include "geometry/Matrix.h"
#include "geometry/nBpoint.h"

// Completion of the standard shapes: from the given points at the head of Tab,
// the dependent vertices are computed and the given points that must lie on a
// line or a circle are carried onto it.  Each rule replaces only the entries it
// writes; a skeleton too short for its rule is left as it is.

namespace {

// Stored a little above pi/2 (about 1e-13 more); drawings depend on it.
constexpr double RightIsoTurn = 1.5707963267949967;

// A projection or reflection built on a line without direction (T0 and T1 at
// one place) is a null map: the entry it would write keeps its position.
void Apply(const Matrix& m, const BasicPoint& p, BasicPoint& target) {
    if (!m.Null()) target = m * p;
}

}  // namespace

void nBpoint::ConstructShape(std::int64_t fam, std::int64_t forme) {
    const std::size_t size = Tab.size();
    auto has = [size](std::size_t n) { return size >= n; };

    switch (fam) {
    case 2: {  // triangles
        if (forme == 2) {
            ConstructShape(4, 0);
            return;
        }
        if (!has(3)) return;
        BasicPoint& T0 = Tab[0];
        BasicPoint& T1 = Tab[1];
        BasicPoint& T2 = Tab[2];
        const BasicPoint M = (T0 + T1) / 2;
        const BasicPoint N = (T1 - T0).VecNorPerp();
        if (forme == 1)
            Apply(OrthoProjectionMatrix(M, M + N), T2, T2);
        else if (forme == 3)
            Apply(OrthoProjectionMatrix(T1, T1 + N), T2, T2);
        else if (forme == 4)
            T2 = ::RotationMatrix(M, RightIsoTurn) * T1;
        return;
    }
    case 3: {  // quadrilaterals
        if (forme == 7) {
            ConstructShape(4, 1);
            return;
        }
        if (forme < 1 || forme > 6 || !has(4)) return;
        BasicPoint& T0 = Tab[0];
        BasicPoint& T1 = Tab[1];
        BasicPoint& T2 = Tab[2];
        BasicPoint& T3 = Tab[3];
        const BasicPoint M = (T0 + T1) / 2;
        const BasicPoint N = (T1 - T0).VecNorPerp();
        switch (forme) {
        case 1:
            Apply(OrthoProjectionMatrix(T2, T2 + (T0 - T1)), T3, T3);
            break;
        case 2:
            Apply(OrthoProjectionMatrix(T0, T0 + N), T2, T3);
            break;
        case 3:
            Apply(::SymmetryMatrix(M, M + N), T2, T3);
            break;
        case 4:
            T3 = (T0 - T1) + T2;
            break;
        case 5:
            Apply(OrthoProjectionMatrix(T1, T1 + N), T2, T2);
            T3 = (T0 - T1) + T2;
            break;
        case 6: {
            const double r = (T0 - T1).norme();
            // Strictly positive, no tolerance: a short arm keeps its length
            // unnormalised, as normer leaves it.
            if ((T2 - T1).norme() > 0) T2 = T1 + (T2 - T1).normer() * r;
            T3 = (T0 - T1) + T2;
            break;
        }
        default:
            break;
        }
        return;
    }
    case 4: {  // regular polygons of forme + 3 vertices on the side T0T1
        if (forme < 0) return;
        const std::int64_t n = forme + 3;
        // The vertex count comes from the shape's form, which a document
        // gives: the skeleton must already hold every vertex.
        if (!has(2) || static_cast<std::int64_t>(size) < n) return;
        const BasicPoint u = Tab[1] - Tab[0];
        const double L = u.norme();
        const double a = L / (2 * std::tan(std::numbers::pi / static_cast<double>(n)));
        const BasicPoint C = (Tab[0] + Tab[1]) / 2 + u.VecNorPerp() * a;
        const Matrix rho = ::RotationMatrix(C, 2 * std::numbers::pi / static_cast<double>(n));
        for (std::int64_t i = 2; i < n; ++i)
            Tab[static_cast<std::size_t>(i)] = rho * Tab[static_cast<std::size_t>(i - 1)];
        return;
    }
    case 5: {  // arcs: the end goes onto the circle of centre T0 through T1
        if ((forme != 1 && forme != 2) || !has(3)) return;
        const double r = (Tab[0] - Tab[1]).norme();
        Tab[2] = Tab[2].projection(Tab[0], r);
        return;
    }
    default:
        return;
    }
}

// --- A parallel or a perpendicular line.

// Tab(0) is the point the line passes through and stays; Tab(1) follows the
// direction of other's first side (turned a quarter for kinds 2 and 5).
void nBpoint::ConstructParaPerp(std::int64_t kind, const nBpoint& other, std::int64_t mode,
                                std::int64_t ori)
{
    BasicPoint u = (other.Tab.at(1) - other.Tab.at(0)).normer();
    if (kind == 2 || kind == 5)
        u = u.VecNorPerp();
    const BasicPoint P0 = Tab.at(0);
    BasicPoint& second = Tab.at(1);

    if (mode == 0) {
        second = ori == 0 ? P0 + u : P0 + u * static_cast<double>(ori);
    } else if (mode == 1) {
        if (kind == 1 || kind == 2)
            second = second.Projection(P0, P0 + u);
        else
            second = ori == 0 ? P0 : P0 + u * static_cast<double>(ori);
    }
}
