// See SlidePanel.h.
#include "ui/SlidePanel.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/ControlPaint.h"

namespace homara {

// Slides a row of child controls sideways by moving the children themselves and keeping their
// shift in offset_. Drags, resizes and a new content width change it through SlideTo, which limits
// the shift and leaves the moving to ShiftChildren. A drag starts only when the content is wider
// than the panel, the same test that sets the split cursor.
TSlidePanel::TSlidePanel(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHeight);
  setFont(ControlFont());
}

void TSlidePanel::SetContentWidth(int width) {
  const int old = contentWidth_;
  contentWidth_ = std::max(0, width);
  // Content that shrank must not leave a gap at the right: at width 400 and offset -200, a new
  // content width of 500 ends at 300, so the row slides to -100.
  if (offset_ < 0 && offset_ + contentWidth_ < this->width()) SlideTo(this->width() - contentWidth_);
  // The gap after the content shows what was drawn there before.
  update(QRect(std::min(old, contentWidth_) + offset_, 0, this->width(), height()));
  UpdateCursor();
}

void TSlidePanel::SlideTo(int offset) {
  // With width 400 and content 600 the range is -200 to 0; content that fits leaves only 0.
  const int lowest = std::min(0, width() - contentWidth_);
  const int target = std::clamp(offset, lowest, 0);
  if (target != offset_) ShiftChildren(target - offset_);
}

void TSlidePanel::ShiftChildren(int dx) {
  offset_ += dx;
  for (QObject* child : children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget && widget->isVisible()) widget->move(widget->x() + dx, widget->y());
  }
  update();
}

void TSlidePanel::UpdateCursor() {
  if (contentWidth_ > width()) {
    setCursor(Qt::SplitHCursor);
  } else {
    unsetCursor();
  }
}

void TSlidePanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), FaceColour());
  p.setPen(palette().color(QPalette::Light));
  p.drawLine(0, 0, width(), 0);
}

void TSlidePanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || contentWidth_ <= width()) return;
  dragging_ = true;
  dragX_ = event->globalPosition().x();
}

void TSlidePanel::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const int dx = static_cast<int>(event->globalPosition().x() - dragX_);
  // dragX_ stays put here, so fractions of a pixel add up: two moves of 0.6 slide the row by 1.
  if (dx == 0) return;
  const int before = offset_;
  SlideTo(offset_ + dx);
  dragX_ += offset_ - before;  // movement beyond either end is not banked
  if (offset_ == before) dragX_ = event->globalPosition().x();
}

void TSlidePanel::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void TSlidePanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (width() >= contentWidth_) {
    SlideTo(0);
  } else if (offset_ < 0 && offset_ + contentWidth_ < width()) {
    SlideTo(width() - contentWidth_);
  }
  UpdateCursor();
}

}  // namespace homara
