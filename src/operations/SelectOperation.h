#pragma once
// An operation that acts on chosen figures: for a slide, a turn, a resize
// or a flip, the figures it moves; and the candidate it highlights, which
// the canvas's context choice can complete it with.
#include "model/FigsList.h"
#include "operations/Operation.h"

class Shape;

class SelectOperation : public Operation {
public:
    FigsList Figs;
    // The candidate highlighted under the pointer; none when there is none.
    Shape* CurrentHighlightedShape = nullptr;
    // The highlighted candidate becomes the chosen one.
    virtual void selection() {}
    // Runs the operation at once on what has been chosen.
    virtual void ImmediateDoOperation() {}
};
