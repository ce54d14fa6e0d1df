#pragma once
// The centre of gravity operation: each chosen shape gets a point at its
// centre of gravity, built from it (construction code 0) so that it follows
// the shape; a circle shows its own centre instead; a shape that has a
// centre already is left alone.
//
// Its record lists only what the step changed: "Forms", the identities of
// the shapes that got a centre or showed theirs, and "Centres", the element
// of each one's centre point in the same order, with "Shown" = "1" for a
// circle's centre that was shown.
#include <string>
#include <vector>

#include "operations/OperationCodes.h"
#include "operations/SelectOperation.h"

class Point;
class Shape;

class GCConstruction : public SelectOperation {
public:
  GCConstruction() = default;

  void Constructor() override;
  void DoOperation() override;
  std::string GetName() override;
  // The shapes under p that have a centre of gravity, but points, bands,
  // angular sectors, arcs, lines and half-lines.
  Shape* GetShape(const BasicPoint& p) override;
  // A step that changes nothing is not recorded.
  bool ClickChanged() override { return !changes_.empty(); }
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& record) override;
  // The last centre made, with its construction record; nothing when the
  // step made none.
  XmlElement ToMac(XmlDocument& doc, XmlElement& step) override;
  XmlElement ToXML(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& record) override;

private:
  struct Change {
    Shape* source = nullptr;
    Point* centre = nullptr;
    bool shown = false;
  };
  std::vector<Change> changes_;
  // The record's changes, checked against the document as the undo
  // (undone false) or the redo (undone true) finds it; false when they do
  // not fit.
  bool ReadRecord(const XmlElement& R, bool undone, std::vector<Change>& out, std::vector<XmlElement>& centres);
};
