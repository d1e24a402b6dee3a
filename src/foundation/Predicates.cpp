// See Predicates.h.
#include "foundation/Predicates.h"

#include <algorithm>
#include <cmath>

#include "foundation/Assert.h"
#include "foundation/FoundationConstants.h"

namespace homara {
namespace {

// Computes orientation, crossings, intersections, projections and closest points from float or
// integer coordinates, widening most products to double or 128-bit integers before they can lose
// digits. The orientation tests rest on one 2D cross product taken in a chosen pair of axes. Both
// closest-point overloads reduce their segments to dot products and share one solver, and
// SegmentsMeet then judges the points and parameters it yields. Degenerate input is caught before
// the division it would spoil, and the result is an empty optional, the unchanged input or a
// clamped parameter.
double Cross2(const TVec3f& a, const TVec3f& b, const TVec3f& c, int i, int j) {
  HOMARA_ASSERT(i >= 0 && i < 3 && j >= 0 && j < 3);
  return (double(b[i]) - a[i]) * (double(c[j]) - a[j]) - (double(b[j]) - a[j]) * (double(c[i]) - a[i]);
}

int Sign(double value, double tolerance) {
  if (value > tolerance) return 1;
  if (value < -tolerance) return -1;
  return 0;
}

bool Finite(const TVec3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Closest-point parameters of two segments given their directions d1, d2 and r = p1 - p2 through
// the dot products a = d1.d1, b = d1.d2, c = d1.r, e = d2.d2, f = d2.r.
void ClosestParameters(double a, double b, double c, double e, double f, double& s, double& t) {
  // A zero squared length means that segment is a single point. These cases come first because the
  // general path divides by both a and e.
  if (a == 0 && e == 0) {
    s = t = 0;
    return;
  }
  if (a == 0) {
    s = 0;
    t = Clamp01(f / e);
    return;
  }
  if (e == 0) {
    t = 0;
    s = Clamp01(-c / a);
    return;
  }
  // The denominator is zero for parallel directions, where no single closest pair exists, so s
  // starts at 0 and t follows from it.
  const double denominator = a * e - b * b;
  s = denominator > kSegmentParallelLimit ? Clamp01((b * f - c * e) / denominator) : 0;
  // t is the best match for the clamped s. If it leaves 0..1 it is pinned to that end and s is
  // solved again as (b * t - c) / a, which gives the two forms below. For (0,0)-(2,0) and
  // (1,1)-(1,3), a = 4, b = 0, c = -2, e = 4 and f = -2: t comes out as -0.5, becomes 0, and s = 2
  // / 4 = 0.5.
  t = (b * s + f) / e;
  if (t < 0) {
    t = 0;
    s = Clamp01(-c / a);
  } else if (t > 1) {
    t = 1;
    s = Clamp01((b - c) / a);
  }
}

}  // namespace

int Orientation(const TVec3f& a, const TVec3f& b, const TVec3f& c, int i, int j, double tolerance) {
  return Sign(Cross2(a, b, c, i, j), tolerance);
}

double SignedArea(const TVec3f& a, const TVec3f& b, const TVec3f& c, int i, int j) {
  // Equal axes would make the 2D cross product cancel to 0, so the pair 0, 0 is free to select the
  // 3D area, which is never negative.
  if (i == 0 && j == 0) {
    const TVec3f u = b - a, v = c - a;
    const double x = double(u.y) * v.z - double(u.z) * v.y;
    const double y = double(u.z) * v.x - double(u.x) * v.z;
    const double z = double(u.x) * v.y - double(u.y) * v.x;
    return 0.5 * std::sqrt(x * x + y * y + z * z);
  }
  return 0.5 * Cross2(a, b, c, i, j);
}

bool SegmentsCross(const TVec3f& a, const TVec3f& b, const TVec3f& c, const TVec3f& d, int i, int j,
                   double tolerance) {
  // A product is negative only for signs +1 and -1. An end lying on the other line within
  // tolerance gives 0, so touching and collinear segments do not cross.
  return Orientation(a, b, c, i, j, tolerance) * Orientation(a, b, d, i, j, tolerance) < 0 &&
         Orientation(c, d, a, i, j, tolerance) * Orientation(c, d, b, i, j, tolerance) < 0;
}

std::optional<TLinePlaneHit> IntersectLinePlane(const TVec3f& origin, const TVec3f& direction,
                                                const TVec3f& normal, float offset) {
  const double along =
      double(normal.x) * direction.x + double(normal.y) * direction.y + double(normal.z) * direction.z;
  // Written as a negated "greater than" so that a NaN is refused too.
  if (!(std::fabs(along) > kLinePlaneParallelLimit)) return std::nullopt;
  const double height =
      double(normal.x) * origin.x + double(normal.y) * origin.y + double(normal.z) * origin.z - offset;
  // With normal (0,0,1), offset 2, origin z = 5 and direction z = -1, along is -1 and height is 3,
  // so t = 3 and the hit lies at z = 2, ahead. An origin already on the plane gives t = 0, which
  // is not ahead.
  const double t = -height / along;
  TLinePlaneHit hit;
  hit.point = {float(origin.x + t * direction.x), float(origin.y + t * direction.y),
               float(origin.z + t * direction.z)};
  hit.ahead = t > 0;
  if (!Finite(hit.point)) return std::nullopt;
  return hit;
}

std::optional<TLinePlaneHit> IntersectLinePlaneAt(const TVec3f& origin, const TVec3f& direction,
                                                  const TVec3f& planePoint, const TVec3f& normal) {
  return IntersectLinePlane(origin, direction, normal, Dot(normal, planePoint));
}

std::optional<TVec3f> IntersectThreePlanes(const TPlane& p1, const TPlane& p2, const TPlane& p3) {
  auto det3 = [](const TVec3f& r0, const TVec3f& r1, const TVec3f& r2) {
    return double(r0.x) * (double(r1.y) * r2.z - double(r1.z) * r2.y) -
           double(r0.y) * (double(r1.x) * r2.z - double(r1.z) * r2.x) +
           double(r0.z) * (double(r1.x) * r2.y - double(r1.y) * r2.x);
  };
  const TVec3f &n1 = p1.normal, &n2 = p2.normal, &n3 = p3.normal;
  const double det = det3(n1, n2, n3);
  if (det == 0 || !std::isfinite(det)) return std::nullopt;
  // Each trio of rows is the matrix of normals with one column replaced by the offsets: x here,
  // then y, then z.
  const TVec3f dx{p1.offset, n1.y, n1.z}, dx2{p2.offset, n2.y, n2.z}, dx3{p3.offset, n3.y, n3.z};
  const TVec3f dy{n1.x, p1.offset, n1.z}, dy2{n2.x, p2.offset, n2.z}, dy3{n3.x, p3.offset, n3.z};
  const TVec3f dz{n1.x, n1.y, p1.offset}, dz2{n2.x, n2.y, p2.offset}, dz3{n3.x, n3.y, p3.offset};
  const TVec3f point{float(det3(dx, dx2, dx3) / det), float(det3(dy, dy2, dy3) / det),
                     float(det3(dz, dz2, dz3) / det)};
  if (!Finite(point)) return std::nullopt;
  return point;
}

TClosestPoints3 ClosestPointsOfSegments(const TVec3f& p1, const TVec3f& q1, const TVec3f& p2,
                                        const TVec3f& q2) {
  const TVec3f d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  auto dot = [](const TVec3f& u, const TVec3f& v) {
    return double(u.x) * v.x + double(u.y) * v.y + double(u.z) * v.z;
  };
  double s = 0, t = 0;
  ClosestParameters(dot(d1, d1), dot(d1, d2), dot(d1, r), dot(d2, d2), dot(d2, r), s, t);
  TClosestPoints3 result;
  result.s = float(s);
  result.t = float(t);
  result.onFirst = p1 + d1 * result.s;
  result.onSecond = p2 + d2 * result.t;
  return result;
}

TClosestPoints2 ClosestPointsOfSegments(const TVec2f& p1, const TVec2f& q1, const TVec2f& p2,
                                        const TVec2f& q2) {
  const TVec2f d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  auto dot = [](const TVec2f& u, const TVec2f& v) { return double(u.x) * v.x + double(u.y) * v.y; };
  double s = 0, t = 0;
  ClosestParameters(dot(d1, d1), dot(d1, d2), dot(d1, r), dot(d2, d2), dot(d2, r), s, t);
  TClosestPoints2 result;
  result.s = float(s);
  result.t = float(t);
  result.onFirst = p1 + d1 * result.s;
  result.onSecond = p2 + d2 * result.t;
  return result;
}

namespace {
// The exact comparisons work because clamping yields exactly 0 or 1. A segment of zero length
// always has parameter 0, so it counts only with allowTouch.
bool CountsAsMeeting(float s, float t, bool allowTouch) {
  if (allowTouch) return true;
  return s != 0 && s != 1 && t != 0 && t != 1;
}
// Strictly less, so a tolerance of 0 accepts nothing, not even equal values; a NaN also fails.
bool Within(float a, float b, float tolerance) { return std::fabs(a - b) < tolerance; }
}  // namespace

bool SegmentsMeet(const TVec3f& p1, const TVec3f& q1, const TVec3f& p2, const TVec3f& q2, bool allowTouch,
                  float tolerance, TVec3f& at) {
  const TClosestPoints3 c = ClosestPointsOfSegments(p1, q1, p2, q2);
  if (!Within(c.onFirst.x, c.onSecond.x, tolerance) || !Within(c.onFirst.y, c.onSecond.y, tolerance) ||
      !Within(c.onFirst.z, c.onSecond.z, tolerance))
    return false;
  // On either failure the caller's `at` keeps its old value.
  if (!CountsAsMeeting(c.s, c.t, allowTouch)) return false;
  at = c.onFirst;
  return true;
}

bool SegmentsMeet(const TVec2f& p1, const TVec2f& q1, const TVec2f& p2, const TVec2f& q2, bool allowTouch,
                  float tolerance, TVec2f& at) {
  const TClosestPoints2 c = ClosestPointsOfSegments(p1, q1, p2, q2);
  if (!Within(c.onFirst.x, c.onSecond.x, tolerance) || !Within(c.onFirst.y, c.onSecond.y, tolerance))
    return false;
  if (!CountsAsMeeting(c.s, c.t, allowTouch)) return false;
  at = c.onFirst;
  return true;
}

TVec3f ProjectOnto(const TVec3f& v, const TVec3f& direction) {
  const float lengthSquared = Dot(direction, direction);
  // Catches zero, NaN and overflowed squared lengths before the division. Dividing by the squared
  // length lets direction have any length: v = (3,4,0) on (2,0,0) gives 6 / 4 = 1.5 and so
  // (3,0,0).
  if (!(lengthSquared > 0) || !std::isfinite(lengthSquared)) return v;
  return direction * (Dot(v, direction) / lengthSquared);
}

TVec3f PointOntoPlane(const TVec3f& p, const TVec3f& planePoint, const TVec3f& normal) {
  const float lengthSquared = Dot(normal, normal);
  if (!(lengthSquared > 0) || !std::isfinite(lengthSquared)) return p;
  return p - normal * (Dot(p - planePoint, normal) / lengthSquared);
}

TIntSegmentHit IntersectIntSegments(const TPoint2i& a0, const TPoint2i& a1, const TPoint2i& b0,
                                    const TPoint2i& b1) {
  TIntSegmentHit hit;
  const bool ss = a0 == b0, se = a0 == b1, es = a1 == b0, ee = a1 == b1;
  // Identical segments, in either direction, leave x and y at 0. This must precede the single-end
  // test, which would otherwise claim them.
  if ((ss && ee) || (se && es)) {
    hit.contact = TEndContact::Both;
    return hit;
  }
  if (ss || se || es || ee) {
    hit.contact = ss   ? TEndContact::StartStart
                  : se ? TEndContact::StartEnd
                  : es ? TEndContact::EndStart
                       : TEndContact::EndEnd;
    const TPoint2i& shared = (ss || se) ? a0 : a1;
    hit.x = shared.x;
    hit.y = shared.y;
    return hit;
  }
  // Exact in 128 bits for any 32-bit coordinates, so "determinant exactly 0" means parallel.
  using Wide = __int128;
  const Wide ax = Wide(a1.x) - a0.x, ay = Wide(a1.y) - a0.y;
  const Wide bx = Wide(b1.x) - b0.x, by = Wide(b1.y) - b0.y;
  const Wide det = ax * by - ay * bx;
  // Parallel, collinear and zero-length segments all end here with no contact, no crossing and x =
  // y = 0, even if they overlap.
  if (det == 0) return hit;
  const Wide rx = Wide(b0.x) - a0.x, ry = Wide(b0.y) - a0.y;
  // Parameters along a and b are sNum/det and tNum/det.
  Wide sNum = rx * by - ry * bx, tNum = rx * ay - ry * ax;
  // Flipping all three signs keeps both ratios and makes d positive, so the range tests can
  // compare integers without rounding. For (0,0)-(4,4) and (0,4)-(4,0), det is -32 and both
  // numerators are -16; they become 32 and 16, so s = 0.5 and the crossing is (2,2).
  Wide d = det;
  if (d < 0) {
    d = -d;
    sNum = -sNum;
    tNum = -tNum;
  }
  // Strictly inside along the longer extent is, for a non-degenerate segment, 0 < parameter < 1.
  hit.crosses = sNum > 0 && sNum < d && tNum > 0 && tNum < d;
  // The point is filled in even when crosses is false; it is then where the supporting lines meet.
  const double s = double(sNum) / double(d);
  hit.x = a0.x + double(ax) * s;
  hit.y = a0.y + double(ay) * s;
  return hit;
}

}  // namespace homara
