// The options record: its default bytes, reading "App.opt", and accessors that stay sane on
// hostile bytes while the stored bytes round-trip unchanged.
#include "foundation/OptionsRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace homara {
namespace {

// Written out by hand from the layout table, eight bytes a row.
const std::uint8_t kDefaultBytes[204] = {
    0,    0,    0,    0,
    0,    0,    0,    0,  // 0   custom colours
    0,    0,    0,    0,
    0,    0,    0,    0,  // 8
    0,    0,    0,    0,
    0,    0,    0,    0,  // 16
    0,    0,    0,    0,
    0,    0,    0,    0,  // 24  count, reserved, patterns 26-31
    0,    0,    0,    0,
    0xDC, 0x05, 0x20, 0x03,  // 32  patterns, count 34, eye 1500, speed 800
    0x28, 0x00, 0,    0,
    0,    0,    0,    0,  // 40  turn 40, reserved, line method 47
    0,    0,    0x32, 0x00,
    0,    0,    0,    24,  // 48  line bool/connect, step 50, sketch, circle 54, segments 55
    0,    0,    0,    0,
    0,    0,    0,    0,  // 56  circle bool, radius switch 60
    0,    0,    0,    0,
    0,    0,    0,    0,  // 64  radius, rectangle method 68, bool 69, width switch 72
    0,    0,    0,    0,
    0,    0,    0,    0,  // 72  width 76
    0,    0,    0,    0,
    0,    0,    0,    0,  // 80  height switch, height 84
    1,    1,    1,    1,
    0,    1,    0,    0,  // 88  snap switches
    0,    0,    0,    1,
    1,    0,    0xFF, 0xFF,  // 96  line style
    0,    0,    0,    1,
    1,    0,    0xFF, 0xFF,  // 104 circle style
    0,    0,    0,    1,
    1,    0,    0xFF, 0xFF,  // 112 rectangle style
    0xFF, 0xFF, 0,    0xFF,
    0xFF, 0,    0x80, 0x02,  // 120 contour, loft colours, width 640
    0xE0, 0x01, 0,    0,
    0,    0,    1,    0,  // 128 height 480, rotate/scale/define, define count 1
    0xCD, 0xCC, 0xCC, 0x3D,
    1,    0,    0,    0,  // 136 define distance 0.1, boolean method 1
    0,    0,    0,    0,
    0,    0,    0,    0,  // 144 bevel
    0,    0,    0,    0,
    0,    0,    0,    0,  // 152 outline
    0,    0,    0,    0,
    0,    0,    0,    0,  // 160
    0,    0,    0,    0,
    0,    0,    0,    0,  // 168 extend, measure, taper 172
    0,    0,    0,    0,
    0,    0,    0,    0,  // 176 height lock, height 180
    0,    0,    0,    1,
    1,    0,    0xFF, 0xFF,  // 184 other lines' style
    0xD0, 0x07, 0x60, 0x09,
    0xB6, 0x03, 0x60, 0x09,  // 192 door 2000, window 2400 / 950, bay 2400
    0x58, 0x02, 0,    0,     // 200 bay sill 600
};

void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST(OptionsRecord, DefaultsMatchTheLayoutByteForByte) {
  TOptionsRecord record;
  record.SetDefaultOptions();
  for (std::size_t i = 0; i < kOptionsRecordSize; ++i)
    EXPECT_EQ(record.Bytes()[i], kDefaultBytes[i]) << "offset " << i;
}

TEST(OptionsRecord, WithoutAppOptTheDefaultsApply) {
  TOptionsRecord record;
  ASSERT_TRUE(record.LoadOptions("App.opt"));
  EXPECT_EQ(record.CircleSegments(), 24);
  EXPECT_EQ(record.SketchStep(), 50);
  EXPECT_EQ(record.ExportWidth(), 640);
  EXPECT_EQ(record.ExportHeight(), 480);
  const bool snaps[] = {true, true, true, true, false, true, false, false};
  for (int i = 0; i < kSnapSwitchCount; ++i) EXPECT_EQ(record.SnapSwitch(i), snaps[i]) << i;
  EXPECT_FLOAT_EQ(record.DefineDistance(), 0.1f);
  EXPECT_EQ(record.LineStyle(kStyleOthers).pattern, 0xFFFF);
}

TEST(OptionsRecord, ShortAppOptFillsOnlyItsLengthWithoutDefaults) {
  std::vector<std::uint8_t> bytes(100);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
  WriteFile("App.opt", bytes);
  TOptionsRecord record;  // zero, as at start-up
  ASSERT_TRUE(record.LoadOptions("App.opt"));
  for (std::size_t i = 0; i < kOptionsRecordSize; ++i)
    EXPECT_EQ(record.Bytes()[i], i < 100 ? i + 1 : 0) << "offset " << i;
}

TEST(OptionsRecord, LongAppOptReadsOnly204Bytes) {
  std::vector<std::uint8_t> bytes(1000, 7);
  WriteFile("App.opt", bytes);
  TOptionsRecord record;
  ASSERT_TRUE(record.LoadOptions("App.opt"));
  for (std::uint8_t b : record.Bytes()) EXPECT_EQ(b, 7);
}

// A corrupt or hostile options block must not make a caller index past the colour or pattern
// arrays, divide by zero, loop for ever or allocate a huge picture; the bytes themselves stay.
TEST(OptionsRecord, AccessorsClampHostileBytesButKeepThem) {
  std::vector<std::uint8_t> bytes(kOptionsRecordSize, 0xFF);
  const std::uint8_t nan[4] = {0x00, 0x00, 0xC0, 0x7F};
  for (std::size_t at : {64u, 76u, 84u, 136u, 148u, 164u, 180u}) std::copy(nan, nan + 4, bytes.begin() + at);
  TOptionsRecord record;
  record.Assign(bytes);
  EXPECT_EQ(record.CustomColourCount(), 8);
  EXPECT_EQ(record.LinePatternCount(), 4);
  EXPECT_EQ(record.CircleSegments(), 36);
  EXPECT_EQ(record.SketchStep(), 1000);
  EXPECT_EQ(record.WalkEyeHeight(), 50000);
  EXPECT_EQ(record.WalkSpeed(), 10000);
  EXPECT_EQ(record.WalkTurnSpeed(), 1000);
  EXPECT_EQ(record.ExportWidth(), kMaxExportPictureSide);
  EXPECT_EQ(record.LineBoolean(), 0);
  EXPECT_EQ(record.RotateAxis(), 0);
  EXPECT_EQ(record.BooleanMethod(), 1);
  EXPECT_EQ(record.ExtrudeTaper(), -1);  // 0xFFFFFFFF is -1, inside -90..90
  EXPECT_EQ(record.CircleRadius(), 0.0f);
  EXPECT_FLOAT_EQ(record.DefineDistance(), 0.1f);
  EXPECT_EQ(record.ExtrudeHeight(), 0.0f);
  EXPECT_EQ(record.CustomColour(8), TRgb{});
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), record.Bytes().begin()));

  std::vector<std::uint8_t> zeros(kOptionsRecordSize, 0);
  record.Assign(zeros);
  EXPECT_EQ(record.CircleSegments(), 3);
  EXPECT_EQ(record.SketchStep(), 1);
  EXPECT_EQ(record.WalkSpeed(), 10);
  EXPECT_EQ(record.DefineCount(), 1);
  EXPECT_EQ(record.ExportHeight(), 1);
}

