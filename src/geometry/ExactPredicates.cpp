// See ExactPredicates.h. A filtered determinant: the rounded value decides when it clears its
// error bound, otherwise the six exact products are summed without loss (expansion arithmetic).
#include "geometry/ExactPredicates.h"

#include <cmath>

namespace homara {

namespace {

int Sign(double x) { return (x > 0) - (x < 0); }

// a + b = x + y exactly, |y| no more than half an ulp of x.
void TwoSum(double a, double b, double& x, double& y) {
  x = a + b;
  const double bv = x - a;
  const double av = x - bv;
  y = (a - av) + (b - bv);
}

int ExactOrient(double ax, double ay, double bx, double by, double cx, double cy) {
  // Products of two single-precision values have at most 48 significant bits: exact in double.
  const double terms[6] = {ax * by, -ax * cy, -ay * bx, ay * cx, bx * cy, -by * cx};
  // A nonoverlapping expansion, smallest component first; its sign is that of its last.
  double expansion[8];
  int length = 0;
  for (double term : terms) {
    double q = term;
    int kept = 0;
    for (int i = 0; i < length; ++i) {
      double h;
      TwoSum(q, expansion[i], q, h);
      if (h != 0) expansion[kept++] = h;
    }
    if (q != 0) expansion[kept++] = q;
    length = kept;
  }
  return length == 0 ? 0 : Sign(expansion[length - 1]);
}

}  // namespace

int Orient(double ax, double ay, double bx, double by, double cx, double cy) {
  const double left = (ax - cx) * (by - cy);
  const double right = (ay - cy) * (bx - cx);
  const double det = left - right;
  double sum;
  if (left > 0) {
    if (right <= 0) return Sign(det);
    sum = left + right;
  } else if (left < 0) {
    if (right >= 0) return Sign(det);
    sum = -left - right;
  } else {
    return Sign(det);
  }
  // Shewchuk's first error bound for the rounded determinant.
  constexpr double kEpsilon = 1.1102230246251565e-16;  // 2^-53
  constexpr double kBound = (3.0 + 16.0 * kEpsilon) * kEpsilon;
  if (std::fabs(det) >= kBound * sum) return Sign(det);
  return ExactOrient(ax, ay, bx, by, cx, cy);
}

}  // namespace homara
