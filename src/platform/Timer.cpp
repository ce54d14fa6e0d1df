#include "platform/Timer.h"

#include "platform/Platform.h"
#include "platform/TimerDriver.h"

Timer::Timer() : driver_(Platform::Current().NewTimerDriver(*this)) {}

Timer::~Timer() = default;

void Timer::Period(int ms) {
  period_ = ms < 1 ? 1 : ms;
  if (driver_) driver_->Changed();
}

void Timer::Mode(int mode) {
  mode_ = (mode >= ModeOff && mode <= ModeMultiple) ? mode : ModeOff;
  if (driver_) driver_->Changed();
}

void Timer::Enabled(bool on) {
  enabled_ = on;
  if (driver_) driver_->Changed();
}

void Timer::Event_Action() {
  // A copy, so that the callable survives an action that drops the timer.
  if (auto action = Action) action();
}

void Timer::Fire() {
  if (!Running()) return;
  if (mode_ == ModeSingle) {
    mode_ = ModeOff;
    if (driver_) driver_->Changed();
  }
  Event_Action();  // may destroy *this
}
