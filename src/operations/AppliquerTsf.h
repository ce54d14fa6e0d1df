#pragma once
// The application of a transformation to chosen shapes.  The part the
// model reads while it runs: its class.
#include "operations/SelectOperation.h"

class AppliquerTsf : public SelectOperation {};
