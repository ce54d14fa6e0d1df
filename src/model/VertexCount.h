#pragma once
// The vertices a shape really has, for the skeletons built from a shape.
#include <algorithm>
#include <cstddef>

#include "model/Shape.h"

// npts of them, as far as Points holds them.
inline std::size_t VertexCount(const Shape& S) {
    return S.npts <= 0 ? 0 : std::min(static_cast<std::size_t>(S.npts), S.Points.size());
}
