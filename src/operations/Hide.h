#pragma once
// The clicked point, or the chosen shapes, hidden or shown again; the
// candidate under the mouse is drawn even when hidden.  Undo and redo
// swap them again.
#include <string>

#include "model/Shape.h"
#include "operations/RecordForms.h"
#include "operations/SelectOperation.h"

class Hide : public SelectOperation {
public:
  Hide() = default;

  void Constructor() override;
  // The same operation; the argument has no effect.
  virtual void Constructor(bool unused);
  void DoOperation() override;
  std::string GetName() override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& entry) override;
  XmlElement ToXML(XmlDocument& doc) override;
  XmlElement ToMac(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& entry) override;

private:
  void Replay(const XmlElement& entry, bool redo);
  // The points the user hid on their own are shown with their shape.
  records::PointMarks marks_{&Shape::Hidden};
};
