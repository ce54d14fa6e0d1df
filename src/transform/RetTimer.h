#pragma once
// The flip timer, which shows a flip or an axial symmetry as a half turn in
// space: the part the shapes read while it runs, its class.
#include "transform/TsfTimer.h"

class RetTimer : public TsfTimer {};
