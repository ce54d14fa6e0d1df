/*
 * Looks after the one animation held in Globals::dret: Release moves its ownership to the caller,
 * Abandon tidies up after a failed step, and Frame runs a tick through the canvas, or directly
 * without one.
 */
#include "transform/RunningTimer.h"

#include "app/Globals.h"
#include "document/WindContent.h"
#include "operations/Operation.h"
#include "platform/Timer.h"
#include "render/CustomCanvas1.h"

namespace RunningTimer {

std::unique_ptr<Timer> Release(const Timer* t) {
  if (!t || Globals::dret.get() != t) return nullptr;
  return std::move(Globals::dret);
}

void Abandon(Operation* op, WindContent* doc) {
  if (op) {
    try {
      op->EndOperation();
    } catch (...) {
      // The first failure is the one reported.
    }
    // Set even when EndOperation threw.
    op->Finished = true;
  }
  if (doc) doc->isaundoredo = false;
  if (Globals::can) Globals::can->SetCursor(CustomCanvas1::Cursor::Arrow);
}

void Frame(const std::function<void()>& tick) {
  if (Globals::can) Globals::can->Tick(tick);
  else tick();
}

}  // namespace RunningTimer
