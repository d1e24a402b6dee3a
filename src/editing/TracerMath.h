// The geometry of the 3D cursor: the pointer's ray, its meeting with planes and lines, the
// working plane's in-plane axes and the angle of a direction in it. Pure values; the tracer and
// the snap candidates call them.
#pragma once

#include <optional>

#include "foundation/Vectors.h"

namespace homara {

class TCameraGL;

// A ray from origin along direction (not necessarily unit length).
struct TRay {
  TVec3f origin;
  TVec3f direction;
};

// The ray through a pixel: from the eye through the near-plane point in perspective, from the
// near-plane point along the view direction in a parallel projection.
TRay PointerRay(const TCameraGL& camera, double x, double y);

// Where the ray meets the plane (a, b, c, d); none when it runs parallel to the plane, the plane
// lies behind the ray's origin, or the result would not be finite.
std::optional<TVec3f> RayPlaneHit(const TRay& ray, const TVec4f& plane);
// The point of the line through `point` along `direction` nearest to the ray's line; none when
// the two are parallel (or the direction is zero).
std::optional<TVec3f> LineNearestToRay(const TVec3f& point, const TVec3f& direction, const TRay& ray);
// The ray parameter (origin + t x direction, t >= 0) where the ray meets triangle abc, either side;
// none when it misses, runs in the triangle's plane, or the triangle has no area. A hit up to
// `tolerance` (in barycentric units) outside an edge still counts, so a ray through the edge
// between two triangles of one face meets one of them.
std::optional<double> RayTriangleHit(const TRay& ray, const TVec3f& a, const TVec3f& b, const TVec3f& c,
                                     double tolerance);
// The point of segment ab nearest to the ray's line, clamped to the segment.
TVec3f SegmentNearestToRay(const TVec3f& a, const TVec3f& b, const TRay& ray);
// The foot of the perpendicular from p onto the line through a and b (a for a degenerate line).
TVec3f PerpendicularFoot(const TVec3f& p, const TVec3f& a, const TVec3f& b);

// (a, b, c, d) with a unit normal; the normal is normalised here.
TVec4f PlaneThrough(const TVec3f& point, const TVec3f& normal);
// The plane through three points, its normal on the side of `facing`; none when they are
// (nearly) collinear.
std::optional<TVec4f> PlaneThroughPoints(const TVec3f& a, const TVec3f& b, const TVec3f& c,
                                         const TVec3f& facing);
// Moves p along the ray's direction (through p) onto the plane; none when parallel.
std::optional<TVec3f> AlongRayOntoPlane(const TVec3f& p, const TVec3f& rayDirection, const TVec4f& plane);

// The working plane's first axis: (-ny, nx, 0) normalised, (1, 0, 0) when the normal is within
// 1e-5 of vertical. The second axis is normal x first.
TVec3f FirstPlaneAxis(const TVec3f& normal);
// Degrees from axis1 towards axis2, 0 ... 359, truncated toward zero.
int AngleInPlane(const TVec3f& direction, const TVec3f& axis1, const TVec3f& axis2);
// axis1 turned by the angle towards axis2 (about the plane's normal).
TVec3f DirectionAtAngle(int degrees, const TVec3f& axis1, const TVec3f& axis2);

// Squared distance of (px, py) from the screen segment (x1, y1)-(x2, y2).
double SegmentDistanceSquared(double px, double py, double x1, double y1, double x2, double y2);

}  // namespace homara
