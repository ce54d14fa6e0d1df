// The operations of a point that read a point pair or a skeleton.
#include <cmath>
#include <vector>

#include "geometry/Angle.h"
#include "geometry/BasicPoint.h"
#include "geometry/BiBPoint.h"
#include "geometry/nBpoint.h"

// A pair whose ends coincide gives the distance to its first point.
double BasicPoint::distance(const BiBPoint& seg) const {
    return Distance(seg.First(), seg.Second());
}

double BasicPoint::Location(const BiBPoint& seg) const {
    const BasicPoint& f = seg.First();
    const BasicPoint& s = seg.Second();
    return ((s - f) * (*this - f)) / s.Sqrdistance(f);
}

BasicPoint BasicPoint::projection(const BiBPoint& seg) const {
    return Projection(seg.First(), seg.Second());
}

bool BasicPoint::DemiPlanDroit(const BiBPoint& seg) const {
    const BasicPoint n = seg.VecNorPerp();
    const BasicPoint m = seg.Second() + n;
    // The probe ends on the left of seg, so it crosses seg's line when it starts on the right. A
    // probe parallel to seg has no crossing and gives false.
    BiBPoint probe(*this, m);
    double t1 = 0;
    double t2 = 0;
    return probe.BibInterdroites(seg, 2, 0, t1, t2).has_value();
}

bool BasicPoint::ismidof(const BiBPoint& seg) const {
    // The tolerance is a share of the pair's length: on a pair 200 long it allows less than 2
    // units around the middle.
    return std::abs(Location(seg.First(), seg.Second()) - 0.5) < 0.01;
}

std::int64_t BasicPoint::indice(const nBpoint& nb) const {
    const std::int64_t n = static_cast<std::int64_t>(nb.Tab.size());
    double sum = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const BasicPoint& a = nb.Tab[static_cast<std::size_t>(i)];
        const BasicPoint& b = nb.Tab[static_cast<std::size_t>((i + 1) % n)];
        const double cross = (a - *this).Vect(b - *this);
        // Taking the sense from the cross product keeps alpha within half a turn. A plain
        // difference of polar angles would jump by 2pi where a side passes direction 0.
        const std::int64_t o = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        sum += Angle(a, b, *this, o).alpha;
    }
    return static_cast<std::int64_t>(std::llround(sum / TwoPi));
}
