#pragma once
// The opening of a document; while a document is read it is the document's
// current operation.
#include "operations/OperationCodes.h"
#include "operations/Operation.h"

class Ouvrir : public Operation {
public:
  Ouvrir() { OpId = OperationCode::Ouvrir; }
};
