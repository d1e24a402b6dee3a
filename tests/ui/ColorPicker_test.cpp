// Integer HSV of the colour picker: hue in whole degrees, saturation and value 0-255.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/ColorPicker.h"

namespace homara {
namespace {

struct HsvCase {
  TRgb rgb;
  THsv hsv;
};

// Worked by hand from the sector formulas; all of these also convert back exactly.
const HsvCase kExact[] = {
    {{255, 0, 0}, {0, 255, 255}},
    {{0, 255, 0}, {120, 255, 255}},
    {{0, 0, 255}, {240, 255, 255}},
    {{255, 255, 0}, {60, 255, 255}},
    {{255, 0, 255}, {300, 255, 255}},
    {{255, 255, 255}, {0, 0, 255}},
    {{0, 0, 0}, {0, 0, 0}},
    {{128, 128, 128}, {0, 0, 128}},
    {{100, 150, 200}, {210, 127, 200}},
    {{50, 200, 100}, {140, 191, 200}},
};

TEST(ColorPickerHsv, HandWorkedColoursConvertBothWays) {
  for (const HsvCase& c : kExact) {
    SCOPED_TRACE(testing::Message() << int(c.rgb.r) << "," << int(c.rgb.g) << "," << int(c.rgb.b));
    EXPECT_EQ(RgbToHsv(c.rgb), c.hsv);
    EXPECT_EQ(HsvToRgb(c.hsv.h, c.hsv.s, c.hsv.v), c.rgb);
  }
}

TEST(ColorPickerHsv, DivisionsCutTowardZero) {
  // 60 * 128 / 255 is 30.1: hue 30; back, 255 * 7650 / 15300 is 127.5: 127.
  EXPECT_EQ(RgbToHsv({255, 128, 0}), (THsv{30, 255, 255}));
  EXPECT_EQ(HsvToRgb(30, 255, 255), (TRgb{255, 127, 0}));
  // A negative hue is cut toward zero (-30.1 to -30) before 360 is added.
  EXPECT_EQ(RgbToHsv({255, 0, 128}), (THsv{330, 255, 255}));
  EXPECT_EQ(HsvToRgb(330, 255, 255), (TRgb{255, 0, 127}));
  // Sector 5 near its end: 255 * 255 / 15300 is 4.25.
  EXPECT_EQ(HsvToRgb(359, 255, 255), (TRgb{255, 0, 4}));
}

TEST(ColorPickerHsv, Hue360CountsAsZeroAndInputsAreClamped) {
  EXPECT_EQ(HsvToRgb(360, 255, 255), (TRgb{255, 0, 0}));
  EXPECT_EQ(HsvToRgb(480, 255, 255), HsvToRgb(120, 255, 255));
  EXPECT_EQ(HsvToRgb(200, 0, 77), (TRgb{77, 77, 77}));
  EXPECT_EQ(HsvToRgb(0, 300, 300), (TRgb{255, 0, 0}));
  EXPECT_EQ(HsvToRgb(0, -5, -5), (TRgb{0, 0, 0}));
}

TEST(ColorPickerHsv, RoundTripsStayClose) {
  // RGB -> HSV -> RGB: the largest component comes back exactly, the others within 5.
  for (int r = 0; r < 256; r += 3) {
    for (int g = 0; g < 256; g += 3) {
      for (int b = 0; b < 256; b += 3) {
        const TRgb in{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
        const THsv hsv = RgbToHsv(in);
        ASSERT_GE(hsv.h, 0);
        ASSERT_LE(hsv.h, 359);
        const TRgb out = HsvToRgb(hsv.h, hsv.s, hsv.v);
        ASSERT_EQ(std::max({out.r, out.g, out.b}), std::max({in.r, in.g, in.b}));
        ASSERT_LE(std::abs(out.r - r), 5) << r << "," << g << "," << b;
        ASSERT_LE(std::abs(out.g - g), 5) << r << "," << g << "," << b;
        ASSERT_LE(std::abs(out.b - b), 5) << r << "," << g << "," << b;
      }
    }
  }
  // A fully saturated hue comes back within one degree (359 and 0 are neighbours).
  for (int h = 0; h < 360; ++h) {
    const THsv back = RgbToHsv(HsvToRgb(h, 255, 255));
    const int d = std::abs(back.h - h);
    EXPECT_LE(std::min(d, 360 - d), 1) << h;
    EXPECT_EQ(back.s, 255);
    EXPECT_EQ(back.v, 255);
  }
}

}  // namespace
}  // namespace homara
