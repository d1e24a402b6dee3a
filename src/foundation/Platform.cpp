// See Platform.h.
#include "foundation/Platform.h"

#include <chrono>

namespace homara {
namespace {

// Keeps the process-wide timer, clock and key services behind three pointers that Install sets
// together. Each accessor checks its pointer on every call and falls back to a static default
// while it is null, so callers get a usable reference even before Install. The default timer drops
// its handler but still reports Start and Stop through Active.
class TInertTimer final : public ITimer {
 public:
  void Start(int) override { active_ = true; }
  void Stop() override { active_ = false; }
  bool Active() const override { return active_; }
  void SetHandler(std::function<void()>) override {}

 private:
  bool active_ = false;
};

class TInertTimerFactory final : public ITimerFactory {
 public:
  std::unique_ptr<ITimer> CreateTimer() override { return std::make_unique<TInertTimer>(); }
};

class TSteadyClock final : public IClock {
 public:
  std::int64_t NowMs() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  // The inherited NowUs multiplies NowMs by 1000 and would only move in steps of 1000.
  std::int64_t NowUs() const override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

class TNoKeys final : public IKeyState {
 public:
  bool IsDown(int) const override { return false; }
};

TInertTimerFactory g_inertTimers;
TSteadyClock g_steadyClock;
TNoKeys g_noKeys;

// Borrowed, never deleted here: an installed service must outlive its use, and null brings the
// default back.
ITimerFactory* g_timers = nullptr;
IClock* g_clock = nullptr;
IKeyState* g_keys = nullptr;

}  // namespace

void TPlatform::Install(ITimerFactory* timers, IClock* clock, IKeyState* keys) {
  g_timers = timers;
  g_clock = clock;
  g_keys = keys;
}

ITimerFactory& TPlatform::Timers() { return g_timers ? *g_timers : g_inertTimers; }
const IClock& TPlatform::Clock() { return g_clock ? *g_clock : g_steadyClock; }
const IKeyState& TPlatform::Keys() { return g_keys ? *g_keys : g_noKeys; }

}  // namespace homara
