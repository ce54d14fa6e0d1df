#pragma once
// The timer that animates the application of a transformation: the part
// the shapes read while it runs, the kind of the transformation shown.  Its
// steps belong to the transformations' animation code.
#include <cstdint>

#include "platform/Timer.h"

class TsfTimer : public Timer {
public:
  // The kind of the animated transformation (Transformation::type).
  std::int64_t type = 0;
};
