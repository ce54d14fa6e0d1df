#pragma once
// The arrow head drawn on a shape's sides: the part the model makes.  Its
// outline, turned to a side's direction and coloured when it is drawn,
// belongs to the shapes' drawing code.
class Tip {
public:
    Tip() = default;
    virtual ~Tip() = default;
};
