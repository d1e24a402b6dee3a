// TCircleTool: the preview polygon, the three methods, the locked radius and finishing.
#include "tools/CircleTool.h"

#include <algorithm>
#include <cmath>

#include "editing/EditingConstants.h"
#include "editing/RootGL.h"
#include "editing/TracerLink.h"
#include "foundation/AppState.h"
#include "foundation/Gbk.h"
#include "foundation/OptionsRecord.h"
#include "scene/CircleGL.h"
#include "scene/LinesGL.h"
#include "scene/VertexGL.h"
#include "tools/LineTool.h"
#include "tools/PropertyText.h"
#include "tools/ShapeToolSupport.h"

namespace homara {

namespace {

std::optional<float> LockedRadius() {
  return LockedLength(OptionsRecord().CircleRadiusOn(), OptionsRecord().CircleRadius());
}

const std::string& CentreCaption() {
  static const std::string text = Gbk("圆心");
  return text;
}

}  // namespace

TCircleTool::TCircleTool(TRootGL& root) : TShapeTool(root) { FreshPreview(); }

TCircleGL* TCircleTool::Circle() const { return static_cast<TCircleGL*>(PreviewShape()); }

const TCircleGL* TCircleTool::Preview() const { return PreviewShown() ? Circle() : nullptr; }

// ---- Settings ----

void TCircleTool::SetOperation(int operation) {
  if (!IsBuiltOperation(operation)) return;
  OptionsRecord().SetCircleBoolean(operation);
}

int TCircleTool::GetOperation() const {
  const int operation = OptionsRecord().CircleBoolean();
  return IsBuiltOperation(operation) ? operation : 0;
}

// ---- Properties and prompt ----

void TCircleTool::GetProperty(int index, TPropertyInfo& info) {
  const TTracerLink* tracer = Tracer();
  const int method = OptionsRecord().CircleMethod();
  switch (index) {
    case 1:
      info = TPropertyInfo::Make(TPropertyKind::Choice, Gbk("方法"));
      info.Value = method + 1;
      return;
    case 6:
      info = TPropertyInfo::Make(TPropertyKind::Integer, Gbk("段数"));
      info.Value = OptionsRecord().CircleSegments();
      return;
    case 7:
      info = LockItem("半径", OptionsRecord().CircleRadiusOn(), OptionsRecord().CircleRadius());
      return;
    case 8:
      info = clicks_ >= 1 && (method == kCentre || PreviewShown()) ? ShowPointItem(CentreCaption(), center_)
                                                                   : TPropertyInfo{};
      return;
    case 9:
      // With the centre method the first point is the centre, shown above.
      info = clicks_ >= 1 && method != kCentre ? ShowPointItem(ClickPrompt(0), first_) : TPropertyInfo{};
      return;
    case 10:
      info = clicks_ >= 2 ? ShowPointItem(ClickPrompt(1), second_) : TPropertyInfo{};
      return;
    case 11:
      info = ShowPointItem(statustext::Coordinate(), tracer != nullptr ? tracer->Point() : TVec3f{});
      return;
    default:
      if (index >= 2 && index <= 5) {
        TShapeTool::GetProperty(index - 1, info);
        return;
      }
      info = TPropertyInfo{};
  }
}

void TCircleTool::SetProperty(int index, const TPropertyInfo& info) {
  switch (index) {
    case 1:
      if (info.Kind != TPropertyKind::Choice || info.Value < 1 || info.Value > 3) return;
      if (info.Value - 1 == OptionsRecord().CircleMethod()) return;
      Changing();
      OptionsRecord().SetCircleMethod(info.Value - 1);
      return;
    case 6: {
      if (info.Kind != TPropertyKind::Integer) return;
      const int segments = std::clamp(info.Value, kMinCircleSegments, kMaxCircleSegments);
      if (segments == OptionsRecord().CircleSegments()) return;
      Changing();
      OptionsRecord().SetCircleSegments(segments);
      FreshPreview();
      break;
    }
    case 7: {
      bool on = false;
      float length = 0;
      if (!ReadLockItem(info, on, length)) return;
      Changing();
      OptionsRecord().SetCircleRadiusOn(on);
      OptionsRecord().SetCircleRadius(length);
      break;
    }
    default:
      if (index >= 2 && index <= 5) TShapeTool::SetProperty(index - 1, info);
      return;
  }
  if (const TTracerLink* tracer = Tracer()) ShowPreview(tracer->Point());
  DrawFront();
}

void TCircleTool::GetChoices(int index, std::string& text) {
  if (index == 1) {
    static const std::string methods =
        Gbk("中心") + std::string(1, '\0') + Gbk("两点") + std::string(1, '\0') + Gbk("三点");
    text = methods;
    return;
  }
  if (index == 2) {
    text = BuiltOperationChoices();
    return;
  }
  if (index >= 3 && index <= 5) {
    TShapeTool::GetChoices(index - 1, text);
    return;
  }
  text.clear();
}

void TCircleTool::GetStatus(std::string& text) {
  text = std::string(ClickPrompt(clicks_));
  for (int index : {8, 9, 10, 11}) {
    TPropertyInfo item;
    GetProperty(index, item);
    text += PropertyValueText(item);
  }
  text += StatusHint(statustext::EscKey(), statustext::Quit());
}

// ---- Geometry ----

TLineGL* TCircleTool::MakePreview() {
  auto* circle = new TCircleGL(nullptr);
  const TPlaneFrame frame = PlaneFrameOf(Tracer());
  circle->MakePolygon({}, frame.normal, frame.axis1, OptionsRecord().CircleSegments(), nullptr);
  return circle;
}

void TCircleTool::PlacePreview(const TVec3f& center, const TVec3f& normal, const TVec3f& start) {
  // The centre first: it carries the old vertices along, which are placed anew right after.
  TCircleGL* circle = Circle();
  circle->SetCenter(center);
  const std::vector<TVec3f> corners = RegularPolygon(center, normal, start, circle->VertexCount());
  for (int i = 0; i < circle->VertexCount(); ++i)
    circle->Vertex(i)->SetPosition(corners[static_cast<std::size_t>(i)]);
  center_ = center;
  SetPreviewShown(true);
}

bool TCircleTool::ShowPreview(const TVec3f& point) {
  const TPlaneFrame frame = PlaneFrameOf(Tracer());
  const std::optional<float> radius = LockedRadius();
  const int method = OptionsRecord().CircleMethod();
  // The pointer's offset from the first point in the plane; a locked length keeps its direction.
  const auto reach = [&](const TVec3f& from, float locked) {
    const TVec3f d = InPlane(point - from, frame.normal);
    return (IsNull(d) ? frame.axis1 : Normalize(d)) * locked;
  };
  if (clicks_ == 0) {
    // A locked radius with the centre method: the circle hangs at the pointer, placed by one click.
    if (method != kCentre || !radius) {
      SetPreviewShown(false);
      return false;
    }
    PlacePreview(point, frame.normal, point + frame.axis1 * *radius);
    return true;
  }
  if (method == kCentre) {
    const TVec3f start =
        radius ? first_ + reach(first_, *radius) : first_ + InPlane(point - first_, frame.normal);
    PlacePreview(first_, frame.normal, start);
    return true;
  }
  if (method == kThreePoints && clicks_ == 2) {
    TVec3f center, normal;
    // Three points in a row have no circle: the preview stays as it was.
    if (!CircleThroughPoints(first_, second_, point, center, normal)) return false;
    PlacePreview(center, normal, first_);
    return true;
  }
  // A diameter from the first point to the pointer (also the second click of three points).
  const TVec3f diameter =
      method == kTwoPoints && radius ? reach(first_, 2 * *radius) : InPlane(point - first_, frame.normal);
  PlacePreview(first_ + diameter * 0.5f, frame.normal, first_);
  return true;
}

// ---- Input ----

void TCircleTool::AddPoint(const TVec3f& point) {
  AppState().LastCommand = kDrawOperationCode;
  TTracerLink* tracer = Tracer();
  const int method = OptionsRecord().CircleMethod();
  if (clicks_ == 0 && method == kCentre && LockedRadius()) {
    ShowPreview(point);
    FinishShape();
    return;
  }
  if (clicks_ == (method == kThreePoints ? 2 : 1)) {
    // Three points in a row make no circle: the click is ignored and the gesture goes on.
    if (!ShowPreview(point)) return;
    FinishShape();
    return;
  }
  if (clicks_ == 0) {
    first_ = point;
    center_ = point;
    // The centre becomes the reference unless the tracer has its own or infers axes from it.
    const bool keepReference =
        method == kCentre && tracer != nullptr && (tracer->Reference().has_value() || tracer->Ortho());
    if (tracer != nullptr && !keepReference) tracer->SetReference(point);
  } else {
    second_ = point;
    if (tracer != nullptr) tracer->SetReference(point);
  }
  ++clicks_;
  ShowPreview(point);
  Changing();
  DrawFront();
}

void TCircleTool::MendShape() {
  TCircleGL* circle = Circle();
  if (!(circle->Radius() >= kMinCircleRadius)) {
    // Two clicks on one point: a circle of 1 mm around it rather than one of no size.
    const TPlaneFrame frame = PlaneFrameOf(Tracer());
    const TVec3f center = circle->Vertex(0)->Position();
    PlacePreview(center, frame.normal, center + frame.axis1 * kMinCircleRadius);
  }
  circle->RecomputeCenter();
}

void TCircleTool::ForgetUnlockedSizes() {
  if (!OptionsRecord().CircleRadiusOn()) OptionsRecord().SetCircleRadius(0);
}

}  // namespace homara
