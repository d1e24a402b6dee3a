// When the recovery copy is written: after a change, once the user has left the program alone for
// a short while, and no sooner than the interval after the previous copy, so the copy never gets in
// the way of a gesture and the disk is not written at every stroke.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "foundation/FoundationConstants.h"
#include "foundation/TimerExt.h"

namespace homara {

class TRecoverySchedule {
 public:
  struct THooks {
    // Whether there is anything new to write (the document changed since the last copy).
    std::function<bool()> HasWork;
    // Writes the copy; false when it cannot be written now (tried again after the next pause).
    std::function<bool()> Write;
  };

  explicit TRecoverySchedule(THooks hooks, int idleMs = kRecoveryIdleMs);

  // Milliseconds between copies at the most; 0 writes none.
  void SetInterval(int intervalMs);
  int Interval() const { return intervalMs_; }
  // The user did something (or the document changed): the pause starts again.
  void Activity();
  // A copy was written now, by the schedule or otherwise (the fatal path, a copy taken over).
  void Wrote();
  // There is no copy any more (the work was saved or dropped): the next one, of new work, waits
  // for the pause alone.
  void Cleared() { lastWrite_.reset(); }
  // Whether a check is pending.
  bool Armed() const { return timer_.Running(); }

 private:
  void Tick();
  void ArmIn(std::int64_t ms);

  THooks hooks_;
  int idleMs_;
  int intervalMs_ = 0;
  TTimerExt timer_;
  std::int64_t lastActivity_ = 0;
  std::optional<std::int64_t> lastWrite_;
};

}  // namespace homara
