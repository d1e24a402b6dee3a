// The title edit: a title control whose value is typed into the shared value edit, with optional
// spin buttons that step the value (auto-repeat while held, or drag up and down to run faster).
#pragma once

#include "ui/TitlePanel.h"

namespace homara {

class TTitleEdit : public TTitlePanel {
  Q_OBJECT
 public:
  explicit TTitleEdit(QWidget* parent = nullptr);
  ~TTitleEdit() override;

  void SetStep(int step) { step_ = step; }
  int Step() const { return step_; }
  // Moves the shared value edit into the value area, loaded with the value text.
  void BeginEdit();
  bool Editing() const;
  void SetText(const QString& text) override;

 protected:
  void ValuePressed(QMouseEvent* event) override;
  void ButtonPressed(QMouseEvent* event) override;
  void HeldMove(QMouseEvent* event) override;
  void HeldRelease(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnEnter();
  void SpinTick();
  void SpinBy(double delta);
  double StartAccumulator() const;
  QRect EditGeometry() const;
  void StopSpin();

  int step_ = 1;
  double accumulator_ = 0;  // whole numbers except for kind 3
  bool ticked_ = false;
  bool dragMode_ = false;
  double lastDragY_ = 0;
};

}  // namespace homara
