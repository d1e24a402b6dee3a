// See SubmitEdit.h.
#include "ui/SubmitEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "ui/ControlPaint.h"

namespace homara {
namespace {
QPointer<TSubmitEdit> g_shared;
bool g_submitting = false;
}  // namespace

TSubmitEdit::TSubmitEdit(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  setFont(ControlFont());
  setContextMenuPolicy(Qt::NoContextMenu);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  hide();
}

TSubmitEdit* TSubmitEdit::Shared() {
  if (!g_shared) {
    g_shared = new TSubmitEdit();
    // Parentless while idle: nobody else frees it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete g_shared.data(); });
  }
  return g_shared;
}

bool TSubmitEdit::Submitting() { return g_submitting; }

void TSubmitEdit::Attach(QWidget* host, const QRect& geometry, TEnterHandler handler,
                         bool commitWhenLeaving) {
  if (host_ && host_ != host && commitWhenLeaving_) CommitHolder();
  host_ = host;
  handler_ = std::move(handler);
  commitWhenLeaving_ = commitWhenLeaving;
  if (parentWidget() != host) setParent(host);
  setGeometry(geometry);
  QPalette pal = palette();
  pal.setColor(QPalette::Base, WindowColour());
  setPalette(pal);
  show();
  raise();
}

void TSubmitEdit::CommitHolder() {
  if (!handler_) return;
  // A copy: the handler may attach the edit elsewhere.
  TEnterHandler handler = handler_;
  handler();
}

void TSubmitEdit::Detach() {
  handler_ = nullptr;
  commitWhenLeaving_ = false;
  host_ = nullptr;
  hide();
  setParent(nullptr);
}

void TSubmitEdit::Submit() {
  g_submitting = true;
  try {
    CommitHolder();
  } catch (...) {
    g_submitting = false;
    throw;
  }
  g_submitting = false;
}

bool TSubmitEdit::event(QEvent* event) {
  // The edit holds the focus most of the time. While nothing is typed in it, keys such as Ctrl+Z
  // and Del mean the commands bound to them, not the edit's own text undo and delete: the edit
  // declines to override the shortcut, and keys no command takes still reach it as usual.
  if (event->type() == QEvent::ShortcutOverride && text().isEmpty()) {
    event->ignore();
    return true;
  }
  return QLineEdit::event(event);
}

void TSubmitEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      event->accept();
      Submit();
      return;
    case Qt::Key_Escape:
      // Swallowed here; the main window sees Escape before the edit and cancels the tool.
      event->accept();
      return;
    default:
      QLineEdit::keyPressEvent(event);
  }
}

}  // namespace homara
