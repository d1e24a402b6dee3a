// Mouse-driven view navigation and zoom window; see CameraGL.h.
#include <algorithm>
#include <cmath>

#include "render/CameraGL.h"
#include "render/CameraMath.h"
#include "render/RenderConstants.h"

namespace homara {

using namespace camera_math;

void TCameraGL::BeginOrbit(int x, int y) {
  // Orbit about what was clicked: the target moves along the view to its distance. Over nothing
  // the target stays, and the view turns about the point it was looking at.
  if (const std::optional<double> distance = HitDistance(x, y)) {
    const TVec3f target = ToF(ToD(state_.eye) + ToD(state_.direction) * *distance);
    if (target != state_.eye && Finite(target)) state_.target = target;
  }
  lastX_ = x;
  lastY_ = y;
}

void TCameraGL::BeginTurn(int x, int y) {
  if (Parallel()) pivot_ = PointAt(x, y);
  lastX_ = x;
  lastY_ = y;
}

void TCameraGL::BeginPan(int x, int y) {
  if (!Parallel()) pivot_ = PointAt(x, y);
  lastX_ = x;
  lastY_ = y;
}

void TCameraGL::BeginDrag(int x, int y) {
  lastX_ = x;
  lastY_ = y;
}

void TCameraGL::Orbit(int x, int y) {
  const double dx = x - lastX_, dy = y - lastY_;
  TVec3d offset = ToD(state_.eye) - ToD(state_.target);
  offset = Rotate(offset, ToD(state_.right), DegToRad(dy * kOrbitDegreesPerPixel));
  offset = Rotate(offset, ToD(ScreenUp()), DegToRad(dx * kOrbitDegreesPerPixel));
  const TVec3f eye = ToF(ToD(state_.target) + offset);
  lastX_ = x;
  lastY_ = y;
  if (eye == state_.target || !Finite(eye)) return;
  state_.eye = eye;
  ReDeriveUp(ToF(-offset));
  DeriveAxes();
  ViewChanged();
}

void TCameraGL::TurnView(int x, int y) {
  const double d = EyeTargetDistance();
  TVec3d view;
  if (Parallel()) {
    view = Unit(ToD(pivot_) - ToD(NearPlanePoint(x, y)));
  } else {
    // Turn so that what was under the previous pixel comes under the current one.
    const TVec3d from = Unit(ToD(ScreenRay(x, y)));
    const TVec3d to = Unit(ToD(ScreenRay(lastX_, lastY_)));
    const TVec3d axis = Cross(from, to);
    const double angle = std::atan2(Length(axis), Dot(from, to));
    view = Length(axis) > 0 ? Rotate(ToD(state_.direction), Unit(axis), angle) : TVec3d{};
  }
  lastX_ = x;
  lastY_ = y;
  if (IsZero(view) || !Finite(view)) return;
  const TVec3f target = ToF(ToD(state_.eye) + view * d);
  if (target == state_.eye) return;
  state_.target = target;
  ReDeriveUp(ToF(view));
  DeriveAxes();
  ViewChanged();
}

// Moves eye and target within the screen plane so that what lies under (x0, y0) comes under
// (x1, y1): on the near plane in parallel, on the plane through the pivot in perspective.
void TCameraGL::PanBetween(double x0, double y0, double x1, double y1) {
  TVec3d p0 = ToD(ScreenRay(x0, y0)), p1 = ToD(ScreenRay(x1, y1));
  if (!Parallel()) {
    const TVec3d dir = ToD(state_.direction);
    const double distance = Dot(ToD(pivot_) - ToD(state_.eye), dir);
    const double d0 = Dot(p0, dir), d1 = Dot(p1, dir);
    if (!(d0 > 0) || !(d1 > 0) || !(distance > 0)) return;
    p0 = p0 * (distance / d0);
    p1 = p1 * (distance / d1);
  }
  const TVec3d delta = p0 - p1;
  const TVec3d up = ToD(ScreenUp()), right = ToD(state_.right);
  const TVec3d move = up * Dot(delta, up) + right * Dot(delta, right);
  if (!Finite(move)) return;
  state_.eye = ToF(ToD(state_.eye) + move);
  state_.target = ToF(ToD(state_.target) + move);
}

void TCameraGL::Pan(int x, int y) {
  PanBetween(lastX_, lastY_, x, y);
  lastX_ = x;
  lastY_ = y;
  changeKind_ = kCameraZoomedOrPanned;
  ViewChanged();
}

void TCameraGL::Dolly(int x, int y, bool fast) {
  const double dx = x - lastX_, dy = y - lastY_;
  double s = std::sqrt(dx * dx + dy * dy) / kDollyPixelsPerUnit;
  if (!(y < lastY_)) s = -s;
  if (fast) s *= kDollyFastFactor;
  lastX_ = x;
  lastY_ = y;
  if (s == 0) return;
  const TVec3d move = ToD(state_.direction) * s;
  state_.eye = ToF(ToD(state_.eye) + move);
  state_.target = ToF(ToD(state_.target) + move);
  ViewChanged();
}

void TCameraGL::ZoomDrag(int y, bool fast) {
  double t = (double(lastY_) - y) / kZoomDragPixelsPerUnit;
  if (fast) t *= kZoomDragFastFactor;
  lastY_ = y;
  // A fast pull of more than 150 pixels would make the factor zero or negative.
  const double factor = std::max(1 + t, kMinZoomStepFactor);
  StoreZoom(state_.zoom * factor, kMinDragZoom, kMaxDragZoom);
  changeKind_ = kCameraZoomedOrPanned;
  ViewChanged();
}

void TCameraGL::WheelZoom(int x, int y, int delta) {
  // Wheel deltas of -1000 and below would divide by zero and make the zoom zero or negative.
  const double factor = std::max(1 + delta / kWheelUnitsPerZoomStep, kMinZoomStepFactor);
  const double zoom = std::clamp(state_.zoom * factor, double(kMinZoom), double(kMaxZoom));
  // Pull the pointer toward the centre by what the zoom actually does, so that the point under the
  // pointer stays put and a zoom held at its limit does not drift the view.
  const double applied = zoom / state_.zoom;
  const double pull = 1 - 1 / applied;
  const double xs = x - (x - viewWidth_ / 2.0) * pull;
  const double ys = y - (y - double(viewHeight_ / 2)) * pull;
  if (!Parallel()) pivot_ = PointAt(x, y);
  lastX_ = x;
  lastY_ = y;
  if (pull != 0) PanBetween(x, y, xs, ys);
  state_.zoom = static_cast<float>(zoom);
  changeKind_ = kCameraZoomedOrPanned;
  ViewChanged();
}

void TCameraGL::ZoomWindow(int x1, int y1, int x2, int y2) {
  const double fw = projection_.frustumWidth, fh = projection_.frustumHeight;
  if (!(fw > 0) || !(fh > 0)) return;
  const TVec3d r1 = ToD(ScreenRay(x1, y1)), r2 = ToD(ScreenRay(x2, y2));
  // The limiting side of the rectangle sets the zoom: fw / fh >= W / H means the height limits.
  auto fitZoom = [&](double w, double h) {
    return fw * h >= w * fh ? fh * state_.zoom / h : fw * state_.zoom / w;
  };
  if (Parallel()) {
    const TVec3d up = ToD(ScreenUp()), right = ToD(state_.right);
    const double h = std::fabs(Dot(r1 - r2, up)), w = std::fabs(Dot(r1 - r2, right));
    if (!(h > 0) && !(w > 0)) return;
    const TVec3d centre = (r1 + r2) * 0.5;
    const TVec3d move = up * Dot(centre, up) + right * Dot(centre, right);
    state_.eye = ToF(ToD(state_.eye) + move);
    state_.target = ToF(ToD(state_.target) + move);
    StoreZoom(fitZoom(w, h), kMinZoom, kMaxZoom);
    changeKind_ = kCameraZoomedOrPanned;
  } else {
    const TVec3d dir = Unit(ToD(ScreenRay((x1 + x2) / 2.0, (y1 + y2) / 2.0)));
    const TVec3d up = Unit(Cross(ToD(state_.right), dir));
    const TVec3d right = Cross(dir, up);
    const double nearPlane = state_.nearPlane;
    const double d1 = Dot(r1, dir), d2 = Dot(r2, dir);
    if (IsZero(up) || !(d1 > 0) || !(d2 > 0)) return;
    // Seen through its centre pixel the rectangle is not symmetric about the new view (the corner
    // rays make different angles with it): size the view by the farther corner on each axis, so
    // that all of the rectangle stays in sight.
    const TVec3d q1 = r1 * (nearPlane / d1), q2 = r2 * (nearPlane / d2);
    const double h = 2 * std::max(std::fabs(Dot(q1, up)), std::fabs(Dot(q2, up)));
    const double w = 2 * std::max(std::fabs(Dot(q1, right)), std::fabs(Dot(q2, right)));
    if (!(h > 0) && !(w > 0)) return;
    const TVec3f target = ToF(ToD(state_.eye) + dir * EyeTargetDistance());
    if (target == state_.eye) return;
    StoreZoom(fitZoom(w, h), kMinZoom, kMaxZoom);
    state_.target = target;
    state_.up = ToF(up);
    DeriveAxes();
  }
  ViewChanged();
}

}  // namespace homara
