// Shared parts of the rectangle and circle tools.
#include "tools/ShapeToolSupport.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "editing/TracerLink.h"
#include "foundation/Gbk.h"
#include "foundation/IniRecord.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {
// Helpers for tools that draw shapes in a plane: the plane's frame, the lockable sizes, disposal
// of unfinished shapes, the preview outline and the click prompts. A locked size enters through
// ReadLockItem, reaches the geometry through LockedLength and is shown through LockItem, each of
// which replaces non-finite values.
constexpr float kMinimumLength = 0.001f;  // 1 mm
}  // namespace

// The tracer's frame is taken whole or not at all, so its axes never mix with the default ones.
// The normal is made unit length while the plane keeps the tracer's own coefficients.
TPlaneFrame PlaneFrameOf(const TTracerLink* tracer) {
  TPlaneFrame frame;
  if (tracer == nullptr) return frame;
  const TVec4f plane = tracer->Plane();
  const TVec3f normal = Normalize(AsVec3(plane));
  const TVec3f axis1 = Normalize(tracer->Axis1());
  const TVec3f axis2 = Normalize(tracer->Axis2());
  // A tracer without a usable frame leaves the ground plane in place.
  if (IsNull(normal) || IsNull(axis1) || IsNull(axis2)) return frame;
  frame.plane = plane;
  frame.normal = normal;
  frame.axis1 = axis1;
  frame.axis2 = axis2;
  return frame;
}

// Removes the part of v along the normal, which must have unit length: (1,2,3) with normal (0,0,1)
// becomes (1,2,0).
TVec3f InPlane(const TVec3f& v, const TVec3f& normal) { return v - normal * Dot(v, normal); }

// No value means the size is free. A locked size always comes out positive: -2 gives 2, and 0 or
// NaN gives 0.001.
std::optional<float> LockedLength(bool on, float stored) {
  if (!on) return std::nullopt;
  if (!std::isfinite(stored) || stored == 0) return kMinimumLength;
  return std::fabs(stored);
}

// An item of another kind returns false before either output is touched. Zero is kept for an
// unlocked size but raised to 1 mm for a locked one.
bool ReadLockItem(const TPropertyInfo& info, bool& on, float& length) {
  if (info.Kind != TPropertyKind::SwitchLength) return false;
  on = info.Switch;
  const auto value = static_cast<float>(info.Number);
  length = std::isfinite(value) ? std::fabs(value) : 0.0f;
  if (on && length == 0) length = kMinimumLength;
  return true;
}

TPropertyInfo LockItem(std::string_view captionUtf8, bool on, float length) {
  TPropertyInfo info = TPropertyInfo::Make(TPropertyKind::SwitchLength, Gbk(captionUtf8));
  info.Switch = on;
  info.Number = std::isfinite(length) ? length : 0.0;
  return info;
}

// Unlike LockItem, this takes a caption already converted to GBK.
TPropertyInfo ShowPointItem(std::string_view captionGbk, const TVec3f& point) {
  TPropertyInfo info = TPropertyInfo::Make(TPropertyKind::ShowPoint, captionGbk);
  info.Vector = {point.x, point.y, point.z, 0};
  return info;
}

void FreeDetachedShape(TLineGL* shape) {
  // A shape with an owner belongs to a container and is left alone, so calling this after
  // attaching does no harm.
  if (shape == nullptr || shape->Owner() != nullptr) return;
  // Loose vertices are gathered before the shape is freed, because they cannot be reached through
  // it afterwards. Vertices with an owner are spared.
  std::vector<TVertexGL*> loose;
  for (int i = 0; i < shape->VertexCount(); ++i) {
    TVertexGL* v = shape->Vertex(i);
    if (v != nullptr && v->Owner() == nullptr) loose.push_back(v);
  }
  TPickAbleObject::Free(shape);
  for (TVertexGL* v : loose) TPickAbleObject::Free(v);
}

void DrawPreviewOutline(TLineGL& shape) {
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  // Without the depth test the outline stays visible in front of the model.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LINE_STIPPLE);
  glLineWidth(1.0f);
  const TRgb colour = IniRecord().DisplayColours[kColourLineMoving];
  glColor3ub(colour.r, colour.g, colour.b);
  shape.RenderPick();  // the outline without the shape's own style
  glPopAttrib();
}

std::string_view ClickPrompt(int clicks) {
  // Static, because the returned views point into these strings; local ones would be gone once the
  // function returned.
  static const std::string first = Gbk("第一点"), second = Gbk("第二点"), third = Gbk("第三点");
  if (clicks <= 0) return first;
  return clicks == 1 ? second : third;
}

}  // namespace homara
