// TRotateTool: the turning plane, the angle from the pointer or typed, the axis marker.
#include "tools/RotateTool.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "editing/RootGL.h"
#include "editing/TracerLink.h"
#include "editing/TracerMath.h"
#include "foundation/Gbk.h"
#include "foundation/IniRecord.h"
#include "render/GLPass.h"
#include "tools/TransformMath.h"

namespace homara {

namespace {

// Turns the selection about an axis through a pivot. Recompute derives the angle from the tracer's
// point, while TypedNumber takes it directly in degrees and applies it at once; both build a
// matrix with RotationAbout. RotationAxis supplies the axis to both and to the marker in
// DrawGuides. The method and axis live at file scope, so they are shared by every rotate tool and
// outlast each one.
int gRotateMethod = kTwoPointMethod;
int gRotateAxis = kRotateAxisNormal;

const char* const kAxisChoices[] = {"法向", "纵向", "横向"};
const char* const kMethodChoices[] = {"两点", "三点"};

// Joins the captions with a NUL between entries and none after the last, so two texts a and b
// become a, NUL, b. The NUL has to be pushed as a character, since appending it as a C string
// would add nothing.
std::string Choices(const char* const* texts, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text.push_back('\0');
    text += Gbk(texts[i]);
  }
  return text;
}

}  // namespace

int RotateMethod() { return gRotateMethod; }
int RotateAxis() { return gRotateAxis; }
void SetRotateMethod(int method) { gRotateMethod = std::clamp(method, kTwoPointMethod, kThreePointMethod); }
// Clamping matters beyond this setter: DrawGuides uses the axis as an index into a table of three
// colours. A request for 7 ends up as the horizontal axis.
void SetRotateAxis(int axis) { gRotateAxis = std::clamp(axis, kRotateAxisNormal, kRotateAxisHorizontal); }

// The axis held by MouseMove wins, because at that time the tracer's plane is the turning plane
// and deriving the axis from it again would give another direction. Otherwise it comes from the
// working plane: with normal (0,0,1) and first axis (1,0,0), the vertical choice is their cross
// product, (0,1,0).
TVec3f TRotateTool::RotationAxis() const {
  if (trackingAxis_) return *trackingAxis_;
  const TTracerLink* tracer = Tracer();
  const TVec3f normal = tracer != nullptr ? Normalize(AsVec3(tracer->Plane())) : TVec3f{0, 0, 1};
  const TVec3f first = FirstPlaneAxis(normal);
  switch (gRotateAxis) {
    case kRotateAxisVertical:
      return Normalize(Cross(normal, first));
    case kRotateAxisHorizontal:
      return first;
    default:
      return normal;
  }
}

void TRotateTool::MouseMove(int x, int y) {
  TTracerLink* tracer = Tracer();
  // A turn about the normal already happens parallel to the working plane, so no plane has to be
  // swapped for it.
  if (!PivotPicked() || gRotateAxis == kRotateAxisNormal || tracer == nullptr) {
    TPivotTransformTool::MouseMove(x, y);
    return;
  }
  // Axis and plane are both read before the swap; afterwards the tracer would report the turning
  // plane.
  const TVec3f axis = RotationAxis();
  const TVec4f working = tracer->Plane();
  trackingAxis_ = axis;
  tracer->SetWorkingPlane(PlaneThrough(Pivot(), axis));
  TPivotTransformTool::MouseMove(x, y);
  // Plane and held axis are undone together. A held axis left behind would override later changes
  // of the setting or the working plane in RotationAxis.
  tracer->SetWorkingPlane(working);
  trackingAxis_.reset();
}

// Each early return comes before any assignment, so a failed attempt leaves the last angle and
// matrix as they were.
bool TRotateTool::Recompute() {
  const std::optional<TVec3f> p = TracerPoint();
  if (!PivotPicked() || !p) return false;
  const TVec3f axis = RotationAxis();
  TVec3f start;
  if (gRotateMethod == kTwoPointMethod) {
    // Two points leave no picked start direction, so the angle counts from the first axis of the
    // turning plane.
    start = FirstPlaneAxis(axis);
  } else {
    if (!SecondPicked()) return false;
    start = SecondPoint() - Pivot();
  }
  const std::optional<double> angle = AngleInPlaneAbout(axis, start, *p - Pivot());
  if (!angle) return false;
  const double degrees = RadToDeg(*angle);
  // Only the displayed angle is shifted into positive degrees: -90 is shown as 270. The matrix
  // takes the signed radians, which give the same turn.
  relativeAngle_ = degrees < 0 ? degrees + 360 : degrees;
  SetMatrix(RotationAbout(Pivot(), axis, *angle));
  return true;
}

