// The display settings' defaults and the language code.
#include "foundation/IniRecord.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/Gbk.h"

namespace homara {
namespace {

// Checks the values a new TIniRecord starts with, which of them ApplyResetDefaults puts back, and
// how locale names become a language number. The colour tables are compared slot by slot, then a
// changed record is reset. The language tests go from the plain mapping to the environment lookup
// and the override.
TEST(IniRecord, StartupDefaultsAndTheResetButton) {
  TIniRecord record;
  EXPECT_EQ(record.DisplayColours[kColourBackground], (TRgb{255, 255, 255}));
  EXPECT_EQ(record.DisplayColours[kColourAmbient], (TRgb{35, 10, 35}));
  EXPECT_EQ(record.DisplayColours[kColourAxisNormal], (TRgb{0, 255, 0}));
  EXPECT_TRUE(record.HardwareAcceleration);
  EXPECT_TRUE(record.NewFacesTwoSided);
  EXPECT_EQ(record.TotalHeight, 2850);
  EXPECT_EQ(record.UndoLevels, 10);
  EXPECT_TRUE(record.SmartHousePrompt);
  EXPECT_EQ(record.TextureStyle, Gbk("默认风格"));
  for (int slot = 0; slot < kDisplayColourCount; ++slot) {
    // Ambient is the one slot where the tables may differ: 35, 10, 35 at start-up but black after
    // a reset.
    if (slot == kColourAmbient) continue;
    EXPECT_EQ(StartupDisplayColours()[slot], ResetDisplayColours()[slot]) << slot;
  }
  // Both fields leave their defaults so that the reset shows its reach: the height returns to
  // 2850, the undo levels stay 3.
  record.UndoLevels = 3;
  record.TotalHeight = 3000;
  ApplyResetDefaults(record);
  EXPECT_EQ(record.DisplayColours[kColourAmbient], (TRgb{0, 0, 0}));
  EXPECT_FALSE(record.SmartHousePrompt);
  EXPECT_EQ(record.TotalHeight, 2850);
  EXPECT_EQ(record.UndoLevels, 3);
  EXPECT_EQ(DisplayColourKey(kColourSelected), "被选择");
  EXPECT_EQ(DisplayColourKey(12), "");
}

TEST(IniRecord, LanguageCodeFromLocaleTable) {
  // "jam" gives 0, so a leading "ja" is not enough.
  const struct {
    const char* locale;
    int expected;
  } cases[] = {{"zh_CN.UTF-8", 1}, {"zh_SG", 1},       {"zh_TW.UTF-8", 2}, {"zh_HK.Big5", 2},
               {"ja_JP.UTF-8", 3}, {"en_US.UTF-8", 0}, {"C", 0},           {"", 0},
               {"jam", 0},         {"zh", 1}};
  for (const auto& c : cases) EXPECT_EQ(LanguageCodeFromLocale(c.locale), c.expected) << c.locale;
}

TEST(IniRecord, LanguageCodeReadsLcAllFirst) {
  // LANG alone would give 3, so 2 proves that LC_ALL wins.
  setenv("LC_ALL", "zh_TW.UTF-8", 1);
  setenv("LANG", "ja_JP.UTF-8", 1);
  EXPECT_EQ(LanguageCode(), 2);
  SetLanguageCode(0);
  EXPECT_EQ(LanguageCode(), 0);
}

}  // namespace
}  // namespace homara
