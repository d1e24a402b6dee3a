// TBoolTool: 集合运算 (ABool, mode 5). Pick a closed line A, then a line B: the chosen 方法
// (union, difference, intersection, cut) replaces A by the result and deletes B.
#pragma once

#include <string>

#include "tools/CaptureAbleTool.h"

namespace homara {

class TLineGL;

class TBoolTool : public TCaptureAbleTool {
 public:
  explicit TBoolTool(TRootGL& root);

  // 1 "方法" (并集, 差集, 交集, 切割; the options record's boolean method), 2 "目标A" (A's name,
  // only once A is picked); 3 the hover object's name, a display item of the status prompt.
  int PropertyCount() override { return operandA_ != nullptr ? 2 : 1; }
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;
  void GetStatus(std::string& text) override;

  void MouseMove(int x, int y) override;
  // The first pick is A, the second B, which runs the operation.
  void LeftPress(int x, int y, std::uint32_t shift) override;
  // Drops A; without A the tool ends.
  void Cancel() override;
  void ObjectLeft(TPickAbleObject& object) override;
  void DrawOverlay() override;

  const TLineGL* OperandA() const { return operandA_; }

 private:
  // The hovered line of the document (kinds 13 to 16, outside solids), or null.
  TLineGL* HoveredLine() const;
  void Combine(TLineGL& operandB);

  TLineGL* operandA_ = nullptr;
};

}  // namespace homara
