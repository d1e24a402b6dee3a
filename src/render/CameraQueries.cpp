// Screen <-> world questions of picking, snapping and the tools; see CameraGL.h.
#include <algorithm>
#include <cmath>

#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "foundation/VectorLists.h"
#include "render/CameraGL.h"
#include "render/CameraMath.h"
#include "render/RenderConstants.h"

namespace homara {

using namespace camera_math;

namespace {

// Liang-Barsky clipping of the segment against 0..w x 0..h; false when nothing is left.
bool ClipToRectangle(double& x1, double& y1, double& x2, double& y2, double w, double h) {
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1, w - x1, y1, h - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const double ox = x1, oy = y1;
  x1 = ox + t0 * dx;
  y1 = oy + t0 * dy;
  x2 = ox + t1 * dx;
  y2 = oy + t1 * dy;
  return true;
}

}  // namespace

TVec3f TCameraGL::ScreenRay(double x, double y) const {
  const TVec3d dir = ToD(state_.direction);
  const double nearPlane = state_.nearPlane;
  if (viewWidth_ <= 0 || viewHeight_ <= 0) return ToF(dir * nearPlane);
  const double w = viewWidth_, h = viewHeight_;
  const TVec3d ray = ToD(ScreenUp()) * ((h / 2 - y) / h * projection_.frustumHeight) +
                     ToD(state_.right) * ((x - w / 2) / w * projection_.frustumWidth) + dir * nearPlane;
  return ToF(ray);
}

TVec3f TCameraGL::NearPlanePoint(double x, double y) const { return state_.eye + ScreenRay(x, y); }

TVec3f TCameraGL::ReachPoint(double x, double y) const {
  return state_.eye + ScreenRay(x, y) * kNearRayReach;
}

TScreenPoint TCameraGL::WorldToScreen(const TVec3f& p) const {
  TScreenPoint out;
  if (viewWidth_ <= 0 || viewHeight_ <= 0 || !(projection_.frustumWidth > 0) ||
      !(projection_.frustumHeight > 0))
    return out;
  const TVec3d rel = ToD(p) - ToD(state_.eye);
  const TVec3d dir = ToD(state_.direction);
  const double along = Dot(rel, dir);
  TVec3d onNear;  // the crossing with the near plane, relative to the eye
  if (Parallel()) {
    onNear = rel - dir * (along - state_.nearPlane);
  } else {
    if (!(along > 0)) return out;
    onNear = rel * (state_.nearPlane / along);
  }
  const double w = viewWidth_, h = viewHeight_;
  out.x = Dot(onNear, ToD(state_.right)) / projection_.frustumWidth * w + w / 2;
  out.y = h / 2 - Dot(onNear, ToD(ScreenUp())) / projection_.frustumHeight * h;
  out.visible = std::isfinite(out.x) && std::isfinite(out.y);
  if (!out.visible) out.x = out.y = 0;
  return out;
}

TScreenSegment TCameraGL::ClipSegmentToScreen(const TVec3f& a, const TVec3f& b) const {
  TScreenSegment out;
  TVec3d pa = ToD(a), pb = ToD(b);
  if (!Parallel()) {
    // The part behind the near plane would project through the eye onto the wrong side.
    const TVec3d eye = ToD(state_.eye), dir = ToD(state_.direction);
    const double nearPlane = state_.nearPlane;
    const double da = Dot(pa - eye, dir), db = Dot(pb - eye, dir);
    if (!(da >= nearPlane) && !(db >= nearPlane)) return out;
    if (da < nearPlane) pa = pa + (pb - pa) * ((nearPlane - da) / (db - da));
    if (db < nearPlane) pb = pb + (pa - pb) * ((nearPlane - db) / (da - db));
  }
  const TScreenPoint sa = WorldToScreen(ToF(pa)), sb = WorldToScreen(ToF(pb));
  if (!sa.visible || !sb.visible) return out;
  double x1 = sa.x, y1 = sa.y, x2 = sb.x, y2 = sb.y;
  if (!ClipToRectangle(x1, y1, x2, y2, viewWidth_, viewHeight_)) return out;
  return {x1, y1, x2, y2, true};
}

float TCameraGL::DepthAt(int x, int y) const {
  // A read of GL's own here would come outside any paint, where no framebuffer of the viewport
  // is bound: it answered 0, the near plane.
  if (!depthReader_) return 1.0f;
  const float d = depthReader_(x, y);
  if (std::isnan(d)) return 1.0f;
  return std::clamp(d, 0.0f, 1.0f);
}

std::optional<double> TCameraGL::HitDistance(int x, int y) const {
  const float d = DepthAt(x, y);
  if (d < 1.0f) return DistanceForDepth(d);
  if (!pickDistance_) return std::nullopt;
  const std::optional<double> picked = pickDistance_(x, y);
  if (!picked || !std::isfinite(*picked) || !(*picked > 0)) return std::nullopt;
  return picked;
}

double TCameraGL::DistanceForDepth(float d) const {
  const double nearPlane = state_.nearPlane, depth = state_.depth;
  double distance;
  if (d != 1.0f) {
    const double farPlane = nearPlane + depth;
    distance = Parallel() ? nearPlane + d * depth : nearPlane * farPlane / (farPlane - d * depth);
  } else {
    distance = -Dot(ToD(state_.eye), ToD(state_.direction));
  }
  // An origin plane behind the eye (or no projection yet) would put the point behind the viewer:
  // orbiting about it or panning on it turns the view inside out.
  if (!std::isfinite(distance) || !(distance > 0)) distance = EyeTargetDistance();
  return distance;
}

double TCameraGL::DistanceAt(int x, int y) const { return DistanceForDepth(DepthAt(x, y)); }

TVec3f TCameraGL::PointAtDistance(int x, int y, double distance) const {
  const TVec3d ray = ToD(ScreenRay(x, y));
  const TVec3d eye = ToD(state_.eye);
  const double nearPlane = state_.nearPlane;
  if (Parallel()) return ToF(eye + ray + ToD(state_.direction) * (distance - nearPlane));
  if (!(nearPlane > 0)) return ToF(eye + ToD(state_.direction) * distance);
  return ToF(eye + ray * (distance / nearPlane));
}

TVec3f TCameraGL::PointAt(int x, int y) const { return PointAtDistance(x, y, DistanceAt(x, y)); }

TVec3f TCameraGL::SnapPointAt(int x, int y) const {
  const float d = DepthAt(x, y);
  if (d < 1.0f) {
    TVec3f p = PointAtDistance(x, y, DistanceForDepth(d));
    p.z += kSnapLift;
    return p;
  }
  const TVec3d ray = ToD(ScreenRay(x, y));
  const TVec3d origin = Parallel() ? ToD(state_.eye) + ray : ToD(state_.eye);
  const TVec3d along = Parallel() ? ToD(state_.direction) : ray;
  if (along.z != 0) {
    const double t = -origin.z / along.z;
    // In perspective only the half of the ray in front of the eye is seen.
    if (std::isfinite(t) && (Parallel() || t > 0)) {
      TVec3f p = ToF(origin + along * t);
      p.z = 0;
      return p;
    }
  }
  // The ground is not under the pointer (looking level or up): the background's own plane.
  return PointAtDistance(x, y, DistanceForDepth(1.0f));
}

double TCameraGL::AverageDistance() const {
  TAffineVectorList vertices;
  UIRequest(kRequestSceneVertices, &vertices);
  const TVec3d eye = ToD(state_.eye), dir = ToD(state_.direction);
  double sum = 0;
  int count = 0;
  for (const TVec3f& v : vertices) {
    const double along = Dot(ToD(v) - eye, dir);
    if (along > 0 && std::isfinite(along)) {
      sum += along;
      ++count;
    }
  }
  return count > 0 ? sum / count : 0.0;
}

std::optional<std::pair<TVec3f, TVec3f>> TCameraGL::HorizonLine() const {
  if (Parallel()) return std::nullopt;
  const TVec3d level = Unit(TVec3d{state_.direction.x, state_.direction.y, 0});
  if (IsZero(level)) return std::nullopt;
  const TScreenPoint s = WorldToScreen(ToF(ToD(state_.eye) + level * kHorizonDistance));
  if (!s.visible || s.x < 0 || s.x > viewWidth_ || s.y < 0 || s.y > viewHeight_) return std::nullopt;
  return std::make_pair(ReachPoint(0, s.y), ReachPoint(viewWidth_, s.y));
}

}  // namespace homara
