// The status bar at the bottom of the main window: panel 0 hosts the shared value edit, panel 1
// shows the status text; it also takes child controls (the progress bar of long operations).
#pragma once

#include <QString>
#include <QWidget>

#include "ui/SubmitEdit.h"

namespace homara {

class TContainerStatusBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPanel0Width = 200;
  static constexpr int kBarHeight = 22;

  explicit TContainerStatusBar(QWidget* parent = nullptr);

  void SetStatusText(const QString& text);
  QString StatusText() const { return status_; }
  // The handler the value edit gets whenever it comes back here (the option bar's).
  void SetEnterHandler(TSubmitEdit::TEnterHandler handler);
  // Brings the shared edit back into panel 0, empty, after committing it where it was.
  void ResetEdit();
  QRect PanelRect(int panel) const;

  QSize sizeHint() const override { return QSize(400, kBarHeight); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  QString status_;
  TSubmitEdit::TEnterHandler handler_;
};

}  // namespace homara
