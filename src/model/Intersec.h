#pragma once
// The record of the intersection points of one pair of shapes: one cell per
// pair (side i of sh1, side j of sh2) with the crossing's position, whether
// it exists on both shapes, whether a point holds it and which one, and the
// points filed in the record.  A circle is always sh2 (its two columns are
// its two crossings); of two circles the one with the smaller identifier is
// sh1.  The order is fixed at creation.
//
// The crossings are recomputed from the shapes' current positions at every
// update; the occupation of the cells (bezet, ids) and the filed points
// survive the computations and change only when points are filed, seated,
// released or removed, and when an existing point (a shared vertex, a point
// built on one of the shapes) is found holding a crossing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geometry/BasicPoint.h"
#include "platform/XmlElement.h"

class Point;
class Shape;
class XmlDocument;

class Intersec {
public:
  Intersec() = default;
  // The record of a and b, in either order: orders the pair, sizes the
  // table; computes nothing.
  Intersec(Shape* a, Shape* b);
  virtual ~Intersec() = default;

  // The code under which macros record intersection points.
  static constexpr std::int64_t OpId = 45;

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
  bool drap = false;
  // The point the record seated last; the one its macro entry names.
  Point* CurrentShape = nullptr;

  // "Intersection" in the user's language.
  virtual std::string GetName();
  // The class's name in error traces.
  virtual std::string getString() { return "Intersec"; }
  // The identity of the point seated last, appended to the macro step
  // element while a macro is recorded; a null element when the record has
  // seated no point (or nothing is recorded).
  virtual XmlElement ToMac(XmlDocument& doc, XmlElement& element);

  // Every cell from the shapes' current positions.  A pair with a chain
  // that has arc sides is not computed; an arc is computed as its circle,
  // its crossings counting only inside the arc.
  virtual void computeinter();
  // Two circles: 0 no crossing, 2 crossings stored, 3 the same circle.
  virtual std::int64_t computeintercercles();
  virtual void computeinterlines_circle();
  virtual void computeinterlines();
  // Clears positions and marks every crossing as existing before a
  // computation; occupation survives.
  virtual void init();
  // The number of existing crossings (every cell counts).
  virtual std::int64_t Combien();

  // Files p in the nearest free crossing within the magnetic distance
  // (p then lies on both shapes and moves there), or invalidates p.
  virtual void Addpoint(Point* p);
  // Files p as read from a document, where Addpoint would move it from
  // where its file says it is.  p takes the cell it names when that
  // crossing lies within 0.01 of p, though a vertex or a built point lying
  // there marks it: a drag lets a point keep its crossing when a vertex
  // comes onto it.  And p keeps its written place and parameters when they
  // are those of its crossing but for the last digits: the step that wrote
  // them may have computed them before a rounding moved a vertex.
  virtual void Readpoint(Point* p);
  // The free crossing nearest to p, its own cell first: the distance (0
  // for its own cell, 10000 when none is free), the cell in row, column.
  virtual double nearest(Point* p, std::int64_t& row, std::int64_t& column);
  // The free crossing nearest to q when it lies within the magnetic
  // distance; none otherwise.
  virtual std::optional<BasicPoint> locatepoint(const BasicPoint& q);
  // The other points of the record strictly closer to p than the magnetic
  // distance.
  virtual std::int64_t nbnear(Point* p);
  // p's side numbers become (i, j) and its parameters those of the cell.
  virtual void setlocation(Point* p, std::int64_t i, std::int64_t j);

  // Marks the crossings that existing points hold: a vertex shared by the
  // two shapes or lying on the other one, a point built from one shape
  // lying where the other crosses it.
  virtual void positionfalseinterpoints();

  // Recomputes the pair's crossings, then re-seats p.
  virtual void update(Point* p);
  // p follows its own crossing while it exists and is still its own;
  // otherwise replacerphase2.
  virtual void replacerphase1(Point* p);
  // p takes another free crossing within 0.01 (a valid point), the nearest
  // free one or its own (an invalid point), or is invalidated and lets its
  // crossing go.
  virtual void replacerphase2(Point* p);
  // Seats p on cell (i, j) unless the cell has no position or belongs to
  // another point.
  virtual void validerpoint(Point* p, std::int64_t i, std::int64_t j);

  // Takes p out of pts; a record left without points leaves the current
  // document's list.  The cells p held stay marked.
  virtual void Removepoint(Point* p);
  // p leaves the record for good (it is merged into another point): the
  // cells it held are freed, then it is taken out as by Removepoint.
  virtual void Handover(Point* p);
  // p is put back on the cell its side numbers name, as it stood before a
  // step undone: the cells it took since are let go, its own is held again
  // when it held it then.
  void Reseat(Point* p, bool held);

protected:
  // Cell (i, j) lies in the table.
  bool InTable(std::int64_t i, std::int64_t j) const;

private:
  // What computeinter reads of the two shapes, flattened, as at its last
  // computation: update keeps the tables of a record whose shapes stand as
  // they did, so that a drag step re-seating several points of one record
  // computes it once.
  std::vector<double> computed_;
  // Calls f on each of those numbers, always in the same order.
  template <class F>
  void ForGeometry(F&& f) const;
  // Whether the shapes give computed_ again; nothing is allocated.
  bool SameGeometry() const;
  void size();
  // A cell free for a point: its crossing exists, nobody holds it, it has
  // a position.
  bool Free(std::size_t i, std::size_t j) const;
  // Cell (i, j) is held by the point of identifier id.
  void Mark(std::size_t i, std::size_t j, std::int64_t id);
  // p lets its cell go (not occupied, identifier 0) when it still holds it.
  void Release(Point* p, std::int64_t i, std::int64_t j);
  // When s is an arc, its crossings count only inside it.
  void RestrictToArc(Shape* s);
  // The points that let their crossing go in the drag step letGoIn_: a
  // second update of the step (each of the two shapes asks) seats them on
  // no other crossing, which may lie across the circle.
  std::vector<std::int64_t> letGo_;
  std::uint64_t letGoIn_ = 0;
};
