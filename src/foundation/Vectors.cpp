// Matrix operations for the row-vector convention of Vectors.h.
#include "foundation/Vectors.h"

#include <limits>

namespace homara {

TMat4f IdentityMatrix() {
  TMat4f r;
  for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
  return r;
}

// Each entry is row i of a times column j of b. Scaling by 2 and then moving by 5 along x gives
// m[0][0] = 2 and m[3][0] = 5, so x = 1 goes to 7.
TMat4f Multiply(const TMat4f& a, const TMat4f& b) {
  TMat4f r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] =
          a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
  return r;
}

// Takes w as 1, so row 3 is added in full. The fourth column is ignored and there is no division
// by w.
TVec3f TransformPoint(const TVec3f& p, const TMat4f& m) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

TVec3f TransformPointKeepingFixed(const TVec3f& p, const TMat4f& m) {
  const TVec3f q = TransformPoint(p, m);
  // A few epsilons of the terms' sizes: the pivot's translation p - R p was itself rounded once
  // per factor of the matrix product and once more in the sum here.
  constexpr float kNoise = 4 * std::numeric_limits<float>::epsilon();
  for (int j = 0; j < 3; ++j) {
    const float size = std::fabs(p.x * m.m[0][j]) + std::fabs(p.y * m.m[1][j]) + std::fabs(p.z * m.m[2][j]) +
                       std::fabs(m.m[3][j]);
    if (!(std::fabs(q[j] - p[j]) <= kNoise * size)) return q;
  }
  return p;
}

// Row 3 is left out, so a translation does not change a direction. The length follows the matrix's
// scale and is not normalised again.
TVec3f TransformDirection(const TVec3f& d, const TMat4f& m) {
  return {d.x * m.m[0][0] + d.y * m.m[1][0] + d.z * m.m[2][0],
          d.x * m.m[0][1] + d.y * m.m[1][1] + d.z * m.m[2][1],
          d.x * m.m[0][2] + d.y * m.m[1][2] + d.z * m.m[2][2]};
}

TVec4f Transform(const TVec4f& p, const TMat4f& m) {
  TVec4f r;
  for (int j = 0; j < 4; ++j) r[j] = p.x * m.m[0][j] + p.y * m.m[1][j] + p.z * m.m[2][j] + p.w * m.m[3][j];
  return r;
}

namespace {
// Determinant of the 3 x 3 minor left after removing row r and column c; computed in double
// so that near-singular matrices keep their precision.
double Minor(const TMat4f& m, int r, int c) {
  double a[3][3];
  // ii and jj advance only past kept rows and columns, packing the rest into 3 x 3.
  for (int i = 0, ii = 0; i < 4; ++i) {
    if (i == r) continue;
    for (int j = 0, jj = 0; j < 4; ++j) {
      if (j == c) continue;
      a[ii][jj++] = m.m[i][j];
    }
    ++ii;
  }
  return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
         a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
         a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}
}  // namespace

float Determinant(const TMat4f& m) {
  double det = 0;
  // Expansion along row 0 with signs + - + -.
  for (int j = 0; j < 4; ++j) det += ((j & 1) ? -1.0 : 1.0) * m.m[0][j] * Minor(m, 0, j);
  return static_cast<float>(det);
}

bool Invert(const TMat4f& m, TMat4f& out) {
  double det = 0;
  for (int j = 0; j < 4; ++j) det += ((j & 1) ? -1.0 : 1.0) * m.m[0][j] * Minor(m, 0, j);
  // Only an exactly zero, infinite or NaN determinant is refused.
  if (det == 0 || !std::isfinite(det)) return false;
  TMat4f r;
  // The cofactor of (i, j) lands at (j, i). For a uniform scale of 2, the minor 4 over the
  // determinant 8 gives 0.5.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[j][i] = static_cast<float>((((i + j) & 1) ? -1.0 : 1.0) * Minor(m, i, j) / det);
  // Assigned last, so `out` may be the same matrix as `m`.
  out = r;
  return true;
}

TMat4f ScaleMatrix(const TVec3f& f) {
  TMat4f r;
  r.m[0][0] = f.x;
  r.m[1][1] = f.y;
  r.m[2][2] = f.z;
  r.m[3][3] = 1.0f;
  return r;
}

TMat4f TranslationMatrix(const TVec3f& t) {
  TMat4f r = IdentityMatrix();
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

// With row vectors, a quarter turn about +z takes (1, 0, 0) to (0, -1, 0), up to rounding.
TMat4f AxisAngleMatrix(const TVec3f& axis, float angle) {
  const TVec3f a = Normalize(axis);
  const float x = a.x, y = a.y, z = a.z;
  const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
  TMat4f r;
  r.m[0][0] = t * x * x + c;
  r.m[0][1] = t * x * y - s * z;
  r.m[0][2] = t * x * z + s * y;
  r.m[1][0] = t * x * y + s * z;
  r.m[1][1] = t * y * y + c;
  r.m[1][2] = t * y * z - s * x;
  r.m[2][0] = t * x * z - s * y;
  r.m[2][1] = t * y * z + s * x;
  r.m[2][2] = t * z * z + c;
  r.m[3][3] = 1.0f;
  return r;
}

TMat4f Transpose(const TMat4f& m) {
  TMat4f r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = m.m[j][i];
  return r;
}

}  // namespace homara
