// A window-style timer (interval, enabled flag, tag, handler) over the platform's timers, with
// Restart, which the main window uses to postpone its one-shot timers on every new event.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#include "foundation/Platform.h"

namespace homara {

// The system has no timer left.
class TOutOfResources : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs while enabled, with a non-zero interval and a handler; changing any of them re-arms it.
class TTimerExt {
 public:
  TTimerExt();
  ~TTimerExt();
  TTimerExt(const TTimerExt&) = delete;
  TTimerExt& operator=(const TTimerExt&) = delete;

  int Interval() const { return interval_; }
  void SetInterval(int intervalMs);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  void SetOnTimer(std::function<void()> handler);
  bool HasOnTimer() const { return static_cast<bool>(handler_); }

  // When enabled: stop and start again with the current interval, so the next tick comes one
  // full interval from now. Throws TOutOfResources ("Not enough timers available") when the
  // system refuses a timer; the timer is then stopped.
  void Restart();

  // Whether the underlying timer is counting.
  bool Running() const;

 private:
  void UpdateTimer();
  void Tick();

  std::unique_ptr<ITimer> timer_;
  std::function<void()> handler_;
  int interval_ = 1000;
  int tag_ = 0;
  bool enabled_ = true;
};

}  // namespace homara
