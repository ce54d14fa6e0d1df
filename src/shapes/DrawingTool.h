#pragma once
// The family and form of the tool that draws a polygon of class T: what a
// figure document files it under, and what its reader makes it from.
#include <cstdint>
#include <type_traits>
#include <utility>

#include "shapes/Losange.h"
#include "shapes/Parallelogram.h"
#include "shapes/Polygon.h"
#include "shapes/Rect.h"
#include "shapes/Trap.h"
#include "shapes/TrapIso.h"
#include "shapes/TrapRect.h"
#include "shapes/TriangIso.h"
#include "shapes/TriangRect.h"
#include "shapes/TriangRectIso.h"
#include "shapes/Triangle.h"

template <class T>
std::pair<std::int64_t, std::int64_t> DrawingTool(std::int64_t vertices) {
  if constexpr (std::is_same_v<T, Triangle>) return {2, 0};
  else if constexpr (std::is_same_v<T, TriangIso>) return {2, 1};
  else if constexpr (std::is_same_v<T, TriangRect>) return {2, 3};
  else if constexpr (std::is_same_v<T, TriangRectIso>) return {2, 4};
  else if constexpr (std::is_same_v<T, Trap>) return {3, 1};
  else if constexpr (std::is_same_v<T, TrapRect>) return {3, 2};
  else if constexpr (std::is_same_v<T, TrapIso>) return {3, 3};
  else if constexpr (std::is_same_v<T, Parallelogram>) return {3, 4};
  else if constexpr (std::is_same_v<T, Rect>) return {3, 5};
  else if constexpr (std::is_same_v<T, Losange>) return {3, 6};
  else if constexpr (std::is_same_v<T, Polygon>) return {6, vertices - 3};
  else static_assert(sizeof(T) == 0, "a polygon with no drawing tool");
}
