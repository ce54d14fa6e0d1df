#pragma once
// The duplicate operation, which copies figures and drags the copy.  The
// part the model reads while it runs: its class.
#include "operations/SelectAndDragOperation.h"

class Duplicate : public SelectAndDragOperation {};
