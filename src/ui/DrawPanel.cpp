// See DrawPanel.h.
#include "ui/DrawPanel.h"

#include <QPainter>

#include "ui/ControlPaint.h"

namespace homara {
namespace {
constexpr int kImageSize = 16;
constexpr int kPadding = 3;
}  // namespace

TDrawPanel::TDrawPanel(QWidget* parent) : QWidget(parent) {
  setFont(ControlFont());
  resize(60, kControlHeight);
}

void TDrawPanel::SetImage(const QPixmap& image) {
  image_ = image;
  update();
}

void TDrawPanel::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

int TDrawPanel::ContentWidth() const {
  return kPadding + kImageSize + kPadding + QFontMetrics(font()).horizontalAdvance(caption_) + 2 * kPadding;
}

void TDrawPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), FaceColour());
  DrawBevel(p, rect().adjusted(0, 0, -1, -1), true);
  // The pixmap is drawn into this rectangle, so an image of another size is scaled to 16 by 16
  // rather than clipped.
  const QRect imageRect(kPadding, (height() - kImageSize) / 2, kImageSize, kImageSize);
  if (!image_.isNull()) p.drawPixmap(imageRect, image_);
  QFont bold = font();
  bold.setBold(true);
  p.setFont(bold);
  p.setPen(palette().color(QPalette::ButtonText));
  // QRect::right() is the last pixel inside the rectangle, hence the + 1. The image covers x 3 to
  // 18, so the text starts at 22; in a panel 60 wide it gets 60 - 18 - 6 = 36 pixels, and a longer
  // caption is cut with an ellipsis.
  const QRect text(imageRect.right() + 1 + kPadding, 0, width() - imageRect.right() - 2 * kPadding, height());
  p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
             p.fontMetrics().elidedText(caption_, Qt::ElideRight, text.width()));
}

}  // namespace homara
