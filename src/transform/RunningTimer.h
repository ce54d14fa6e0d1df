#pragma once
// What the timers that drive an operation share about Globals::dret, the
// one running animation: taking their own timer out of it at their end, and
// the end of a tick that failed.
#include <functional>
#include <memory>

#include "platform/Timer.h"

class Operation;
class WindContent;

namespace RunningTimer {

// Globals::dret's timer when it is t, taken out of Globals::dret: the
// caller keeps it alive until its tick returns.  None when Globals::dret
// holds another timer or none.
std::unique_ptr<Timer> Release(const Timer* t);

// Runs one step of t on op.  A step that throws stops and releases t, ends
// op, frees the history of doc and gives the standard cursor back, then the
// exception goes on.
template <class F>
void Guarded(Timer& t, Operation* op, WindContent* doc, F&& step);

// The end of a failed step once its timer is released: op ended and
// finished, the history of doc free, the standard cursor.
void Abandon(Operation* op, WindContent* doc);

// Runs a tick as one frame of the canvas: the renders it asks for (the
// operation's and the timer's own) make one, which the frame shows.
void Frame(const std::function<void()>& tick);

template <class F>
void Guarded(Timer& t, Operation* op, WindContent* doc, F&& step) {
  try {
    step();
  } catch (...) {
    // Released here and dropped as the exception leaves: nothing of t runs
    // after this block.
    const std::unique_ptr<Timer> stopped = Release(&t);
    if (stopped) stopped->Enabled(false);
    Abandon(op, doc);
    throw;
  }
}

}  // namespace RunningTimer
