// TScaleTool (缩放): the selection grows or shrinks about a pivot, uniformly or along the axis
// the tracer infers. The method ("两点", "三点") is kept for the whole run of the program.
#pragma once

#include <optional>

#include "tools/PivotTransformTool.h"

namespace homara {

// In the two-point method a pointer this far from the pivot means factor 1.
inline constexpr float kUnitScaleDistance = 0.5f;

int ScaleMethod();
void SetScaleMethod(int method);

class TScaleTool : public TPivotTransformTool {
 public:
  explicit TScaleTool(TRootGL& root) : TPivotTransformTool(root, TTransformMode::Scale) {}

  double ScaleFactor() const { return factor_; }

  // 1 name, 2 "方法", 3 "复制数量", 4 to 6 the tracer's; display items 7 "第二点", 8 "比例",
  // 9 "坐标".
  int PropertyCount() override { return 6; }
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;

 protected:
  int Method() const override { return ScaleMethod(); }
  // The factor (two points) or the new pivot-to-second-point length in millimetres (three).
  void TypedNumber(float value) override;
  std::vector<int> StatusItems() const override;
  bool Recompute() override;
  TTransformMode ApplyKind() const override { return ScaleKind(); }

 private:
  // The scaling by the factor about the pivot along the tracer's axis; none for an alignment
  // point, which gives no direction.
  std::optional<TMat4f> ScalingBy(float factor) const;

  double factor_ = 1;
};

}  // namespace homara
