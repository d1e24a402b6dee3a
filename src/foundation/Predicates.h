// Geometric predicates and constructions shared by drawing, snapping and editing: orientation,
// crossings, line/plane intersections and closest points of segments. Signs are -1/0/+1 with 0
// meaning "within the given tolerance"; constructions that can fail say so instead of giving NaN.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/Geometry2D.h"
#include "foundation/Vectors.h"

namespace homara {

// Sign of the 2D cross product (b - a) x (c - a) in the plane of axes i and j (0 x, 1 y, 2 z):
// +1 counter-clockwise, -1 clockwise, 0 when |cross| <= tolerance.
int Orientation(const TVec3f& a, const TVec3f& b, const TVec3f& c, int i, int j, double tolerance = 0);
// Half that cross product; with i = j = 0 the triangle's true 3D area instead.
double SignedArea(const TVec3f& a, const TVec3f& b, const TVec3f& c, int i, int j);
// The segments ab and cd cross in the plane of axes i and j: each one's ends lie strictly on
// different sides of the other.
bool SegmentsCross(const TVec3f& a, const TVec3f& b, const TVec3f& c, const TVec3f& d, int i, int j,
                   double tolerance = 0);

struct TLinePlaneHit {
  TVec3f point;
  bool ahead = false;  // the line parameter is positive: the plane lies along the direction
};
// The line origin + t * direction against the plane normal . p = offset; none when the line runs
// parallel to the plane or the point would not be finite.
std::optional<TLinePlaneHit> IntersectLinePlane(const TVec3f& origin, const TVec3f& direction,
                                                const TVec3f& normal, float offset);
std::optional<TLinePlaneHit> IntersectLinePlaneAt(const TVec3f& origin, const TVec3f& direction,
                                                  const TVec3f& planePoint, const TVec3f& normal);

struct TPlane {
  TVec3f normal;
  float offset = 0;  // normal . p = offset
};
// Cramer's rule; none when the determinant is exactly 0 (or the result is not finite).
std::optional<TVec3f> IntersectThreePlanes(const TPlane& p1, const TPlane& p2, const TPlane& p3);

// Closest points between segments p1q1 and p2q2; s and t are the parameters (0 at p, 1 at q).
struct TClosestPoints3 {
  TVec3f onFirst, onSecond;
  float s = 0, t = 0;
};
struct TClosestPoints2 {
  TVec2f onFirst, onSecond;
  float s = 0, t = 0;
};
TClosestPoints3 ClosestPointsOfSegments(const TVec3f& p1, const TVec3f& q1, const TVec3f& p2,
                                        const TVec3f& q2);
TClosestPoints2 ClosestPointsOfSegments(const TVec2f& p1, const TVec2f& q1, const TVec2f& p2,
                                        const TVec2f& q2);

// The segments meet when their closest points differ by less than tolerance in every coordinate
// (the full tolerance, not half); `at` is the point on the first. Without allowTouch, closest
// points at an end (parameter exactly 0 or 1) of either segment do not count.
bool SegmentsMeet(const TVec3f& p1, const TVec3f& q1, const TVec3f& p2, const TVec3f& q2, bool allowTouch,
                  float tolerance, TVec3f& at);
bool SegmentsMeet(const TVec2f& p1, const TVec2f& q1, const TVec2f& p2, const TVec2f& q2, bool allowTouch,
                  float tolerance, TVec2f& at);

// The part of v along direction; v unchanged when the direction is zero.
TVec3f ProjectOnto(const TVec3f& v, const TVec3f& direction);
// p moved along the normal onto the plane through planePoint; p unchanged for a zero normal.
TVec3f PointOntoPlane(const TVec3f& p, const TVec3f& planePoint, const TVec3f& normal);

// Integer 2D segments (screen points of the trim, extend and tessellation tools).
struct TPoint2i {
  std::int32_t x = 0, y = 0;
};
inline bool operator==(const TPoint2i& a, const TPoint2i& b) { return a.x == b.x && a.y == b.y; }

// Which ends of segments a0a1 and b0b1 coincide.
enum class TEndContact { None, StartStart, StartEnd, EndStart, EndEnd, Both };

struct TIntSegmentHit {
  TEndContact contact = TEndContact::None;
  // The supporting lines meet at a point strictly inside both segments (never for shared ends).
  bool crosses = false;
  double x = 0, y = 0;  // the crossing; with one shared end, that end
};
TIntSegmentHit IntersectIntSegments(const TPoint2i& a0, const TPoint2i& a1, const TPoint2i& b0,
                                    const TPoint2i& b1);

}  // namespace homara
