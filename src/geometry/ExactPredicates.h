// Orientation of points given in single precision, decided exactly: the triangulator's
// topology (which side, crossing or touching) must never depend on rounding.
#pragma once

namespace homara {

// +1 when a, b, c turn counter-clockwise, -1 clockwise, 0 when they lie on one line. The
// coordinates must be single-precision values (widened to double), so that every product of two
// of them is exact in double precision.
int Orient(double ax, double ay, double bx, double by, double cx, double cy);

// For three points on one line: whether p lies strictly between a and b.
inline bool StrictlyBetween(double au, double av, double bu, double bv, double pu, double pv) {
  if (au != bu) return au < bu ? (au < pu && pu < bu) : (bu < pu && pu < au);
  return av < bv ? (av < pv && pv < bv) : (bv < pv && pv < av);
}

}  // namespace homara
