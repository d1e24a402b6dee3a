// 80-bit extended <-> double at the archive boundary: a table of hand-encoded values, rounding of
// values a double cannot hold, and bit-exact round trips of arbitrary doubles.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

#include "foundation/Extended80.h"

using namespace homara;

namespace {
// Compares doubles by bit pattern, because == takes 0.0 and -0.0 as equal and a NaN as different
// from itself. The first table is checked in both directions, the second from extended to double
// with rounding, and random doubles then go there and back. The ten bytes are stored low byte
// first: a 64-bit mantissa with an explicit integer bit at its top, then 15 exponent bits biased
// by 16383 with the sign above them.
std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }
}  // namespace

TEST(Extended80, TableOfDoubles) {
  // The smallest denormal, 2^-1074, has exponent 16383 - 1074 = 15309, or 3BCD hex: the wider
  // exponent range holds it as a normal number. DBL_MAX fills 53 mantissa bits, which leaves the
  // low 11 clear (00 F8).
  const struct {
    double value;
    TExtended80Bytes bytes;
  } cases[] = {
      {1.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {-2.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
      {3.0, {0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0x40}},
      {0.5, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F}},
      {0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {-0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
      {HUGE_VAL, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
      {-HUGE_VAL, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}},
      {std::bit_cast<double>(0x7FF8000000000000ull), {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}},
      {DBL_MAX, {0, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43}},
      {DBL_MIN, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x3C}},
      {std::numeric_limits<double>::denorm_min(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B}},
      // 3 x 2^-1074: leading bit one place higher, the second bit below it.
      {3 * std::numeric_limits<double>::denorm_min(), {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xCE, 0x3B}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(DoubleToExtended80(c.value), c.bytes);
    EXPECT_EQ(Bits(Extended80ToDouble(c.bytes)), Bits(c.value));
  }
}

TEST(Extended80, ValuesADoubleCannotHoldAreRounded) {
  const double denorm = std::numeric_limits<double>::denorm_min();
  // Those 11 low bits are what a double drops, so 0400 hex is exactly half a step. 0400 goes down
  // to the even 1.0, 0C00 (one and a half steps) goes up to two steps, and 0401 goes up to one.
  const struct {
    const char* what;
    TExtended80Bytes bytes;
    double expected;
  } cases[] = {
      {"tie to even, down", {0x00, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, 1.0},
      {"tie to even, up", {0x00, 0x0C, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, 1.0 + 0x1p-51},
      {"above the tie", {0x01, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, 1.0 + 0x1p-52},
      {"carry into the exponent", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F}, 2.0},
      {"beyond the range", {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F}, HUGE_VAL},
      {"rounds up to infinity", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43}, HUGE_VAL},
      {"far below the range", {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x80}, -0.0},
      {"half the smallest denormal", {0, 0, 0, 0, 0, 0, 0, 0x80, 0xCC, 0x3B}, 0.0},
      {"1.5 x half the smallest denormal", {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xCC, 0x3B}, denorm},
      {"just below the smallest normal",
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x3C},
       DBL_MIN},
      {"unnormal (integer bit clear)", {0, 0, 0, 0, 0, 0, 0, 0x40, 0x00, 0x40}, 1.0},
      {"extended denormal", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Bits(Extended80ToDouble(c.bytes)), Bits(c.expected));
  }
  // NaN payloads that live only below a double's precision stay NaN (not infinity).
  EXPECT_TRUE(std::isnan(Extended80ToDouble({1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F})));
  EXPECT_TRUE(std::isnan(Extended80ToDouble({0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x7F})));  // pseudo-NaN
}

TEST(Extended80, EveryDoubleRoundTripsBitExactly) {
  // The fixed seed makes a failing value come up again on the next run.
  std::mt19937_64 random(1234);
  for (int i = 0; i < 100000; ++i) {
    std::uint64_t bits = random();
    // Plain random bits would have a zero or full exponent about once in 1024 draws, so one round
    // in four is forced to each kind.
    if (i % 4 == 1) bits &= 0x800FFFFFFFFFFFFFull;  // denormals
    if (i % 4 == 2) bits |= 0x7FF0000000000000ull;  // infinities and NaNs
    const double d = std::bit_cast<double>(bits);
    ASSERT_EQ(Bits(Extended80ToDouble(DoubleToExtended80(d))), bits) << std::hex << bits;
  }
}
