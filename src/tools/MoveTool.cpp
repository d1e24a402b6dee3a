// TMoveTool: base point, target point, typed distances and points.
#include "tools/MoveTool.h"

#include "editing/RootGL.h"
#include "editing/TracerLink.h"
#include "foundation/Gbk.h"
#include "tools/PropertyText.h"
#include "tools/TransformMath.h"

namespace homara {

// Moves the selection by the vector from a picked base point to the tracer's point. The first
// click stores the base and makes it the tracer's reference, Recompute then turns the current
// point into a translation, and a second click or typed input applies it. basePicked_ separates
// the two stages, and basePoint_ counts only while it is set.
std::optional<TVec3f> TMoveTool::FirstPicked() const {
  return basePicked_ ? std::optional<TVec3f>(basePoint_) : std::nullopt;
}

void TMoveTool::Click() {
  const std::optional<TVec3f> p = TracerPoint();
  if (!p || SelectionEmpty()) return;
  if (basePicked_) {
    Apply();
    return;
  }
  basePoint_ = *p;
  basePicked_ = true;
  Tracer()->SetReference(basePoint_);
  Changing();
}

bool TMoveTool::Recompute() {
  const std::optional<TVec3f> p = TracerPoint();
  if (!basePicked_ || !p) return false;
  SetMatrix(TranslationMatrix(*p - basePoint_));
  return true;
}

void TMoveTool::TypedValue(std::string_view text) {
  if (!basePicked_) return;
  if (text.empty()) {
    ApplyFlipped();
    return;
  }
  const TTypedTransform typed = ReadTransformText(text);
  const TTracerLink* tracer = Tracer();
  const TVec3f direction = tracer != nullptr ? tracer->Direction() : TVec3f{};
  TVec3f target;
  // A lone number is a distance and needs a direction from the tracer; without one, the text must
  // hold a point or nothing happens.
  if (typed.number && !IsNull(direction)) {
    const TVec3f from = tracer->Reference().value_or(basePoint_);
    // Normalizing makes the distance independent of the direction's length: 2000 along (0,0,4)
    // ends 2 units up z from the reference, or from the base point when the tracer has none.
    target = from + Normalize(direction) * (*typed.number / 1000);
  } else if (typed.point) {
    target = *typed.point * 0.001f;
  } else {
    return;
  }
  // The order matters: Recompute takes its target from the tracer's point, so the cursor must be
  // placed before the matrix is rebuilt and applied.
  PlaceCursor(target);
  RecomputeNow();
  Apply();
}

void TMoveTool::Cancel() {
  if (Rectangle().Active()) {
    Rectangle().Cancel();
    return;
  }
  if (!basePicked_) {
    CancelWithoutPoints();
    return;
  }
  if (!ReferenceReturned()) {
    // Reached only when ReferenceReturned reports false; otherwise the base point survives this
    // cancel.
    Reset();
    SelectionReady(false);
  }
  Root().RequestQuickRepaint();
}

bool TMoveTool::TracerQuery(int code, TTracerAnswer& answer) {
  if (code != tracer::QueryConstraintPlane) return TPointTransformTool::TracerQuery(code, answer);
  const TTracerLink* tracer = Tracer();
  const std::optional<TVec4f> plane = tracer != nullptr ? tracer->SnappedFacePlane() : std::nullopt;
  if (!plane) return false;
  answer.plane = *plane;
  return true;
}

void TMoveTool::GetProperty(int index, TPropertyInfo& info) {
  switch (index) {
    case 6:
      info = basePicked_ ? PointItem("基点", basePoint_) : TPropertyInfo{};
      return;
    case 7:
      info = CoordinateItem();
      return;
    case 8:
      info = HoverItem();
      return;
    default:
      TPointTransformTool::GetProperty(index, info);
      return;
  }
}

void TMoveTool::GetStatus(std::string& text) {
  if (SelectionEmpty()) {
    text = "<" + Gbk("无选择") + ">";
    return;
  }
  text = Gbk(basePicked_ ? "下一点" : "基点");
  for (const int index : {6, 7, 8}) text += ItemText(index);
}

}  // namespace homara
