// See TitleEdit.h.
#include "ui/TitleEdit.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <cmath>
#include <memory>

#include "foundation/Platform.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "foundation/ValueParsers.h"
#include "ui/ControlGuard.h"
#include "ui/ControlPaint.h"
#include "ui/SubmitEdit.h"
#include "ui/TitleCommit.h"

namespace homara {
namespace {

// Sent after the release; nothing listens for it.
constexpr int kNotifySpinEnded = 28;
// Integer texts hold at most 9 characters, sign included.
constexpr double kSpinLimit = 99999999.0;

// The shared spin timer (`SpinTimer`): only one spin button can be held at a time. It is made
// anew for each press so that it always comes from the installed platform.
std::unique_ptr<ITimer> g_spinTimer;
QPointer<TTitleEdit> g_spinOwner;

}  // namespace

TTitleEdit::TTitleEdit(QWidget* parent) : TTitlePanel(parent) {}

TTitleEdit::~TTitleEdit() {
  // The shared edit is our child while we hold it; it must outlive us.
  TSubmitEdit* edit = TSubmitEdit::Shared();
  if (edit->Host() == this) edit->Detach();
  if (g_spinOwner == this || g_spinOwner.isNull()) StopSpin();
}

bool TTitleEdit::Editing() const { return TSubmitEdit::Shared()->Host() == this; }

QRect TTitleEdit::EditGeometry() const {
  const QRect value = ValueRect().adjusted(1, 1, -1, -1);
  const int h = std::min(value.height(), QFontMetrics(ControlFont()).height() + 1);
  return QRect(value.left() + 2, value.top() + (value.height() - h) / 2, std::max(0, value.width() - 3), h);
}

void TTitleEdit::BeginEdit() {
  TSubmitEdit* edit = TSubmitEdit::Shared();
  QPointer<TTitleEdit> self(this);
  edit->Attach(
      this, EditGeometry(),
      [self] {
        if (self) self->OnEnter();
      },
      true);
  QPalette pal = edit->palette();
  pal.setColor(QPalette::Base, ClientColour());
  edit->setPalette(pal);
  edit->setText(Text());
  edit->selectAll();
  edit->setFocus(Qt::MouseFocusReason);
}

void TTitleEdit::SetText(const QString& text) {
  TTitlePanel::SetText(text);
  if (Editing()) {
    TSubmitEdit* edit = TSubmitEdit::Shared();
    edit->setText(text);
    edit->selectAll();
  }
}

void TTitleEdit::OnEnter() {
  TSubmitEdit* edit = TSubmitEdit::Shared();
  const QString typed = edit->text();
  QPointer<TTitleEdit> self(this);
  if (typed != Text() || TSubmitEdit::Submitting()) Commit(typed);
  if (!self) return;  // the receiver may rebuild the row of controls
  if (edit->Host() == this) {
    // Selected, so that the next key typed replaces the value.
    edit->setText(Text());
    edit->selectAll();
  }
}

void TTitleEdit::resizeEvent(QResizeEvent* event) {
  TTitlePanel::resizeEvent(event);
  if (Editing()) TSubmitEdit::Shared()->setGeometry(EditGeometry());
}

void TTitleEdit::ValuePressed(QMouseEvent*) {
  if (!Editing()) BeginEdit();
}

double TTitleEdit::StartAccumulator() const {
  const QString text = Editing() ? TSubmitEdit::Shared()->text() : Text();
  const std::string typed = text.toStdString();
  const TPropertyInfo& stored = Value();
  switch (Kind()) {
    case 1:
    case 11:
      if (const auto value = ParseIntegerText(typed)) return *value;
      return stored.Value;
    case 2:
    case 12:
      if (const auto value = ParseNumberToken(typed)) return RoundToInt(*value);
      return RoundToInt(stored.Number * 1000.0);
    default:
      if (const auto value = ParseNumberToken(typed)) return *value;
      return stored.Number;
  }
}

void TTitleEdit::ButtonPressed(QMouseEvent* event) {
  if (ButtonStyle() != TButtonStyle::Spin) return;
  StopSpin();
  const bool upper = event->position().y() < height() / 2;
  upperHeld_ = upper;
  lowerHeld_ = !upper;
  update();
  UINotify(kNotifyPanelPress);
  accumulator_ = StartAccumulator();
  ticked_ = false;
  dragMode_ = false;
  lastDragY_ = event->globalPosition().y();
  g_spinOwner = this;
  g_spinTimer = TPlatform::Timers().CreateTimer();
  if (g_spinTimer) {
    g_spinTimer->SetHandler([] {
      if (g_spinOwner) GuardQtEntry([] { g_spinOwner->SpinTick(); });
    });
    g_spinTimer->Start(kSpinFirstDelayMs);
  }
}

void TTitleEdit::SpinTick() {
  if (!upperHeld_ && !lowerHeld_) return;
  if (!ticked_ && g_spinTimer) g_spinTimer->Start(kSpinRepeatMs);
  ticked_ = true;
  SpinBy(upperHeld_ ? step_ : -step_);
}

void TTitleEdit::SpinBy(double delta) {
  accumulator_ = std::clamp(accumulator_ + delta, -kSpinLimit, kSpinLimit);
  std::string text;
  if (Kind() == 3) {
    text = FormatReal(accumulator_);
  } else {
    text = std::to_string(static_cast<long long>(accumulator_));
  }
  Commit(QString::fromStdString(text));
}

void TTitleEdit::HeldMove(QMouseEvent* event) {
  const double y = event->position().y();
  if (!dragMode_) {
    if (y >= 0 && y < height()) return;
    // Leaving the control up or down turns the held button into a drag handle.
    dragMode_ = true;
    if (g_spinTimer) g_spinTimer->Stop();
    UINotify(kNotifySpinDrag);
  }
  double globalY = event->globalPosition().y();
  const double moved = lastDragY_ - globalY;
  if (std::fabs(moved) > kDragStepPixels) {
    const long long a = static_cast<long long>(moved) / kDragStepPixels;
    SpinBy(static_cast<double>(step_) * static_cast<double>(a * (a < 0 ? -a : a)));
    lastDragY_ = globalY;
  }
  // At the top or bottom of the desktop the pointer jumps to the other edge so the drag can go on.
  const QPoint global = event->globalPosition().toPoint();
  if (QScreen* screen = QGuiApplication::screenAt(global)) {
    const QRect desk = screen->virtualGeometry();
    int jumpTo = -1;
    if (global.y() <= desk.top()) jumpTo = desk.bottom() - 1;
    if (global.y() >= desk.bottom()) jumpTo = desk.top() + 1;
    if (jumpTo >= 0) {
      QCursor::setPos(global.x(), jumpTo);
      lastDragY_ += jumpTo - global.y();
    }
  }
}

void TTitleEdit::HeldRelease(QMouseEvent*) {
  const bool stepOnce = !ticked_ && !dragMode_;
  const bool upper = upperHeld_;
  StopSpin();
  if (stepOnce) SpinBy(upper ? step_ : -step_);
  UINotify(kNotifyPanelRelease);
  UINotify(kNotifySpinEnded);
}

void TTitleEdit::StopSpin() {
  if (g_spinOwner == this || g_spinOwner.isNull()) {
    g_spinTimer.reset();
    g_spinOwner = nullptr;
  }
  upperHeld_ = false;
  lowerHeld_ = false;
  dragMode_ = false;
  update();
}

}  // namespace homara
