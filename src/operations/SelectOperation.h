#pragma once
// An operation that acts on chosen figures: for a slide, a turn, a resize
// or a flip, the figures it moves.
#include "model/FigsList.h"
#include "operations/Operation.h"

class SelectOperation : public Operation {
public:
    FigsList Figs;
};
