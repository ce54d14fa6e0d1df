#pragma once
// The clicked point, or the chosen shapes, hidden or shown again; the
// candidate under the mouse is drawn even when hidden.  Undo and redo
// swap them again.
#include <string>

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
  void UndoOperation(const XmlElement& entry) override;
};
