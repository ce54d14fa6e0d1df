#pragma once
// The cut: the user picks a polygon or a full circle, then the points of a
// cut line, from a first point on its border through any inner points to
// a last point on its border; the shape is then cut along that line into
// two pieces, set a little apart, each recorded as cut from the shape so
// that it follows the shape and the cut points.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/Matrix.h"
#include "operations/MultipleSelectOperation.h"
#include "operations/OperationCodes.h"

class Decouper : public MultipleSelectOperation {
public:
  Decouper();
  ~Decouper() override;

  // The two pieces of the cut.
  std::array<Shape*, 2> Cut{nullptr, nullptr};
  // The cut points in the order picked.
  std::vector<Point*> CutPts;
  std::int64_t ncutpt = 0;

  // --- The bases' virtual operations it replaces.
  void Constructor() override;
  void DoOperation() override;
  void EndOperation() override;
  std::string GetName() override;
  Shape* GetShape(const BasicPoint& p) override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& record) override;
  XmlElement ToXML(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& record) override;
  XmlElement ToMac(XmlDocument& doc) override;
  using SelectOperation::ToMac;
  bool FinishedSelecting() override;
  bool SetItem(Shape* s) override;
  // The shape being cut stays chosen while the mouse looks for cut points.
  bool KeepsCurrentShape() const override;

  // --- Its own, in their order.
  virtual void addtofigurecutinfos();
  // Whether pt may be offered as the next cut point.
  virtual bool Choixvalide(Point* pt);
  using SelectOperation::Choixvalide;
  // Piece i, built, in the document.
  virtual Shape* GetCutShape(std::int64_t i);
  virtual void recopiercouleurs(Shape* s);
  // The cut records of piece i and of its vertices.
  virtual void SetConstructionInfo(Shape* s, std::int64_t i, const Matrix& M);
  // Whether pt can end the cut line on the cut shape's border.
  virtual bool ValidPointOnSide(Point* pt);

private:
  // A pick of this cut put a new point on the cut shape: the history entry
  // has named the shape's figure as it was before the cut.
  bool pointsMade_ = false;
  // The number of the step that records the picks so far, until the cut
  // records itself in its place; 0 for none.
  std::int64_t picks_ = 0;
  // The cut shape's place in the drawing order before the first pick, and
  // whether that pick showed it (a hidden standard shape): its undo gives
  // both back.
  std::int64_t planBefore_ = -1;
  bool shown_ = false;
  // The picks so far recorded as a step, in place of the step of the pick
  // before: a cut given up before its last pick leaves no change that no
  // undo covers.
  void RecordPicks();
  // Whether the picks' step is still the current record (an undo or
  // another step may have come in between).
  bool PicksStand() const;
  // pt is a vertex of the standard cut shape, or built on it.
  bool OnStandard(Point* pt);
  // Both walks along the border between the first and the last cut point
  // reach their ends.
  bool WalksReachTheirEnds();
};
