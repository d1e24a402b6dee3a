// Base of the compact title controls: a caption at the left (with an optional lock switch), the
// value in the middle and optional drop-down or spin buttons at the right. Committed texts are
// turned into descriptors by value kind and handed to the process-wide title receiver.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

#include "scene/PropertyInfo.h"

namespace homara {

enum class TButtonStyle { None = 0, DropDown = 1, Spin = 2 };
enum class TLockStyle { None = 0, Unlocked = 1, Locked = 2 };

class TTitlePanel : public QWidget {
  Q_OBJECT
 public:
  explicit TTitlePanel(QWidget* parent = nullptr);

  void SetTitle(const QString& title);
  QString Title() const { return title_; }
  void SetTitleWidth(int pixels);
  int TitleWidth() const { return titleWidth_; }
  void SetClientColour(const QColor& colour);
  QColor ClientColour() const { return clientColour_; }
  void SetButtonStyle(TButtonStyle style);
  TButtonStyle ButtonStyle() const { return buttonStyle_; }
  void SetButtonWidth(int pixels);
  void SetLockStyle(TLockStyle style);
  TLockStyle LockStyle() const { return lockStyle_; }

  // Low 16 bits: the value kind; high 16 bits: the row or property number.
  void SetTag(int tag) { tag_ = tag; }
  int Tag() const { return tag_; }
  int Kind() const { return tag_ & 0xFFFF; }
  int Row() const { return (tag_ >> 16) & 0xFFFF; }

  // The value shown: the descriptor, its text and, for switch kinds, the switch.
  virtual void SetValue(const TPropertyInfo& info);
  const TPropertyInfo& Value() const { return value_; }
  virtual void SetText(const QString& text);
  QString Text() const { return text_; }

  // Commits a text as typed; `switchOn` is given when the lock switch was clicked.
  void Commit(const QString& text, std::optional<bool> switchOn = std::nullopt);

  QRect CaptionRect() const;
  QRect ValueRect() const;
  QRect ButtonRect() const;
  bool UpperHeld() const { return upperHeld_; }
  bool LowerHeld() const { return lowerHeld_; }

 signals:
  // After the receiver has seen the descriptor (and possibly rewritten it).
  void Committed(int row, const TPropertyInfo& info);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

  virtual void PaintValue(QPainter& p, const QRect& r);
  virtual void PaintButtons(QPainter& p, const QRect& r);
  // A press on the value area or the buttons (caption presses go to the parent).
  virtual void ValuePressed(QMouseEvent* event);
  virtual void ButtonPressed(QMouseEvent* event);
  virtual void HeldMove(QMouseEvent*) {}
  virtual void HeldRelease(QMouseEvent*) {}
  int ButtonsWidth() const;
  bool OnSwitch(const QPoint& pos) const;

  bool upperHeld_ = false;
  bool lowerHeld_ = false;

 private:
  void ForwardToParent(QMouseEvent* event);

  QString title_;
  QString text_;
  TPropertyInfo value_;
  int titleWidth_;
  QColor clientColour_;
  TButtonStyle buttonStyle_ = TButtonStyle::None;
  int buttonWidth_;
  TLockStyle lockStyle_ = TLockStyle::None;
  int tag_ = 0;
  bool forwarding_ = false;
};

}  // namespace homara
