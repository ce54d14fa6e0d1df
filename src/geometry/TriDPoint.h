#pragma once
// A point or vector of space, a value.  The plane of the figure is z = 0,
// with the document's x and y axes.
#include "geometry/BasicPoint.h"

class TriDPoint {
public:
    double x = 0;
    double y = 0;
    double z = 0;

    TriDPoint() = default;
    TriDPoint(double a, double b, double c) : x(a), y(b), z(c) {}
    // The plane point at height 0.
    explicit TriDPoint(const BasicPoint& p) : x(p.x), y(p.y) {}

    TriDPoint operator*(double k) const { return {x * k, y * k, z * k}; }
    TriDPoint operator+(const TriDPoint& p) const { return {x + p.x, y + p.y, z + p.z}; }
    // The receiver minus the argument.
    TriDPoint operator-(const TriDPoint& p) const { return {x - p.x, y - p.y, z - p.z}; }

    // The orthogonal projection on the plane: z is dropped.
    BasicPoint Projplan() const { return BasicPoint(x, y); }
};
