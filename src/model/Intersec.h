#pragma once
// The record of the intersection points of one pair of shapes: the part the
// intersection list reads.  A circle is always sh2; of two circles the one
// with the smaller identifier is sh1.
class Point;
#include <vector>

class Point;
class Shape;

class Intersec {
public:
  Intersec() = default;
  Intersec(Shape* a, Shape* b) : sh1(a), sh2(b) {}
  virtual ~Intersec() = default;

  Shape* sh1 = nullptr;
  Shape* sh2 = nullptr;
  // The points placed at intersections of the pair.
  std::vector<Point*> pts;
  // bezet[i][j]: a point occupies the intersection of side i of sh1 with
  // side j of sh2 (an intersection point's Numside(0) and Numside(1)).
  std::vector<std::vector<bool>> bezet;

  // Takes p out of pts; a record left without points leaves the current
  // document's list.
  virtual void Removepoint(Point* p);

  // Recomputes the pair's intersections and re-places p; computed by the
  // intersections' own code.
  virtual void update(Point* p) { (void)p; }
};
