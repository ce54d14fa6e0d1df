#pragma once
// The oriented angle under which a pair of points is seen from a centre,
// counted in a given sense of rotation.
#include <cstdint>

#include "geometry/BasicPoint.h"

class BiBPoint;

class Angle {
public:
    // From the direction of seg's First to that of its Second, seen from c.
    double alpha = 0;
    BasicPoint c;
    // > 0 counter-clockwise, < 0 clockwise, 0 no sense: only the sign counts.
    std::int64_t ori = 0;

    Angle(const BiBPoint& seg, const BasicPoint& centre, std::int64_t sense);
    Angle(const BasicPoint& first, const BasicPoint& second, const BasicPoint& centre,
          std::int64_t sense);

    // Brings alpha into [0, 2pi) for ori > 0, (-2pi, 0] for ori < 0.
    void Normalize();
};
