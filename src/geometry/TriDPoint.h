#pragma once
// A point or vector of space, a value.
class TriDPoint {
public:
    double x = 0;
    double y = 0;
    double z = 0;

    TriDPoint() = default;
    TriDPoint(double a, double b, double c) : x(a), y(b), z(c) {}

    TriDPoint operator*(double k) const { return {x * k, y * k, z * k}; }
    TriDPoint operator+(const TriDPoint& p) const { return {x + p.x, y + p.y, z + p.z}; }
};
