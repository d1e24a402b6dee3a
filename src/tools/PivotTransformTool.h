// TPivotTransformTool: rotate and scale pick a pivot, then with the three-point method a second
// point that fixes the start, and apply at the last click or a typed value.
#pragma once

#include "tools/PointTransformTool.h"

namespace homara {

// Methods of rotate and scale ("两点", "三点").
inline constexpr int kTwoPointMethod = 0;
inline constexpr int kThreePointMethod = 1;

class TPivotTransformTool : public TPointTransformTool {
 public:
  using TPointTransformTool::TPointTransformTool;

  bool PivotPicked() const { return pivotPicked_; }
  const TVec3f& Pivot() const { return pivot_; }
  bool SecondPicked() const { return secondPicked_; }
  const TVec3f& SecondPoint() const { return second_; }

  // Empty text applies with the copy count flipped once the operation is ready, otherwise takes
  // the tracer's point; a point text is the next point; a number goes to TypedNumber.
  void TypedValue(std::string_view text) override;
  void Cancel() override;
  void GetStatus(std::string& text) override;

 protected:
  // The process-wide method of the tool.
  virtual int Method() const = 0;
  // A typed number; the tool applies or ignores it.
  virtual void TypedNumber(float value) = 0;
  // The display items of the status prompt, in order.
  virtual std::vector<int> StatusItems() const = 0;

  // Pivot picked, and with the three-point method the second point too.
  bool OperationReady() const;
  // The pivot, or the centre of the selection when none is picked (which then counts as picked).
  std::optional<TVec3f> PivotOrCentre();
  void Click() override;
  std::optional<TVec3f> FirstPicked() const override;
  void ForgetPicked() override;
  void DrawGuides() override;

 private:
  bool pivotPicked_ = false;
  TVec3f pivot_{};
  bool secondPicked_ = false;
  TVec3f second_{};
};

}  // namespace homara
