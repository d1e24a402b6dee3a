// A flat panel showing a small image and a caption: the current command at the left of the
// option bar.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace homara {

class TDrawPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TDrawPanel(QWidget* parent = nullptr);

  void SetImage(const QPixmap& image);
  void SetCaption(const QString& caption);
  QString Caption() const { return caption_; }
  // The width that shows the image and the whole caption.
  int ContentWidth() const;
  // Sizes the panel to its content.
  void FitToContent() { resize(ContentWidth(), height()); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap image_;
  QString caption_;
};

}  // namespace homara
