// TForm1's input routing: viewport mouse events into the work manager's record, pointer moves
// coalesced by MouseMoveTimer (10 ms), wheel steps and resizes settled by SettleTimer (200 ms),
// the paint hooks, and the key preview (Escape, walk-through arrows, typed values).
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "editing/RootGL.h"
#include "foundation/AppState.h"
#include "foundation/Gbk.h"
#include "foundation/UICodes.h"
#include "render/ViewerGL.h"
#include "ui/ContainerStatusBar.h"
#include "ui/MainWindow.h"
#include "ui/PopListBox.h"
#include "ui/QtPlatform.h"
#include "ui/SubmitEdit.h"
#include "ui/TitleComboBox.h"

namespace homara {
namespace {

constexpr int kMoveCoalesceMs = 10;
constexpr int kSettleMs = 200;

std::uint32_t ShiftBits(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
  std::uint32_t bits = 0;
  if (mods & Qt::ShiftModifier) bits |= kShiftKey;
  if (mods & Qt::AltModifier) bits |= kAltKey;
  if (mods & Qt::ControlModifier) bits |= kCtrlKey;
  if (buttons & Qt::LeftButton) bits |= kLeftButton;
  if (buttons & Qt::RightButton) bits |= kRightButton;
  if (buttons & Qt::MiddleButton) bits |= kMiddleButton;
  return bits;
}

// (Re)starts a one-shot style timer so that it fires one full interval from now.
void StartTimer(TTimerExt& timer, int ms) {
  timer.SetEnabled(false);
  timer.SetInterval(ms);
  timer.SetEnabled(true);
}

bool IsTextInput(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) != nullptr || qobject_cast<const QTextEdit*>(w) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(w) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(w) != nullptr || qobject_cast<const QComboBox*>(w) != nullptr;
}

}  // namespace

void TForm1::RunSafely(const std::function<void()>& step) {
  // Every entry from Qt's event loop ends here: nothing may escape into Qt.
  try {
    step();
  } catch (...) {
    if (!AppState().FatalError) {
      AppState().FatalError = true;
      UINotify(kNotifyFatal);
    }
  }
}

void TForm1::DeliverNow(const TWorkEvent& event) {
  event_ = event;
  work_->Dispatch(event_);
}

void TForm1::ViewerMouseDown(const TViewerMouse& m) {
  // A move still waiting to be coalesced goes first: the press acts where the pointer is, and
  // tools place the tracer's point, which only a move brings there.
  if (mouseMoveTimer_.Running() && event_.Kind == kEventMove) {
    event_.X = m.Position.x();
    event_.Y = m.Position.y();
    MouseMoveTick();
  }
  mouseMoveTimer_.SetEnabled(false);
  DeliverNow(
      {kEventPress, m.Position.x(), m.Position.y(), ShiftBits(m.Modifiers, m.Buttons | m.Button), 0, {}});
}

void TForm1::ViewerMouseUp(const TViewerMouse& m) {
  mouseMoveTimer_.SetEnabled(false);
  DeliverNow(
      {kEventRelease, m.Position.x(), m.Position.y(), ShiftBits(m.Modifiers, m.Buttons | m.Button), 0, {}});
}

void TForm1::ViewerMouseMove(const TViewerMouse& m) {
  // While a wheel zoom or resize settles, moves would trigger picking on a stale picture.
  if (settleTimer_.Running()) return;
  event_ = {kEventMove, m.Position.x(), m.Position.y(), ShiftBits(m.Modifiers, m.Buttons), 0, {}};
  StartTimer(mouseMoveTimer_, kMoveCoalesceMs);
}

void TForm1::MouseMoveTick() {
  mouseMoveTimer_.SetEnabled(false);
  if (event_.Kind == kEventMove) work_->Dispatch(event_);
}

void TForm1::ViewerWheel(const TViewerMouse& m) {
  if (!viewer_->MouseInside()) return;
  if (!settleTimer_.Running()) wheelSavedCaptured_ = work_->Captured();
  TWorkEvent wheel{
      kEventWheel, m.Position.x(), m.Position.y(), ShiftBits(m.Modifiers, m.Buttons), m.WheelDelta, {}};
  DeliverNow(wheel);
  StartTimer(settleTimer_, kSettleMs);
  settleTimer_.SetTag(0);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  RunSafely([this] {
    if (!work_) return;
    event_.Kind = kEventResize;
    work_->Record(event_);
    StartTimer(settleTimer_, kSettleMs);
  });
}

