// Fakes of the platform's timers, clock and key state for tests of every subsystem: time moves only
// when a test advances it, and due timers then fire in order, so timed behaviours need no sleeping.
#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "foundation/Platform.h"

namespace homara {

class TFakeClock final : public IClock {
 public:
  std::int64_t NowMs() const override { return now_; }
  void SetNowMs(std::int64_t now) { now_ = now; }

 private:
  std::int64_t now_ = 0;
};

class TFakeKeyState final : public IKeyState {
 public:
  bool IsDown(int keyCode) const override { return down_.count(keyCode) != 0; }
  void SetDown(int keyCode, bool down);
  void ReleaseAll() { down_.clear(); }

 private:
  std::set<int> down_;
};

// Timers made here run on the given fake clock. AdvanceBy moves the clock forward and fires every
// timer that falls due on the way, earliest first (ties in the order they were started), with the
// clock set to each firing's due time while its handler runs.
class TFakeTimerFactory final : public ITimerFactory {
 public:
  explicit TFakeTimerFactory(TFakeClock& clock);
  ~TFakeTimerFactory() override;

  std::unique_ptr<ITimer> CreateTimer() override;

  void AdvanceBy(std::int64_t ms);
  // Timers currently running.
  int ActiveCount() const;
  // Timers created and not yet destroyed.
  int LiveCount() const;
  // Makes CreateTimer answer null, as a system without timers left would.
  void SetExhausted(bool exhausted) { exhausted_ = exhausted; }

  struct TState;

 private:
  TFakeClock& clock_;
  std::shared_ptr<TState> state_;
  bool exhausted_ = false;
};

// The three fakes together, installed into TPlatform for the object's lifetime.
class TFakePlatform {
 public:
  TFakePlatform();
  ~TFakePlatform();
  TFakePlatform(const TFakePlatform&) = delete;
  TFakePlatform& operator=(const TFakePlatform&) = delete;

  void AdvanceBy(std::int64_t ms) { timers.AdvanceBy(ms); }
  std::int64_t NowMs() const { return clock.NowMs(); }

  TFakeClock clock;
  TFakeKeyState keys;
  TFakeTimerFactory timers{clock};
};

}  // namespace homara
