/*
 * Builds the rotation as the images of the three unit vectors, v1 to v3, and applies it by
 * weighting those columns with the point's coordinates.
 */
#include "geometry/Matrix3D.h"

#include <cmath>

Matrix3D::Matrix3D(double a, double b) {
    const double ca = std::cos(a);
    const double sa = std::sin(a);
    const double cb = std::cos(b);
    const double sb = std::sin(b);
    const double c = -sa * ca * (cb - 1);
    v1 = TriDPoint(ca * ca + cb * sa * sa, c, -sb * sa);
    v2 = TriDPoint(c, sa * sa + cb * ca * ca, sb * ca);
    v3 = TriDPoint(sb * sa, -sb * ca, cb);
}

TriDPoint Matrix3D::operator*(const TriDPoint& p) const {
    return (v1 * p.x + v2 * p.y) + v3 * p.z;
}
