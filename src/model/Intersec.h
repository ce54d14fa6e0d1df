#pragma once
// The record of the intersection points of one pair of shapes: one cell per
// pair (side i of sh1, side j of sh2) with the crossing's position, whether
// it exists on both shapes, whether a point holds it and which one, and the
// points filed in the record.  A circle is always sh2 (its two columns are
// its two crossings); of two circles the one with the smaller identifier is
// sh1.  The order is fixed at creation.
//
// Built so far: the pair and its table, the computation of every crossing
// and the filing and locating of points.  The crossings held by shared
// vertices, the re-seating of points after a move and the self-crossings of
// a polygon come with the intersections' own code (update stays neutral).
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/BasicPoint.h"

class Point;
class Shape;

class Intersec {
public:
  Intersec() = default;
  // The record of a and b, in either order: orders the pair, sizes the
  // table; computes nothing.
  Intersec(Shape* a, Shape* b);
  virtual ~Intersec() = default;

  Shape* sh1 = nullptr;
  Shape* sh2 = nullptr;
  // The last row and column indices.
  std::int64_t nlig = 0;
  std::int64_t ncol = 0;
  // Cell (i, j): the crossing's position (none when not computed or the
  // sides are parallel); it exists on both shapes; a point holds it; the
  // identifier of that point (0 for none).
  std::vector<std::vector<std::optional<BasicPoint>>> bptinters;
  std::vector<std::vector<bool>> val;
  std::vector<std::vector<bool>> bezet;
  std::vector<std::vector<std::int64_t>> ids;
  // The points filed in the record, in the order of filing.
  std::vector<Point*> pts;
  // The last computation met sides whose crossing lies too far to count.
  bool drappara = false;
  // The last computation found at least one existing crossing.
  bool somevalidpoint = false;

  // Every cell from the shapes' current positions.  A pair with an arc
  // side is not computed.
  virtual void computeinter();
  // Two circles: 0 no crossing, 2 crossings stored, 3 the same circle.
  virtual std::int64_t computeintercercles();
  virtual void computeinterlines_circle();
  virtual void computeinterlines();
  // Clears positions and marks every crossing as existing before a
  // computation; occupation survives.
  virtual void init();

  // Files p in the nearest free crossing within the magnetic distance
  // (p then lies on both shapes and moves there), or invalidates p.
  virtual void Addpoint(Point* p);
  // The free crossing nearest to p, its own cell first: the distance (0
  // for its own cell, 10000 when none is free), the cell in row, column.
  virtual double nearest(Point* p, std::int64_t& row, std::int64_t& column);
  // The free crossing nearest to q when it lies within the magnetic
  // distance; none otherwise.
  virtual std::optional<BasicPoint> locatepoint(const BasicPoint& q);
  // p's side numbers become (i, j) and its parameters those of the cell.
  virtual void setlocation(Point* p, std::int64_t i, std::int64_t j);

  // Takes p out of pts; a record left without points leaves the current
  // document's list.  The cells p held stay marked.
  virtual void Removepoint(Point* p);
  // p leaves the record for good (it is merged into another point): the
  // cells it held are freed, then it is taken out as by Removepoint.
  virtual void Handover(Point* p);

  // Recomputes the pair's intersections and re-places p; computed by the
  // intersections' own code.
  virtual void update(Point* p) { (void)p; }

private:
  void size();
  // A cell free for a point: its crossing exists, nobody holds it, it has
  // a position.
  bool Free(std::size_t i, std::size_t j) const;
};
