#pragma once
// The prolong operation: the part the shapes read while it runs.  A line
// finished while it is the document's current operation records the side of
// the polygon it prolongs.
#include "operations/OperationCodes.h"
#include "operations/SelectOperation.h"

class Prolonger : public SelectOperation {
public:
  Prolonger() { OpId = OperationCode::Prolonger; }
};
