// TBaseTracer: the locks, the direction, angle and distance setters, and the three properties
// the drawing and modify tools show as their last ones.
#include <cmath>

#include "editing/Tracer.h"
#include "editing/TracerMath.h"
#include "foundation/Gbk.h"

namespace homara {
namespace {

// The option bar shows directions and plane normals with two decimals and the plane's offset in
// whole millimetres; a click on a lock sends back what it shows. A value that reads the same is
// no new value, only the lock moves (a plane or direction rebuilt from its rounded text would
// turn slightly).
constexpr float kShownComponent = 0.005f;
constexpr float kShownOffset = 0.0005f;

bool ShownAlike(const TVec3f& a, const TVec3f& b) {
  return std::fabs(a.x - b.x) < kShownComponent && std::fabs(a.y - b.y) < kShownComponent &&
         std::fabs(a.z - b.z) < kShownComponent;
}

std::optional<TVec3f> UnitOf(const TVec3f& v) {
  const float length = Length(v);
  if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
  return v * (1.0f / length);
}

}  // namespace

// ---- Setters ----

void TBaseTracer::SetDirection(const TVec3f& direction) {
  const auto unit = UnitOf(direction);
  if (!unit) return;
  angleSync_ = false;
  if (*unit == direction_) return;
  direction_ = *unit;
  angle_ = AngleInPlane(direction_, axis1_, axis2_);
  Notify(tracer::ChangeProperty);
}

void TBaseTracer::SetAngle(int degrees) {
  const int angle = ((degrees % 360) + 360) % 360;
  angleSync_ = true;
  const TVec3f direction = DirectionAtAngle(angle, axis1_, axis2_);
  if (angle == angle_ && direction == direction_) return;
  angle_ = angle;
  direction_ = direction;
  Notify(tracer::ChangeProperty);
}

void TBaseTracer::SetDistance(float metres) {
  if (!std::isfinite(metres) || metres == distance_) return;
  distance_ = metres;
  Notify(tracer::ChangeProperty);
}

void TBaseTracer::SetPlaneLocked(bool locked) {
  if (planeLocked_ == locked) return;
  planeLocked_ = locked;
  Notify(tracer::ChangeProperty);
}

void TBaseTracer::SetDirectionLocked(bool locked) {
  if (directionLocked_ == locked) return;
  directionLocked_ = locked;
  // Locked through "角度" (shown while the plane is locked), the direction follows the angle
  // when the plane changes.
  angleSync_ = locked && planeLocked_;
  if (angleSync_) angle_ = AngleInPlane(direction_, axis1_, axis2_);
  Notify(tracer::ChangeProperty);
}

void TBaseTracer::SetDistanceLocked(bool locked) {
  if (distanceLocked_ == locked) return;
  distanceLocked_ = locked;
  if (locked && !(distance_ > 0)) distance_ = tracer::kDefaultLockedDistance;
  Notify(tracer::ChangeProperty);
}

// ---- Property protocol ----

void TBaseTracer::GetProperty(int index, TPropertyInfo& info) {
  if (skipRead_) {
    skipRead_ = false;
    info = TPropertyInfo{};
    return;
  }
  switch (index) {
    case tracer::PropertyPlane:
      info = TPropertyInfo::Make(TPropertyKind::SwitchPlane, Gbk("平面"));
      info.Switch = planeLocked_;
      info.Vector = plane_;
      return;
    case tracer::PropertyDirection:
      if (planeLocked_) {
        info = TPropertyInfo::Make(TPropertyKind::SwitchAngle, Gbk("角度"));
        info.Value = angle_;
      } else {
        info = TPropertyInfo::Make(TPropertyKind::SwitchDirection, Gbk("方向"));
        info.Vector = {direction_.x, direction_.y, direction_.z, 0};
      }
      info.Switch = directionLocked_;
      return;
    case tracer::PropertyDistance:
      info = TPropertyInfo::Make(TPropertyKind::SwitchLength, Gbk("距离"));
      info.Switch = distanceLocked_;
      info.Number = distance_;
      return;
    default:
      info = TPropertyInfo{};
  }
}

void TBaseTracer::SetProperty(int index, const TPropertyInfo& info) {
  switch (index) {
    case tracer::PropertyPlane: {
      if (info.Kind != TPropertyKind::SwitchPlane) return;
      const auto normal = UnitOf(AsVec3(info.Vector));
      const bool newValue =
          info.Switch && normal && std::isfinite(info.Vector.w) &&
          (!ShownAlike(*normal, Normal()) || std::fabs(info.Vector.w - plane_.w) >= kShownOffset);
      SetPlaneLocked(info.Switch);
      if (newValue) SetPlane({normal->x, normal->y, normal->z, info.Vector.w});
      return;
    }
    case tracer::PropertyDirection:
      if (info.Kind == TPropertyKind::SwitchAngle) {
        SetDirectionLocked(info.Switch);
        if (info.Switch) SetAngle(info.Value);
        return;
      }
      if (info.Kind == TPropertyKind::SwitchDirection) {
        const auto unit = UnitOf(AsVec3(info.Vector));
        const bool newValue = info.Switch && unit && !ShownAlike(*unit, direction_);
        SetDirectionLocked(info.Switch);
        if (!newValue) return;
        SetDirection(*unit);
        if (planeLocked_) return;
        // The plane turns to contain the direction, through its point nearest the origin, and
        // keeps facing the side it faced.
        const auto turned = UnitOf(Cross(axis1_, direction_));
        if (!turned) return;
        const TVec3f normal = Dot(*turned, Normal()) < 0 ? -*turned : *turned;
        SetPlane(PlaneThrough(Normal() * -plane_.w, normal));
      }
      return;
    case tracer::PropertyDistance:
      if (info.Kind != TPropertyKind::SwitchLength) return;
      // A locked distance is a length: nothing or less is the 1 mm of a bare lock.
      if (info.Switch && std::isfinite(info.Number))
        SetDistance(info.Number > 0 ? static_cast<float>(info.Number) : tracer::kDefaultLockedDistance);
      SetDistanceLocked(info.Switch);
      return;
    default:
      return;
  }
}

}  // namespace homara
