// Vector and matrix conventions: row vectors on the left, row 3 translation, A x B applies A first,
// the axis-angle matrix against values worked out by hand, and bit-exact equality.
#include <gtest/gtest.h>

#include "foundation/Vectors.h"

using namespace homara;

namespace {
void ExpectNear(const TMat4f& a, const TMat4f& b, float eps = 1e-6f) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], eps) << i << "," << j;
}
TMat4f Rows(std::initializer_list<float> v) {
  TMat4f m;
  int k = 0;
  for (float f : v) m.m[k / 4][k % 4] = f, ++k;
  return m;
}
}  // namespace

TEST(Vectors, VectorOperations) {
  const TVec3f a = Vec3(1, 2, 3), b = Vec3(-2, 0.5f, 4);
  EXPECT_EQ(Cross(a, b), Vec3(2 * 4 - 3 * 0.5f, 3 * -2 - 1 * 4, 1 * 0.5f - 2 * -2));
  EXPECT_EQ(Dot(a, b), -2 + 1 + 12.0f);
  EXPECT_EQ(Spacing(a, b), 3 + 1.5f + 1);
  EXPECT_EQ(SqrDistance(a, b), 9 + 2.25f + 1);
  EXPECT_FLOAT_EQ(AngleCosine(Vec3(1, 0, 0), Vec3(1, 1, 0)), 1 / std::sqrt(2.0f));
  EXPECT_EQ(AngleCosine(Vec3(0, 0, 0), a), 0.0f);  // never NaN
  EXPECT_EQ(Normalize(Vec3(0, 0, 0)), Vec3(0, 0, 0));
  EXPECT_EQ(Normalize(Vec3(0, 3, 4)), Vec3(0, 0.6f, 0.8f));
  TVec3f v = a;
  Combine(v, b, 2);
  EXPECT_EQ(v, Vec3(-3, 3, 11));
  EXPECT_EQ(Min(a, b), Vec3(-2, 0.5f, 3));
  EXPECT_EQ(Max(a, b), Vec3(1, 2, 4));
  EXPECT_TRUE(IsNull(Vec3(0, -0.0f, 0)));
}

TEST(Vectors, EqualityIsBitExact) {
  volatile float three = 0.3f, two = 0.2f;
  const TVec3f computed = Vec3(three - two, 0, 0);
  EXPECT_NE(computed, Vec3(0.1f, 0, 0));
  EXPECT_NE(Vec3(0, 0, 0), Vec3(-0.0f, 0, 0));
}

TEST(Vectors, AxisAngleMatrixByHand) {
  // About (1,1,1) by 120 degrees: c = -1/2, s = sqrt(3)/2, t = 3/2, x = y = z = 1/sqrt(3), so
  // m00 = t/3 + c = 0, m01 = t/3 - s/sqrt(3) = 0, m02 = t/3 + s/sqrt(3) = 1, and so on round.
  ExpectNear(AxisAngleMatrix(Vec3(1, 1, 1), float(DegToRad(120))),
             Rows({0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}));
  // About z (given unnormalised) by 30 degrees: m01 = -s z, m10 = s z.
  const float c = std::cos(float(kPi / 6)), s = std::sin(float(kPi / 6));
  ExpectNear(AxisAngleMatrix(Vec3(0, 0, 5), float(kPi / 6)),
             Rows({c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
  // Applied to a row vector: (1,0,0) goes to row 0.
  const TVec3f p = TransformPoint(Vec3(1, 0, 0), AxisAngleMatrix(Vec3(1, 1, 1), float(DegToRad(120))));
  EXPECT_NEAR(p.x, 0, 1e-6);
  EXPECT_NEAR(p.z, 1, 1e-6);
}

TEST(Vectors, MultiplyAppliesTheLeftMatrixFirst) {
  const TMat4f m = Multiply(TranslationMatrix(Vec3(1, 2, 3)), ScaleMatrix(Vec3(2, 2, 2)));
  EXPECT_EQ(TransformPoint(Vec3(0, 0, 0), m), Vec3(2, 4, 6));
  EXPECT_EQ(TransformDirection(Vec3(1, 0, 0), m), Vec3(2, 0, 0));
  EXPECT_EQ(Transform(Vec4(1, 1, 1, 1), TranslationMatrix(Vec3(1, 2, 3))), Vec4(2, 3, 4, 1));
  EXPECT_FLOAT_EQ(Determinant(ScaleMatrix(Vec3(2, 3, 4))), 24);
}

TEST(Vectors, InverseRoundTrip) {
  const TMat4f m = Multiply(Multiply(AxisAngleMatrix(Vec3(1, -2, 0.5f), 0.7f), ScaleMatrix(Vec3(2, 0.5f, 3))),
                            TranslationMatrix(Vec3(10, -4, 2)));
  TMat4f inverse;
  ASSERT_TRUE(Invert(m, inverse));
  ExpectNear(Multiply(m, inverse), IdentityMatrix(), 1e-5f);
  ExpectNear(Multiply(inverse, m), IdentityMatrix(), 1e-5f);
  const TVec3f p = Vec3(0.3f, -7, 12);
  const TVec3f back = TransformPoint(TransformPoint(p, m), inverse);
  EXPECT_NEAR(back.x, p.x, 1e-4);
  EXPECT_NEAR(back.y, p.y, 1e-4);
  EXPECT_NEAR(back.z, p.z, 1e-4);

  TMat4f untouched = IdentityMatrix();
  EXPECT_FALSE(Invert(ScaleMatrix(Vec3(1, 0, 1)), untouched));
  EXPECT_EQ(untouched, IdentityMatrix());
}

// A turn or scale about a point, as one float matrix, put that very point an ulp or so off, and a
// vertex rotated about itself counted as moved. The point stays bit for bit; any other point, and
// any move larger than the rounding, goes where the matrix takes it.
TEST(Vectors, APointTheMatrixFixesStaysExactlyWhereItWas) {
  int offByRounding = 0;
  for (int k = 0; k < 64; ++k) {
    const TVec3f pivot = Vec3(1.235f + 0.0173f * k, 0.715f - 0.031f * k, 0.25f * (k % 3));
    const TMat4f about[] = {
        Multiply(Multiply(TranslationMatrix(-pivot), AxisAngleMatrix(Vec3(0, 0, 1), 0.7f)),
                 TranslationMatrix(pivot)),
        Multiply(Multiply(TranslationMatrix(-pivot), ScaleMatrix(Vec3(1.7f, 1.7f, 1.7f))),
                 TranslationMatrix(pivot)),
    };
    for (const TMat4f& m : about) {
      offByRounding += TransformPoint(pivot, m) == pivot ? 0 : 1;
      EXPECT_EQ(TransformPointKeepingFixed(pivot, m), pivot) << k;
      const TVec3f other = pivot + Vec3(0.5f, -0.25f, 1);
      EXPECT_EQ(TransformPointKeepingFixed(other, m), TransformPoint(other, m)) << k;
    }
  }
  EXPECT_GT(offByRounding, 0);  // the case this guards against does occur
  // A millimetre a hundred metres out is a move, not rounding.
  const TVec3f far = Vec3(100, -100, 3);
  EXPECT_EQ(TransformPointKeepingFixed(far, TranslationMatrix(Vec3(0.001f, 0, 0))),
            TransformPoint(far, TranslationMatrix(Vec3(0.001f, 0, 0))));
  EXPECT_NE(TransformPointKeepingFixed(far, TranslationMatrix(Vec3(0.001f, 0, 0))), far);
}
