#include "geometry/GlobalGeometry.h"

#include <cmath>

namespace Globals {

double Getangle(const BasicPoint& p, const BasicPoint& q) { return (q - p).Anglepolaire(); }

double amplitude(const BasicPoint& p, const BasicPoint& q, const BasicPoint& r) {
    const double b = (r - q).normer().Anglepolaire();
    const double d = (p - q).normer().Anglepolaire();
    return gNormalize(b - d);
}

double gNormalize(double a) {
    // Subtracting turns from an infinite or huge angle would never end.
    if (!std::isfinite(a)) return a;
    if (std::abs(a) > 1e6) a = std::fmod(a, TwoPi);
    while (a >= TwoPi) a -= TwoPi;
    while (a < 0) a += TwoPi;
    return a;
}

}  // namespace Globals
