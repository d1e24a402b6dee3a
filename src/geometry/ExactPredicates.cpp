// See ExactPredicates.h: the exact sum behind the filter, by expansion arithmetic.
#include "geometry/ExactPredicates.h"

namespace homara::exact {

namespace {

// a + b = x + y exactly, |y| no more than half an ulp of x.
void TwoSum(double a, double b, double& x, double& y) {
  x = a + b;
  const double bv = x - a;
  const double av = x - bv;
  y = (a - av) + (b - bv);
}

}  // namespace

int Orient(double ax, double ay, double bx, double by, double cx, double cy) {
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
  return length == 0 ? 0 : (expansion[length - 1] > 0 ? 1 : -1);
}

}  // namespace homara::exact
