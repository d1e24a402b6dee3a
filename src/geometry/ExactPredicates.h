// Orientation of points given in single precision, decided exactly: the triangulator's
// topology (which side, crossing or touching) must never depend on rounding.
#pragma once

#include <cmath>

namespace homara {

namespace exact {
// The sign of the determinant from the six products, summed without loss.
int Orient(double ax, double ay, double bx, double by, double cx, double cy);
}  // namespace exact

// +1 when a, b, c turn counter-clockwise, -1 clockwise, 0 when they lie on one line. The
// coordinates must be single-precision values (widened to double), so that every product of two
// of them is exact in double precision. The rounded determinant decides when it clears
// Shewchuk's error bound, which it nearly always does.
inline int Orient(double ax, double ay, double bx, double by, double cx, double cy) {
  const double left = (ax - cx) * (by - cy);
  const double right = (ay - cy) * (bx - cx);
  const double det = left - right;
  constexpr double kEpsilon = 1.1102230246251565e-16;  // 2^-53
  constexpr double kBound = (3.0 + 16.0 * kEpsilon) * kEpsilon;
  if ((left > 0 && right > 0) || (left < 0 && right < 0)) {
    if (std::fabs(det) < kBound * std::fabs(left + right)) return exact::Orient(ax, ay, bx, by, cx, cy);
  }
  return (det > 0) - (det < 0);
}

}  // namespace homara
