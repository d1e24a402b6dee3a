// See DrawLabel.h.
#include "ui/DrawLabel.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/ControlGuard.h"
#include "ui/ControlPaint.h"

namespace homara {

// Paints a caption and optional image as a flat button and turns mouse events into clicked. A left
// press sets pressed_, moves keep inside_ current, and the release emits clicked only if it lands
// inside. hovered_ follows enter and leave separately; paintEvent derives the whole look from
// these three flags, so each handler only changes state and asks for a repaint.
TDrawLabel::TDrawLabel(QWidget* parent) : QWidget(parent) {
  setFont(ControlFont());
  setAttribute(Qt::WA_Hover);
}

void TDrawLabel::SetCaption(const QString& caption) {
  caption_ = caption;
  updateGeometry();
  update();
}

void TDrawLabel::SetImage(const QPixmap& image) {
  image_ = image;
  updateGeometry();
  update();
}

QSize TDrawLabel::sizeHint() const {
  const int imageWidth = image_.isNull() ? 0 : image_.width() + 4;
  // The 12 covers the 6 before the content, the 4 kept free on the right and 2 to spare, so the
  // caption still fits when the pressed look shifts it by 1. A 16-pixel image adds 20.
  return QSize(imageWidth + QFontMetrics(font()).horizontalAdvance(caption_) + 12, kControlHeight + 2);
}

void TDrawLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  const QRect r = rect().adjusted(0, 0, -1, -1);
  // Dragging out while holding the button lifts the pressed look, and dragging back restores it.
  const bool down = pressed_ && inside_;
  if (down || (hovered_ && isEnabled())) {
    QColor tint = pal.color(QPalette::Highlight);
    tint.setAlpha(down ? 70 : 40);
    p.fillRect(r, tint);
    DrawBevel(p, r, down);
  }
  const int shift = down ? 1 : 0;
  int x = 6 + shift;
  if (!image_.isNull()) {
    p.drawPixmap(x, (height() - image_.height()) / 2 + shift, image_);
    x += image_.width() + 4;
  }
  p.setPen(isEnabled() ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Dark));
  p.drawText(QRect(x, shift, width() - x - 4, height()), Qt::AlignVCenter | Qt::AlignLeft, caption_);
}

void TDrawLabel::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  hovered_ = true;
  update();
}

void TDrawLabel::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  hovered_ = false;
  update();
}

void TDrawLabel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    // Drops a press in progress, so the later release finds pressed_ false and does not click.
    pressed_ = false;
    update();
  }
}

void TDrawLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) return;
  pressed_ = true;
  inside_ = true;
  update();
}

void TDrawLabel::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return;
  const bool inside = rect().contains(event->position().toPoint());
  // Repaints only when the pointer crosses the edge, not on each move.
  if (inside != inside_) {
    inside_ = inside;
    update();
  }
}

void TDrawLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  // Cleared before the signal, so a slot already sees the label released.
  pressed_ = false;
  const bool inside = rect().contains(event->position().toPoint());
  update();
  if (inside) GuardQtEntry([&] { emit clicked(); });
}

}  // namespace homara
