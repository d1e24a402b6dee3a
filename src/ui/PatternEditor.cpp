// See PatternEditor.h.
#include "ui/PatternEditor.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/ControlPaint.h"
#include "ui/DialogHosts.h"

namespace homara {

// Shows a 16-bit line pattern as a centred row of cells and lets the user flip single bits. A left
// click is turned into a bit number and goes through SetPattern, which stores the value, repaints
// and emits Changed. RunPatternEditer wraps this in a modal host and writes the result back only
// on confirmation.
TPatternEditer::TPatternEditer(std::uint16_t pattern, QWidget* parent) : QWidget(parent), pattern_(pattern) {
  setObjectName(QStringLiteral("PatternEditer"));
  setMinimumSize(kCells * kCell + 2, kCell + 2);
  setCursor(Qt::PointingHandCursor);
}

void TPatternEditer::SetPattern(std::uint16_t pattern) {
  // Setting the same value emits nothing, so a slot that writes the pattern back cannot loop.
  if (pattern == pattern_) return;
  pattern_ = pattern;
  update();
  emit Changed(pattern_);
}

QRect TPatternEditer::CellsRect() const {
  const int w = kCells * kCell;
  return QRect((width() - w) / 2, (height() - kCell) / 2, w, kCell);
}

QRect TPatternEditer::CellRect(int i) const {
  const QRect cells = CellsRect();
  return QRect(cells.left() + i * kCell, cells.top(), kCell, kCell);
}

void TPatternEditer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DrawBevel(p, CellsRect().adjusted(-1, -1, 1, 1), true);
  for (int i = 0; i < kCells; ++i) {
    const QRect cell = CellRect(i);
    // Pattern 5 (binary 101) paints cells 0 and 2 black.
    p.fillRect(cell, (pattern_ >> i) & 1 ? Qt::black : Qt::white);
    // A grey seam after each cell keeps runs of equal bits countable.
    if (i + 1 < kCells) {
      p.setPen(QColor(160, 160, 160));
      p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
    }
  }
}

void TPatternEditer::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint pos = event->position().toPoint();
  const QRect cells = CellsRect();
  if (!cells.contains(pos)) return;
  // The contains test above keeps i within 0 to 15. A click 25 pixels into the row gives 25 / 11 =
  // 2, so bit 2 flips.
  const int i = (pos.x() - cells.left()) / kCell;
  SetPattern(static_cast<std::uint16_t>(pattern_ ^ (1u << i)));
}

bool RunPatternEditer(TModalForm& host, std::uint16_t& pattern) {
  auto* editer = new TPatternEditer(pattern);
  host.SetMode(3);
  host.SetBox(editer);
  const bool confirmed = host.Run();
  if (confirmed) pattern = editer->Pattern();
  host.SetBox(nullptr);
  return confirmed;
}

}  // namespace homara
