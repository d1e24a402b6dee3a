// TRotateTool (旋转): the selection turns about an axis through a pivot. The axis ("法向",
// "纵向", "横向") and the method ("两点", "三点") are kept for the whole run of the program.
#pragma once

#include <optional>

#include "tools/PivotTransformTool.h"

namespace homara {

// Axes of the rotation: the working plane's normal, its second axis, its first axis.
inline constexpr int kRotateAxisNormal = 0;
inline constexpr int kRotateAxisVertical = 1;
inline constexpr int kRotateAxisHorizontal = 2;
// Length of the axis marker at the pivot, pixels.
inline constexpr double kAxisMarkerPixels = 60;

// The process-wide settings, starting at 0.
int RotateMethod();
int RotateAxis();
void SetRotateMethod(int method);
void SetRotateAxis(int axis);

class TRotateTool : public TPivotTransformTool {
 public:
  explicit TRotateTool(TRootGL& root) : TPivotTransformTool(root, TTransformMode::Rotate) {}

  // Degrees, 0 <= a < 360.
  double RelativeAngle() const { return relativeAngle_; }
  // The unit axis of the rotation for the working plane now in force.
  TVec3f RotationAxis() const;

  // For "纵向" and "横向" the tracer works in the turning plane through the pivot while it
  // follows the pointer; the working plane is back when the matrix is done.
  void MouseMove(int x, int y) override;

  // 1 name, 2 "转轴", 3 "方法", 4 "复制数量", 5 to 7 the tracer's; display items 8 "基点",
  // 9 "第二点", 10 "相对角", 11 "坐标".
  int PropertyCount() override { return 7; }
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;

 protected:
  int Method() const override { return RotateMethod(); }
  // An angle in degrees, counter-clockwise seen from the axis's tip, about the pivot or the
  // selection's centre; ignored in the three-point method before the second point.
  void TypedNumber(float degrees) override;
  std::vector<int> StatusItems() const override;
  bool Recompute() override;
  void DrawGuides() override;

 private:
  double relativeAngle_ = 0;
  // The axis while the tracer works in the turning plane.
  std::optional<TVec3f> trackingAxis_;
};

}  // namespace homara
