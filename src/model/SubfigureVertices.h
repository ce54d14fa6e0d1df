#pragma once
// Reading a sub-figure's vertices at a drag step, for its rules and for
// the short way of the sub-figures that did not move.
#include <cstddef>
#include <cstdint>

#include "model/Point.h"
#include "model/PointsList.h"
#include "model/Shape.h"

namespace drag {

// The points of a list that the loop reading them leaves as it is, read
// straight from its storage: the rules read every vertex of every
// sub-figure at each drag step, and a bounds test per item shows.
class Vertices {
public:
  explicit Vertices(const PointsList& l) : d_(l.Objects.data()), n_(static_cast<std::int64_t>(l.Objects.size())) {}
  std::int64_t count() const { return n_; }
  Point* item(std::int64_t i) const {
    Shape* s = d_[static_cast<std::size_t>(i)];
    return s ? s->ThisPoint() : nullptr;
  }

private:
  Shape* const* d_;
  std::int64_t n_;
};

// True when s holds p at its marked corner: the right angle of a right
// triangle (vertex 1) or the apex of an isosceles triangle (vertex 2).
inline bool MarkedCorner(Shape* s, Point* p) {
  if (!s) return false;
  if (s->IsTriangRectKind()) return s->GetIndexPoint(p) == 1;
  if (s->IsTriangIsoKind()) return s->GetIndexPoint(p) == 2;
  return false;
}

}  // namespace drag
