// When the recovery copy is written, on the fake clock: after a change once the user pauses, and no
// sooner than the interval after the previous copy.
#include "foundation/RecoverySchedule.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/FakePlatform.h"

namespace homara {
namespace {

constexpr int kIdle = 2000;
constexpr int kInterval = 180000;

// One step of a session: at `at` ms the user does something, optionally changing the document,
// or saving it (the copy goes).
struct TStep {
  std::int64_t at;
  bool change;
  bool saved = false;
};

struct TCase {
  const char* name;
  int interval;
  std::vector<TStep> steps;
  std::int64_t until;
  std::vector<std::int64_t> writes;  // when the copies are written
};

std::vector<std::int64_t> WritesOf(const TCase& c) {
  TFakePlatform platform;
  bool changed = false;
  std::vector<std::int64_t> writes;
  TRecoverySchedule schedule({[&] { return changed; },
                              [&] {
                                writes.push_back(platform.NowMs());
                                changed = false;
                                return true;
                              }},
                             kIdle);
  schedule.SetInterval(c.interval);
  for (const TStep& step : c.steps) {
    platform.AdvanceBy(step.at - platform.NowMs());
    if (step.change) changed = true;
    if (step.saved) {
      changed = false;
      schedule.Cleared();
    }
    schedule.Activity();
  }
  platform.AdvanceBy(c.until - platform.NowMs());
  return writes;
}

TEST(RecoverySchedule, WritesAfterAPauseAndAtMostOncePerInterval) {
  const TCase cases[] = {
      {"a change is kept once the user pauses", kInterval, {{1000, true}}, 10000, {3000}},
      {"nothing changed: nothing written", kInterval, {{1000, false}, {5000, false}}, 600000, {}},
      {"work without a pause postpones the copy",
       kInterval,
       {{1000, true}, {2500, false}, {4000, false}, {5500, false}},
       20000,
       {7500}},
      {"a second change waits for the interval after the first copy",
       kInterval,
       {{1000, true}, {10000, true}},
       600000,
       {3000, 3000 + kInterval}},
      {"a change after the interval is kept after its own pause",
       kInterval,
       {{1000, true}, {300000, true}},
       600000,
       {3000, 302000}},
      {"after a save new work is kept after its pause alone",
       kInterval,
       {{1000, true}, {4000, false, true}, {5000, true}},
       600000,
       {3000, 7000}},
      {"interval 0 keeps no copy", 0, {{1000, true}, {5000, true}}, 600000, {}},
  };
  for (const TCase& c : cases) EXPECT_EQ(WritesOf(c), c.writes) << c.name;
}

// A copy that cannot be written now (a dialog is open) is tried again after the next pause.
TEST(RecoverySchedule, ACopyRefusedNowIsTriedAgainAfterThePause) {
  TFakePlatform platform;
  bool quiet = false;
  std::vector<std::int64_t> writes;
  TRecoverySchedule schedule({[] { return true; },
                              [&] {
                                if (!quiet) return false;
                                writes.push_back(platform.NowMs());
                                return true;
                              }},
                             kIdle);
  schedule.SetInterval(kInterval);
  schedule.Activity();
  platform.AdvanceBy(5000);
  EXPECT_TRUE(writes.empty());
  quiet = true;
  platform.AdvanceBy(2000);
  EXPECT_EQ(writes, std::vector<std::int64_t>{6000});
}

}  // namespace
}  // namespace homara
