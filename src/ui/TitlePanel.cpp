// See TitlePanel.h.
#include "ui/TitlePanel.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <tuple>

#include "foundation/Gbk.h"
#include "ui/ControlGuard.h"
#include "ui/ControlPaint.h"
#include "ui/TitleCommit.h"
#include "ui/TitleReceiver.h"

namespace homara {

// Lays out, paints and runs a control made of a caption, a value area and optional buttons. The
// three areas are computed afresh from the current width, so painting and hit testing agree. A
// press is tested against the lock switch, the caption, the buttons and then the value;
// forwarding_ or the held flags, which this class only reads, then decide who gets the following
// moves and the release. Committed text becomes a descriptor, passes through the title receiver,
// which may rewrite it, and only then is shown and signalled.
TTitlePanel::TTitlePanel(QWidget* parent)
    : QWidget(parent),
      titleWidth_(kDefaultTitleWidth),
      clientColour_(WindowColour()),
      buttonWidth_(kDefaultButtonWidth) {
  setFont(ControlFont());
  setMouseTracking(true);  // the caption area's slide cursor follows the pointer
  resize(120, kControlHeight);
}

void TTitlePanel::SetTitle(const QString& title) {
  title_ = title;
  update();
}

void TTitlePanel::SetTitleWidth(int pixels) {
  titleWidth_ = std::max(0, pixels);
  update();
}

void TTitlePanel::SetClientColour(const QColor& colour) {
  clientColour_ = colour;
  update();
}

void TTitlePanel::SetButtonStyle(TButtonStyle style) {
  buttonStyle_ = style;
  update();
}

void TTitlePanel::SetButtonWidth(int pixels) {
  buttonWidth_ = std::max(0, pixels);
  update();
}

void TTitlePanel::SetLockStyle(TLockStyle style) {
  lockStyle_ = style;
  update();
}

void TTitlePanel::SetValue(const TPropertyInfo& info) {
  value_ = info;
  // The descriptor can turn an existing switch but never adds one: a control with style None stays
  // without it, whatever the kind.
  if (lockStyle_ != TLockStyle::None && KindHasSwitch(static_cast<int>(info.Kind)))
    lockStyle_ = info.Switch ? TLockStyle::Locked : TLockStyle::Unlocked;
  SetText(QString::fromStdString(TitleValueText(info)));
}

void TTitlePanel::SetText(const QString& text) {
  text_ = text;
  update();
}

// Builds the new descriptor from the current value with the title as its caption, lets the
// receiver change it in place, and shows what comes back rather than what was typed.
void TTitlePanel::Commit(const QString& text, std::optional<bool> switchOn) {
  TPropertyInfo current = value_;
  current.SetCaption(Utf8ToGbk(title_.toStdString()));
  TPropertyInfo info = ParseTitleCommit(Kind(), text.toStdString(), current, switchOn);
  // Read before the receiver runs, so the signal names the same row even if the receiver changes
  // the tag.
  const int row = Row();
  NotifyTitleReceiver(row, info);
  // Tested after the receiver, which can set None to clear the control. Only the text is emptied
  // then; value_ keeps the earlier descriptor, and the signal is still emitted.
  if (info.Kind == TPropertyKind::None) {
    SetText(QString());
  } else {
    SetValue(info);
  }
  emit Committed(row, info);
}

int TTitlePanel::ButtonsWidth() const {
  // Buttons take at most half the control: with a width of 120 and a button width of 200 they get
  // 60.
  return buttonStyle_ == TButtonStyle::None ? 0 : std::min(buttonWidth_, width() / 2);
}

QRect TTitlePanel::CaptionRect() const { return QRect(0, 0, std::min(titleWidth_, width()), height()); }

QRect TTitlePanel::ValueRect() const {
  const int left = std::min(titleWidth_, width());
  // Keeps the width from going negative. With a width of 100, a title of 90 and buttons of 20,
  // left is 90 and right is max(90, 80) = 90, so the value area is empty and paintEvent skips it.
  const int right = std::max(left, width() - ButtonsWidth());
  return QRect(left, 0, right - left, height());
}

QRect TTitlePanel::ButtonRect() const {
  const int w = ButtonsWidth();
  return QRect(width() - w, 0, w, height());
}

bool TTitlePanel::OnSwitch(const QPoint& pos) const {
  return lockStyle_ != TLockStyle::None && CaptionRect().contains(pos) && pos.x() <= kSwitchHitWidth;
}

void TTitlePanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), FaceColour());
  const QPalette& pal = palette();

  QRect caption = CaptionRect();
  if (lockStyle_ != TLockStyle::None) {
    DrawSwitch(p, QRect(0, 0, kSwitchWidth, height()), lockStyle_ == TLockStyle::Locked);
    // setLeft moves only the left edge, so the text loses the switch's width and still ends where
    // the caption does.
    caption.setLeft(kSwitchWidth);
  }
  p.setPen(isEnabled() ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Dark));
  const QRect captionText = caption.adjusted(3, 0, -2, 0);
  p.drawText(captionText, Qt::AlignVCenter | Qt::AlignLeft,
             p.fontMetrics().elidedText(title_, Qt::ElideRight, captionText.width()));

  const QRect value = ValueRect();
  if (value.width() > 0) {
    p.fillRect(value.adjusted(1, 1, -1, -1), clientColour_);
    DrawBevel(p, value, true);
    PaintValue(p, value.adjusted(1, 1, -1, -1));
  }
  if (buttonStyle_ != TButtonStyle::None && ButtonsWidth() > 0) PaintButtons(p, ButtonRect());
}

