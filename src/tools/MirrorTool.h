// TMirrorTool (镜像): the selection is reflected in a plane through one picked point and the line
// of sight, or through two picked points and the pointer.
#pragma once

#include "tools/PointTransformTool.h"

namespace homara {

class TMirrorTool : public TPointTransformTool {
 public:
  explicit TMirrorTool(TRootGL& root) : TPointTransformTool(root, TTransformMode::Mirror) {}

  int MirrorCount() const { return count_; }

  // A point text moves the tracer there first; then, as for empty text, the mirror applies.
  void TypedValue(std::string_view text) override;
  void Cancel() override;
  void SelectionHint(bool selectable) override;

  // 1 name, 2 "复制" (yes: one copy), 3 the tracer's plane; display items 4 "第一点",
  // 5 "第二点", 6 the hover object's name, 7 "坐标".
  int PropertyCount() override { return 3; }
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;
  void GetStatus(std::string& text) override;

 protected:
  void Click() override;
  std::optional<TVec3f> FirstPicked() const override;
  std::optional<TVec3f> LastPicked() const override;
  void ForgetPicked() override { count_ = 0; }
  bool Recompute() override;
  void DrawGuides() override;

 private:
  int count_ = 0;
  TVec3f first_{};
  TVec3f second_{};
};

}  // namespace homara
