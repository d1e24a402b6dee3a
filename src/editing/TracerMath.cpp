// See TracerMath.h. Worked out in double: a cursor a kilometre from the origin must still land
// on the same millimetre as the pointer.
#include "editing/TracerMath.h"

#include <algorithm>
#include <cmath>

#include "render/CameraGL.h"
#include "render/CameraMath.h"

namespace homara {

using camera_math::Cross;
using camera_math::Dot;
using camera_math::Finite;
using camera_math::Length;
using camera_math::ToD;
using camera_math::ToF;
using camera_math::TVec3d;
using camera_math::Unit;

namespace {

// Below this |sin| between two directions they count as parallel.
constexpr double kParallelSine = 1e-9;
// A normal this close to vertical gives the x axis as first plane axis.
constexpr float kVerticalNormal = 1e-5f;
// Three points span a plane only when their cross product exceeds this share of the product of
// the two edge lengths.
constexpr double kCollinearSine = 1e-6;

// The finiteness test runs on the double result, so a NaN or infinity becomes "none" instead of
// reaching the caller as a point.
std::optional<TVec3f> Checked(const TVec3d& p) {
  if (!Finite(p)) return std::nullopt;
  return ToF(p);
}

}  // namespace

// The choice of origin decides what RayPlaneHit counts as behind the ray: the near-plane point in
// a parallel projection, the eye in perspective.
TRay PointerRay(const TCameraGL& camera, double x, double y) {
  if (camera.Parallel()) return {camera.NearPlanePoint(x, y), camera.Direction()};
  return {camera.Eye(), camera.ScreenRay(x, y)};
}

std::optional<TVec3f> RayPlaneHit(const TRay& ray, const TVec4f& plane) {
  const TVec3d n{plane.x, plane.y, plane.z};
  const TVec3d o = ToD(ray.origin), d = ToD(ray.direction);
  const double across = Dot(n, d);
  if (across == 0 || !std::isfinite(across)) return std::nullopt;
  // Solves n·(o + t d) + w = 0. From (0, 0, 10) along (0, 0, -2) onto z = 0: across = -2, t = 5,
  // hit (0, 0, 0). Neither n nor d need be unit length, as their scale cancels in the hit point.
  const double t = -(Dot(n, o) + plane.w) / across;
  // Written as a negation so that a NaN t is rejected too.
  if (!(t >= 0) || !std::isfinite(t)) return std::nullopt;
  return Checked(o + d * t);
}

std::optional<double> RayTriangleHit(const TRay& ray, const TVec3f& a, const TVec3f& b, const TVec3f& c,
                                     double tolerance) {
  const TVec3d o = ToD(ray.origin), d = ToD(ray.direction);
  const TVec3d pa = ToD(a), e1 = ToD(b) - pa, e2 = ToD(c) - pa;
  const TVec3d p = Cross(d, e2);
  const double det = Dot(e1, p);
  // Relative to the sizes involved, so that the test does not depend on the units of the model.
  const double scale = Length(d) * Length(e1) * Length(e2);
  if (!(std::abs(det) > kParallelSine * scale)) return std::nullopt;
  const TVec3d s = o - pa;
  const double u = Dot(s, p) / det;
  const TVec3d q = Cross(s, e1);
  const double v = Dot(d, q) / det;
  if (u < -tolerance || v < -tolerance || u + v > 1 + tolerance) return std::nullopt;
  const double t = Dot(e2, q) / det;
  if (!(t >= 0) || !std::isfinite(t)) return std::nullopt;
  return t;
}

std::optional<TVec3f> LineNearestToRay(const TVec3f& point, const TVec3f& direction, const TRay& ray) {
  const TVec3d p = ToD(point), u = ToD(direction);
  const TVec3d o = ToD(ray.origin), v = ToD(ray.direction);
  const double uu = Dot(u, u), vv = Dot(v, v), uv = Dot(u, v);
  const double denominator = uu * vv - uv * uv;
  // The denominator equals uu * vv * sin², so the threshold is squared and scaled by both lengths,
  // and the test depends on the angle alone.
  if (!(uu > 0) || !(vv > 0) || denominator <= kParallelSine * kParallelSine * uu * vv) return std::nullopt;
  const TVec3d w = p - o;
  // Line through the origin along x, ray from (3, 2, 5) along (0, 0, -1): uv = 0, u·w = -3, so s =
  // 3 and the point is (3, 0, 0). The ray counts as an endless line, so a point behind its origin
  // can result.
  const double s = (uv * Dot(v, w) - vv * Dot(u, w)) / denominator;
  return Checked(p + u * s);
}

TVec3f SegmentNearestToRay(const TVec3f& a, const TVec3f& b, const TRay& ray) {
  const TVec3d pa = ToD(a), u = ToD(b) - pa;
  const TVec3d o = ToD(ray.origin), v = ToD(ray.direction);
  const double uu = Dot(u, u), vv = Dot(v, v), uv = Dot(u, v);
  const double denominator = uu * vv - uv * uv;
  // Stays 0 for a degenerate segment or one parallel to the ray, which then yields a.
  double s = 0;
  if (uu > 0 && vv > 0 && denominator > kParallelSine * kParallelSine * uu * vv) {
    const TVec3d w = pa - o;
    s = (uv * Dot(v, w) - vv * Dot(u, w)) / denominator;
  }
  // Must precede the clamp, which would let a NaN through.
  if (!std::isfinite(s)) s = 0;
  s = std::clamp(s, 0.0, 1.0);
  // The ends are returned as given, free of rounding from the double arithmetic.
  if (s == 0) return a;
  if (s == 1) return b;
  return ToF(pa + u * s);
}

TVec3f PerpendicularFoot(const TVec3f& p, const TVec3f& a, const TVec3f& b) {
  const TVec3d pa = ToD(a), u = ToD(b) - pa;
  const double uu = Dot(u, u);
  if (!(uu > 0)) return a;
  // Not clamped: with a = (0, 0, 0), b = (2, 0, 0) and p = (3, 4, 0), s = 1.5 and the foot (3, 0,
  // 0) lies beyond b.
  const double s = Dot(ToD(p) - pa, u) / uu;
  const auto foot = Checked(pa + u * s);
  return foot ? *foot : a;
}

TVec4f PlaneThrough(const TVec3f& point, const TVec3f& normal) {
  const TVec3d n = Unit(ToD(normal));
  const double d = -Dot(n, ToD(point));
  return {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z), static_cast<float>(d)};
}

