#pragma once
// The operation that installs, changes or removes the document's background
// grid, and at the same time may change the document's unit of length by a
// ratio (one unit grows by the ratio on the screen while the shapes keep
// their place there).  It acts at once, without a mouse phase, and records
// itself for undo and redo.
#include <cstdint>
#include <string>

#include "operations/Operation.h"
#include "operations/OperationCodes.h"

class CreateGrid : public Operation {
public:
  // A grid command's operation: notes the document's grid as the old one.
  CreateGrid();
  // The history replay's operation: every field 0.
  explicit CreateGrid(bool);

  // The requested grid: 0 none, 1 square, 2 triangular; its point size in
  // pixels; the ratio of the change of unit (1 keeps the unit).
  std::int64_t type = 0;
  std::int64_t TaillePoints = 0;
  double rapport = 0;
  // The document's grid when the operation was made: 0, 0, 0 without one.
  std::int64_t oldtype = 0;
  std::int64_t oldtaillepoints = 0;
  double oldrapport = 0;

  void DoOperation() override;
  // Ends the operation when a grid was there before or is requested.
  void EndOperation() override;
  std::string GetName() override;
  void RedoOperation(const XmlElement& record) override;
  XmlElement ToXml(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& record) override;

  // Changes the unit by ratio r (the axes' unit vectors times r, every
  // other shape's coordinates divided by r), then installs grid t of point
  // size n (0 removes it; another code keeps it).  A ratio of 0 or less, or
  // not finite, is refused: false, and nothing changes.
  virtual bool DoOper(std::int64_t t, std::int64_t n, double r);

private:
  // The record's element that ToXml wrote, or a null one.
  static XmlElement RecordElement(const XmlElement& record);
};
