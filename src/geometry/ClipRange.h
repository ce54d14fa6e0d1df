#pragma once
// The part of a segment that lies in a box, as the range of its parameter
// (Liang and Barsky): a + t (b - a) lies in the box for t0 <= t <= t1, with
// 0 <= t0 <= t1 <= 1.  The box is closed: xmin <= x <= xmax and
// ymin <= y <= ymax.  Drawings cut to it the lines that reach far beyond
// the picture, so that they are stroked only where they can be seen.
#include <optional>

#include "geometry/BasicPoint.h"

struct ClipRange {
    double t0 = 0, t1 = 1;

    // None when the segment misses the box.  A bound that is not a number
    // (an end at infinity) is passed over.
    static std::optional<ClipRange> Of(const BasicPoint& a, const BasicPoint& b, double xmin, double ymin,
                                       double xmax, double ymax);
    // The segment a-b cut to the box; false, with a and b as they were, when
    // it misses it.  An end within the box is left exactly as it was.
    static bool ClipToBox(BasicPoint& a, BasicPoint& b, double xmin, double ymin, double xmax, double ymax);
};
