/*
 * Measures the turn between two directions seen from a centre as a difference of polar angles,
 * shifted by a full turn when its sign contradicts the requested sense.
 */
#include "geometry/Angle.h"

#include "geometry/BiBPoint.h"

Angle::Angle(const BasicPoint& first, const BasicPoint& second, const BasicPoint& centre,
             std::int64_t sense)
    : c(centre), ori(sense) {
    const double b = (first - c).Anglepolaire();
    const double d = (second - c).Anglepolaire();
    alpha = d - b;
    Normalize();
}

Angle::Angle(const BiBPoint& seg, const BasicPoint& centre, std::int64_t sense)
    : Angle(seg.First(), seg.Second(), centre, sense) {}

void Angle::Normalize() {
    // Going from 350 to 10 degrees, the raw -340 becomes 20 when ori > 0.
    if (ori > 0 && alpha < 0)
        alpha += TwoPi;
    else if (ori < 0 && alpha > 0)
        alpha -= TwoPi;
}
