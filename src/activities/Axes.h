#pragma once
// The frame of a function-graph figure: the document's coordinate axes,
// installed as the canvas's view, with an origin point and the two axis
// lines as ordinary shapes of the document.  Every document coordinate of
// the figure is then a unit of this frame.  The document owns the shapes;
// the frame only refers to them.
#include "geometry/TriBPoint.h"

class Droite;
class ObjectsList;

namespace AN {

class Axes {
public:
  // The frame drawn from three canvas pixels: the origin (element 0) and
  // the images of the document points (1, 0) and (0, 1) (elements 1 and 2).
  // Built in the current document, whose first object the axes become
  // when it is empty; a document and the canvas must exist.
  explicit Axes(const TriBPoint& p);

  // The current document's object list when the frame was built.
  ObjectsList* ol = nullptr;
  // The x axis, through the origin point and (1, 0), and the y axis,
  // through the origin point and (0, 1): unbounded lines, each in a figure
  // of its own.
  Droite* OX = nullptr;
  Droite* OY = nullptr;
};

}  // namespace AN
