#pragma once
// The prolong operation: a segment, a straight side of a closed chain or an
// edge of a cube drawing becomes a full line on the same two vertices,
// recorded as built from the shape (prolongation, with the side number);
// the points lying on that side move onto the line, and the side is marked
// so that it is not offered again.  A line finished while this operation is
// the document's current one records the prolonged side itself.
//
// Its record: the prolonged shape's element, the line's element with
// "Ibip" (the side number), then "Moved", one "Point" per point taken off
// the side, in the order they were taken: "Id", "Rang" (the side's shape
// among the point's supports), "Child" (the point's place among the shape's
// child points), its position "X", "Y" and "Invalid", as before the step.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/BasicPoint.h"
#include "operations/OperationCodes.h"
#include "operations/SelectOperation.h"

class Droite;
class Figure;
class Point;
class Shape;

class Prolonger : public SelectOperation {
public:
  Prolonger() = default;

  // The prolonged shape: a segment or a closed chain.
  Shape* BiP = nullptr;
  // The side under the mouse of the highlighted candidate.
  std::int64_t cot = 0;
  // The number of the prolonged side (the side mark, the points that move,
  // the record), and the place in BiP's vertices of its second end.
  std::int64_t ibip = 0;
  std::int64_t jbip = 0;
  // The line made.
  Droite* Dr = nullptr;

  void Constructor() override;
  void DoOperation() override;
  // The common end, then BiP and Dr are forgotten.
  void EndOperation() override;
  std::string GetName() override;
  // Segments, and the straight sides of closed chains (cube edges included)
  // not prolonged yet, under p; sets cot.
  Shape* GetShape(const BasicPoint& p) override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& record) override;
  // The line's identity with its child points, then its construction
  // record; step is returned.
  XmlElement ToMac(XmlDocument& doc, XmlElement& step) override;
  XmlElement ToXML(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& record) override;

  // The points of side ibip of BiP move onto Dr: a point on BiP alone is
  // put on the line, an intersection point leaves BiP's record for the
  // line's; points on parallels and perpendiculars then sit at the crossing
  // of their line with Dr.
  virtual void deplacerptssur();
  // ibip and jbip from BiP and cot.
  virtual void GetSide();
  // Dr's points go back on side ibip of BiP, each as it stood before the
  // step when the record says how.
  virtual void replacerperp();

private:
  // A point taken off the prolonged side, as it stood.
  struct Moved {
    Point* point = nullptr;
    std::int64_t rang = 0;
    std::int64_t child = -1;
    BasicPoint at;
    bool invalid = false;
    // Its place on the side, which the undo gives back as it was rather
    // than work it out again from where the point stands.
    std::optional<double> location;
  };
  std::vector<Moved> moved_;
  // The place in BiP's vertices of the line's first point (ibip, but for a
  // cube's inner and hidden edges).
  std::int64_t first_ = 0;
  // BiP's figure, out of the document's list while the line joins it.
  std::shared_ptr<Figure> taken_;

  // Dr filed into one figure with BiP, then the moved points into that
  // figure as points on the line.
  void FileLine();
  void MarkSide(bool on);
  // The record's shape, line, side and moved points, checked against the
  // document; false when they do not fit.
  bool ReadRecord(const XmlElement& R, bool lineExists);
};
