#pragma once
// A recorded construction replayed on new initial objects: the part the
// construction graph calls.  The steps and their replay belong to the
// macros' own code.
class MacConstructionInfo;

class Macro {
public:
    Macro() = default;
    Macro(const Macro&) = delete;
    Macro& operator=(const Macro&) = delete;
    virtual ~Macro() = default;

    // Replays the application described by info on the current state of its
    // initial objects and marks its real final shapes valid or invalid.
    virtual void MacExe(MacConstructionInfo& info) { (void)info; }
};
