// The one shared pop-up list (`PopList`) that drops down under a title combo box: owner-drawn
// rows with swatches, line samples or ticks; keys and clicks choose, Escape restores.
#pragma once

#include <QPointer>
#include <QWidget>

class QScrollBar;

namespace homara {

class TTitleComboBox;

class TPopListBox : public QWidget {
  Q_OBJECT
 public:
  // The shared list, created hidden on first use.
  static TPopListBox* Shared();
  // The shared list if it exists, else null (no creation while things are torn down).
  static TPopListBox* Existing();

  // Shows the list under (or above) the combo inside the combo's window and focuses it.
  void OpenFor(TTitleComboBox* owner);
  // Hides it; `restore` puts back the selection the combo had when the list opened.
  void CloseList(bool restore);
  void Reload();
  TTitleComboBox* Owner() const { return owner_; }
  int Current() const { return current_; }
  int TopRow() const { return top_; }
  int RowHeight() const;
  int VisibleRows() const { return rows_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  explicit TPopListBox(QWidget* parent = nullptr);
  int Count() const;
  int RowAt(const QPoint& pos) const;
  void SetCurrent(int index);
  void Accept();
  void Place();

  QPointer<TTitleComboBox> owner_;
  QScrollBar* scroll_;
  int current_ = -1;
  int original_ = -1;
  int top_ = 0;
  int rows_ = 0;
  bool closing_ = false;
};

}  // namespace homara
