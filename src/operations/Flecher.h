#pragma once
// An arrow tip for the clicked shape, or none when it had one; again on
// undo and redo, which switch it back.
#include <string>

#include "operations/SelectOperation.h"

class Flecher : public SelectOperation {
public:
  Flecher() = default;

  void Constructor() override;
  void DoOperation() override;
  std::string GetName() override;
  void RedoOperation(const XmlElement& entry) override;
  void UndoOperation(const XmlElement& entry) override;
};
