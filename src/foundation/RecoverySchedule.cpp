// See RecoverySchedule.h.
#include "foundation/RecoverySchedule.h"

#include <algorithm>
#include <limits>

namespace homara {

// Calls Write from a timer that works as a one-shot: Tick switches it off and arms it again only
// while work is waiting. Activity notes the time and arms the timer if it is off. After a
// successful write nothing is pending until the next Activity.
TRecoverySchedule::TRecoverySchedule(THooks hooks, int idleMs) : hooks_(std::move(hooks)), idleMs_(idleMs) {
  timer_.SetEnabled(false);
  timer_.SetOnTimer([this] { Tick(); });
}

void TRecoverySchedule::SetInterval(int intervalMs) {
  intervalMs_ = std::max(0, intervalMs);
  if (intervalMs_ == 0) timer_.SetEnabled(false);
}

void TRecoverySchedule::Activity() {
  lastActivity_ = TPlatform::Clock().NowMs();
  // Armed already: the tick finds the later activity and waits on; no timer churn per mouse move.
  if (intervalMs_ > 0 && !timer_.Running()) ArmIn(idleMs_);
}

void TRecoverySchedule::Wrote() { lastWrite_ = TPlatform::Clock().NowMs(); }

void TRecoverySchedule::Tick() {
  timer_.SetEnabled(false);
  if (intervalMs_ == 0 || !hooks_.HasWork || !hooks_.HasWork()) return;
  const std::int64_t now = TPlatform::Clock().NowMs();
  std::int64_t due = lastActivity_ + idleMs_;
  // With an idle time of 2000, an interval of 60000, activity at 100000 and a write at 50000, due
  // is max(102000, 110000) = 110000.
  if (lastWrite_) due = std::max(due, *lastWrite_ + intervalMs_);
  if (now < due) {
    ArmIn(due - now);
    return;
  }
  if (hooks_.Write && hooks_.Write()) {
    Wrote();
  } else {
    ArmIn(idleMs_);
  }
}

void TRecoverySchedule::ArmIn(std::int64_t ms) {
  timer_.SetEnabled(false);
  timer_.SetInterval(static_cast<int>(std::clamp<std::int64_t>(ms, 1, std::numeric_limits<int>::max())));
  timer_.SetEnabled(true);
}

}  // namespace homara
