// Typed-value parsers: number tokens, expressions, vectors, point entry and plane text.
#include <gtest/gtest.h>

#include <optional>

#include "foundation/ValueParsers.h"

using namespace homara;

// The whole text has to be one plain decimal number: spaces, commas and exponents are refused
// rather than skipped. The long row of nines is well formed but beyond the largest float, about
// 3.4e38, so it gives no value instead of infinity.
TEST(ValueParsers, NumberTokenTable) {
  struct Case {
    const char* text;
    std::optional<float> expected;
  };
  const Case cases[] = {
      {"250", 250.0f},
      {".5", 0.5f},
      {"-.5", -0.5f},
      {"+7", 7.0f},
      {"5.", 5.0f},
      {"-12.25", -12.25f},
      {"1.5.2", {}},
      {"5e3", {}},
      {"+", {}},
      {"-", {}},
      {".", {}},
      {"", {}},
      // A sign or point without a digit, or a second point anywhere, is not a number.
      {"+.", {}},
      {"-.", {}},
      {"..5", {}},
      {".5.", {}},
      {"1,5", {}},
      {" 5", {}},
      {"5 ", {}},
      {"1e40", {}},
      {"99999999999999999999999999999999999999999", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto value = ParseNumberToken(c.text);
    // ASSERT leaves the test on a mismatch, so the dereferences below run only when both sides
    // hold a value.
    ASSERT_EQ(value.has_value(), c.expected.has_value());
    if (value) {
      EXPECT_FLOAT_EQ(*value, *c.expected);
    }
  }
}

// Multiplication and division bind tighter than plus and minus (10-2*3 is 4), and equal operators
// group from the left: 6/2*3 is 9, 8-2-1 is 5. "-5" is read as 0-5, but an operator with no number
// at all gives no value. So does a division by zero anywhere in the text.
TEST(ValueParsers, ExpressionTable) {
  struct Case {
    const char* text;
    std::optional<float> expected;
  };
  const Case cases[] = {
      {"1000+500", 1500.0f},
      {"10-2*3", 4.0f},
      {"10/0", {}},
      {"10/4", 2.5f},
      {"-5", -5.0f},
      // An empty operand is 0, so this reads 2 x 0 - 3.
      {"2*-3", -3.0f},
      {"6/2*3", 9.0f},
      {"1+2+3", 6.0f},
      {"8-2-1", 5.0f},
      {"1a+2", {}},
      {"", {}},
      {"+", {}},
      {"*", {}},
      {"1..2+1", {}},
      {"1/0.0+4", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto value = ParseExpression(c.text);
    ASSERT_EQ(value.has_value(), c.expected.has_value());
    if (value) {
      EXPECT_FLOAT_EQ(*value, *c.expected);
    }
  }
}

// Fields that are not numbers are skipped, so "100/abc/200" gives 100 and 200 for x and y, with z
// 0. At least two numbers are needed unless the text starts with an axis letter, in either case,
// which gives the unit axis and ignores the rest.
TEST(ValueParsers, VectorTable) {
  struct Case {
    const char* text;
    std::optional<TVec3f> expected;
  };
  const Case cases[] = {
      {"1/2/3", TVec3f{1, 2, 3}},
      {"100/200", TVec3f{100, 200, 0}},
      {"100/abc/200", TVec3f{100, 200, 0}},
      {"x", TVec3f{1, 0, 0}},
      {"Y", TVec3f{0, 1, 0}},
      {"z/5", TVec3f{0, 0, 1}},
      {"5", {}},
      {"", {}},
      {"a/b/c", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto value = ParseVectorText(c.text);
    ASSERT_EQ(value.has_value(), c.expected.has_value());
    if (value) {
      EXPECT_EQ(*value, *c.expected);
    }
  }
}

// Typed numbers are thousandths of the result's unit: "100/200" becomes (0.1, 0.2, 0), and the
// axis letter "x" shrinks to 0.001 as well. A single value is a distance from the reference:
// 1000+500 gives 1.5, so x goes from 1 to 2.5.
TEST(ValueParsers, PointEntry) {
  const TVec3f reference{1, 1, 0};
  const TVec3f xAxis{2, 0, 0};  // not unit: only its direction counts
  // An empty optional counts as not near, so a failed parse fails the check instead of being
  // dereferenced.
  auto near = [](const std::optional<TVec3f>& p, TVec3f q) {
    return p && std::fabs(p->x - q.x) < 1e-6f && std::fabs(p->y - q.y) < 1e-6f &&
           std::fabs(p->z - q.z) < 1e-6f;
  };
  EXPECT_TRUE(near(ParsePointEntry("100/200", nullptr, {}), {0.1f, 0.2f, 0}));
  EXPECT_TRUE(near(ParsePointEntry("100/abc/200", nullptr, {}), {0.1f, 0.2f, 0}));
  EXPECT_TRUE(near(ParsePointEntry("x", nullptr, {}), {0.001f, 0, 0}));
  EXPECT_TRUE(near(ParsePointEntry("1000+500", &reference, xAxis), {2.5f, 1, 0}));
  // A distance needs somewhere to start from and a way to go.
  EXPECT_FALSE(ParsePointEntry("500", nullptr, xAxis));
  // A zero axis has no direction to move along.
  EXPECT_FALSE(ParsePointEntry("500", &reference, TVec3f{}));
  EXPECT_FALSE(ParsePointEntry("abc", &reference, xAxis));
}

TEST(ValueParsers, IntegerAndPlaneText) {
  EXPECT_EQ(ParseIntegerText("-12"), -12);
  EXPECT_EQ(ParseIntegerText("123456789"), 123456789);
  for (const char* bad : {"-", "1234567890", "+5", "12a", ""}) EXPECT_FALSE(ParseIntegerText(bad)) << bad;

  // Plane text needs exactly four numbers and, unlike vector text, a bad field rejects it all. The
  // distance is not scaled here: 2500 stays 2500.
  const auto plane = ParsePlaneText("0/0/1/2500");
  ASSERT_TRUE(plane);
  EXPECT_EQ((*plane)[2], 1.0f);
  EXPECT_EQ((*plane)[3], 2500.0f);
  for (const char* bad : {"0/0/1", "0/0/1/2/3", "0/0/a/1", ""}) EXPECT_FALSE(ParsePlaneText(bad)) << bad;
}
