// The camera's state, setters, projection update, saved states and preset views; see CameraGL.h.
#include "render/CameraGL.h"

#include <algorithm>
#include <cmath>

#include "foundation/Tolerance.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "render/CameraMath.h"
#include "render/RenderConstants.h"
#include "render/ViewSize.h"

namespace homara {

using namespace camera_math;

namespace {

// Keeps the camera's eye, target, up and the axes derived from them consistent through each
// change. Setters turn away unusable or unchanged values, store the new one, call DeriveAxes if
// eye, target or up moved, and end in ViewChanged, which runs the hook, restarts a timer and
// notifies the interface. When the timer fires, the axes are matched against the standard views.
// UpdateProjection runs apart from this and writes the near plane back into the state, where
// SetProjection needs it.
constexpr double kDefaultDpi = 96.0;
// Below this, up and the view direction count as parallel: their cross product would not give a
// usable right vector.
constexpr double kParallelAxesSine = 1.0e-6;

bool UsableState(const TCameraState& s) {
  if (!Finite(s.eye) || !Finite(s.target) || !Finite(s.up) || !Finite(s.right) || !Finite(s.direction))
    return false;
  for (float f : {s.focal, s.depth, s.nearPlane, s.scale, s.zoom})
    if (!std::isfinite(f)) return false;
  if (!(s.focal > 0 && s.depth > 0 && s.scale > 0 && s.zoom > 0)) return false;
  // The difference must also hold in single precision, where every later step computes it.
  if (!Finite(s.target - s.eye)) return false;
  const TVec3d view = ToD(s.target) - ToD(s.eye);
  if (!Finite(view) || !(Length(view) > 0)) return false;
  const TVec3d up = Unit(ToD(s.up));
  if (IsZero(up)) return false;
  // Both vectors are unit, so the cross product's length is the sine of their angle; looking
  // straight down with up (0, 0, 1) gives 0 and is refused.
  return Length(Cross(Unit(view), up)) > kParallelAxesSine;
}

}  // namespace

TCameraGL::TCameraGL() {
  DeriveAxes();
  classifyTimer_ = TPlatform::Timers().CreateTimer();
  if (classifyTimer_) classifyTimer_->SetHandler([this] { OnClassifyTimer(); });
}

TCameraGL::~TCameraGL() {
  // The handler holds a plain this pointer, so it must not fire once the camera is gone.
  if (classifyTimer_) classifyTimer_->Stop();
}

void TCameraGL::UpdateProjection(double dpi) {
  // Written as a negated comparison so that NaN also falls back to the default.
  if (!(dpi > 0) || !std::isfinite(dpi)) dpi = kDefaultDpi;
  const TProjection p = ComputeProjection(state_, viewWidth_, viewHeight_, dpi);
  // A failed computation keeps the last valid projection, near plane and tolerance together.
  if (!p.valid) return;
  projection_ = p;
  state_.nearPlane = static_cast<float>(p.nearPlane);
  SetViewTolerance(static_cast<float>(p.tolerance));
}

TMat4f TCameraGL::LookAt() const { return LookAtMatrix(state_.eye, state_.target, state_.up); }

// Square to the view, unlike the stored up, which may lean: right (1, 0, 0) and direction (0, 1,
// 0) give (0, 0, 1) even when up is (0, 0.6, 0.8).
TVec3f TCameraGL::ScreenUp() const { return ToF(Unit(Cross(ToD(state_.right), ToD(state_.direction)))); }

double TCameraGL::EyeTargetDistance() const { return Length(ToD(state_.target) - ToD(state_.eye)); }

// direction = target - eye, right = direction x up, both unit. When up lies along the view the
// cross product vanishes; the view then keeps turning about the old right vector rather than
// producing NaNs.
void TCameraGL::DeriveAxes() {
  const TVec3d dir = Unit(ToD(state_.target) - ToD(state_.eye));
  TVec3d right = Cross(dir, ToD(state_.up));
  if (Length(right) <= kParallelAxesSine) {
    right = ToD(state_.right);
    // Removes the part of the old right vector that lies along the new direction, leaving it
    // perpendicular.
    right = right - dir * Dot(right, dir);
    if (Length(right) <= kParallelAxesSine) {
      // A direction cannot lie along both z and y, so one of these two products is usable.
      right = Cross(dir, TVec3d{0, 0, 1});
      if (Length(right) <= kParallelAxesSine) right = Cross(dir, TVec3d{0, 1, 0});
    }
    // Up is replaced as well, or the next derivation would meet the same parallel pair.
    state_.up = ToF(Unit(Cross(right, dir)));
  }
  state_.direction = ToF(dir);
  state_.right = ToF(Unit(right));
}

// Chooses an up vector for a new view direction by how steep it is, and changes nothing else;
// right and direction must be derived afterwards.
void TCameraGL::ReDeriveUp(const TVec3f& view) {
  const TVec3d v = Unit(ToD(view));
  const TVec3d axis = fromBelow_ ? TVec3d{0, 0, -1} : TVec3d{0, 0, 1};
  // Is 0 for a level view and 1 for one straight along z.
  const double c = std::fabs(Dot(axis, v));
  const TVec3d oldRight = ToD(state_.right);
  TVec3d candidate;
  if (c < kUpFreeBand) {
    // A level view along (0, 1, 0) gives right (1, 0, 0) and so up (0, 0, 1), keeping the horizon
    // level.
    candidate = Cross(v, axis);
  } else if (c <= kUpBlendBand) {
    const TVec3d across = Cross(v, axis);
    candidate = IsZero(across) ? oldRight : Unit(across) + oldRight * kUpBlendRightWeight;
  } else {
    // Close to vertical the product with z shrinks towards zero and its direction becomes
    // unstable; the old right vector stops the picture from spinning.
    candidate = oldRight;
  }
  const TVec3d up = Cross(candidate, v);
  if (Length(up) > 0) state_.up = ToF(Unit(up));
}

void TCameraGL::ViewChanged() {
  // Only the initial kind is replaced, so a more specific kind must be set before this call and
  // then survives it.
  if (changeKind_ == kCameraNeverChanged) changeKind_ = kCameraChanged;
  if (changeHook_) changeHook_();
  if (classifyTimer_) {
    // Restarting the timer makes a run of quick changes end in one classification, after the last
    // of them.
    classifyTimer_->Stop();
    classifyTimer_->Start(kClassifyDelayMs);
  }
  UINotify(kNotifyCameraChanged);
}

void TCameraGL::OnClassifyTimer() {
  if (classifyTimer_) classifyTimer_->Stop();  // one shot
  UINotify(ViewClass());
}

// Direction and up decide together: FrontView puts the eye at -y, so the direction is (0, 1, 0)
// and matches front, while a view straight down counts as top only with up (0, 1, 0).
int TCameraGL::ViewClass() const {
  const TVec3f& d = state_.direction;
  const TVec3f& u = state_.up;
  if (u == Vec3(0, 0, 1)) {
    if (d == Vec3(0, 1, 0)) return kNotifyViewFront;
    if (d == Vec3(0, -1, 0)) return kNotifyViewBack;
    if (d == Vec3(1, 0, 0)) return kNotifyViewLeft;
    if (d == Vec3(-1, 0, 0)) return kNotifyViewRight;
    return kNotifyViewFree;
  }
  if (d == Vec3(0, 0, -1) && u == Vec3(0, 1, 0)) return kNotifyViewTop;
  if (d == Vec3(0, 0, 1) && u == Vec3(0, -1, 0)) return kNotifyViewBottom;
  return kNotifyViewFree;
}

void TCameraGL::SetEye(const TVec3f& p) {
  // An eye on the target would leave no view direction.
  if (!Finite(p) || p == state_.eye || p == state_.target) return;
  state_.eye = p;
  DeriveAxes();
  ViewChanged();
}

void TCameraGL::SetTarget(const TVec3f& p) {
  if (!Finite(p) || p == state_.target || p == state_.eye) return;
  state_.target = p;
  DeriveAxes();
  ViewChanged();
}

void TCameraGL::SetUp(const TVec3f& v) {
  if (!Finite(v)) return;
  const TVec3d up = Unit(ToD(v));
  if (IsZero(up) || ToF(up) == state_.up) return;
  // DeriveAxes would replace an up along the view with one of its own, so the request is dropped
  // instead.
  if (Length(Cross(ToD(state_.direction), up)) <= kParallelAxesSine) return;
  state_.up = ToF(up);
  DeriveAxes();
  ViewChanged();
}

void TCameraGL::SetDepth(float d) {
  if (!std::isfinite(d) || !(d > 0) || d == state_.depth) return;
  state_.depth = d;
  ViewChanged();
}

void TCameraGL::StoreZoom(double zoom, double low, double high) {
  // NaN compares false with both limits, so the clamp would not catch it; an infinite zoom ends at
  // a limit.
  if (std::isnan(zoom)) return;
  state_.zoom = static_cast<float>(std::clamp(zoom, low, high));
}

void TCameraGL::SetZoom(float z) {
  if (std::isnan(z)) return;
  const float clamped = std::clamp(z, kMinZoom, kMaxZoom);
  // Compared after clamping, so asking for more at a limit announces no change.
  if (clamped == state_.zoom) return;
  state_.zoom = clamped;
  ViewChanged();
}

void TCameraGL::SetViewWidth(int w) {
  w = std::max(w, 0);
  // The qualified name reaches the free function rather than this method. It is called before the
  // equality test, so the shared view size is set even when the camera's own width is unchanged.
  homara::SetViewWidth(w);
  if (w == viewWidth_) return;
  viewWidth_ = w;
  ViewChanged();
}

void TCameraGL::SetViewHeight(int h) {
  h = std::max(h, 0);
  homara::SetViewHeight(h);
  if (h == viewHeight_) return;
  viewHeight_ = h;
  ViewChanged();
}

void TCameraGL::SetProjection(bool parallel) {
  if (parallel == Parallel()) return;
  state_.parallel = parallel ? 1 : 0;
  changeKind_ = kCameraZoomedOrPanned;
  const double a = AverageDistance();
  const double nearPlane = state_.nearPlane;
  if (a != 0 && nearPlane > 0) {
    // The two formulas undo each other: with near plane 1 and average distance 100, a perspective
    // zoom of 50 becomes 50 * 2 / 100 = 1 in parallel, and 100 * 1 / 2 = 50 on the way back.
    const double zoom = parallel ? state_.zoom * 2 * nearPlane / a : a * state_.zoom / 2 / nearPlane;
    if (std::isfinite(zoom)) StoreZoom(zoom, kMinZoom, kMaxZoom);
  }
  UINotify(parallel ? kNotifyParallel : kNotifyPerspective);
  ViewChanged();
}

void TCameraGL::RestoreState(const TCameraState& s) {
  // Read before the state is overwritten, to tell below whether the projection kind changed.
  const bool wasParallel = Parallel();
  if (!UsableState(s)) {
    ResetView();
    return;
  }
  const float keptNear = state_.nearPlane;
  state_ = s;
  state_.parallel = s.parallel != 0 ? 1 : 0;
  // UsableState accepts an up of other than unit length, but the parallel test in DeriveAxes
  // measures a sine only when up is unit.
  state_.up = ToF(Unit(ToD(s.up)));
  StoreZoom(s.zoom, kMinDragZoom, kMaxDragZoom);
  // The near plane is derived; a stored one that could not have been derived is not taken.
  if (!(s.nearPlane > 0)) state_.nearPlane = keptNear;
  // Direction and right are derived again from eye, target and up, so stored axes that disagree
  // with them do not last.
  DeriveAxes();
  if (wasParallel != Parallel()) UINotify(Parallel() ? kNotifyParallel : kNotifyPerspective);
  ViewChanged();
}

void TCameraGL::RestoreState(std::span<const std::uint8_t> bytes) {
  // Too short a record resets the view instead of being decoded; a longer one is accepted.
  if (bytes.size() < kCameraStateSize) {
    ResetView();
    return;
  }
  RestoreState(DecodeCameraState(bytes));
}

void TCameraGL::PresetView(const TVec3f& axis, const TVec3f& up, bool fromBelow) {
  // The distance to the target is kept: from 10 away, TopView places the eye 10 above the target.
  const double d = EyeTargetDistance();
  const TVec3f eye = ToF(ToD(state_.target) + ToD(axis) * d);
  // A target so far out that the distance vanishes in its precision leaves the view as it is.
  if (eye == state_.target) return;
  state_.eye = eye;
  state_.up = up;
  // ReDeriveUp reads this later to choose which way z points; of the presets only BottomView sets
  // it.
  fromBelow_ = fromBelow;
  DeriveAxes();
  ViewChanged();
}

void TCameraGL::TopView() { PresetView({0, 0, 1}, {0, 1, 0}, false); }
void TCameraGL::BottomView() { PresetView({0, 0, -1}, {0, -1, 0}, true); }
void TCameraGL::FrontView() { PresetView({0, -1, 0}, {0, 0, 1}, false); }
void TCameraGL::BackView() { PresetView({0, 1, 0}, {0, 0, 1}, false); }
void TCameraGL::LeftView() { PresetView({-1, 0, 0}, {0, 0, 1}, false); }
void TCameraGL::RightView() { PresetView({1, 0, 0}, {0, 0, 1}, false); }

void TCameraGL::ResetView() {
  TCameraState defaults;
  // The projection kind survives the reset, so no parallel or perspective notice is needed; the
  // near plane stays until UpdateProjection derives it again.
  defaults.parallel = state_.parallel;
  defaults.nearPlane = state_.nearPlane;
  state_ = defaults;
  fromBelow_ = false;
  DeriveAxes();
  ViewChanged();
}

}  // namespace homara
