#pragma once
// A group of shapes that deform together: its shapes, vertices, points on
// shapes and constructed points, its identifier in the document's figure
// list and its sub-figures.  Figures are owned by shared references
// (std::make_shared), so that lists can hold them again after removal.
#include <cstdint>
#include <memory>

#include "geometry/BiBPoint.h"
#include "model/FigsList.h"
#include "model/ObjectsList.h"
#include "model/PointsList.h"

class Figure : public std::enable_shared_from_this<Figure> {
public:
  Figure() = default;
  Figure(const Figure&) = delete;
  Figure& operator=(const Figure&) = delete;
  virtual ~Figure();

  ObjectsList Shapes;
  PointsList Somm;
  PointsList PtsSur;
  PointsList PtsConsted;
  // -1 until the document's figure list gives it one.
  std::int64_t idfig = -1;
  FigsList Subs;
  Figure* Supfig = nullptr;

  // The union of the boxes of its vertices, points on shapes, constructed
  // points and the labels of its shapes, canvas pixels.
  BiBPoint ComputeBoundingBox();
  // Rebuilds the update order of the sub-figures; the figure code fills it.
  virtual void ListerPrecedences();
};
