#pragma once
// The duplicate operation, which copies figures and drags the copy.  The
// part the model reads while it runs: its class, and whether the copy it
// drags is a point placed on a shape.
#include "operations/OperationCodes.h"
#include "operations/SelectAndDragOperation.h"

class Duplicate : public SelectAndDragOperation {
public:
  Duplicate() { OpId = OperationCode::Duplicate; }
  bool CopyPtSur = false;
};
