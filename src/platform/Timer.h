#pragma once
// A timer of the event loop.  It ticks every Period milliseconds while it is
// Enabled and its Mode is not ModeOff; in ModeSingle it ticks once and turns
// its mode off.  Each tick runs Event_Action, which by default calls Action.
// A new timer is off (mode 0), enabled, with a period of 1000 ms.
//
// Subclasses override Event_Action.  A tick may drop the last owner of its
// own timer (an animation that ends itself): nothing touches the timer after
// Event_Action returns.  The timer binds to the platform current when it is
// made.
#include <functional>
#include <memory>

class TimerDriver;

class Timer {
public:
  enum : int { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };

  Timer();
  virtual ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int Period() const { return period_; }
  // Periods below 1 ms count as 1 ms.  A running timer restarts its count.
  void Period(int ms);
  int Mode() const { return mode_; }
  // Modes outside 0..2 turn the timer off.
  void Mode(int mode);
  bool Enabled() const { return enabled_; }
  void Enabled(bool on);

  bool Running() const { return enabled_ && mode_ != ModeOff; }

  std::function<void()> Action;
  virtual void Event_Action();

  // One tick, called by the platform; nothing when the timer is not running.
  void Fire();

private:
  int period_ = 1000;
  int mode_ = ModeOff;
  bool enabled_ = true;
  std::unique_ptr<TimerDriver> driver_;
};
