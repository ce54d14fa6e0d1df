#pragma once
// The marks on the vertices of the clicked shape switched on or off, with
// those of its child points; an arc switched off keeps its first point's.
// Undo and redo switch them again.
#include <string>

#include "model/Shape.h"
#include "operations/RecordForms.h"
#include "operations/SelectOperation.h"

class Pointer : public SelectOperation {
public:
  Pointer() = default;

  void Constructor() override;
  void DoOperation() override;
  std::string GetName() override;
  void RedoOperation(const XmlElement& entry) override;
  XmlElement ToXML(XmlDocument& doc) override;
  XmlElement ToMac(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& entry) override;

private:
  // The points the user marked on their own are set with their shape.
  records::PointMarks marks_{&Shape::nonpointed};
  void Replay(const XmlElement& entry, bool redo);
};
