#pragma once
// The duplicate operation, which copies figures and drags the copy.  The
// part the model reads while it runs: its class.
#include "operations/OperationCodes.h"
#include "operations/SelectAndDragOperation.h"

class Duplicate : public SelectAndDragOperation {
public:
  Duplicate() { OpId = OperationCode::Duplicate; }
};
