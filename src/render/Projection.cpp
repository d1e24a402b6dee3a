// See Projection.h.
#include "render/Projection.h"

#include <algorithm>
#include <cmath>

#include "render/RenderConstants.h"

namespace homara {
namespace {

// Builds the matrix from rows in OpenGL's column-vector notation (as the GL manual prints them),
// transposed into our row-vector layout.
TMat4f FromGLRows(const double rows[4][4]) {
  TMat4f m;
  // Swapping the indices moves the translation from the last column of rows to m.m[3][0..2].
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m.m[c][r] = static_cast<float>(rows[r][c]);
  return m;
}

}  // namespace

// Maps z = -n to -1 and z = -f to 1. The bounds of each pair must differ, since they are divided
// by unchecked.
TMat4f OrthoMatrix(double l, double r, double b, double t, double n, double f) {
  const double rows[4][4] = {{2 / (r - l), 0, 0, -(r + l) / (r - l)},
                             {0, 2 / (t - b), 0, -(t + b) / (t - b)},
                             {0, 0, -2 / (f - n), -(f + n) / (f - n)},
                             {0, 0, 0, 1}};
  return FromGLRows(rows);
}

TMat4f FrustumMatrix(double l, double r, double b, double t, double n, double f) {
  // The last row puts -z into w, so the later division by w shrinks things with distance.
  const double rows[4][4] = {{2 * n / (r - l), 0, (r + l) / (r - l), 0},
                             {0, 2 * n / (t - b), (t + b) / (t - b), 0},
                             {0, 0, -(f + n) / (f - n), -2 * f * n / (f - n)},
                             {0, 0, -1, 0}};
  return FromGLRows(rows);
}

TMat4f LookAtMatrix(const TVec3f& eye, const TVec3f& target, const TVec3f& up) {
  auto norm = [](double v[3]) {
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector stays zero instead of turning into NaN.
    if (len > 0)
      for (int i = 0; i < 3; ++i) v[i] /= len;
  };
  auto cross = [](const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
  };
  double f[3] = {double(target.x) - eye.x, double(target.y) - eye.y, double(target.z) - eye.z};
  double u0[3] = {up.x, up.y, up.z};
  norm(f);
  double s[3], u[3];
  // Up needs neither unit length nor a right angle to the view, but it must not be parallel to it,
  // or s and u become zero.
  cross(f, u0, s);
  norm(s);
  // Already unit length, as s and f are perpendicular unit vectors.
  cross(s, f, u);
  const double e[3] = {eye.x, eye.y, eye.z};
  auto dot = [](const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  // The view looks down -z, hence the negated f: with the eye at (15, 0, 0) and the target at the
  // origin, the target lands at z = -15.
  const double rows[4][4] = {{s[0], s[1], s[2], -dot(s, e)},
                             {u[0], u[1], u[2], -dot(u, e)},
                             {-f[0], -f[1], -f[2], dot(f, e)},
                             {0, 0, 0, 1}};
  return FromGLRows(rows);
}

TProjection ComputeProjection(const TCameraState& s, int w, int h, double dpi) {
  TProjection p;
  if (w <= 0 || h <= 0) return p;
  const double m = std::max(w, h);
  // With scale 1, focal 50, 96 dpi and a longer side of 1000 pixels: 9600 / 25400, about 0.378.
  p.nearPlane = double(s.scale) * s.focal * 2 * dpi / (m * kMillimetresPerInch);
  // k is the extent of the longer side. Scale 1, focal 50 and zoom 0.5 give 4 in parallel and 2 in
  // perspective; a 1000 x 500 parallel view is then 4 x 2.
  const double k =
      s.parallel ? kParallelZoomFactor * s.scale / (double(s.focal) * s.zoom) : double(s.scale) / s.zoom;
  p.frustumWidth = w * k / m;
  p.frustumHeight = h * k / m;
  p.farPlane = p.nearPlane + s.depth;
  const double extent = std::max(p.frustumWidth, p.frustumHeight);
  // Perspective widens the near-plane extent to the middle of the depth range by similar
  // triangles.
  p.tolerance = s.parallel ? extent / kToleranceDivisor
                           : extent * (s.depth / 2.0 + p.nearPlane) / p.nearPlane / kToleranceDivisor;
  const double hw = p.frustumWidth / 2, hh = p.frustumHeight / 2;
  p.matrix = s.parallel ? OrthoMatrix(-hw, hw, -hh, hh, p.nearPlane, p.farPlane)
                        : FrustumMatrix(-hw, hw, -hh, hh, p.nearPlane, p.farPlane);
  // A zero zoom makes the extent infinite and fails here. The matrix is filled in regardless, so
  // check valid before using it.
  p.valid = std::isfinite(p.tolerance) && p.nearPlane > 0 && p.frustumWidth > 0 && p.frustumHeight > 0;
  return p;
}

}  // namespace homara
