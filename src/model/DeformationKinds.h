#pragma once
// The deformation kinds (the Auto of shapes and figures): how a shape or a
// sub-figure follows a dragged vertex.  Documents hold these numbers as
// they are.
#include <cstdint>

namespace DeformationKind {
inline constexpr std::int64_t None = -1;  // does not follow
inline constexpr std::int64_t Standard = 0;
inline constexpr std::int64_t Similarity = 1;
inline constexpr std::int64_t Affine = 2;
inline constexpr std::int64_t Special = 3;
inline constexpr std::int64_t General = 4;
inline constexpr std::int64_t Trapezoid = 5;
inline constexpr std::int64_t ParaPerp = 6;  // parallel or perpendicular

// While set, Shape::precede leaves out the order that two shapes' kinds
// alone give, and answers only what their constructions tie.
inline bool kindsOrderAside = false;
}  // namespace DeformationKind
