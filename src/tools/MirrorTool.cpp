// TMirrorTool: the mirror plane from the picked points, the pointer and the line of sight.
#include "tools/MirrorTool.h"

#include "editing/RootGL.h"
#include "editing/SelectionLink.h"
#include "editing/TracerLink.h"
#include "foundation/Gbk.h"
#include "tools/PropertyText.h"
#include "tools/TransformMath.h"

namespace homara {

// Turns up to two picked points and the tracer's current point into a reflection of the selection.
// Click stores the points and advances count_, which the other methods read to know what is valid:
// first_ from a count of 1, second_ only at 2. Recompute builds the matrix from them, and a third
// click or typed input applies it. Cancel takes the points back one at a time. Values left in
// first_ and second_ are not cleared, so count_ must be tested before either is used.
std::optional<TVec3f> TMirrorTool::FirstPicked() const {
  return count_ > 0 ? std::optional<TVec3f>(first_) : std::nullopt;
}

std::optional<TVec3f> TMirrorTool::LastPicked() const {
  if (count_ == 0) return std::nullopt;
  return count_ == 2 ? second_ : first_;
}

void TMirrorTool::SelectionHint(bool selectable) {
  if (count_ == 0 && !Ready()) SelectionReady(selectable);
}

void TMirrorTool::Click() {
  const std::optional<TVec3f> p = TracerPoint();
  if (!p || SelectionEmpty()) return;
  if (count_ == 2) {
    Apply();
    return;
  }
  (count_ == 0 ? first_ : second_) = *p;
  // The count rises only after the point is stored, because count_ picks the slot. A click at 2
  // has already gone to Apply, so the count stays within the three entries GetStatus indexes with
  // it.
  ++count_;
  Tracer()->SetReference(*p);
  Changing();
}

bool TMirrorTool::Recompute() {
  const std::optional<TVec3f> p = TracerPoint();
  if (count_ == 0 || !p || *p == first_) return false;
  TVec3f normal;
  if (count_ == 1) {
    // The third point puts the line of sight into the plane.
    const TCameraGL& camera = Root().Camera();
    // In parallel projection the line of sight through first_ runs along the camera direction,
    // otherwise it runs through the eye. With first_ at the origin, the pointer at (1,0,0) and a
    // parallel view along (0,0,-1), the normal is (0,1,0), so the mirror plane is y = 0.
    const TVec3f third = camera.Parallel() ? first_ + camera.Direction() : camera.Eye();
    normal = Cross(*p - first_, third - first_);
  } else {
    if (*p == second_) return false;
    normal = Cross(second_ - first_, *p - first_);
  }
  const std::optional<TMat4f> m = ReflectionIn(first_, normal);
  // Returning here, as in the earlier exits, leaves the previously set matrix in place.
  if (!m) return false;
  SetMatrix(*m);
  return true;
}

void TMirrorTool::TypedValue(std::string_view text) {
  if (count_ == 0) return;
  if (!text.empty()) {
    const TTypedTransform typed = ReadTransformText(text);
    if (!typed.point) return;
    // Typed coordinates are scaled by a thousandth, so 1500 becomes 1.5. The cursor moves first
    // because Recompute reads the tracer's point.
    PlaceCursor(*typed.point * 0.001f);
    RecomputeNow();
  }
  // Without a plane there is nothing to mirror in.
  if (Moved()) Apply();
}

void TMirrorTool::Cancel() {
  if (Rectangle().Active()) {
    Rectangle().Cancel();
    return;
  }
  if (count_ == 0) {
    CancelWithoutPoints();
    return;
  }
  if (!ReferenceReturned()) {
    // From 2 to 1 the second point is dropped and the mirror follows the pointer from first_
    // again; from 1 to 0 the tool returns to the selection step and the tracer loses its
    // reference.
    --count_;
    TTracerLink* tracer = Tracer();
    if (count_ == 1) {
      if (tracer != nullptr) tracer->SetReference(first_);
      RecomputeNow();
    } else {
      SelectionReady(false);
      if (tracer != nullptr) tracer->ClearReference();
    }
    ClearMoved();
    if (TSelectionLink* selection = Selection()) selection->ClearHover();
    Changing();
  }
  Root().RequestQuickRepaint();
}

void TMirrorTool::DrawGuides() {
  if (count_ == 2) DrawGuideLine(first_, second_);
}

void TMirrorTool::GetProperty(int index, TPropertyInfo& info) {
  switch (index) {
    case 1:
      TPointTransformTool::GetProperty(1, info);
      return;
    case 2:
      info = TPropertyInfo::Make(TPropertyKind::YesNo, Gbk("复制"));
      info.Value = CopyCount() > 0 ? 1 : 0;
      return;
    case 3:
      TPointTransformTool::GetProperty(3, info);
      return;
    case 4:
      info = count_ >= 1 ? PointItem("第一点", first_) : TPropertyInfo{};
      return;
    case 5:
      info = count_ >= 2 ? PointItem("第二点", second_) : TPropertyInfo{};
      return;
    case 6:
      info = HoverItem();
      return;
    case 7:
      info = CoordinateItem();
      return;
    default:
      info = {};
      return;
  }
}

void TMirrorTool::SetProperty(int index, const TPropertyInfo& info) {
  if (index == 1) {
    TPointTransformTool::SetProperty(1, info);
  } else if (index == 2) {
    if (info.Kind == TPropertyKind::YesNo) SetCopyCount(info.YesNo() ? 1 : 0);
  } else if (index == 3) {
    TPointTransformTool::SetProperty(3, info);
  }
}

void TMirrorTool::GetChoices(int index, std::string& text) {
  if (index == 1 || index == 3)
    TPointTransformTool::GetChoices(index, text);
  else
    text.clear();
}

void TMirrorTool::GetStatus(std::string& text) {
  static const char* const kNext[] = {"第一点", "第二点", "第三点"};
  text = Gbk("镜像面") + Gbk(kNext[count_]);
  for (const int index : {4, 5, 6, 7}) text += ItemText(index);
  if (count_ > 0) text += "<" + std::string(statustext::EnterKey()) + Gbk("确定") + ">";
}

}  // namespace homara
