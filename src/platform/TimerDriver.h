#pragma once
// The platform side of one Timer: it calls Timer::Fire when a period has
// passed while the timer runs, and hears of every change of its settings.
class TimerDriver {
public:
  virtual ~TimerDriver() = default;
  // Period, Mode or Enabled changed: start, restart or stop the countdown.
  virtual void Changed() = 0;
};