void TForm1::SettleTick() {
  const int tag = settleTimer_.Tag();
  settleTimer_.SetEnabled(false);
  settleTimer_.SetTag(0);
  // A resize or wheel step restarts the timer whatever job it carried; it settles here in every
  // case, or the after-paint hook would skip the pick buffer until some other event came.
  const bool settled = SettlePendingEvent();
  if (tag == 2) {
    // Leaving smart house building: the wizard's panels and tool-bar restore come with it.
    SetCommandMode(kCommandModeNormal);
    StartSelection();
  }
  // Tag 1, the smart-house prompt (modal host mode 6), comes with the wizard.
  if (tag != 0 && !settled) return;
  AppState().QuickRepaint = false;
  if (viewer_ != nullptr) viewer_->update();
}

bool TForm1::SettlePendingEvent() {
  if (event_.Kind == kEventWheel) {
    event_.Kind = kEventWheelDone;
    work_->SetCaptured(wheelSavedCaptured_);
    work_->SetIdle(true);
    work_->MarkPickingStale();
    work_->Record(event_);
    return true;
  }
  if (event_.Kind == kEventResize) {
    event_.Kind = kEventResizeDone;
    work_->Record(event_);
    return true;
  }
  return false;
}

void TForm1::BeforePaint() {
  if (AppState().WanderActive || !root_) return;
  if (hiddenNeedsRegroup_) RegroupHidden();
  paintedSincePanelPress_ = true;
  mouseMoveTimer_.SetEnabled(false);
  root_->CommitChanges();
}

void TForm1::AfterPaint() {
  if (AppState().WanderActive || !root_) return;
  root_->AfterEvent();
  const int kind = event_.Kind;
  if (kind == kEventWheel || kind == kEventResize) return;
  if (work_->PickingStale() || kind == kEventWheelDone || kind == kEventResizeDone) work_->RefreshPicking();
}

void TForm1::SubmitTypedValue(const QString& text) {
  TWorkEvent value;
  value.Kind = kEventValue;
  value.X = event_.X;
  value.Y = event_.Y;
  value.Text = Utf8ToGbk(text.toStdString());
  DeliverNow(value);
  // The edit is ready for the next value.
  if (TSubmitEdit::Shared()->Host() == statusBar_) TSubmitEdit::Shared()->clear();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // The key reaches the focused widget first and the preview decides there; a key sent to the
    // window itself (no focus, or one a child passed up) is decided again with the same outcome.
    QWidget* focus = QApplication::focusWidget();
    const bool ours = widget != nullptr && widget->window() == this && (widget == focus || widget == this);
    if (ours && widget == savedViewsBox_->lineEdit()) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        const QString name = savedViewsBox_->lineEdit()->text();
        RunSafely([&] { SavedViewEntered(name); });
        return true;
      }
    }
    if (ours) {
      bool handled = false;
      RunSafely([&] { handled = KeyPreview(static_cast<QKeyEvent*>(event)); });
      if (handled) return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TForm1::KeyPreview(QKeyEvent* key) {
  if (!work_ || released_) return false;
  const QWidget* focus = QApplication::focusWidget();
  if (TPopListBox* list = TPopListBox::Existing(); list != nullptr && list->isVisible()) return false;
  if (key->key() == Qt::Key_Escape) {
    work_->CancelTool();
    return true;
  }
  if (AppState().WanderActive) {
    switch (key->key()) {
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
        work_->WalkKey(VirtualKeyOf(key->key()), key->modifiers().testFlag(Qt::ControlModifier));
        return true;
      default:
        break;
    }
  }
  // A value typed while no text field has the focus goes into the status bar's value edit.
  const QString text = key->text();
  if (text.isEmpty() || !text.at(0).isPrint() || text.at(0).isSpace()) return false;
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  if (IsTextInput(focus)) return false;
  statusBar_->ResetEdit();
  QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), text, key->isAutoRepeat(), key->count());
  QCoreApplication::sendEvent(TSubmitEdit::Shared(), &copy);
  return true;
}

}  // namespace homara
