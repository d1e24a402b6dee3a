// See ContainerStatusBar.h.
#include "ui/ContainerStatusBar.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/ControlGuard.h"
#include "ui/ControlPaint.h"

namespace homara {

// Hosts the shared value edit in panel 0 and paints the status text in panel 1. A click in panel 0
// or focus arriving at the bar leads to ResetEdit, which fetches the edit with the handler stored
// here, empties it and gives it the focus. The handler is kept because the edit can be living in
// another control when it is set.
TContainerStatusBar::TContainerStatusBar(QWidget* parent) : QWidget(parent) {
  setFont(ControlFont());
  setFocusPolicy(Qt::StrongFocus);
  setFixedHeight(kBarHeight);
}

void TContainerStatusBar::SetStatusText(const QString& text) {
  status_ = text;
  update(PanelRect(1));
}

void TContainerStatusBar::SetEnterHandler(TSubmitEdit::TEnterHandler handler) {
  handler_ = std::move(handler);
  TSubmitEdit* edit = TSubmitEdit::Shared();
  // While another control holds the edit, its handler is left alone; the new one goes in with the
  // next ResetEdit.
  if (edit->Host() == this) edit->SetEnterHandler(handler_);
}

QRect TContainerStatusBar::PanelRect(int panel) const {
  if (panel == 0) return QRect(0, 0, std::min(kPanel0Width, width()), height());
  // A bar 400 wide gives panel 1 x 202 and width 198; at 150, panel 0 shrinks to 150 and panel 1
  // to width 0.
  return QRect(kPanel0Width + 2, 0, std::max(0, width() - kPanel0Width - 2), height());
}

void TContainerStatusBar::ResetEdit() {
  TSubmitEdit* edit = TSubmitEdit::Shared();
  // Attach commits the edit in the control that holds it before it moves here.
  edit->Attach(this, QRect(2, 5, PanelRect(0).width() - 4, 13), handler_, false);
  // Must follow Attach: clearing first would wipe the text that Attach still has to commit.
  edit->clear();
  edit->setFocus(Qt::OtherFocusReason);
}

void TContainerStatusBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), FaceColour());
  const QPalette& pal = palette();
  p.setPen(pal.color(QPalette::Dark));
  p.drawLine(0, 0, width(), 0);
  p.setPen(pal.color(QPalette::Light));
  p.drawLine(0, 1, width(), 1);

  const QRect panel0 = PanelRect(0).adjusted(0, 3, 0, -1);
  p.fillRect(panel0.adjusted(1, 1, -1, -1), WindowColour());
  DrawBevel(p, panel0, true);

  const QRect panel1 = PanelRect(1).adjusted(0, 3, -1, -1);
  DrawBevel(p, panel1, true);
  p.setPen(pal.color(QPalette::WindowText));
  const QRect text = panel1.adjusted(4, 1, -4, -1);
  p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
             p.fontMetrics().elidedText(status_, Qt::ElideRight, text.width()));
}

void TContainerStatusBar::mousePressEvent(QMouseEvent* event) {
  GuardQtEntry([&] {
    const QPoint pos = event->position().toPoint();
    if (pos.x() < PanelRect(0).width() && pos.y() > 3) ResetEdit();
  });
}

void TContainerStatusBar::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  GuardQtEntry([&] { ResetEdit(); });
}

}  // namespace homara
