#pragma once
// The trace flag of the clicked shape switched; a trace switched on tells
// the document it holds traces.  Undo and redo switch it again.
#include <string>

#include "operations/SelectOperation.h"

class Tracer : public SelectOperation {
public:
  Tracer() = default;

  void Constructor() override;
  void DoOperation() override;
  std::string GetName() override;
  void RedoOperation(const XmlElement& entry) override;
  void UndoOperation(const XmlElement& entry) override;
};
