// TBoolTool: picking the operands, running the chosen operation, its properties and prompt.
#include "tools/BoolTool.h"

#include <vector>

#include "editing/EditingConstants.h"
#include "editing/RootGL.h"
#include "editing/SelectManager.h"
#include "editing/SelectionLink.h"
#include "foundation/AppState.h"
#include "foundation/Gbk.h"
#include "foundation/OptionsRecord.h"
#include "geometry/BaseBool.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/VertexGL.h"
#include "tools/BooleanEdit.h"
#include "tools/PropertyText.h"

namespace homara {

namespace {

// Lets the user pick two lines with the pointer and runs the chosen boolean operation on them.
// Moving the mouse updates the hover object; a press turns the hovered line into operand A or,
// with A already held, into B, and B starts the operation at once. operandA_ is the whole state of
// the gesture: it decides the prompt, the Esc step and the highlight. It points to a line the
// document owns, so ObjectLeft must drop it when that line goes.
constexpr int kMethods = 4;

std::string TargetCaption(char operand) { return Gbk("目标") + operand; }

}  // namespace

TBoolTool::TBoolTool(TRootGL& root) : TCaptureAbleTool(root) {}

// Cases whose item is not available break out of the switch and end in an empty info, so no stale
// content is left behind.
void TBoolTool::GetProperty(int index, TPropertyInfo& info) {
  switch (index) {
    case 1:
      info = TPropertyInfo::Make(TPropertyKind::Choice, Gbk("方法"));
      info.Value = OptionsRecord().BooleanMethod();
      return;
    case 2:
      if (operandA_ == nullptr) break;
      info = TPropertyInfo::Make(TPropertyKind::Text, TargetCaption('A'));
      info.Text = operandA_->Name();
      return;
    case 3:
      if (!HasHover()) break;
      if (const TPickAbleObject* hover = Root().SelectManager().HoverObject()) {
        info = TPropertyInfo::Make(TPropertyKind::Label, hover->Name());
        return;
      }
      break;
    default:
      break;
  }
  info = TPropertyInfo{};
}

void TBoolTool::SetProperty(int index, const TPropertyInfo& info) {
  // The stored method is the 1-based choice itself, 1 to 4, with no shift to 0.
  if (index != 1 || info.Kind != TPropertyKind::Choice || info.Value < 1 || info.Value > kMethods) return;
  if (info.Value == OptionsRecord().BooleanMethod()) return;
  Changing();
  OptionsRecord().SetBooleanMethod(info.Value);
}

void TBoolTool::GetChoices(int index, std::string& text) {
  text.clear();
  if (index != 1) return;
  for (const char* c : {"并集", "差集", "交集", "切割"}) {
    if (!text.empty()) text.push_back('\0');
    text += Gbk(c);
  }
}

void TBoolTool::GetStatus(std::string& text) {
  text = Gbk("拾取") + TargetCaption(operandA_ == nullptr ? 'A' : 'B');
  TPropertyInfo hover;
  GetProperty(3, hover);
  text += PropertyValueText(hover);
}

TLineGL* TBoolTool::HoveredLine() const {
  if (!HasHover()) return nullptr;
  auto* line = dynamic_cast<TLineGL*>(Root().SelectManager().HoverObject());
  if (line == nullptr || !IsDrawnLineKind(line->Kind()) || line->Container() != &Root().Lines())
    return nullptr;
  return line;
}

void TBoolTool::MouseMove(int x, int y) {
  if (TSelectionLink* selection = Selection()) selection->Hover(x, y);
  DrawFront();
}

void TBoolTool::LeftPress(int /*x*/, int /*y*/, std::uint32_t /*shift*/) {
  // HoveredLine reads the hover object, so the flush has to come before it.
  if (TSelectionLink* selection = Selection()) selection->FlushHover();
  TLineGL* line = HoveredLine();
  if (line == nullptr) return;
  if (operandA_ == nullptr) {
    if (!line->IsClosed()) return;  // A bounds an area
    operandA_ = line;
  } else if (line != operandA_) {
    // Pressing on A again does not get here; it only refreshes, and A stays picked.
    Combine(*line);
  }
  Changing();
  DrawFront();
}

void TBoolTool::Combine(TLineGL& operandB) {
  AppState().LastCommand = kBooleanOperationCode;
  TLineGL& operandA = *operandA_;
  // Cleared before the operation, because success deletes A. A failure therefore ends the gesture
  // too, with both lines still in the document and A to be picked anew.
  operandA_ = nullptr;
  TBaseBool op(OptionsRecord().BooleanMethod());
  op.SetOperandA(operandA);
  op.SetOperandB(operandB);
  std::vector<TLineGL*> made;
  if (!ReplaceByBoolean(Root(), op, operandA, made)) return;
  Root().DeleteObject(&operandB);
  Root().Invalidate(dirty::Scene);
}

void TBoolTool::Cancel() {
  if (operandA_ != nullptr) {
    operandA_ = nullptr;
    Changing();
    DrawFront();
    return;
  }
  Finish();
}

void TBoolTool::ObjectLeft(TPickAbleObject& object) {
  // B is never stored, so A is the one pointer to forget.
  if (&object == operandA_) {
    operandA_ = nullptr;
    Changing();
  }
}

void TBoolTool::DrawOverlay() {
  if (operandA_ != nullptr) operandA_->RenderHighlight();
}

}  // namespace homara
