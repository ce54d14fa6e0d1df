/*
 * Cuts a segment to a box by narrowing one parameter range, first the whole segment, against the
 * four sides in turn; ClipToBox then turns that range back into end points.
 */
#include "geometry/ClipRange.h"

#include <algorithm>

std::optional<ClipRange> ClipRange::Of(const BasicPoint& a, const BasicPoint& b, double xmin, double ymin,
                                       double xmax, double ymax) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    ClipRange r;
    // Each side of the box as p t <= q.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - xmin, xmax - a.x, a.y - ymin, ymax - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        // std::max and std::min keep the bound they have against a NaN.
        const double t = q[i] / p[i];
        // Here the segment enters through this side, otherwise it leaves. From x = 0 to 10 with a
        // box from 2 to 4, t0 becomes 0.2 and t1 0.4.
        if (p[i] < 0)
            r.t0 = std::max(r.t0, t);
        else
            r.t1 = std::min(r.t1, t);
    }
    if (!(r.t0 <= r.t1)) return std::nullopt;
    return r;
}

bool ClipRange::ClipToBox(BasicPoint& a, BasicPoint& b, double xmin, double ymin, double xmax, double ymax) {
    const std::optional<ClipRange> r = Of(a, b, xmin, ymin, xmax, ymax);
    if (!r) return false;
    // The new b is measured from the old a, which the next line may move.
    const BasicPoint from = a;
    if (r->t0 > 0) a = BasicPoint(from.x + r->t0 * (b.x - from.x), from.y + r->t0 * (b.y - from.y));
    if (r->t1 < 1) b = BasicPoint(from.x + r->t1 * (b.x - from.x), from.y + r->t1 * (b.y - from.y));
    return true;
}
