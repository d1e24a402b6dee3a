// The Qt side of the platform interfaces: QTimer-based timers, a monotonic clock and the keyboard
// and mouse state, installed into TPlatform at start-up (tests install the fakes instead).
#pragma once

#include <QObject>
#include <memory>
#include <set>

#include "foundation/Platform.h"

namespace homara {

class TQtTimerFactory final : public ITimerFactory {
 public:
  std::unique_ptr<ITimer> CreateTimer() override;
};

class TQtClock final : public IClock {
 public:
  TQtClock();
  std::int64_t NowMs() const override;
  std::int64_t NowUs() const override;

 private:
  std::int64_t startNs_ = 0;
};

// Modifiers and mouse buttons come from Qt's own state; other keys (the walk-through's arrows)
// are followed through an application-wide event filter, since X11 offers no asynchronous query.
class TQtKeyState final : public QObject, public IKeyState {
 public:
  bool IsDown(int keyCode) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::set<int> down_;
};

// Creates the three services once and installs them (needs a QApplication). Safe to call twice.
void InstallQtPlatform();
// Removes them again before the application object goes away.
void UninstallQtPlatform();

// The design's virtual key code of a Qt key, or 0.
int VirtualKeyOf(int qtKey);

}  // namespace homara
