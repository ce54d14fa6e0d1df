#pragma once
// The list of points: a figure's vertices, points on shapes and constructed
// points.
#include <cstdint>
#include <vector>

#include "model/LazyVector.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"

class Point;

class PointsList : public ObjectsList {
public:
  PointsList() = default;
  explicit PointsList(bool withSelection) : ObjectsList(withSelection) {}

  Point* item(std::int64_t i) const {
    Shape* s = element(i);
    return s ? s->ThisPoint() : nullptr;
  }
  // The union of the boxes of its points, each measured afresh.
  BiBPoint ComputeBoundingBox() override;
  using ObjectsList::Concat;
  void Concat(const PointsList& other) { ObjectsList::Concat(other); }
};
