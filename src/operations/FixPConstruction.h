#pragma once
// The fixed point of a transformation: over a shape that carries
// homotheties, similarities or displacements, those are shown one at a
// time, alone and highlighted (the wheel passes to the next); a click makes
// a point at the fixed point of the shown one's map, built from the support
// (construction code 7) and filed in the support's figure.  The
// transformation's upkeep keeps the point on the fixed point when the
// support moves.
//
// Its record: the support's identity, a "Transformation" element ("TsfType",
// "Ori", "Index" on a chain of sides, "Num" its place in the support's
// tsfi) and "PtFix" with the point's element; the support's figure is
// listed as deleted, the one holding the point as created.
#include <memory>
#include <string>
#include <vector>

#include "operations/OperationCodes.h"
#include "operations/SelectOperation.h"

class Point;
class Transformation;

class FixPConstruction : public SelectOperation {
public:
  FixPConstruction() { OpId = OperationCode::FixPConstruction; }

  // Declared with the class; nothing sets it.
  Point* createdpoint = nullptr;
  // The candidates found by the last search, in the order found.
  std::vector<std::shared_ptr<Transformation>> CurTsf;
  // The transformation whose fixed point is made, or undone.
  std::shared_ptr<Transformation> tsf;

  void Constructor() override;
  // Makes the point; nothing when the map has no single fixed point.
  void DoOperation() override;
  std::string GetName() override;
  // The candidates under p, the first shown alone; always none.
  Shape* GetShape(const BasicPoint& p) override;
  void MouseDown(const BasicPoint& p) override;
  void MouseWheel() override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& record) override;
  XmlElement ToMac(XmlDocument& doc, XmlElement& step) override;
  XmlElement ToXML(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& record) override;

  // Whether FixPConstruction offers t: a homothety, a similarity or a
  // displacement, of any sub-kind.
  static bool Offered(const Transformation& t);

private:
  // t alone shown and highlighted among the document's transformations.
  static void ShowAlone(Transformation& t);
  // The record's transformation and point, checked: for an undo the point
  // is t's fixed point, for a redo it is gone.
  bool ReadRecord(const XmlElement& h, bool undo);
  Point* made_ = nullptr;
};
