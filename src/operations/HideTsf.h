#pragma once
// Hiding and showing transformations: a click on a transformation under
// the mouse (the wheel cycles them) hides it when shown and shows it when
// hidden, by the user's own flag Hidden2, which documents keep.  So that
// hidden ones can be found, the document draws every transformation from
// the first such operation on.  Its record is the transformation's own
// element, "Hid" telling how the click left it; its undo and its redo
// toggle the transformation again.
#include <string>

#include "operations/OperationCodes.h"
#include "operations/SelectOperation.h"

class HideTsf : public SelectOperation {
public:
  HideTsf() { OpId = OperationCode::HideTsf; }

  void Constructor() override;
  void DoOperation() override;
  std::string GetName() override;
  void MouseDown(const BasicPoint& p) override;
  void MouseMove(const BasicPoint& p) override;
  void MouseWheel() override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& record) override { Toggle(record, false); }
  XmlElement ToXML(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& record) override { Toggle(record, true); }

private:
  // The record's transformation toggled, when it stands as the record says
  // it stood after the click (undo) or before it (redo).
  void Toggle(const XmlElement& record, bool undo);
};
