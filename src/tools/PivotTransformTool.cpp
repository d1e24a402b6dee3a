// TPivotTransformTool: the pivot and second point of rotate and scale.
#include "tools/PivotTransformTool.h"

#include "editing/RootGL.h"
#include "editing/SelectionLink.h"
#include "editing/TracerLink.h"
#include "foundation/Gbk.h"
#include "tools/TransformMath.h"

namespace homara {

// Collects the pivot and, with the three-point method, a second point, then applies the operation.
// Click moves through these stages in order, and a typed point is placed as the cursor and goes
// through the same Click. Cancel walks back one stage at a time. The two picked flags hold the
// stage between calls, and pivot_ and second_ mean something only while their flag is set.
bool TPivotTransformTool::OperationReady() const {
  return pivotPicked_ && (Method() == kTwoPointMethod || secondPicked_);
}

std::optional<TVec3f> TPivotTransformTool::FirstPicked() const {
  return pivotPicked_ ? std::optional<TVec3f>(pivot_) : std::nullopt;
}

void TPivotTransformTool::ForgetPicked() {
  pivotPicked_ = false;
  secondPicked_ = false;
}

std::optional<TVec3f> TPivotTransformTool::PivotOrCentre() {
  if (pivotPicked_) return pivot_;
  const std::optional<TVec3f> centre = Root().SelectManager().Center();
  if (!centre) return std::nullopt;
  pivot_ = *centre;
  pivotPicked_ = true;
  return pivot_;
}

void TPivotTransformTool::Click() {
  const std::optional<TVec3f> p = TracerPoint();
  if (!p || SelectionEmpty()) return;
  if (!pivotPicked_) {
    pivot_ = *p;
    pivotPicked_ = true;
    Tracer()->SetReference(pivot_);
    Changing();
    return;
  }
  if (Method() == kThreePointMethod && !secondPicked_) {
    second_ = *p;
    secondPicked_ = true;
    // The reference is the pivot again, not second_, so the last leg starts from the pivot as
    // well.
    Tracer()->SetReference(pivot_);
    Changing();
    return;
  }
  Apply();
}

void TPivotTransformTool::TypedValue(std::string_view text) {
  if (SelectionEmpty()) return;
  if (text.empty()) {
    if (OperationReady()) {
      ApplyFlipped();
    } else {
      SelectionReady(true);
      Click();
    }
    return;
  }
  const TTypedTransform typed = ReadTransformText(text);
  if (typed.number) {
    TypedNumber(*typed.number);
    return;
  }
  if (!typed.point) return;
  // Typed coordinates are millimetres and the scene uses metres: 2500 becomes 2.5.
  PlaceCursor(*typed.point * 0.001f);
  // When ready, the Click below applies matrix_ as it stands, so the matrix must first follow the
  // point just placed.
  if (OperationReady()) RecomputeNow();
  SelectionReady(true);
  Click();
}

void TPivotTransformTool::Cancel() {
  if (Rectangle().Active()) {
    Rectangle().Cancel();
    return;
  }
  // The second point goes first and leaves the pivot in place; the pivot is dropped only by a
  // later call.
  if (secondPicked_) {
    if (!ReferenceReturned()) {
      secondPicked_ = false;
      ClearMoved();
      if (TSelectionLink* selection = Selection()) selection->ClearHover();
      Changing();
    }
  } else if (pivotPicked_) {
    if (!ReferenceReturned()) {
      Reset();
      SelectionReady(false);
    }
  } else {
    CancelWithoutPoints();
    return;
  }
  Root().RequestQuickRepaint();
}

void TPivotTransformTool::GetStatus(std::string& text) {
  text = Gbk(pivotPicked_ ? "下一点" : "基点");
  for (const int index : StatusItems()) text += ItemText(index);
}

void TPivotTransformTool::DrawGuides() {
  if (Method() == kThreePointMethod && pivotPicked_ && secondPicked_) DrawGuideLine(pivot_, second_);
}

}  // namespace homara
