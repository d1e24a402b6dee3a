// See FakePlatform.h.
#include "foundation/FakePlatform.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace homara {

// Simulates time for timers. A factory and the timers it creates share one TState, which lists the
// living timers and holds the clock pointer and a start counter. Each timer enters the list when
// constructed and leaves it when destroyed, so AdvanceBy can repeatedly pick the earliest due
// timer, set the clock to it and fire it until nothing is due by the target. TFakePlatform
// installs the three fakes in TPlatform and puts null pointers back when destroyed.
void TFakeKeyState::SetDown(int keyCode, bool down) {
  if (down)
    down_.insert(keyCode);
  else
    down_.erase(keyCode);
}

class TFakeTimer;

struct TFakeTimerFactory::TState {
  // Not owned; the timer's destructor removes its entry, so no pointer here dangles.
  std::vector<TFakeTimer*> timers;
  // Null once the factory is gone; timers that outlive it then keep the last time seen.
  const TFakeClock* clock = nullptr;
  std::int64_t now = 0;
  std::uint64_t nextStartSequence = 0;

  std::int64_t Now() {
    if (clock) now = clock->NowMs();
    return now;
  }
};

class TFakeTimer final : public ITimer {
 public:
  explicit TFakeTimer(std::shared_ptr<TFakeTimerFactory::TState> state) : state_(std::move(state)) {
    state_->timers.push_back(this);
  }
  ~TFakeTimer() override {
    auto& timers = state_->timers;
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
  }

  // Starting a running timer reschedules it from the present time and puts it behind others with
  // the same due time.
  void Start(int intervalMs) override {
    // A zero interval would fire endlessly within one advance; like "as soon as possible", it
    // becomes the smallest step the fake clock has.
    interval_ = std::max(intervalMs, 1);
    due_ = state_->Now() + interval_;
    sequence_ = state_->nextStartSequence++;
    active_ = true;
  }
  void Stop() override { active_ = false; }
  bool Active() const override { return active_; }
  void SetHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

  std::int64_t Due() const { return due_; }
  std::uint64_t Sequence() const { return sequence_; }

  void Fire() {
    // Counts from the previous due time, not the clock: started at 0 with interval 10, the timer
    // fires at 10, 20 and 30 within AdvanceBy(30). Rescheduling comes before the handler so that a
    // Stop or Start made there has the last word.
    due_ += interval_;
    sequence_ = state_->nextStartSequence++;
    // The handler may destroy this timer; run a copy so the running function outlives it.
    std::function<void()> handler = handler_;
    if (handler) handler();
  }

 private:
  std::shared_ptr<TFakeTimerFactory::TState> state_;
  std::function<void()> handler_;
  int interval_ = 1;
  std::int64_t due_ = 0;
  std::uint64_t sequence_ = 0;
  bool active_ = false;
};

TFakeTimerFactory::TFakeTimerFactory(TFakeClock& clock) : clock_(clock), state_(std::make_shared<TState>()) {
  state_->clock = &clock_;
}

TFakeTimerFactory::~TFakeTimerFactory() { state_->clock = nullptr; }

std::unique_ptr<ITimer> TFakeTimerFactory::CreateTimer() {
  if (exhausted_) return nullptr;
  return std::make_unique<TFakeTimer>(state_);
}

void TFakeTimerFactory::AdvanceBy(std::int64_t ms) {
  // A negative step counts as zero, which still fires timers already due.
  const std::int64_t target = state_->Now() + std::max<std::int64_t>(ms, 0);
  for (;;) {
    TFakeTimer* next = nullptr;
    // Searched afresh each round, because a handler may start, stop, create or destroy timers.
    for (TFakeTimer* timer : state_->timers) {
      if (!timer->Active() || timer->Due() > target) continue;
      if (!next || timer->Due() < next->Due() ||
          (timer->Due() == next->Due() && timer->Sequence() < next->Sequence()))
        next = timer;
    }
    if (!next) break;
    // An overdue timer fires at the present time; the clock is not set back to its due time.
    clock_.SetNowMs(std::max(state_->Now(), next->Due()));
    next->Fire();
  }
  // A handler may itself have moved the clock past the target; it then stays there.
  if (state_->Now() < target) clock_.SetNowMs(target);
}

int TFakeTimerFactory::ActiveCount() const {
  return static_cast<int>(
      std::count_if(state_->timers.begin(), state_->timers.end(), [](TFakeTimer* t) { return t->Active(); }));
}

int TFakeTimerFactory::LiveCount() const { return static_cast<int>(state_->timers.size()); }

TFakePlatform::TFakePlatform() { TPlatform::Install(&timers, &clock, &keys); }
TFakePlatform::~TFakePlatform() { TPlatform::Install(nullptr, nullptr, nullptr); }

}  // namespace homara
