// The colour property: choice numbers, the custom-colour ring of the options record, and the
// choice-list bytes the option bar reads.
#include <gtest/gtest.h>

#include <array>

#include "SceneTestSupport.h"
#include "foundation/Gbk.h"
#include "scene/ColorProperty.h"

namespace homara::test {
namespace {

// Converts colours to choice numbers and back around one shared TOptionsRecord. Choices 1 to 8 are
// the standard colours, 9 + i is custom colour i, and the number after the last custom colour
// opens the picker. Looking up a colour can therefore change the record, because an unknown one is
// appended, and that moves the picker's number up until the record is full.
TEST(ColorProperty, StandardAndCustomColoursGiveTheirChoice) {
  TOptionsRecord options;
  AppendCustomColor(options, {10, 20, 30});
  AppendCustomColor(options, {40, 50, 60});
  const struct {
    TRgb Color;
    int Choice;
  } cases[] = {
      {{0, 0, 0}, 1},     {{255, 0, 255}, 2}, {{0, 0, 255}, 3},     {{0, 255, 255}, 4}, {{0, 255, 0}, 5},
      {{255, 255, 0}, 6}, {{255, 0, 0}, 7},   {{255, 255, 255}, 8}, {{10, 20, 30}, 9},  {{40, 50, 60}, 10},
  };
  for (const auto& c : cases) {
    TPropertyInfo info = ColorProperty(c.Color, options);
    EXPECT_EQ(info.Kind, TPropertyKind::Choice);
    EXPECT_EQ(info.Caption, Gbk("颜色"));
    EXPECT_EQ(info.Value, c.Choice);
  }
  // Known colours are found, not appended again, so ten lookups leave the count at 2.
  EXPECT_EQ(options.CustomColourCount(), 2);
}

TEST(ColorProperty, AnUnknownColourJoinsTheCustomColoursAndTheOldestMakesRoom) {
  TOptionsRecord options;
  EXPECT_EQ(ColorChoice({1, 2, 3}, options), 9);
  // Byte 24 holds the count, and byte 0 is the first component of custom colour 0.
  EXPECT_EQ(options.Bytes()[24], 1);
  EXPECT_EQ(options.Bytes()[0], 1);
  // Fills indexes 1 to 7, giving choices 10 to 16.
  for (std::uint8_t i = 1; i < 8; ++i) EXPECT_EQ(ColorChoice({i, i, 100}, options), 9 + i);
  // Full: {1,2,3} is dropped, the rest move down, the new one takes index 7.
  EXPECT_EQ(ColorChoice({9, 9, 9}, options), 16);
  EXPECT_EQ(options.Bytes()[24], 8);
  // This colour was choice 10 and is now choice 9: once the record is full, an append renumbers
  // the colours that stay, so choice numbers must not be kept across it.
  EXPECT_EQ(options.CustomColour(0), (TRgb{1, 1, 100}));
  EXPECT_EQ(options.CustomColour(7), (TRgb{9, 9, 9}));
}

TEST(ColorProperty, ACountByteBeyondEightFromAFileIsHeldToEight) {
  TOptionsRecord options;
  TOptionsRecord::TBytes bytes{};
  // Taken as it is, 250 would place the next colour far outside the eight entries. Held to 8, the
  // record counts as full and the new colour lands at index 7, choice 9 + 7 = 16.
  bytes[24] = 250;
  options.Assign(bytes);
  EXPECT_EQ(options.CustomColourCount(), 8);
  EXPECT_EQ(ColorChoice({7, 7, 7}, options), 16);
}

TEST(ColorProperty, ChoiceListBytes) {
  TOptionsRecord options;
  AppendCustomColor(options, {10, 20, 30});
  // A standard entry is the name, a 0, three colour bytes and a 2. A custom entry adds its number
  // to the name, and the last entry is bare text without a 0 or a colour. Colour bytes can be 0 as
  // well, so the list has to be walked by position, not split at zeros.
  const std::uint8_t expected[] = {
      0xBA, 0xDA, 0xC9, 0xAB, 0,    0,    0,   0,   2,       // 黑色
      0xC6, 0xB7, 0xC9, 0xAB, 0,    255,  0,   255, 2,       // 品色
      0xC0, 0xB6, 0xC9, 0xAB, 0,    0,    0,   255, 2,       // 蓝色
      0xC7, 0xE0, 0xC9, 0xAB, 0,    0,    255, 255, 2,       // 青色
      0xC2, 0xCC, 0xC9, 0xAB, 0,    0,    255, 0,   2,       // 绿色
      0xBB, 0xC6, 0xC9, 0xAB, 0,    255,  255, 0,   2,       // 黄色
      0xBA, 0xEC, 0xC9, 0xAB, 0,    255,  0,   0,   2,       // 红色
      0xB0, 0xD7, 0xC9, 0xAB, 0,    255,  255, 255, 2,       // 白色
      0xD1, 0xD5, 0xC9, 0xAB, '1',  0,    10,  20,  30,  2,  // 颜色1
      0xD7, 0xD4, 0xB6, 0xA8, 0xD2, 0xE5, '.', '.', '.',     // 自定义...
  };
  // The explicit length matters: built from the pointer alone, the string would stop at the first
  // 0, after four bytes.
  EXPECT_EQ(ColorChoices(options), std::string(reinterpret_cast<const char*>(expected), sizeof expected));
}

TEST(ColorProperty, ChoiceMapsBackToAColourAndTheLastOneAsksThePicker) {
  TOptionsRecord options;
  AppendCustomColor(options, {10, 20, 30});
  const TRgb current{1, 2, 3};
  TRgb color{};
  EXPECT_TRUE(ColorFromChoice(6, current, options, color));
  EXPECT_EQ(color, (TRgb{255, 255, 0}));
  EXPECT_TRUE(ColorFromChoice(9, current, options, color));
  EXPECT_EQ(color, (TRgb{10, 20, 30}));
  // With one custom colour the picker is choice 10, so 0 and 11 lie just outside the range on
  // either side.
  EXPECT_FALSE(ColorFromChoice(0, current, options, color));
  EXPECT_FALSE(ColorFromChoice(11, current, options, color));

  TFakeUI ui;  // the picker is cancelled
  // Cleared so that the next check can tell an untouched result from the colour left by choice 9.
  color = {};
  EXPECT_FALSE(ColorFromChoice(10, current, options, color));
  EXPECT_EQ(color, TRgb{});
  // The request carries one TRgb both ways: the current colour in, the picked one out. Returning
  // false counts as a cancel, so a wrong preset makes the acceptance below fail.
  ui.Answer(kRequestColourRgb, [](void* data) {
    auto* picked = static_cast<TRgb*>(data);
    if (*picked != TRgb{1, 2, 3}) return false;  // preset to the current colour
    *picked = {77, 88, 99};
    return true;
  });
  EXPECT_TRUE(ColorFromChoice(10, current, options, color));
  EXPECT_EQ(color, (TRgb{77, 88, 99}));
  // One request for the cancelled pick and one for the accepted pick.
  ASSERT_EQ(ui.Requests.size(), 2u);
  EXPECT_EQ(ui.Requests[1].Code, 8);
}

}  // namespace
}  // namespace homara::test
