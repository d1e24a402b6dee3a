// Integer helpers, rounding, colour and normal packing and the direction table.
#include "foundation/NumberUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace homara {
namespace {

// Runs the number helpers over one table of calls and expected results, then checks packed normals
// and the direction table separately. The table concentrates on edges: reversed bounds, NaN,
// values beyond the 32-bit range, halves and byte limits. Failures print the row's text, so each
// row needs a telling one.
TEST(NumberUtils, IntegerHelpersTable) {
  struct Case {
    const char* what;
    // Wide enough for signed results and for packed values with the top bit set, so 0xAA223344
    // stays positive in both columns.
    long long got, expected;
  };
  const double nan = std::nan("");
  // Alpha runs against percent: 50 percent is 127.5, rounded to 128. Normals keep x in the lowest
  // byte, scaled by 127 and rounded: 0.5 gives 63.5, stored as 64 (0x40), and -0.5 gives 0xC0.
  // Negating a byte of -128 gives 127, because +128 does not fit a signed byte.
  const Case cases[] = {
      {"HighestBit 0", HighestBit(0), 0},
      {"HighestBit 1 (bit 0 is not counted)", HighestBit(1), 0},
      {"HighestBit 2", HighestBit(2), 1},
      {"HighestBit 256", HighestBit(256), 8},
      {"HighestBit 300", HighestBit(300), 8},
      {"HighestBit 2^30", HighestBit(1 << 30), 30},
      {"HighestBit -1 (bit 31 ignored)", HighestBit(-1), 30},
      {"Between inside", Between(1, 5, 3), 1},
      {"Between reversed", Between(5, 1, 1), 1},
      {"Between outside", Between(5, 1, 6), 0},
      {"Clamp low", Clamp(-3, 0, 8), 0},
      {"Clamp high", Clamp(9, 0, 8), 8},
      {"Clamp NaN", static_cast<long long>(Clamp(float(nan), 1.0f, 2.0f)), 1},
      {"AlphaToPercent 255", AlphaToPercent(255), 0},
      {"AlphaToPercent 0", AlphaToPercent(0), 100},
      {"AlphaToPercent 128", AlphaToPercent(128), 50},
      {"AlphaToPercent 300 clamped", AlphaToPercent(300), 0},
      {"PercentToAlpha 50", PercentToAlpha(50), 128},
      {"PercentToAlpha 0", PercentToAlpha(0), 255},
      {"PercentToAlpha 150 clamped", PercentToAlpha(150), 0},
      {"RoundToInt 2.5 to even", RoundToInt(2.5), 2},
      {"RoundToInt 3.5 to even", RoundToInt(3.5), 4},
      {"RoundToInt -2.5 to even", RoundToInt(-2.5), -2},
      {"RoundToInt NaN", RoundToInt(nan), 0},
      {"RoundToInt 1e20 clamped", RoundToInt(1e20), std::numeric_limits<std::int32_t>::max()},
      {"TruncateToInt -2.7", TruncateToInt(-2.7), -2},
      {"TruncateToInt -1e20 clamped", TruncateToInt(-1e20), std::numeric_limits<std::int32_t>::min()},
      {"PackRgba", PackRgba(1, 2, 3, 4), 0x04030201},
      {"ReplaceTopByte", ReplaceTopByte(0x11223344, 0xAA), 0xAA223344},
      {"PackNormal +x", PackNormal({1, 0, 0}), 0x00007F},
      {"PackNormal -z", PackNormal({0, 0, -1}), 0x810000},
      {"PackNormal halves", PackNormal({0.5f, -0.5f, 0}), 0x00C040},
      {"PackNormal clamps and NaN", PackNormal({2, float(nan), -3}), 0x81007F},
      {"NegatePackedNormal keeps top byte", NegatePackedNormal(0xAA81007F), 0xAA7F0081},
      {"NegatePackedNormal -128", NegatePackedNormal(0x000080), 0x00007F},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(NumberUtils, NormalsRoundTripAndNegateInRange) {
  // 0.6 * 127 = 76.2 is stored as 76, which reads back as about 0.598; hence the tolerance of 0.01
  // below, while a component of 1 survives packing.
  std::uint32_t normals[] = {PackNormal({0, 1, 0}), PackNormal({0.6f, 0, 0.8f})};
  NegatePackedNormals(normals);
  EXPECT_NEAR(UnpackNormal(normals[0]).y, -1, 1e-6);
  EXPECT_NEAR(UnpackNormal(normals[1]).x, -0.6, 0.01);
  EXPECT_NEAR(UnpackNormal(normals[1]).z, -0.8, 0.01);
}

TEST(NumberUtils, DirectionTableAndFractions) {
  EXPECT_EQ(Direction15(0).x, 1);
  EXPECT_EQ(Direction15(0).y, 0);
  EXPECT_EQ(Direction15(6).x, 0);
  EXPECT_EQ(Direction15(6).y, 1);
  // Entries are 15 degrees apart, so index 2 is 30 degrees. Indexes wrap every 24 in both
  // directions: -6 is the same as 18, or 270 degrees.
  EXPECT_NEAR(Direction15(2).x, std::sqrt(3.0) / 2, 1e-6);
  EXPECT_EQ(Direction15(24).x, Direction15(0).x);
  EXPECT_EQ(Direction15(-6).y, -1);
  // The full 16-bit value must give exactly 1, which means dividing by 65535 and not 65536.
  const TFractionPair f = FractionsToReals(65535, 0);
  EXPECT_EQ(f.first, 1.0f);
  EXPECT_EQ(f.second, 0.0f);
  EXPECT_TRUE(SameRgb({1, 2, 3}, MakeRgb(1, 2, 3)));
  EXPECT_FALSE(SameRgb({1, 2, 3}, {1, 2, 4}));
}

}  // namespace
}  // namespace homara
