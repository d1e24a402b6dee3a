// The one length tolerance of all "near" tests. The camera recomputes it from the view volume,
// so what counts as the same point follows the zoom; tests may set it directly.
#pragma once

#include <cmath>

#include "foundation/Geometry2D.h"
#include "foundation/Vectors.h"

namespace homara {

float ViewTolerance();
void SetViewTolerance(float tolerance);

// "Near" means |difference| * 2 < tolerance, per component; NaN is never near anything.
inline bool NearEqual(float a, float b, float tolerance) { return std::fabs(a - b) * 2 < tolerance; }
inline bool NearEqual(float a, float b) { return NearEqual(a, b, ViewTolerance()); }

inline bool NearEqual2(const TVec2f& p, const TVec2f& q, float tolerance) {
  return NearEqual(p.x, q.x, tolerance) && NearEqual(p.y, q.y, tolerance);
}
inline bool NearEqual2(const TVec2f& p, const TVec2f& q) { return NearEqual2(p, q, ViewTolerance()); }

inline bool NearEqual3(const TVec3f& p, const TVec3f& q, float tolerance) {
  return NearEqual(p.x, q.x, tolerance) && NearEqual(p.y, q.y, tolerance) && NearEqual(p.z, q.z, tolerance);
}
inline bool NearEqual3(const TVec3f& p, const TVec3f& q) { return NearEqual3(p, q, ViewTolerance()); }

inline bool NearZero3(const TVec3f& v, float tolerance) { return NearEqual3(v, TVec3f{}, tolerance); }
inline bool NearZero3(const TVec3f& v) { return NearZero3(v, ViewTolerance()); }

// Exactly zero, no tolerance.
inline bool IsZero2(const TVec2f& v) { return v.x == 0 && v.y == 0; }

}  // namespace homara
