// Small interfaces over the platform's timers, clock and key state. The user interface installs
// Qt implementations; tests install the fakes of FakePlatform.h, so that 10/100/200/300 ms
// behaviours are tested without sleeping.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace homara {

// A restartable interval timer. It fires its handler every interval until stopped.
class ITimer {
 public:
  virtual ~ITimer() = default;
  virtual void Start(int intervalMs) = 0;
  virtual void Stop() = 0;
  virtual bool Active() const = 0;
  virtual void SetHandler(std::function<void()> handler) = 0;
};

class ITimerFactory {
 public:
  virtual ~ITimerFactory() = default;
  // Null when the system has no timer left.
  virtual std::unique_ptr<ITimer> CreateTimer() = 0;
};

class IClock {
 public:
  virtual ~IClock() = default;
  // Milliseconds since an arbitrary fixed point.
  virtual std::int64_t NowMs() const = 0;
  // Microseconds since the same point, for the high-resolution stopwatch; clocks without a finer
  // source need not override it.
  virtual std::int64_t NowUs() const { return NowMs() * 1000; }
};

// Virtual key codes as the design uses them (the Windows VK values).
enum TKeyCode : int {
  kKeyBack = 0x08,
  kKeyTab = 0x09,
  kKeyReturn = 0x0D,
  kKeyShift = 0x10,
  kKeyControl = 0x11,
  kKeyMenu = 0x12,
  kKeyEscape = 0x1B,
  kKeySpace = 0x20,
  kKeyPrior = 0x21,
  kKeyNext = 0x22,
  kKeyEnd = 0x23,
  kKeyHome = 0x24,
  kKeyLeft = 0x25,
  kKeyUp = 0x26,
  kKeyRight = 0x27,
  kKeyDown = 0x28,
  kKeyInsert = 0x2D,
  kKeyDelete = 0x2E,
  kKeyF1 = 0x70,
  kKeyF3 = 0x72,
  kKeyF8 = 0x77,
  kKeyLButton = 0x01,
  kKeyRButton = 0x02,
  kKeyMButton = 0x04
};

class IKeyState {
 public:
  virtual ~IKeyState() = default;
  // Whether the key (or mouse button) is held down right now.
  virtual bool IsDown(int keyCode) const = 0;
};

// The one place where the installed platform services live. Unset services fall back to
// harmless defaults (a steady clock, no keys down, timers that never fire).
class TPlatform {
 public:
  static void Install(ITimerFactory* timers, IClock* clock, IKeyState* keys);
  static ITimerFactory& Timers();
  static const IClock& Clock();
  static const IKeyState& Keys();
};

}  // namespace homara
