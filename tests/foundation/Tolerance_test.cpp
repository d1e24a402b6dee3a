// "Near" is |difference| x 2 < the view tolerance, per component.
#include "foundation/Tolerance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace homara {
namespace {

TEST(Tolerance, HalfToleranceBoundaryTable) {
  const float eps = 0.01f;
  SetViewTolerance(eps);
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    bool got, expected;
  };
  // The comparisons run while this table is built, so the view tolerance has to be set before it.
  // NaN is not near even itself, since every ordered comparison with it is false. The explicit
  // tolerance replaces the view's: 0.3 x 2 = 0.6 is below 1.
  const Case cases[] = {
      {"reals 0.4e", NearEqual(1.0f, 1.0f + 0.4f * eps), true},
      {"reals 0.6e", NearEqual(1.0f, 1.0f + 0.6f * eps), false},
      {"reals NaN", NearEqual(nan, nan), false},
      {"2D 0.4e in x", NearEqual2({1, 2}, {1 + 0.4f * eps, 2}), true},
      {"2D 0.6e in x", NearEqual2({1, 2}, {1 + 0.6f * eps, 2}), false},
      {"2D 0.6e in y", NearEqual2({1, 2}, {1, 2 - 0.6f * eps}), false},
      {"3D 0.4e in x", NearEqual3({1, 2, 3}, {1 + 0.4f * eps, 2, 3}), true},
      {"3D 0.6e in x", NearEqual3({1, 2, 3}, {1 + 0.6f * eps, 2, 3}), false},
      {"3D 0.6e in z", NearEqual3({1, 2, 3}, {1, 2, 3 + 0.6f * eps}), false},
      {"zero 0.4e", NearZero3({0.4f * eps, -0.4f * eps, 0}), true},
      {"zero 0.6e", NearZero3({0, 0, -0.6f * eps}), false},
      {"explicit tolerance", NearEqual(0, 0.3f, 1.0f), true},
      {"IsZero2 exact", IsZero2({0, -0.0f}), true},
      {"IsZero2 tiny", IsZero2({0, 1e-30f}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

}  // namespace
}  // namespace homara
