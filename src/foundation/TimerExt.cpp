// See TimerExt.h.
#include "foundation/TimerExt.h"

namespace homara {

TTimerExt::TTimerExt() = default;
TTimerExt::~TTimerExt() = default;

void TTimerExt::SetInterval(int intervalMs) {
  if (intervalMs < 0) intervalMs = 0;
  if (intervalMs == interval_) return;
  interval_ = intervalMs;
  UpdateTimer();
}

void TTimerExt::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  UpdateTimer();
}

void TTimerExt::SetOnTimer(std::function<void()> handler) {
  handler_ = std::move(handler);
  UpdateTimer();
}

void TTimerExt::Restart() {
  if (enabled_) UpdateTimer();
}

bool TTimerExt::Running() const { return timer_ && timer_->Active(); }

// Like a window timer, re-arming means killing the old one and asking the system for a new one,
// which it may refuse.
void TTimerExt::UpdateTimer() {
  timer_.reset();
  if (!enabled_ || interval_ == 0 || !handler_) return;
  timer_ = TPlatform::Timers().CreateTimer();
  if (!timer_) throw TOutOfResources("Not enough timers available");
  timer_->SetHandler([this] { Tick(); });
  timer_->Start(interval_);
}

void TTimerExt::Tick() {
  // The handler may free this timer; it runs from a copy.
  std::function<void()> handler = handler_;
  if (handler) handler();
}

}  // namespace homara
