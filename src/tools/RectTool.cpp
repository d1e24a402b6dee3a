// TRectTool: the preview in the working plane, clicks, locked sides and finishing.
#include "tools/RectTool.h"

#include "editing/EditingConstants.h"
#include "editing/RootGL.h"
#include "editing/TracerLink.h"
#include "foundation/AppState.h"
#include "foundation/Gbk.h"
#include "foundation/OptionsRecord.h"
#include "scene/LinesGL.h"
#include "scene/RectGL.h"
#include "scene/VertexGL.h"
#include "tools/LineTool.h"
#include "tools/PropertyText.h"
#include "tools/ShapeToolSupport.h"

namespace homara {

namespace {

// Builds rectangles in the tracer's working plane from two corners, a centre and a corner, or
// three points. CornersFor works out the four corners from the clicks so far, the pointer and the
// locked sides, and ShowPreview writes them into the preview shape. AddPoint advances the clicks
// and, on the last one, refreshes the preview before calling FinishShape. The method, the
// operation and the locks are kept in the options record and read again at each use, while
// clicks_, first_ and second_ hold the progress of the current rectangle.
std::optional<float> LockedWidth() {
  return LockedLength(OptionsRecord().RectangleWidthOn(), OptionsRecord().RectangleWidth());
}
std::optional<float> LockedHeight() {
  return LockedLength(OptionsRecord().RectangleHeightOn(), OptionsRecord().RectangleHeight());
}

// A side of the pointer's length, or the locked length on the pointer's side.
float Side(float pointer, const std::optional<float>& locked) {
  return locked ? SideOf(pointer) * *locked : pointer;
}

}  // namespace

// FreshPreview runs in this body, where virtual calls already reach this class's overrides such as
// MakePreview; during the base constructor they would not.
TRectTool::TRectTool(TRootGL& root) : TShapeTool(root) { FreshPreview(); }

// The cast is unchecked and relies on MakePreview creating a TRectGL.
TRectGL* TRectTool::Rect() const { return static_cast<TRectGL*>(PreviewShape()); }

const TRectGL* TRectTool::Preview() const { return PreviewShown() ? Rect() : nullptr; }

// ---- Settings ----

void TRectTool::SetOperation(int operation) {
  if (!IsBuiltOperation(operation)) return;
  OptionsRecord().SetRectangleBoolean(operation);
}

int TRectTool::GetOperation() const {
  const int operation = OptionsRecord().RectangleBoolean();
  // A stored operation that is not built reads as 0, and the record itself is left unchanged.
  return IsBuiltOperation(operation) ? operation : 0;
}

bool TRectTool::BothLocked() const { return LockedWidth() && LockedHeight(); }

// ---- Properties and prompt ----

void TRectTool::GetProperty(int index, TPropertyInfo& info) {
  const TTracerLink* tracer = Tracer();
  switch (index) {
    case 1:
      info = TPropertyInfo::Make(TPropertyKind::Choice, Gbk("方法"));
      // The record counts methods from 0 and the property from 1, so kCentre, stored as 1, shows
      // as 2. SetProperty subtracts the 1 again.
      info.Value = OptionsRecord().RectangleMethod() + 1;
      return;
    case 6:
      info = LockItem("宽", OptionsRecord().RectangleWidthOn(), OptionsRecord().RectangleWidth());
      return;
    case 7:
      info = LockItem("高", OptionsRecord().RectangleHeightOn(), OptionsRecord().RectangleHeight());
      return;
    case 8:
      info = clicks_ >= 1 ? ShowPointItem(ClickPrompt(0), first_) : TPropertyInfo{};
      return;
    case 9:
      info = clicks_ >= 2 ? ShowPointItem(ClickPrompt(1), second_) : TPropertyInfo{};
      return;
    case 10:
      info = ShowPointItem(statustext::Coordinate(), tracer != nullptr ? tracer->Point() : TVec3f{});
      return;
    default:
      if (index >= 2 && index <= 5) {
        // The method takes index 1 here, so the base class's properties 1 to 4 appear as 2 to 5.
        TShapeTool::GetProperty(index - 1, info);
        return;
      }
      info = TPropertyInfo{};
  }
}

void TRectTool::SetProperty(int index, const TPropertyInfo& info) {
  switch (index) {
    case 1:
      if (info.Kind != TPropertyKind::Choice || info.Value < 1 || info.Value > 3) return;
      if (info.Value - 1 == OptionsRecord().RectangleMethod()) return;
      Changing();
      OptionsRecord().SetRectangleMethod(info.Value - 1);
      return;
    case 6:
    case 7: {
      bool on = false;
      float length = 0;
      if (!ReadLockItem(info, on, length)) return;
      Changing();
      if (index == 6) {
        OptionsRecord().SetRectangleWidthOn(on);
        OptionsRecord().SetRectangleWidth(length);
      } else {
        OptionsRecord().SetRectangleHeightOn(on);
        OptionsRecord().SetRectangleHeight(length);
      }
      // A changed lock alters the corners without a pointer move, so the preview is rebuilt at the
      // tracer's present point.
      if (const TTracerLink* tracer = Tracer()) ShowPreview(tracer->Point());
      DrawFront();
      return;
    }
    default:
      if (index >= 2 && index <= 5) TShapeTool::SetProperty(index - 1, info);
  }
}

void TRectTool::GetChoices(int index, std::string& text) {
  if (index == 1) {
    // The entries are separated by NUL characters and must stay in the order of kTwoPoints,
    // kCentre and kThreePoints. Each NUL is added as a one-character std::string, since appending
    // "\0" as a C string would add nothing.
    static const std::string methods =
        Gbk("两点") + std::string(1, '\0') + Gbk("中心") + std::string(1, '\0') + Gbk("三点");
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

void TRectTool::GetStatus(std::string& text) {
  text = std::string(ClickPrompt(clicks_));
  for (int index : {8, 9, 10}) {
    TPropertyInfo item;
    GetProperty(index, item);
    text += PropertyValueText(item);
  }
  text += StatusHint(statustext::EscKey(), statustext::Quit());
}

// ---- Geometry ----

std::optional<std::array<TVec3f, 4>> TRectTool::CornersFor(const TVec3f& point) const {
  const TPlaneFrame frame = PlaneFrameOf(Tracer());
  const std::optional<float> width = LockedWidth(), height = LockedHeight();
  const int method = OptionsRecord().RectangleMethod();
  if (clicks_ == 0) {
    // Both sides locked: the rectangle hangs at the pointer, ready to be placed by one click.
    if (!width || !height) return std::nullopt;
    const TVec3f widthSide = frame.axis1 * *width, heightSide = frame.axis2 * *height;
    // With the centre method the pointer is the middle, so the origin lies half of both sides
    // back: width 4 and height 2 at (10, 10) start at (8, 9).
    const TVec3f origin = method == kCentre ? point - (widthSide + heightSide) * 0.5f : point;
    return RectCorners(origin, heightSide, widthSide);
  }
  if (method == kThreePoints) {
    // The first side runs to the second point; the second side stands on it in the plane.
    if (clicks_ == 1) {
      // Any part of the pointer's offset along the plane's normal is removed, so the first side
      // lies in the plane.
      TVec3f side = InPlane(point - first_, frame.normal);
      // A locked width keeps the pointer's direction and replaces only the length. With the
      // pointer on first_ there is no direction to keep, so axis1 stands in.
      if (width) side = IsNull(side) ? frame.axis1 * *width : Normalize(side) * *width;
      // The height is still zero at this stage, so the preview is a rectangle collapsed onto its
      // first side.
      return RectCorners(first_, {}, side);
    }
    const TVec3f side = second_ - first_;
    // The normal crossed with the side is perpendicular to it within the plane. With normal (0, 0,
    // 1) and side (4, 0, 0) this is (0, 1, 0), so only the pointer's y offset sets the height, and
    // its sign chooses the side of the line.
    const TVec3f across = Normalize(Cross(frame.normal, side));
    const float h = Side(Dot(point - first_, across), height);
    return RectCorners(first_, across * h, side);
  }
  const TVec3f d = point - first_;
  if (method == kCentre) {
    // The offset from centre to corner is half the rectangle, hence the factor 2: offsets 2 and 1
    // give width 4 and height 2, and the origin steps back by 2 and 1. A locked length stands for
    // the full side and is not doubled.
    const float w = Side(2 * Dot(d, frame.axis1), width), h = Side(2 * Dot(d, frame.axis2), height);
    return RectCorners(first_ - frame.axis1 * (w / 2) - frame.axis2 * (h / 2), frame.axis2 * h,
                       frame.axis1 * w);
  }
  // Sides are signed. With offsets 3 and -1 and the width locked at 2, w is 2 and h is -1, so the
  // rectangle still opens towards the pointer.
  const float w = Side(Dot(d, frame.axis1), width), h = Side(Dot(d, frame.axis2), height);
  return RectCorners(first_, frame.axis2 * h, frame.axis1 * w);
}

bool TRectTool::ShowPreview(const TVec3f& point) {
  const std::optional<std::array<TVec3f, 4>> corners = CornersFor(point);
  // Without corners the preview is hidden and its vertices keep their old positions.
  SetPreviewShown(corners.has_value());
  if (!corners) return false;
  for (int i = 0; i < 4; ++i) Rect()->Vertex(i)->SetPosition((*corners)[static_cast<std::size_t>(i)]);
  return true;
}

TLineGL* TRectTool::MakePreview() {
  auto* rect = new TRectGL(nullptr);
  // ShowPreview only moves vertices 0 to 3, so they are created together with the shape.
  rect->MakeCorners({}, nullptr);
  return rect;
}

void TRectTool::ForgetUnlockedSizes() {
  // Only lengths whose switch is off are cleared; a locked length stays for the next rectangle.
  if (!OptionsRecord().RectangleWidthOn()) OptionsRecord().SetRectangleWidth(0);
  if (!OptionsRecord().RectangleHeightOn()) OptionsRecord().SetRectangleHeight(0);
}

// ---- Input ----

void TRectTool::AddPoint(const TVec3f& point) {
  AppState().LastCommand = kDrawOperationCode;
  TTracerLink* tracer = Tracer();
  if (clicks_ == 0 && BothLocked()) {
    ShowPreview(point);
    FinishShape();
    return;
  }
  const int method = OptionsRecord().RectangleMethod();
  // clicks_ counts the points taken before this one, so 2 means the third click and 1 the second.
  const bool last = method == kThreePoints ? clicks_ == 2 : clicks_ == 1;
  if (last) {
    // FinishShape is given no point, so the preview has to be brought to the final one first.
    ShowPreview(point);
    FinishShape();
    return;
  }
  if (clicks_ == 0) {
    first_ = point;
    // Sides follow the plane's axes: axis inference from the corner would only get in the way.
    if (tracer != nullptr && method != kThreePoints) tracer->SetOrtho(false);
  } else {
    // A locked first side ends where the preview shows it, not at the pointer.
    ShowPreview(point);
    // Only the three-point method gets here, as the other two finish on their second click. With
    // the width locked at 2 and the pointer 5 away, second_ lies 2 from first_.
    second_ = Rect()->Vertex(3)->Position();
  }
  ++clicks_;
  if (tracer != nullptr) tracer->SetReference(clicks_ == 1 ? first_ : second_);
  // CornersFor depends on clicks_ and the stored points, so the preview is rebuilt once they
  // describe the new stage.
  ShowPreview(point);
  Changing();
  DrawFront();
}

// ---- Tracer ----

bool TRectTool::TracerQuery(int code, TTracerAnswer& answer) {
  switch (code) {
    case tracer::QueryChosenPoint:
      answer.point = Root().Camera().Target();
      return true;
    default:
      return TShapeTool::TracerQuery(code, answer);
  }
}

}  // namespace homara
