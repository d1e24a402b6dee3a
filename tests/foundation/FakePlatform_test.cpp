// The fake platform: time moves only when advanced, and due timers fire in order.
#include "foundation/FakePlatform.h"

#include <gtest/gtest.h>

#include <string>

namespace homara {
namespace {

TEST(FakePlatform, AdvancingFiresDueTimersInOrderAtTheirDueTimes) {
  TFakePlatform platform;
  std::string log;
  auto fast = TPlatform::Timers().CreateTimer();
  auto slow = TPlatform::Timers().CreateTimer();
  fast->SetHandler([&] { log += "f" + std::to_string(TPlatform::Clock().NowMs()) + " "; });
  slow->SetHandler([&] { log += "s" + std::to_string(TPlatform::Clock().NowMs()) + " "; });
  slow->Start(200);
  fast->Start(100);
  platform.AdvanceBy(99);
  EXPECT_EQ(log, "");
  platform.AdvanceBy(251);
  // At 200 both are due; the slow one was started first.
  EXPECT_EQ(log, "f100 s200 f200 f300 ");
  EXPECT_EQ(platform.NowMs(), 350);
  fast->Stop();
  platform.AdvanceBy(100);
  EXPECT_EQ(log, "f100 s200 f200 f300 s400 ");
  EXPECT_EQ(platform.timers.ActiveCount(), 1);
}

TEST(FakePlatform, HandlerMayStopOrDestroyItsOwnTimer) {
  TFakePlatform platform;
  int fired = 0;
  auto timer = TPlatform::Timers().CreateTimer();
  timer->SetHandler([&] {
    ++fired;
    timer.reset();
  });
  timer->Start(10);
  platform.AdvanceBy(100);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(platform.timers.LiveCount(), 0);
}

TEST(FakePlatform, KeysAndExhaustedTimersAndUninstall) {
  {
    TFakePlatform platform;
    platform.keys.SetDown(kKeyShift, true);
    EXPECT_TRUE(TPlatform::Keys().IsDown(kKeyShift));
    EXPECT_FALSE(TPlatform::Keys().IsDown(kKeyControl));
    platform.keys.ReleaseAll();
    EXPECT_FALSE(TPlatform::Keys().IsDown(kKeyShift));
    platform.timers.SetExhausted(true);
    EXPECT_EQ(TPlatform::Timers().CreateTimer(), nullptr);
    platform.clock.SetNowMs(5000);
    EXPECT_EQ(TPlatform::Clock().NowMs(), 5000);
  }
  // Back to the inert defaults once the fakes are gone.
  EXPECT_NE(TPlatform::Timers().CreateTimer(), nullptr);
}

}  // namespace
}  // namespace homara
