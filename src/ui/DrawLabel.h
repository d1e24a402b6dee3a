// A label that acts as a flat button: highlighted under the pointer, drawn pressed while held,
// and clicked on a release inside it.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace homara {

class TDrawLabel : public QWidget {
  Q_OBJECT
 public:
  explicit TDrawLabel(QWidget* parent = nullptr);

  void SetCaption(const QString& caption);
  QString Caption() const { return caption_; }
  void SetImage(const QPixmap& image);
  bool Hovered() const { return hovered_; }
  bool Pressed() const { return pressed_; }

  QSize sizeHint() const override;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QString caption_;
  QPixmap image_;
  bool hovered_ = false;
  bool pressed_ = false;
  bool inside_ = false;
};

}  // namespace homara
