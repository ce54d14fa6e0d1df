#pragma once
// An operation that chooses figures and drags them: the base of the slide,
// the turn, the resize, the point drag and the duplicate.  The part the
// model reads while one runs: its class.
#include "operations/SelectOperation.h"

class SelectAndDragOperation : public SelectOperation {};
