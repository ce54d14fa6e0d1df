/*
 * Checks timers against a headless platform whose clock moves only when a test advances it, so
 * tick times are exact and no test waits. The fixture installs a fresh platform before each test
 * and removes it afterwards. Tests set an action, a period and a mode, then either advance the
 * clock, which ticks the timers that fall due, or tick one timer directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/HeadlessPlatform.h"
#include "platform/Timer.h"

namespace {
class TimerTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto p = std::make_unique<HeadlessPlatform>();
    // Install takes ownership, so the raw pointer is taken first; it is valid only until the next
    // Install.
    platform = p.get();
    Platform::Install(std::move(p));
  }
  void TearDown() override { Platform::Install(nullptr); }
  HeadlessPlatform* platform = nullptr;
};

TEST_F(TimerTest, NewTimerIsOffUntilItsModeIsSet) {
  auto t = Platform::Current().NewTimer();
  int ticks = 0;
  t->Action = [&] { ++ticks; };
  EXPECT_EQ(t->Mode(), Timer::ModeOff);
  EXPECT_TRUE(t->Enabled());
  platform->AdvanceTimers(5000);
  // Enabled alone is not enough: with the mode off, even a direct tick is refused.
  EXPECT_FALSE(platform->Tick(*t));
  EXPECT_EQ(ticks, 0);
}

TEST_F(TimerTest, RepeatingTimerTicksOncePerPeriod) {
  Timer t;
  std::vector<long long> at;
  // The clock read inside a tick shows that tick's due time, not the end of the advance, hence 50,
  // 100, 150 rather than 160.
  t.Action = [&] { at.push_back(platform->Microseconds() / 1000); };
  t.Period(50);
  t.Mode(Timer::ModeMultiple);
  platform->AdvanceTimers(49);
  EXPECT_TRUE(at.empty());
  platform->AdvanceTimers(111);  // to 160 ms
  EXPECT_EQ(at, (std::vector<long long>{50, 100, 150}));
  EXPECT_EQ(platform->Microseconds(), 160000);
  EXPECT_EQ(platform->TickCount(), 9);  // 160 ms is 9.6 sixtieths
  t.Enabled(false);
  platform->AdvanceTimers(500);
  EXPECT_EQ(at.size(), 3u);
  EXPECT_EQ(platform->RunningTimers(), 0);
}

TEST_F(TimerTest, SingleTimerTicksOnceAndTurnsOff) {
  Timer t;
  int ticks = 0;
  t.Action = [&] { ++ticks; };
  t.Period(10);
  t.Mode(Timer::ModeSingle);
  platform->AdvanceTimers(100);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(t.Mode(), Timer::ModeOff);
  EXPECT_FALSE(platform->Tick(t));
}

TEST_F(TimerTest, SubclassOverridesTheTick) {
  struct Countdown : Timer {
    int left = 3;
    void Event_Action() override {
      if (--left == 0) Mode(ModeOff);
    }
  } t;
  t.Period(50);
  t.Mode(Timer::ModeMultiple);
  // The third tick brings left to 0 and turns the timer off; if the last two got through, left
  // would end at -2.
  for (int i = 0; i < 5; ++i) platform->Tick(t);
  EXPECT_EQ(t.left, 0);
  EXPECT_FALSE(t.Running());
}

TEST_F(TimerTest, ATickMayDestroyItsOwnTimer) {
  // An animation that ends itself on its last tick, as the running
  // animation holder does.
  std::unique_ptr<Timer> holder = std::make_unique<Timer>();
  int ticks = 0;
  holder->Action = [&] {
    // The reset destroys the function now running, so nothing may follow it here.
    if (++ticks == 2) holder.reset();
  };
  holder->Period(50);
  holder->Mode(Timer::ModeMultiple);
  platform->AdvanceTimers(1000);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(holder, nullptr);
  EXPECT_EQ(platform->RunningTimers(), 0);
}

TEST_F(TimerTest, TimersTickInTimeOrderAndMayStartOthers) {
  std::string log;
  Timer fast, slow;
  std::unique_ptr<Timer> late;
  fast.Action = [&] { log += "f"; };
  slow.Action = [&] {
    log += "s";
    // Slow ticks at 45 and 90; without this guard the second would start another timer, due at
    // 100, and add an L.
    if (!late) {
      late = std::make_unique<Timer>();
      late->Action = [&] { log += "L"; };
      late->Period(10);
      late->Mode(Timer::ModeSingle);
    }
  };
  fast.Period(30);
  slow.Period(45);
  fast.Mode(Timer::ModeMultiple);
  slow.Mode(Timer::ModeMultiple);
  platform->AdvanceTimers(100);
  // f30 s45 L55 f60, then f90 before s90: equal times go in the order the
  // timers were made
  EXPECT_EQ(log, "fsLffs");
}

TEST_F(TimerTest, ChangingThePeriodRestartsTheCount) {
  Timer t;
  int ticks = 0;
  t.Action = [&] { ++ticks; };
  t.Period(100);
  t.Mode(Timer::ModeMultiple);
  platform->AdvanceTimers(80);
  t.Period(100);  // same period: the count goes on
  platform->AdvanceTimers(30);
  EXPECT_EQ(ticks, 1);
  // Had the count from 100 gone on, the tick would come at 150 and the check at 155 would see 2.
  t.Period(50);  // at 110 ms: next tick at 160
  platform->AdvanceTimers(45);
  EXPECT_EQ(ticks, 1);
  platform->AdvanceTimers(5);
  EXPECT_EQ(ticks, 2);
  t.Period(0);
  EXPECT_EQ(t.Period(), 1);
  t.Mode(9);
  EXPECT_EQ(t.Mode(), Timer::ModeOff);
}

TEST_F(TimerTest, TimerOutlivingItsPlatformStaysQuiet) {
  auto t = std::make_unique<Timer>();
  int ticks = 0;
  t->Action = [&] { ++ticks; };
  t->Mode(Timer::ModeMultiple);
  // This destroys the fixture's platform, so its pointer must not be used below.
  Platform::Install(std::make_unique<HeadlessPlatform>());
  t->Period(10);  // its platform is gone: nothing to tell, nothing breaks
  HeadlessPlatform::Installed()->AdvanceTimers(100);
  EXPECT_EQ(ticks, 0);
  t.reset();
}
}  // namespace
