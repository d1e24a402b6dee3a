// TScaleTool: the factor from the pointer or typed, along the tracer's axis or uniform.
#include "tools/ScaleTool.h"

#include <algorithm>
#include <cmath>

#include "editing/TracerLink.h"
#include "foundation/Gbk.h"
#include "scene/RectGL.h"
#include "tools/TransformMath.h"

namespace homara {

namespace {

// Scales the selection about a pivot by a factor taken from the pointer's distance or from a typed
// number. Recompute and TypedNumber each work out a factor and hand it to ScalingBy, which chooses
// the kind of matrix from the tracer's current axis. Both store the factor and matrix only after
// that succeeds, and the typed path also applies the result. The method is held at file scope and
// shared by all scale tools.
int gScaleMethod = kTwoPointMethod;

}  // namespace

int ScaleMethod() { return gScaleMethod; }
void SetScaleMethod(int method) { gScaleMethod = std::clamp(method, kTwoPointMethod, kThreePointMethod); }

std::optional<TMat4f> TScaleTool::ScalingBy(float factor) const {
  const TTracerLink* tracer = Tracer();
  const TVec3f pivot = Pivot();
  if (tracer == nullptr) return UniformScaleAbout(pivot, factor);
  switch (tracer->CurrentAxis()) {
    case 1:
      return DirectionalScaleMatrix(pivot, tracer->Axis1(), factor);
    case 2:
      return DirectionalScaleMatrix(pivot, tracer->Axis2(), factor);
    case 3:
      return DirectionalScaleMatrix(pivot, AsVec3(tracer->Plane()), factor);
    // Axis 3 is the working plane's normal.
    case 4:
      return std::nullopt;
    default:
      // With a locked plane, two directional scalings about the same pivot leave the distance from
      // the plane alone. For perpendicular axes along x and y, factor 2 takes the offset (1,1,1)
      // to (2,2,1), where the uniform scaling would give (2,2,2).
      if (tracer->PlaneLocked())
        return Multiply(DirectionalScaleMatrix(pivot, tracer->Axis1(), factor),
                        DirectionalScaleMatrix(pivot, tracer->Axis2(), factor));
      return UniformScaleAbout(pivot, factor);
  }
}

bool TScaleTool::Recompute() {
  const std::optional<TVec3f> p = TracerPoint();
  if (!PivotPicked() || !p) return false;
  const float distance = Distance(*p, Pivot());
  // The two-point method compares with a fixed distance of 0.5: a pointer 1.0 from the pivot gives
  // factor 2, one at 0.25 gives 0.5.
  float reference = kUnitScaleDistance;
  if (gScaleMethod == kThreePointMethod) {
    if (!SecondPicked()) return false;
    // The second point sets the length that counts as factor 1. With it 2 from the pivot, a
    // pointer 3 away gives 1.5.
    reference = Distance(SecondPoint(), Pivot());
  }
  // Rejects a second point lying on the pivot, and NaN as well, before dividing.
  if (!(reference > 0)) return false;
  const float factor = distance / reference;
  // A pointer exactly on the pivot gives 0, which would collapse the selection into a point.
  if (factor == 0 || !std::isfinite(factor)) return false;
  const std::optional<TMat4f> m = ScalingBy(factor);
  if (!m) return false;
  // Stored only once a matrix exists, so a refused axis does not change the displayed ratio.
  factor_ = factor;
  SetMatrix(*m);
  return true;
}

void TScaleTool::TypedNumber(float value) {
  if (value == 0 || !std::isfinite(value)) return;
  if (gScaleMethod == kThreePointMethod && !SecondPicked()) return;
  float factor = value;
  if (gScaleMethod == kThreePointMethod) {
    const float reference = Distance(SecondPoint(), Pivot());
    if (!(reference > 0)) return;
    // Typed lengths are millimetres and scene distances metres. Typing 1500 with the second point
    // 0.5 from the pivot gives 1.5 / 0.5 = 3.
    factor = value / 1000 / reference;
  }
  // Checked again because the division can overflow or underflow even when the typed value was
  // fine.
  if (factor == 0 || !std::isfinite(factor) || !PivotOrCentre()) return;
  const std::optional<TMat4f> m = ScalingBy(factor);
  if (!m) return;
  factor_ = factor;
  SetMatrix(*m);
  Apply();
}

std::vector<int> TScaleTool::StatusItems() const {
  if (gScaleMethod == kTwoPointMethod) return {8, 9};
  return {7, 8, 9};
}

// The method item is inserted after the name, so indexes 3 to 6 stand for the base class's 2 to 5.
// SetProperty and GetChoices shift by the same one.
void TScaleTool::GetProperty(int index, TPropertyInfo& info) {
  switch (index) {
    case 1:
      TPivotTransformTool::GetProperty(1, info);
      return;
    case 2:
      info = TPropertyInfo::Make(TPropertyKind::Choice, Gbk("方法"));
      info.Value = gScaleMethod + 1;
      return;
    case 3:
    case 4:
    case 5:
    case 6:
      TPivotTransformTool::GetProperty(index - 1, info);
      return;
    case 7:
      info = SecondPicked() ? PointItem("第二点", SecondPoint()) : TPropertyInfo{};
      return;
    case 8:
      info = RealItem("比例", factor_, TPropertyKind::ShowWhole);
      return;
    case 9:
      info = CoordinateItem();
      return;
    default:
      info = {};
      return;
  }
}

void TScaleTool::SetProperty(int index, const TPropertyInfo& info) {
  if (index == 2) {
    // Values count from 1; one that is too large is left to the clamp in SetScaleMethod.
    if (info.Kind != TPropertyKind::Choice || info.Value < 1) return;
    SetScaleMethod(info.Value - 1);
    Changing();
    return;
  }
  if (index == 1) TPivotTransformTool::SetProperty(1, info);
  if (index >= 3 && index <= 6) TPivotTransformTool::SetProperty(index - 1, info);
}

void TScaleTool::GetChoices(int index, std::string& text) {
  if (index == 2) {
    text = Gbk("两点");
    text.push_back('\0');
    text += Gbk("三点");
  } else if (index == 1) {
    TPivotTransformTool::GetChoices(1, text);
  } else if (index >= 3 && index <= 6) {
    TPivotTransformTool::GetChoices(index - 1, text);
  } else {
    text.clear();
  }
}

}  // namespace homara