std::optional<TVec4f> PlaneThroughPoints(const TVec3f& a, const TVec3f& b, const TVec3f& c,
                                         const TVec3f& facing) {
  const TVec3d ab = ToD(b) - ToD(a), ac = ToD(c) - ToD(a);
  TVec3d n = Cross(ab, ac);
  const double span = Length(ab) * Length(ac);
  // Relative to the edge lengths, so a tiny triangle passes as readily as a large one of the same
  // shape.
  if (!(span > 0) || !(Length(n) > kCollinearSine * span) || !Finite(n)) return std::nullopt;
  if (Dot(n, ToD(facing)) < 0) n = -n;
  return PlaneThrough(a, ToF(Unit(n)));
}

std::optional<TVec3f> AlongRayOntoPlane(const TVec3f& p, const TVec3f& rayDirection, const TVec4f& plane) {
  const TVec3d n{plane.x, plane.y, plane.z};
  const TVec3d o = ToD(p), d = ToD(rayDirection);
  const double across = Dot(n, d);
  if (across == 0 || !std::isfinite(across)) return std::nullopt;
  // Unlike RayPlaneHit, a negative t is accepted: p may move either way along the ray.
  const double t = -(Dot(n, o) + plane.w) / across;
  if (!std::isfinite(t)) return std::nullopt;
  return Checked(o + d * t);
}

TVec3f FirstPlaneAxis(const TVec3f& normal) {
  if (std::fabs(std::fabs(normal.z) - 1.0f) <= kVerticalNormal) return {1, 0, 0};
  // This is the z axis crossed with the normal, hence horizontal and in the plane. Near vertical
  // its components would be mostly rounding noise, which the test above avoids.
  const TVec3d axis = Unit(TVec3d{-normal.y, normal.x, 0});
  if (camera_math::IsZero(axis)) return {1, 0, 0};
  return ToF(axis);
}

int AngleInPlane(const TVec3f& direction, const TVec3f& axis1, const TVec3f& axis2) {
  const TVec3d d = ToD(direction), a1 = ToD(axis1);
  const double lengths = Length(d) * Length(a1);
  if (!(lengths > 0) || !std::isfinite(lengths)) return 0;
  // Rounding can push the quotient just past 1, where acos gives NaN.
  const double cosine = std::clamp(Dot(d, a1) / lengths, -1.0, 1.0);
  double degrees = std::acos(cosine) * kRadToDeg;
  // acos covers only 0 to 180; the side of axis2 picks the other half. A direction of -axis2 gives
  // 90, then 270.
  if (Dot(d, ToD(axis2)) < 0) degrees = 360.0 - degrees;
  const int whole = static_cast<int>(std::trunc(degrees));
  // A direction a hair below axis1 can come out as exactly 360, which must read as 0.
  return whole >= 360 ? 0 : whole;
}

TVec3f DirectionAtAngle(int degrees, const TVec3f& axis1, const TVec3f& axis2) {
  const double radians = DegToRad(degrees);
  // The result has unit length only if the axes are perpendicular unit vectors.
  return ToF(ToD(axis1) * std::cos(radians) + ToD(axis2) * std::sin(radians));
}

double SegmentDistanceSquared(double px, double py, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double lengthSquared = dx * dx + dy * dy;
  double t = 0;
  // A zero-length segment keeps t = 0 and measures to its first end. For (5, 3) and (0, 0)-(4, 0),
  // t = 1.25 is clamped to 1, giving 1 + 9 = 10.
  if (lengthSquared > 0) t = std::clamp(((px - x1) * dx + (py - y1) * dy) / lengthSquared, 0.0, 1.0);
  const double ex = x1 + t * dx - px, ey = y1 + t * dy - py;
  return ex * ex + ey * ey;
}

}  // namespace homara
