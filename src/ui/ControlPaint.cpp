// See ControlPaint.h.
#include "ui/ControlPaint.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPolygon>

namespace homara {

// Supplies the font, palette colours and small drawings that the controls share. Colours are read
// from the application palette on each call, so a changed palette takes effect at the next paint.
// DrawBevel leaves its last pen set in the painter, so callers choose their own pen afterwards;
// the arrow, switch and line pattern helpers save and restore the painter.
QFont ControlFont() {
  QFont font = QApplication::font();
  font.setPixelSize(12);
  return font;
}

QColor WindowColour() { return QApplication::palette().color(QPalette::Base); }

QColor FaceColour() { return QApplication::palette().color(QPalette::Button); }

void DrawBevel(QPainter& p, const QRect& r, bool sunken) {
  const QPalette& pal = QApplication::palette();
  const QColor light = pal.color(QPalette::Light);
  const QColor dark = pal.color(QPalette::Dark);
  const QColor topLeft = sunken ? dark : light;
  const QColor bottomRight = sunken ? light : dark;
  p.setPen(topLeft);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  // Drawn second, so the bottom-left and top-right corner pixels take this colour.
  p.setPen(bottomRight);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

void DrawArrow(QPainter& p, const QRect& r, int dir, bool enabled) {
  const QPalette& pal = QApplication::palette();
  // For r 13 by 17, half is min(4, 8) = 4 and h is 3. Pointing down, the base lies 2 above the
  // centre and spans 7 pixels, and the tip lies 2 below. The lower bounds of 1 keep a tiny r from
  // giving a zero or negative size.
  const int half = std::max(1, std::min(r.width() / 2 - 2, r.height() / 2));
  const int h = std::max(1, std::min(half - 1, 3));
  const QPoint c = r.center();
  const int tipY = c.y() + (dir < 0 ? -h / 2 - 1 : h / 2 + 1);
  const int baseY = c.y() + (dir < 0 ? h / 2 + (h % 2) : -h / 2 - (h % 2));
  QPolygon arrow;
  arrow << QPoint(c.x() - h, baseY) << QPoint(c.x() + h, baseY) << QPoint(c.x(), tipY);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  const QColor colour = enabled ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Dark);
  p.setPen(colour);
  p.setBrush(colour);
  p.drawPolygon(arrow);
  p.restore();
}

void DrawSwitch(QPainter& p, const QRect& r, bool locked) {
  const QPalette& pal = QApplication::palette();
  const QRect box(r.center().x() - 5, r.center().y() - 5, 10, 10);
  p.save();
  p.fillRect(box, locked ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
  p.setPen(pal.color(QPalette::Dark));
  p.setBrush(Qt::NoBrush);
  p.drawRect(box);
  if (locked) {
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(pal.color(QPalette::HighlightedText), 1.6);
    p.setPen(pen);
    p.drawPolyline(QPolygonF() << QPointF(box.left() + 2.5, box.center().y() + 0.5)
                               << QPointF(box.left() + 4.5, box.bottom() - 2.0)
                               << QPointF(box.right() - 2.0, box.top() + 2.5));
  }
  p.restore();
}

void DrawLinePattern(QPainter& p, const QRect& r, unsigned pattern, const QColor& colour) {
  // A zero pattern would draw nothing, so it counts as a solid line.
  if (pattern == 0) pattern = 0xFFFF;
  const int y = r.center().y();
  p.save();
  p.setPen(colour);
  for (int x = r.left(); x <= r.right(); ++x) {
    // Bit 0 is the leftmost pixel and the pattern repeats every 16: 0x00FF gives 8 pixels drawn,
    // then 8 blank.
    const int bit = (x - r.left()) % 16;
    if (pattern & (1u << bit)) {
      p.drawPoint(x, y);
      p.drawPoint(x, y + 1);
    }
  }
  p.restore();
}

QColor ColourFromValue(unsigned value) {
  // 0x102030 gives red 0x30, green 0x20 and blue 0x10; the bits above the low 24 are ignored.
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

}  // namespace homara