TEST(OptionsRecord, SettersStoreAtTheirOffsets) {
  TOptionsRecord record;
  record.SetCustomColour(1, {1, 2, 3});
  record.SetCustomColourCount(2);
  record.SetLinePattern(3, 0xABCD);
  record.SetCircleRadius(1.0f);
  record.SetExtrudeTaper(-45);
  record.SetDefineCount(0);
  record.SetDefineDistance(-2);
  record.SetExtrudeHeightLock(true);
  const auto& b = record.Bytes();
  EXPECT_EQ(b[3], 1);
  EXPECT_EQ(b[5], 3);
  EXPECT_EQ(b[24], 2);
  EXPECT_EQ(b[32], 0xCD);
  EXPECT_EQ(b[33], 0xAB);
  EXPECT_EQ(b[67], 0x3F);  // 1.0f = 0x3F800000
  EXPECT_EQ(b[66], 0x80);
  EXPECT_EQ(b[172], 0xD3);  // -45
  EXPECT_EQ(b[175], 0xFF);
  EXPECT_EQ(b[134], 1);
  EXPECT_FLOAT_EQ(record.DefineDistance(), 0.1f);
  EXPECT_EQ(b[176], 1);
  EXPECT_FLOAT_EQ(record.ExtrudeHeight(), 0.001f);
}

}  // namespace
}  // namespace homara
