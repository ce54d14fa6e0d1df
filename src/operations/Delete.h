#pragma once
// The deletion of a chosen shape with what depends on it.  The part the
// model reads while it runs: its class.
#include "operations/SelectOperation.h"

class Delete : public SelectOperation {};
