// What the rectangle and circle tools share: the working plane's frame, locked side lengths,
// their detached previews and the display items of their status prompts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/Vectors.h"
#include "scene/PropertyInfo.h"

namespace homara {

class TLineGL;
class TTracerLink;

// The working plane and its two in-plane axes (the ground plane without a tracer).
struct TPlaneFrame {
  TVec4f plane{0, 0, 1, 0};
  TVec3f normal{0, 0, 1};
  TVec3f axis1{1, 0, 0};
  TVec3f axis2{0, 1, 0};
};
TPlaneFrame PlaneFrameOf(const TTracerLink* tracer);

// The part of v lying in the plane.
TVec3f InPlane(const TVec3f& v, const TVec3f& normal);

// -1 for negative values, otherwise +1: a locked length takes the pointer's side, and a pointer
// exactly on the axis counts as the positive side.
inline float SideOf(float value) { return value < 0 ? -1.0f : 1.0f; }

// The length of a locked side or radius, or none when the lock is off. The stored value comes
// from "App.opt" or a project: an unusable one (0, negative, not finite) counts as 1 mm.
std::optional<float> LockedLength(bool on, float stored);

// Writing a switch-and-length item (kind 12): the new switch state and length, the length made
// 1 mm when the lock goes on without a usable one. False for an item of another kind.
bool ReadLockItem(const TPropertyInfo& info, bool& on, float& length);
TPropertyInfo LockItem(std::string_view captionUtf8, bool on, float length);

// A display item of a status prompt (kind 17).
TPropertyInfo ShowPointItem(std::string_view captionGbk, const TVec3f& point);

// Frees a line that no container holds, with those of its vertices that no container holds.
void FreeDetachedShape(TLineGL* shape);
// Draws a preview outline over the scene in the lines-in-transform colour.
void DrawPreviewOutline(TLineGL& shape);

// Status texts of the shape tools (GBK).
std::string_view ClickPrompt(int clicks);  // "第一点", "第二点", "第三点"

}  // namespace homara
