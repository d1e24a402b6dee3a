// Double-precision vector helpers for the camera's own computations: the stored state is single
// precision, but rays, fits and rotations are worked out in double so that round trips stay tight.
#pragma once

#include <cmath>

#include "foundation/Vectors.h"

namespace homara::camera_math {

struct TVec3d {
  double x = 0, y = 0, z = 0;
};

inline TVec3d ToD(const TVec3f& v) { return {v.x, v.y, v.z}; }
inline TVec3f ToF(const TVec3d& v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}
inline TVec3d operator+(const TVec3d& a, const TVec3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline TVec3d operator-(const TVec3d& a, const TVec3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline TVec3d operator-(const TVec3d& a) { return {-a.x, -a.y, -a.z}; }
inline TVec3d operator*(const TVec3d& a, double f) { return {a.x * f, a.y * f, a.z * f}; }
inline double Dot(const TVec3d& a, const TVec3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline TVec3d Cross(const TVec3d& a, const TVec3d& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const TVec3d& a) { return std::sqrt(Dot(a, a)); }
// Divides rather than multiplying by the reciprocal, so that an axis-aligned vector becomes an
// exact unit axis (the view classification compares exactly). Zero stays zero.
inline TVec3d Unit(const TVec3d& a) {
  const double len = Length(a);
  if (!(len > 0) || !std::isfinite(len)) return {};
  return {a.x / len, a.y / len, a.z / len};
}
inline bool IsZero(const TVec3d& a) { return a.x == 0 && a.y == 0 && a.z == 0; }
inline bool Finite(const TVec3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const TVec3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Right-hand rotation of v about the unit axis k.
inline TVec3d Rotate(const TVec3d& v, const TVec3d& k, double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return v * c + Cross(k, v) * s + k * (Dot(k, v) * (1 - c));
}

}  // namespace homara::camera_math
