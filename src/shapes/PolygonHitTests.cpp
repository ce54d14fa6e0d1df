// Where a document point stands with respect to a polygon, and the walk from
// vertex to vertex along its border.
#include <cmath>

#include "app/Globals.h"
#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "render/CustomCanvas1.h"
#include "shapes/ConstrainedGeometry.h"
#include "shapes/Polygon.h"

namespace {

// Without a canvas the reach is 0, and since callers compare with a strict "less than", no
// distance then qualifies.
double Magnetic() { return Globals::can ? Globals::can->MagneticDist : 0; }

}  // namespace

bool Polygon::pInShape(const BasicPoint& p) {
    const std::size_t n = std::min(Points.size(), static_cast<std::size_t>(std::max<std::int64_t>(npts, 0)));
    auto at = [this](std::size_t i) -> const BasicPoint& { return Points[i]->Bpt; };
    // Two vertices enclose nothing, so the segment itself is the target. Distance measures to the
    // whole line, hence the extra Between test.
    if (n == 2) return p.Between(at(0), at(1)) && p.Distance(at(0), at(1)) < Magnetic();
    if (n == 4) {
        BasicPoint V[4];
        for (std::size_t j = 1; j <= 3; ++j) {
            V[j] = at(j) - at(0);
            // A vertex this close to vertex 0 gives no usable direction for the flatness test, and
            // the answer is no at once.
            if (V[j].norme() < 0.01) return false;
        }
        // Both products are near zero only when vertices 2 and 3 lie along the direction of side
        // 0.
        const bool flat = std::fabs(V[2].Vect(V[1])) < 0.01 && std::fabs(V[3].Vect(V[1])) < 0.01;
        if (flat) {
            // The two ends of the flat quadrilateral along the line of side 0.
            std::size_t a = 0;
            std::size_t b = 1;
            // With vertices at 0, 10, 15 and -5 along the line, vertex 2 has t = 1.5 and becomes
            // b, vertex 3 has t = -0.5 and becomes a, so p is tested over -5 to 15. Vertices
            // between the first two change nothing.
            for (std::size_t j = 2; j <= 3; ++j) {
                const double t = at(j).Location(at(0), at(1));
                if (t > 1)
                    b = j;
                else if (t < 0)
                    a = j;
            }
            if (p.Distance(at(0), at(1)) < Magnetic()) return p.Between(at(a), at(b));
        }
    }
    nBpoint* skeleton = GetCoord();
    return skeleton && skeleton->pInShape(p);
}

std::int64_t Polygon::pinshape1(const BasicPoint& p) {
    nBpoint* skeleton = GetCoord();
    return skeleton ? skeleton->pInShape1(p) : 0;
}

std::int64_t Polygon::PointOnSide(const BasicPoint& p) {
    if (!Globals::can) return -1;
    const double magnetic = Globals::can->MagneticDist;
    const std::size_t n = Points.size();
    std::int64_t r = -1;
    // Also an upper limit: a side farther than 1000 is not chosen, however large the magnetic
    // distance.
    double e = 1000;
    for (std::size_t i = 0; i < n; ++i) {
        const BasicPoint& a = Points[i]->Bpt;
        const BasicPoint& b = Points[(i + 1) % n]->Bpt;
        // Coincident ends give no abscissa: such a side is never under p.
        if (a.Sqrdistance(b) == 0) continue;
        const double v = p.Distance(a, b);
        // Between is needed because v is the distance to the endless line: a point well past a
        // corner could otherwise pick a side it is not beside.
        if (v <= e && v < magnetic && p.Between(a, b)) {
            e = v;
            r = static_cast<std::int64_t>(i);
        }
    }
    return r;
}

std::int64_t Polygon::pointonline(const BasicPoint& p) {
    const std::size_t n = Points.size();
    if (n == 0) return -1;
    // Starts from side 0's own distance, so the first pass through the loop already accepts side
    // 0. The remainder keeps the index valid with a single vertex.
    double f = p.Distance(Points[0]->Bpt, Points[1 % n]->Bpt);
    std::int64_t r = -1;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = p.Distance(Points[i]->Bpt, Points[(i + 1) % n]->Bpt);
        if (f >= v) {
            r = static_cast<std::int64_t>(i);
            f = v;
        }
    }
    return r;
}

bool Polygon::IsSide(Point* P, Point* Q) {
    const std::int64_t i = GetIndexPoint(P);
    const std::int64_t j = GetIndexPoint(Q);
    if (i == -1 || j == -1) return false;
    const std::int64_t d = std::llabs(i - j);
    // The second case is the closing side: among five vertices, indices 0 and 4 differ by 4, which
    // is npts - 1.
    return d == 1 || d == npts - 1;
}

Point* Polygon::NextPoint(Point* P) {
    const std::int64_t n = std::min<std::int64_t>(npts, static_cast<std::int64_t>(Points.size()));
    if (n <= 0) return nullptr;
    const std::int64_t k = GetIndexPoint(P);
    // The last vertex is followed by vertex 0. A point that is not a vertex has index -1 and gives
    // vertex 0 as well.
    return Points[static_cast<std::size_t>(k < n - 1 ? k + 1 : 0)];
}

Point* Polygon::PrecPoint(Point* P) {
    const std::int64_t n = std::min<std::int64_t>(npts, static_cast<std::int64_t>(Points.size()));
    if (n <= 0) return nullptr;
    const std::int64_t k = GetIndexPoint(P);
    // Vertex 0 is preceded by the last one, which is also the answer for a point that is not a
    // vertex.
    return Points[static_cast<std::size_t>(k > 0 ? k - 1 : n - 1)];
}

double Polygon::GetPointPosition(Point* M) {
    if (!M) return -1;
    if (!M->objects) return static_cast<double>(GetIndexPoint(M));
    // b is this polygon's rank among the shapes M lies on, and the same rank picks the entries of
    // Numside and location. Side 2 at abscissa 0.25 gives 2.25; an entry that is absent counts as
    // 0.
    const std::int64_t b = M->PointSur()->GetPosition(this);
    if (b == -1) return 0;
    const auto k = static_cast<std::size_t>(b);
    const double side = k < M->Numside().size() ? static_cast<double>(M->Numside()[k]) : 0;
    const double at = k < M->location().size() ? M->location()[k] : 0;
    return side + at;
}

bool Polygon::OnOutline(const BasicPoint& p, bool crossing) {
    if (Hybrid()) return true;
    const std::size_t n = Points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point* a = Points[i];
        const Point* b = Points[(i + 1) % n];
        if (!a || !b || constrained::OnStraight(p, a->Bpt, b->Bpt, 2, crossing)) return true;
    }
    // Reached when no side holds p. With no vertices there was no side to test, and the answer is
    // yes, as it is for a side with a missing end.
    return n == 0;
}
