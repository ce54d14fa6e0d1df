#pragma once
// Shared checks for tests that compare points, maps and pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "geometry/BasicPoint.h"
#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"

namespace testgeo {

inline constexpr double kTol = 1e-9;

inline void ExpectPoint(const BasicPoint& p, double x, double y, double tol = kTol) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

inline void ExpectPoint(const std::optional<BasicPoint>& p, double x, double y,
                        double tol = kTol) {
    ASSERT_TRUE(p.has_value());
    ExpectPoint(*p, x, y, tol);
}

inline void ExpectMap(const Matrix& m, BasicPoint a, BasicPoint b, BasicPoint c) {
    ASSERT_FALSE(m.Null());
    ExpectPoint(m.v1, a.x, a.y);
    ExpectPoint(m.v2, b.x, b.y);
    ExpectPoint(m.v3, c.x, c.y);
}

// The signed angle from u to v, in (-pi, pi]: counter-clockwise positive
// with y up.
inline double Turn(const BasicPoint& u, const BasicPoint& v) {
    return std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y);
}

inline BiBPoint Pair(double x0, double y0, double x1, double y1) {
    return BiBPoint(BasicPoint(x0, y0), BasicPoint(x1, y1));
}

}  // namespace testgeo
