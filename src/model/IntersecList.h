#pragma once
// The document's intersection records, one per pair of shapes that carries
// intersection points.  Records are shared with the points that use them.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/Intersec.h"
#include "model/Liste.h"

class Shape;

class IntersecList : public Liste<Intersec, std::shared_ptr<Intersec>> {
public:
  IntersecList() = default;

  // Every record in which s takes part, in list order.
  std::vector<std::shared_ptr<Intersec>> Find(const Shape* s) const;
  // The first record of the pair {a, b}, in either order; none when absent.
  std::shared_ptr<Intersec> Find(const Shape* a, const Shape* b) const;
  Intersec* item(std::int64_t i) const { return element(i); }
};