// The typed value is the whole turn, so 90 means a quarter turn whatever the start direction. In
// the three-point method the second point must exist, yet it does not enter the angle.
void TRotateTool::TypedNumber(float degrees) {
  if (gRotateMethod == kThreePointMethod && !SecondPicked()) return;
  const std::optional<TVec3f> centre = PivotOrCentre();
  if (!centre) return;
  SetMatrix(RotationAbout(*centre, RotationAxis(), DegToRad(degrees)));
  Apply();
}

std::vector<int> TRotateTool::StatusItems() const {
  if (gRotateMethod == kTwoPointMethod) return {8, 10, 11};
  return {8, 9, 10, 11};
}

// Axis and method sit between the name and the other inherited items, so indexes 4 to 7 stand for
// the base class's 2 to 5. SetProperty and GetChoices must use the same shift.
void TRotateTool::GetProperty(int index, TPropertyInfo& info) {
  switch (index) {
    case 1:
      TPivotTransformTool::GetProperty(1, info);
      return;
    case 2:
      info = TPropertyInfo::Make(TPropertyKind::Choice, Gbk("转轴"));
      // Choice values count from 1 while the settings count from 0; SetProperty subtracts the 1
      // again.
      info.Value = gRotateAxis + 1;
      return;
    case 3:
      info = TPropertyInfo::Make(TPropertyKind::Choice, Gbk("方法"));
      info.Value = gRotateMethod + 1;
      return;
    case 4:
    case 5:
    case 6:
    case 7:
      TPivotTransformTool::GetProperty(index - 2, info);
      return;
    case 8:
      info = PivotPicked() ? PointItem("基点", Pivot()) : TPropertyInfo{};
      return;
    case 9:
      info = SecondPicked() ? PointItem("第二点", SecondPoint()) : TPropertyInfo{};
      return;
    case 10:
      info = RealItem("相对角", relativeAngle_, TPropertyKind::ShowWhole);
      return;
    case 11:
      info = CoordinateItem();
      return;
    default:
      info = {};
      return;
  }
}

void TRotateTool::SetProperty(int index, const TPropertyInfo& info) {
  if (index == 2 || index == 3) {
    // Only the lower bound is checked here, as the setters clamp values that are too large.
    if (info.Kind != TPropertyKind::Choice || info.Value < 1) return;
    if (index == 2) {
      SetRotateAxis(info.Value - 1);
      if (PivotPicked()) Changing();
    } else {
      SetRotateMethod(info.Value - 1);
      Changing();
    }
    return;
  }
  if (index == 1) TPivotTransformTool::SetProperty(1, info);
  if (index >= 4 && index <= 7) TPivotTransformTool::SetProperty(index - 2, info);
}

void TRotateTool::GetChoices(int index, std::string& text) {
  if (index == 2) {
    text = Choices(kAxisChoices, 3);
  } else if (index == 3) {
    text = Choices(kMethodChoices, 2);
  } else if (index == 1) {
    TPivotTransformTool::GetChoices(1, text);
  } else if (index >= 4 && index <= 7) {
    TPivotTransformTool::GetChoices(index - 2, text);
  } else {
    text.clear();
  }
}

void TRotateTool::DrawGuides() {
  TPivotTransformTool::DrawGuides();
  if (!PivotPicked()) return;
  const TCameraGL& camera = Root().Camera();
  const TScreenPoint at = camera.WorldToScreen(Pivot());
  const TScreenPoint towards = camera.WorldToScreen(Pivot() + RotationAxis());
  if (!at.visible || !towards.visible) return;
  const double dx = towards.x - at.x, dy = towards.y - at.y;
  const double length = std::hypot(dx, dy);
  // An axis pointing straight along the view projects onto one point and has no screen direction.
  // The negated test also rejects NaN and keeps the division below from dividing by zero.
  if (!(length > 0)) return;
  // Stretches the projected axis to a fixed pixel length at any zoom: dx 30 and dy 40 give length
  // 50 and reach 1.2, so the marker spans (36, 48), which is 60 pixels.
  const double reach = kAxisMarkerPixels / length;
  // The order must follow the axis constants 0, 1, 2, as must the captions in kAxisChoices.
  static constexpr int kAxisColours[] = {kColourAxisNormal, kColourAxisVertical, kColourAxisHorizontal};
  const TRgb c = IniRecord().DisplayColours[kAxisColours[gRotateAxis]];
  const double height = camera.ViewHeight();
  BeginOverlay2D();
  glLineWidth(3.0f);
  glColor3ub(c.r, c.g, c.b);
  glBegin(GL_LINES);
  // Screen y is subtracted from the view height because the overlay's y runs upwards.
  glVertex2d(at.x, height - at.y);
  glVertex2d(at.x + dx * reach, height - (at.y + dy * reach));
  glEnd();
  glLineWidth(1.0f);
  EndOverlay2D();
}

}  // namespace homara
