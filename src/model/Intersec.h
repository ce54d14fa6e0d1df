#pragma once
// The record of the intersection points of one pair of shapes: the part the
// intersection list reads.  A circle is always sh2; of two circles the one
// with the smaller identifier is sh1.
class Shape;

class Intersec {
public:
  Intersec() = default;
  Intersec(Shape* a, Shape* b) : sh1(a), sh2(b) {}
  virtual ~Intersec() = default;

  Shape* sh1 = nullptr;
  Shape* sh2 = nullptr;
};