void TTitlePanel::PaintValue(QPainter& p, const QRect& r) {
  p.setPen(isEnabled() ? palette().color(QPalette::Text) : palette().color(QPalette::Dark));
  const QRect textRect = r.adjusted(3, 0, -2, 0);
  p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
             p.fontMetrics().elidedText(text_, Qt::ElideRight, textRect.width()));
}

void TTitlePanel::PaintButtons(QPainter& p, const QRect& r) {
  if (buttonStyle_ == TButtonStyle::DropDown) {
    const bool down = upperHeld_ || lowerHeld_;
    p.fillRect(r, FaceColour());
    DrawBevel(p, r, down);
    DrawArrow(p, r.translated(down ? 1 : 0, down ? 1 : 0), 1, isEnabled());
    return;
  }
  const QRect upper(r.left(), r.top(), r.width(), r.height() / 2);
  // The lower half takes the odd pixel: a height of 21 gives 10 above and 11 below. QRect's
  // bottom() is the last row inside, hence the + 1.
  const QRect lower(r.left(), upper.bottom() + 1, r.width(), r.height() - upper.height());
  for (const auto& [half, held, dir] :
       {std::tuple{upper, upperHeld_, -1}, std::tuple{lower, lowerHeld_, 1}}) {
    p.fillRect(half, FaceColour());
    DrawBevel(p, half, held);
    DrawArrow(p, half.translated(held ? 1 : 0, held ? 1 : 0), dir, isEnabled());
  }
}

void TTitlePanel::ForwardToParent(QMouseEvent* event) {
  if (!parentWidget()) return;
  // The parent needs the position in its own coordinates, so a new event is built; the global
  // position is unchanged. sendEvent delivers before returning, so a local event is enough.
  QMouseEvent forwarded(event->type(), mapToParent(event->position()), event->globalPosition(),
                        event->button(), event->buttons(), event->modifiers());
  QCoreApplication::sendEvent(parentWidget(), &forwarded);
}

void TTitlePanel::mousePressEvent(QMouseEvent* event) {
  GuardQtEntry([&] {
    const QPoint pos = event->position().toPoint();
    if (OnSwitch(pos)) {
      if (event->button() != Qt::LeftButton) return;
      // Flipped before the commit so that the new state is what gets passed on. For kinds with a
      // switch, SetValue then sets it again from the returned descriptor, so the receiver has the
      // last word.
      lockStyle_ = lockStyle_ == TLockStyle::Locked ? TLockStyle::Unlocked : TLockStyle::Locked;
      update();
      Commit(text_, lockStyle_ == TLockStyle::Locked);
    } else if (CaptionRect().contains(pos)) {
      // Captions are the handles by which the slide panel is dragged.
      forwarding_ = true;
      // Tested before the buttons, so where a wide caption overlaps them the press counts as a
      // caption press.
      ForwardToParent(event);
    } else if (ButtonRect().contains(pos) && buttonStyle_ != TButtonStyle::None) {
      if (event->button() == Qt::LeftButton) ButtonPressed(event);
    } else if (event->button() == Qt::LeftButton) {
      ValuePressed(event);
    }
  });
}

void TTitlePanel::mouseMoveEvent(QMouseEvent* event) {
  GuardQtEntry([&] {
    const QPoint pos = event->position().toPoint();
    // Checked before any area, so a drag begun on the caption keeps going to the parent after the
    // pointer has left it.
    if (forwarding_) {
      ForwardToParent(event);
      return;
    }
    if (upperHeld_ || lowerHeld_) {
      HeldMove(event);
      return;
    }
    if (CaptionRect().contains(pos) && !OnSwitch(pos)) {
      setCursor(Qt::SplitHCursor);
    } else {
      unsetCursor();
    }
  });
}

void TTitlePanel::mouseReleaseEvent(QMouseEvent* event) {
  GuardQtEntry([&] {
    if (forwarding_) {
      // Cleared before the parent handles the release, so the drag is already over for this
      // control if that handling leads back here.
      forwarding_ = false;
      ForwardToParent(event);
      return;
    }
    if (upperHeld_ || lowerHeld_) HeldRelease(event);
  });
}

void TTitlePanel::ValuePressed(QMouseEvent*) {
  // The yes/no toggle: a click flips it.
  if (Kind() == static_cast<int>(TPropertyKind::YesNo)) Commit(QString());
}

// Unless a derived class overrides this, a press on the buttons does the same as one on the value.
void TTitlePanel::ButtonPressed(QMouseEvent* event) { ValuePressed(event); }

}  // namespace homara
