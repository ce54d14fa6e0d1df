#pragma once
// The codes of construction records (ConstructionInfo::Oper): how a shape
// was made from its source.  Documents hold these numbers as they are.
#include <cstdint>

namespace ConstructionCode {
inline constexpr std::int64_t Centre = 0;  // centre of gravity
inline constexpr std::int64_t Parallel = 1;
inline constexpr std::int64_t Perpendicular = 2;
inline constexpr std::int64_t Duplicate = 3;
inline constexpr std::int64_t DivisionPoint = 4;
inline constexpr std::int64_t Cut = 5;
inline constexpr std::int64_t Image = 6;  // image by a transformation
inline constexpr std::int64_t FixedPoint = 7;
inline constexpr std::int64_t Prolongation = 8;
inline constexpr std::int64_t Merge = 9;
inline constexpr std::int64_t DuplicatedPoint = 10;
inline constexpr std::int64_t SelfIntersection = 45;
// The records that place a point from their shape alone.
inline constexpr bool CentreOrDivision(std::int64_t op) {
  return op == Centre || op == DivisionPoint || op == FixedPoint || op == SelfIntersection;
}
}  // namespace ConstructionCode
