#pragma once
// A rotation of space about an axis through the origin lying in the plane of
// the drawing: the turn of the flip animation.
#include "geometry/TriDPoint.h"

class Matrix3D {
public:
    TriDPoint v1;
    TriDPoint v2;
    TriDPoint v3;

    // The rotation by b about the axis of direction (cos a, sin a, 0), in
    // the right-handed sense.
    Matrix3D(double a, double b);

    TriDPoint operator*(const TriDPoint& p) const;
};
