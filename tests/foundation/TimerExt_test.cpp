// The restartable timer and the stopwatch, on the fake clock.
#include "foundation/TimerExt.h"

#include <gtest/gtest.h>

#include "foundation/Counter.h"
#include "foundation/FakePlatform.h"

namespace homara {
namespace {

TEST(TimerExt, RestartPostponesTheNextTick) {
  TFakePlatform platform;
  TTimerExt timer;
  int ticks = 0;
  timer.SetInterval(200);
  timer.SetOnTimer([&] { ++ticks; });
  platform.AdvanceBy(150);
  timer.Restart();  // a new event 150 ms in: the tick moves to 350
  platform.AdvanceBy(150);
  EXPECT_EQ(ticks, 0);
  platform.AdvanceBy(50);
  EXPECT_EQ(ticks, 1);
  platform.AdvanceBy(200);
  EXPECT_EQ(ticks, 2);
}

TEST(TimerExt, OneShotUseAndConditionsForRunning) {
  TFakePlatform platform;
  TTimerExt timer;
  int ticks = 0;
  timer.SetEnabled(false);
  timer.SetInterval(10);
  timer.SetOnTimer([&] {
    ++ticks;
    timer.SetEnabled(false);  // the main window's one-shot timers stop themselves
  });
  timer.Restart();  // disabled: nothing starts
  platform.AdvanceBy(100);
  EXPECT_EQ(ticks, 0);
  timer.SetEnabled(true);
  platform.AdvanceBy(100);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(timer.Running());
  timer.SetEnabled(true);
  timer.SetInterval(0);  // no interval: not running
  EXPECT_FALSE(timer.Running());
  timer.SetTag(7);
  EXPECT_EQ(timer.Tag(), 7);
}

TEST(TimerExt, RefusedTimerThrowsAndLeavesItStopped) {
  TFakePlatform platform;
  TTimerExt timer;
  timer.SetOnTimer([] {});
  ASSERT_TRUE(timer.Running());
  platform.timers.SetExhausted(true);
  try {
    timer.Restart();
    FAIL() << "no exception";
  } catch (const TOutOfResources& e) {
    EXPECT_STREQ(e.what(), "Not enough timers available");
  }
  EXPECT_FALSE(timer.Running());
}

TEST(Counter, ElapsedSecondsFollowsTheClock) {
  TFakePlatform platform;
  const std::int64_t start = CounterNow();
  platform.AdvanceBy(1500);
  EXPECT_DOUBLE_EQ(ElapsedSeconds(start), 1.5);
}

}  // namespace
}  // namespace homara
