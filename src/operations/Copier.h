#pragma once
// The copy of chosen figures.  The part the model reads while it runs: its
// class.
#include "operations/SelectOperation.h"

class Copier : public SelectOperation {};
