// A bottom strip 21 pixels high that holds a row of controls wider than itself; dragging it (or a
// control's caption) slides the row sideways. Hidden children are reused when the row is rebuilt.
#pragma once

#include <QWidget>

namespace homara {

class TSlidePanel : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 21;

  explicit TSlidePanel(QWidget* parent = nullptr);

  void SetContentWidth(int width);
  int ContentWidth() const { return contentWidth_; }
  // How far the content is slid left (0 or negative).
  int SlideOffset() const { return offset_; }
  // Slides so that the content's left end is at `offset`, within the allowed range.
  void SlideTo(int offset);

  // A child of exactly class T at `geometry` (content coordinates): a hidden one shown again,
  // else a new one.
  template <class T>
  T* Reuse(const QRect& geometry) {
    for (QObject* child : children()) {
      auto* widget = qobject_cast<T*>(child);
      if (widget && widget->metaObject() == &T::staticMetaObject && widget->isHidden()) {
        widget->setGeometry(geometry.translated(offset_, 0));
        widget->show();
        return widget;
      }
    }
    auto* widget = new T(this);
    widget->setGeometry(geometry.translated(offset_, 0));
    widget->show();
    return widget;
  }

  QSize sizeHint() const override { return QSize(400, kHeight); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShiftChildren(int dx);
  void UpdateCursor();

  int contentWidth_ = 0;
  int offset_ = 0;
  bool dragging_ = false;
  double dragX_ = 0;
};

}  // namespace homara
