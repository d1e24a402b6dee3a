// TMoveTool (移动): the selection moves from a base point to a target point, picked or typed as
// a distance along the tracer's direction or as a point.
#pragma once

#include "tools/PointTransformTool.h"

namespace homara {

class TMoveTool : public TPointTransformTool {
 public:
  explicit TMoveTool(TRootGL& root) : TPointTransformTool(root, TTransformMode::Move) {}

  bool BasePicked() const { return basePicked_; }
  const TVec3f& BasePoint() const { return basePoint_; }

  // Empty text places the selection with the copy count flipped; a distance runs along the
  // tracer's direction from its reference (else the base point); a point is the target.
  void TypedValue(std::string_view text) override;
  void Cancel() override;
  bool TracerQuery(int code, TTracerAnswer& answer) override;

  // 1 to 5 the modify properties; display items 6 "基点", 7 "坐标", 8 the hover object's name.
  void GetProperty(int index, TPropertyInfo& info) override;
  void GetStatus(std::string& text) override;

 protected:
  void Click() override;
  std::optional<TVec3f> FirstPicked() const override;
  void ForgetPicked() override { basePicked_ = false; }
  bool Recompute() override;

 private:
  bool basePicked_ = false;
  TVec3f basePoint_{};
};

}  // namespace homara
