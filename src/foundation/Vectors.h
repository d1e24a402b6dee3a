// Single-precision vector and matrix value types shared by every geometric part of the program.
// Matrices are row-major and apply to row vectors on the left: p' = p x M, row 3 is the translation,
// and A x B applies A first.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace homara {

struct TVec3f {
  float x = 0, y = 0, z = 0;
  float& operator[](int i) { return (&x)[i]; }
  float operator[](int i) const { return (&x)[i]; }
};

struct TVec4f {
  float x = 0, y = 0, z = 0, w = 0;
  float& operator[](int i) { return (&x)[i]; }
  float operator[](int i) const { return (&x)[i]; }
};

struct TTexPoint2f {
  float s = 0, t = 0;
};

struct TMat4f {
  float m[4][4] = {};
};

static_assert(sizeof(TVec3f) == 12 && sizeof(TVec4f) == 16 && sizeof(TTexPoint2f) == 8 &&
              sizeof(TMat4f) == 64);

struct TVec2f;  // Geometry2D.h

// Arrays with names of their own, used where geometry is handed between subsystems.
using TV3fArray = std::vector<TVec3f>;
using TV3fPArray = std::vector<TVec3f*>;    // positions held elsewhere, passed without copying
using TV3fArrays = std::vector<TV3fArray>;  // one per polygon or contour
using TV3fPArrays = std::vector<TV3fPArray>;
using TV2fAarray = std::vector<std::vector<TVec2f>>;
using TIntegerArray = std::vector<std::int32_t>;

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDegToRad = kPi / 180.0;
inline constexpr double kRadToDeg = 180.0 / kPi;

inline TVec3f Vec3(float x, float y, float z) { return {x, y, z}; }
inline TVec4f Vec4(float x, float y, float z, float w) { return {x, y, z, w}; }

inline TVec3f operator+(const TVec3f& a, const TVec3f& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline TVec3f operator-(const TVec3f& a, const TVec3f& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline TVec3f operator-(const TVec3f& a) { return {-a.x, -a.y, -a.z}; }
inline TVec3f operator*(const TVec3f& a, float f) { return {a.x * f, a.y * f, a.z * f}; }
inline TVec3f operator*(float f, const TVec3f& a) { return a * f; }
inline TVec3f& operator+=(TVec3f& a, const TVec3f& b) {
  a = a + b;
  return a;
}
inline TVec3f& operator-=(TVec3f& a, const TVec3f& b) {
  a = a - b;
  return a;
}
inline TVec3f& operator*=(TVec3f& a, float f) {
  a = a * f;
  return a;
}

// Bit-exact comparison: no tolerance (0.1 computed two ways may differ).
inline bool operator==(const TVec3f& a, const TVec3f& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool operator!=(const TVec3f& a, const TVec3f& b) { return !(a == b); }
inline bool operator==(const TVec4f& a, const TVec4f& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool operator!=(const TVec4f& a, const TVec4f& b) { return !(a == b); }

inline TVec3f Add(const TVec3f& a, const TVec3f& b) { return a + b; }
inline TVec3f Sub(const TVec3f& a, const TVec3f& b) { return a - b; }
inline TVec3f Scale(const TVec3f& a, float f) { return a * f; }
inline TVec3f Negate(const TVec3f& a) { return -a; }
// v := v + w x f
inline void Combine(TVec3f& v, const TVec3f& w, float f) { v = v + w * f; }
inline float Dot(const TVec3f& a, const TVec3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline TVec3f Cross(const TVec3f& a, const TVec3f& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float SqrLength(const TVec3f& a) { return Dot(a, a); }
inline float Length(const TVec3f& a) { return std::sqrt(SqrLength(a)); }
inline float SqrDistance(const TVec3f& a, const TVec3f& b) { return SqrLength(a - b); }
inline float Distance(const TVec3f& a, const TVec3f& b) { return Length(a - b); }
// Sum of the absolute component differences.
inline float Spacing(const TVec3f& a, const TVec3f& b) {
  return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z);
}
// A zero vector stays zero rather than turning into NaNs.
inline TVec3f Normalize(const TVec3f& a) {
  const float len = Length(a);
  return len > 0 ? a * (1.0f / len) : TVec3f{};
}
// Cosine of the angle between a and b; 0 when either is zero (never NaN).
inline float AngleCosine(const TVec3f& a, const TVec3f& b) {
  const float d = std::sqrt(SqrLength(a) * SqrLength(b));
  return d > 0 ? Dot(a, b) / d : 0.0f;
}
inline bool IsNull(const TVec3f& a) { return a.x == 0 && a.y == 0 && a.z == 0; }
inline TVec3f Min(const TVec3f& a, const TVec3f& b) {
  return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
}
inline TVec3f Max(const TVec3f& a, const TVec3f& b) {
  return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
}

inline TVec4f operator+(const TVec4f& a, const TVec4f& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline TVec4f operator-(const TVec4f& a, const TVec4f& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
inline TVec4f operator*(const TVec4f& a, float f) { return {a.x * f, a.y * f, a.z * f, a.w * f}; }
inline TVec3f AsVec3(const TVec4f& a) { return {a.x, a.y, a.z}; }
inline TVec4f AsPoint4(const TVec3f& a) { return {a.x, a.y, a.z, 1.0f}; }

TMat4f IdentityMatrix();
// A x B: applying the result equals applying A first, then B.
TMat4f Multiply(const TMat4f& a, const TMat4f& b);
TVec3f TransformPoint(const TVec3f& p, const TMat4f& m);
// The point under the matrix, or the point itself when the matrix moves it by no more than the
// rounding of its own entries and of the product: a turn or a scale about a vertex leaves that
// vertex exactly where it was, not a few ulps off.
TVec3f TransformPointKeepingFixed(const TVec3f& p, const TMat4f& m);
TVec3f TransformDirection(const TVec3f& d, const TMat4f& m);
TVec4f Transform(const TVec4f& p, const TMat4f& m);
float Determinant(const TMat4f& m);
// False (and `out` untouched) when the matrix is singular.
bool Invert(const TMat4f& m, TMat4f& out);
TMat4f ScaleMatrix(const TVec3f& factors);
TMat4f TranslationMatrix(const TVec3f& offset);
// Rotation about an axis through the origin; the axis is normalised first.
TMat4f AxisAngleMatrix(const TVec3f& axis, float angleRadians);
TMat4f Transpose(const TMat4f& m);

inline bool operator==(const TMat4f& a, const TMat4f& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline double DegToRad(double deg) { return deg * kDegToRad; }
inline double RadToDeg(double rad) { return rad * kRadToDeg; }

}  // namespace homara
