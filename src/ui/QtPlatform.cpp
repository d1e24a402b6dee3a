// See QtPlatform.h.
#include "ui/QtPlatform.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <chrono>

namespace homara {
namespace {

// Backs the TPlatform services with Qt timers, a steady clock and the keyboard and mouse state.
// InstallQtPlatform creates the services, keeps them in the globals below and hands TPlatform
// plain pointers; UninstallQtPlatform withdraws those pointers before freeing anything. The key
// state watches the application's events and stores keys as VirtualKeyOf codes, the same codes
// IsDown is asked for.
class TQtTimer final : public ITimer {
 public:
  TQtTimer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // The handler may free this timer: it runs from a copy.
      std::function<void()> handler = handler_;
      // Nothing may touch a member after this call, since the timer may be gone by then.
      if (handler) handler();
    });
  }
  void Start(int intervalMs) override { timer_.start(intervalMs); }
  void Stop() override { timer_.stop(); }
  bool Active() const override { return timer_.isActive(); }
  void SetHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

 private:
  QTimer timer_;
  std::function<void()> handler_;
};

// The steady clock does not jump when the system time is changed.
std::int64_t MonotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::unique_ptr<TQtTimerFactory> g_timers;
std::unique_ptr<TQtClock> g_clock;
// A plain pointer, because the application object is its parent and owns it too.
TQtKeyState* g_keys = nullptr;

}  // namespace

std::unique_ptr<ITimer> TQtTimerFactory::CreateTimer() { return std::make_unique<TQtTimer>(); }

TQtClock::TQtClock() : startNs_(MonotonicNs()) {}
// Counts from construction and drops the fraction: 2,500,000 ns gives 2 here and 2500 from NowUs.
std::int64_t TQtClock::NowMs() const { return (MonotonicNs() - startNs_) / 1000000; }
std::int64_t TQtClock::NowUs() const { return (MonotonicNs() - startNs_) / 1000; }

int VirtualKeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Backspace:
      return kKeyBack;
    case Qt::Key_Tab:
      return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kKeyReturn;
    case Qt::Key_Shift:
      return kKeyShift;
    case Qt::Key_Control:
      return kKeyControl;
    case Qt::Key_Alt:
      return kKeyMenu;
    case Qt::Key_Escape:
      return kKeyEscape;
    case Qt::Key_Space:
      return kKeySpace;
    case Qt::Key_PageUp:
      return kKeyPrior;
    case Qt::Key_PageDown:
      return kKeyNext;
    case Qt::Key_End:
      return kKeyEnd;
    case Qt::Key_Home:
      return kKeyHome;
    case Qt::Key_Left:
      return kKeyLeft;
    case Qt::Key_Up:
      return kKeyUp;
    case Qt::Key_Right:
      return kKeyRight;
    case Qt::Key_Down:
      return kKeyDown;
    case Qt::Key_Insert:
      return kKeyInsert;
    case Qt::Key_Delete:
      return kKeyDelete;
    case Qt::Key_F1:
      return kKeyF1;
    case Qt::Key_F3:
      return kKeyF3;
    case Qt::Key_F8:
      return kKeyF8;
    default:
      // Qt's codes for digits and capital letters are their ASCII values, so they pass unchanged:
      // Key_A stays 0x41.
      if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
      return 0;
  }
}

bool TQtKeyState::IsDown(int keyCode) const {
  // Asks the window system for the modifiers at this moment, so they can be newer than the last
  // key event handled.
  const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
  const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
  switch (keyCode) {
    case kKeyShift:
      return mods.testFlag(Qt::ShiftModifier);
    case kKeyControl:
      return mods.testFlag(Qt::ControlModifier);
    case kKeyMenu:
      return mods.testFlag(Qt::AltModifier);
    case kKeyLButton:
      return buttons.testFlag(Qt::LeftButton);
    case kKeyRButton:
      return buttons.testFlag(Qt::RightButton);
    case kKeyMButton:
      return buttons.testFlag(Qt::MiddleButton);
    default:
      // Keys that VirtualKeyOf maps to 0 are never stored, so they read as up.
      return down_.count(keyCode) != 0;
  }
}

bool TQtKeyState::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // A held key can send repeated release and press pairs; following them would make it look
    // briefly up.
    if (!key->isAutoRepeat()) {
      const int vk = VirtualKeyOf(key->key());
      if (vk != 0) {
        if (type == QEvent::KeyPress) {
          // One press can pass this filter several times on its way through parent widgets; a set
          // makes the repeats harmless.
          down_.insert(vk);
        } else {
          down_.erase(vk);
        }
      }
    }
  } else if (type == QEvent::ApplicationDeactivate) {
    // Releases that happen in another application never reach us.
    down_.clear();
  }
  return QObject::eventFilter(watched, event);
}

void InstallQtPlatform() {
  if (!g_timers) g_timers = std::make_unique<TQtTimerFactory>();
  if (!g_clock) g_clock = std::make_unique<TQtClock>();
  // Without an application the key state stays null; a later call, once there is one, adds it and
  // installs it below.
  if (g_keys == nullptr && QCoreApplication::instance() != nullptr) {
    g_keys = new TQtKeyState;
    g_keys->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(g_keys);
  }
  TPlatform::Install(g_timers.get(), g_clock.get(), g_keys);
}

void UninstallQtPlatform() {
  TPlatform::Install(nullptr, nullptr, nullptr);
  // Must run while the application lives: as parent, it would otherwise have deleted this object
  // already.
  delete g_keys;
  g_keys = nullptr;
  g_clock.reset();
  g_timers.reset();
}

}  // namespace homara
