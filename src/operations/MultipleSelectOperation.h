#pragma once
// The base of the operations that need several items picked one after the
// other: each press offers the highlighted candidate as the next item, and
// the press that sets the last one runs and ends the operation.
#include <cstdint>

#include "operations/SelectOperation.h"

class MultipleSelectOperation : public SelectOperation {
public:
  // Counted from 1.
  std::int64_t CurrentItemToSet = 1;
  std::int64_t NumberOfItemsToSelect = 0;

  void Constructor() override;
  void EndOperation() override;
  void MouseDown(const BasicPoint& p) override;
  bool OperationFinished() override { return FinishedSelecting(); }
  void Paint(Graphics& g) override { paint(g); }

  virtual bool FinishedSelecting() { return NumberOfItemsToSelect < CurrentItemToSet; }
  virtual void NextItem() { ++CurrentItemToSet; }
  virtual bool SetItem(Shape*) { return false; }
  virtual void Visremove(Shape* s);

protected:
  // Runs DoOperation under the wait cursor; a failure gives the arrow back
  // and makes the next press pick item `retry` again before it passes on.
  void RunDoOperation(std::int64_t retry);
};
