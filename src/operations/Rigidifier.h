#pragma once
// The rigidity of the chosen shapes switched, from the shape a duplicate
// or cut comes from to every duplicate and cut of it.  Cubes and the other
// shapes of family 10 or more are not offered.  Undo and redo switch again.
#include <string>

#include "operations/SelectOperation.h"

class Rigidifier : public SelectOperation {
public:
  Rigidifier() = default;

  void Constructor() override;
  void DoOperation() override;
  std::string GetName() override;
  Shape* GetShape(const BasicPoint& p) override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& entry) override;
  void UndoOperation(const XmlElement& entry) override;
};
