#pragma once
// The flip of chosen figures over an axis: a figure operation that does not
// drag.  The part the model reads while it runs: its class.
#include "operations/OperationCodes.h"
#include "operations/SelectOperation.h"

class Retourner : public SelectOperation {
public:
  Retourner() { OpId = OperationCode::Retourner; }
};
