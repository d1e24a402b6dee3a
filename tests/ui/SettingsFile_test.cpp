// run.ini as the program reads and writes it (sections and keys by their Chinese names, GBK on
// disk), and how the option box's copy is taken over by the main window.
#include "ui/SettingsFile.h"

#include <gtest/gtest.h>

#include "foundation/FileUtils.h"
#include "foundation/Gbk.h"
#include "ui/CommandDefs.h"
#include "ui/OptionSettings.h"

namespace homara {
namespace {

// A run.ini written by hand in UTF-8 and stored, as the program stores it, in GBK.
TIniFile Ini(const char* utf8) { return TIniFile::Parse(Gbk(utf8)); }

// The casts are needed because braces refuse to narrow an int to a byte; a value outside 0 to 255
// would wrap silently, 256 to 0.
TRgb Colour(int r, int g, int b) {
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

// Parsing has two outcomes that must stay apart: no value at all, and a colour that may well be
// black. Numbers outside the byte range are not refused but cut to their low eight bits.
TEST(SettingsFileTest, ColourValuesAreVectorTextsRoundedHalfToEvenWithTheirLowBits) {
  struct Case {
    const char* text;
    bool parses;
    TRgb colour;
  };
  // Each part is rounded first and cut to eight bits afterwards: 2.5 gives 2 and 3.5 gives 4,
  // while 255.5 becomes 256 and so 0. In the same way -1 gives 255 and 511 gives 255. One number
  // alone is not a vector, and a number far too large gives no value instead of a wrapped one.
  const Case cases[] = {
      {"0/0/0", true, Colour(0, 0, 0)},
      {"0/0", true, Colour(0, 0, 0)},  // two numbers: z is 0
      {"35/10/35", true, Colour(35, 10, 35)},
      {"2.5/3.5/0.5", true, Colour(2, 4, 0)},
      {"-0.5/254.5/255.5", true, Colour(0, 254, 0)},
      {"256/-1/511", true, Colour(0, 255, 255)},
      {"1/2/3/4", true, Colour(1, 2, 0)},  // the third part "3/4" is no number
      {"x", true, Colour(1, 0, 0)},        // an axis name is a vector
      {"abc", false, {}},
      {"", false, {}},
      {"12", false, {}},
      {"99999999999999999999999/0/0", false, {}},
  };
  for (const Case& c : cases) {
    const std::optional<TRgb> colour = ParseColourValue(c.text);
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_EQ(colour.has_value(), c.parses) << c.text;
    if (c.parses) {
      EXPECT_EQ(*colour, c.colour) << c.text;
    }
  }
  EXPECT_EQ(ColourValueText(Colour(0, 128, 255)), "0/128/255");
}

TEST(SettingsFileTest, TheRecoveryIntervalIsMinutesWithZeroForNoneAndTheDefaultForNonsense) {
  struct Case {
    const char* ini;
    int minutes;
  };
  // The two ends are treated differently: a negative number or a word falls back to 3 minutes,
  // while a number that is too large is cut to one day, 1440. Zero is a valid answer and must not
  // turn into the default.
  const Case cases[] = {
      {"", 3},
      {"[通用]\n自动恢复间隔=10\n", 10},
      {"[通用]\n自动恢复间隔=0\n", 0},
      {"[通用]\n自动恢复间隔=-5\n", 3},
      {"[通用]\n自动恢复间隔=often\n", 3},
      {"[通用]\n自动恢复间隔=99999999\n", 24 * 60},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadRecoveryMinutes(Ini(c.ini)), c.minutes) << c.ini;
}

// Reading changes a record that already holds its default colours, so a slot with a missing,
// broken or unknown line keeps what it had. That is why white and red are expected below for lines
// that give no usable value.
TEST(SettingsFileTest, ColourSectionSetsOnlyNamedSlotsWithValidValues) {
  TIniRecord record;
  ReadDisplayColours(
      Ini("[颜色]\n窗口背景=abc\n全局环境=0/0\n被选择\n辅助=1/2/3\n未知=9/9/9\n法方向=0/0/255\n"), record);
  EXPECT_EQ(record.DisplayColours[kColourBackground], Colour(255, 255, 255));  // letters leave white
  EXPECT_EQ(record.DisplayColours[kColourAmbient], Colour(0, 0, 0));
  EXPECT_EQ(record.DisplayColours[kColourSelected], Colour(255, 0, 0));  // no "=": skipped
  EXPECT_EQ(record.DisplayColours[kColourAuxiliary], Colour(1, 2, 3));
  EXPECT_EQ(record.DisplayColours[kColourAxisNormal], Colour(0, 0, 255));

  // Black is a valid colour, so it must replace the white default and not be taken for a value
  // that failed to parse.
  TIniRecord black;
  ReadDisplayColours(Ini("[颜色]\n窗口背景=0/0/0\n"), black);
  EXPECT_EQ(black.DisplayColours[kColourBackground], Colour(0, 0, 0));
}

// The stored number is that of earlier starts. StartRunCount adds one, writes it back into the ini
// and calls the callback only when no earlier start is on record.
TEST(SettingsFileTest, RunCounterCountsStartsAndRunsTheFirstRunOnce) {
  struct Case {
    const char* file;
    int count;
    bool firstRun;
  };
  // A missing, zero, negative or unreadable count is treated as no start yet, so it becomes 1. At
  // 2147483647 the count stays put, since one more would overflow an int.
  const Case cases[] = {{"", 1, true},
                        {"[通用]\n运行记录=0\n", 1, true},
                        {"[通用]\n运行记录=-1\n", 1, true},
                        {"[通用]\n运行记录=abc\n", 1, true},
                        {"[通用]\n运行记录=1\n", 2, false},
                        {"[通用]\n运行记录=41\n", 42, false},
                        {"[通用]\n运行记录=2147483647\n", 2147483647, false}};
  for (const Case& c : cases) {
    TIniFile ini = Ini(c.file);
    bool ran = false;
    EXPECT_EQ(StartRunCount(ini, [&ran] { ran = true; }), c.count) << c.file;
    EXPECT_EQ(ran, c.firstRun) << c.file;
    // The fallback 0 matches no expected count, so a key that was not written back fails here.
    EXPECT_EQ(ini.ReadInteger(Gbk("通用"), Gbk("运行记录"), 0), c.count);
  }

  // The second start after a first run writes 2; the bytes as written out by hand.
  TIniFile ini = TIniFile::Parse(TIniFile().Serialize());
  // A null callback is allowed even on a first run, which this is.
  StartRunCount(ini, nullptr);
  // Going through the text again makes the second start count from what would be on disk, not from
  // values in memory.
  ini = TIniFile::Parse(ini.Serialize());
  StartRunCount(ini, [] { ADD_FAILURE() << "not a first run"; });
  EXPECT_EQ(ini.Serialize(), Gbk("[通用]\r\n当前版本=" + FileVersionText() + "\r\n运行记录=2\r\n"));
}

// A coordinate that is missing or not a number reads as -1, and a bar is visible unless 显示 says 0.
// The grid bar's "Top=x" therefore gives -1, and the modify bar, which has no section, keeps -1
// too.
TEST(SettingsFileTest, ToolBarSectionsGivePlacesAndVisibility) {
  const auto bars = ReadToolBarPlacements(
      Ini("[标准工具栏]\nLeft=10\n[视图工具栏]\nLeft=5\nTop=30\n显示=0\n[网格工具栏]\n显示=1\nTop=x\n"));
  EXPECT_EQ(bars[kBarStandard].Left, 10);
  EXPECT_EQ(bars[kBarStandard].Top, -1);  // Left without Top: the bar is not moved
  EXPECT_TRUE(bars[kBarStandard].Visible);
  EXPECT_EQ(bars[kBarView].Left, 5);
  EXPECT_EQ(bars[kBarView].Top, 30);
  EXPECT_FALSE(bars[kBarView].Visible);
  EXPECT_EQ(bars[kBarMesh].Top, -1);
  EXPECT_TRUE(bars[kBarMesh].Visible);
  EXPECT_EQ(bars[kBarModify].Left, -1);
}

TEST(SettingsFileTest, ScalarSettingsTakeTheirDefaultsWhenMissingOrOdd) {
  TIniRecord record;
  // These fields start away from their defaults to show that a missing key sets the default,
  // unlike the colours, where a missing line leaves the slot alone.
  record.SmartHousePrompt = false;
  record.HardwareAcceleration = false;
  record.TotalHeight = 100;
  record.TextureStyle = "x";
  ReadScalarSettings(Ini(""), record);
  EXPECT_TRUE(record.SmartHousePrompt);
  EXPECT_TRUE(record.HardwareAcceleration);
  EXPECT_EQ(record.TotalHeight, 2850);
  EXPECT_EQ(record.TextureStyle, Gbk("默认风格"));

  ReadScalarSettings(Ini("[室内工程]\n智能建房=0\n总高度=3000\n纹理目录=现代\n[渲染器]\n硬件加速=0\n"),
                     record);
  EXPECT_FALSE(record.SmartHousePrompt);
  EXPECT_FALSE(record.HardwareAcceleration);
  EXPECT_EQ(record.TotalHeight, 3000);
  EXPECT_EQ(record.TextureStyle, Gbk("现代"));

  // Must come before the Save below: it checks the answer when there is no file, and the next
  // check reads the stored 0.
  EXPECT_TRUE(StoredHardwareAcceleration());  // no file yet
  Ini("[渲染器]\n硬件加速=0\n").Save(SettingsFilePath());
  EXPECT_FALSE(StoredHardwareAcceleration());

  // Too large for the 16 bits the height callback takes, not positive, or not whole: the result is
  // the default 2850, not the 3000 left in the record by the read above.
  for (const char* height : {"70000", "0", "-5", "2.5"}) {
    ReadScalarSettings(Ini((std::string("[室内工程]\n总高度=") + height + "\n").c_str()), record);
    EXPECT_EQ(record.TotalHeight, 2850) << height;
  }
}

// What decides is whether the section is present, not whether its lines are usable: without it the
// defaults apply, with it only its own valid lines count, even if there are none.
TEST(SettingsFileTest, QuickCommandSectionReplacesTheDefaults) {
  const TQuickCommandList defaults = ReadQuickCommands(Ini("[通用]\n运行记录=1\n"));
  ASSERT_FALSE(defaults.empty());
  EXPECT_EQ(defaults.front().text, "VA");
  EXPECT_EQ(defaults.front().command, CommandIndex("Aextendshow"));

  const TQuickCommandList one = ReadQuickCommands(Ini("[快捷命令]\n线=q\n"));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].text, "q");  // kept as written
  EXPECT_EQ(one[0].command, CommandIndex("ADrawLine"));

  // Lines naming no command are dropped, yet the section still replaces the defaults.
  EXPECT_TRUE(ReadQuickCommands(Ini("[快捷命令]\n不是命令=Z\n")).empty());
  // A text bound twice (in any case) keeps its first binding.
  const TQuickCommandList twice = ReadQuickCommands(Ini("[快捷命令]\n线=AB\n矩形=ab\n圆=C\n"));
  // 矩形=ab is dropped because 线 already holds AB, so 圆 moves up to index 1.
  ASSERT_EQ(twice.size(), 2u);
  EXPECT_EQ(twice[1].command, CommandIndex("ADrawCircle"));
}

// WriteSettings works on an ini that already has content: a section that exists keeps its place at
// the front, and the new ones follow in a fixed order. The whole output is compared, so a changed
// order, line end or blank line fails too.
TEST(SettingsFileTest, WritesTheStoredOrderAsWrittenOutByHand) {
  TIniRecord record;
  record.QuickCommands = {{"L", CommandIndex("ADrawLine")}};
  // 线 is in both the file and the record and must change from Q to L; 矩形 is only in the file.
  TIniFile ini = Ini("[快捷命令]\n矩形=R\n线=Q\n");
  std::array<TBandPlacement, kToolBarCount> bars;
  // Every bar gets its own position, for example 20 and 60 for bar 2, and only the mesh bar is
  // hidden, so values written to the wrong bar show up.
  for (int b = 0; b < kToolBarCount; ++b) bars[b] = {b * 10, b * 30, b != kBarMesh};
  WriteSettings(ini, record, &bars);
  std::string expected =
      "[快捷命令]\r\n线=L\r\n\r\n"  // 矩形 lost its text: its key is deleted
      "[渲染器]\r\n硬件加速=1\r\n\r\n"
      "[颜色]\r\n窗口背景=255/255/255\r\n全局环境=35/10/35\r\n节点显示=0/0/255\r\n被选择=255/0/0\r\n"
      "可拾取=0/255/255\r\n被捕捉=255/0/255\r\n线条变换中=0/0/0\r\n网格变换中=0/255/255\r\n辅助=255/0/255\r\n"
      "横方向=255/0/0\r\n纵方向=0/0/255\r\n法方向=0/255/0\r\n\r\n"
      "[室内工程]\r\n智能建房=1\r\n总高度=2850\r\n纹理目录=默认风格\r\n";
  // Indexed by bar number below, so the names must follow the order of the bars and be as many as
  // kToolBarCount.
  const char* const names[] = {"标准", "视图", "预置视图", "创建线", "室内工程", "隐藏", "修改", "网格"};
  for (int b = 0; b < kToolBarCount; ++b) {
    // 室内工程's bar section is "室内工程工具栏", apart from the settings section "室内工程".
    expected += std::string("\r\n[") + names[b] + "工具栏]\r\n显示=" + (b != kBarMesh ? "1" : "0") +
                "\r\nLeft=" + std::to_string(b * 10) + "\r\nTop=" + std::to_string(b * 30) + "\r\n";
  }
  EXPECT_EQ(ini.Serialize(), Gbk(expected));

  // While the wizard runs the bars are not written.
  TIniFile plain;
  WriteSettings(plain, record, nullptr);
  EXPECT_EQ(plain.Section(Gbk("标准工具栏")), nullptr);
}

// ApplyOptionSettings compares the box's copy with the record and takes it over if anything
// differs. The callback can refuse a new height; then the record stays as it was and the result is
// false.
TEST(SettingsFileTest, OptionBoxCopyCountsAsChangedAtTheFirstDifference) {
  TIniRecord base;
  base.QuickCommands = DefaultQuickCommands();
  struct Case {
    const char* name;
    std::function<void(TOptionSettings&)> edit;
    bool acceptHeight;
    bool changed;
  };
  // Each case edits a single field, so a field left out of the comparison fails under its own
  // name. The two height cases make the same edit and differ only in the callback's answer.
  const Case cases[] = {
      {"nothing", [](TOptionSettings&) {}, true, false},
      {"hardware", [](TOptionSettings& s) { s.Record.HardwareAcceleration = false; }, true, true},
      {"prompt", [](TOptionSettings& s) { s.Record.SmartHousePrompt = false; }, true, true},
      {"height accepted", [](TOptionSettings& s) { s.Record.TotalHeight = 3000; }, true, true},
      {"height refused", [](TOptionSettings& s) { s.Record.TotalHeight = 3000; }, false, false},
      {"style", [](TOptionSettings& s) { s.Record.TextureStyle = Gbk("现代"); }, true, true},
      {"blue of 法方向", [](TOptionSettings& s) { s.Record.DisplayColours[kColourAxisNormal].b = 1; }, true,
       true},
      {"a new text", [](TOptionSettings& s) { s.Texts[CommandIndex("AOption")] = "OP"; }, true, true},
      {"a changed text", [](TOptionSettings& s) { s.Texts[CommandIndex("ADrawLine")] = "LL"; }, true, true},
      {"a cleared text", [](TOptionSettings& s) { s.Texts[CommandIndex("ADrawLine")].clear(); }, true, true},
  };
  for (const Case& c : cases) {
    // A fresh record for each case, because an accepted edit changes it; the box is copied from it
    // and so starts out equal.
    TIniRecord record = base;
    TOptionSettings box = OptionSettingsFrom(record);
    c.edit(box);
    const bool changed = ApplyOptionSettings(box, record, [&c](std::uint16_t) { return c.acceptHeight; });
    EXPECT_EQ(changed, c.changed) << c.name;
    const TIniRecord& expected = c.changed ? box.Record : base;
    EXPECT_EQ(record.DisplayColours, expected.DisplayColours) << c.name;
    EXPECT_EQ(record.TotalHeight, expected.TotalHeight) << c.name;
    EXPECT_EQ(record.TextureStyle, expected.TextureStyle) << c.name;
    // The record keeps a list of bindings and the box a table of texts by command, so the record
    // is turned into the box's form before comparing. A cleared text must come back as empty.
    EXPECT_EQ(OptionSettingsFrom(record).Texts, c.changed ? box.Texts : OptionSettingsFrom(base).Texts)
        << c.name;
  }
}

TEST(SettingsFileTest, DefaultsAppliedChangeOnlyTheAmbientColourAndKeepTheUndoLimit) {
  TIniRecord record;
  record.SmartHousePrompt = false;
  // Set to false beforehand so the check below can tell that applying the defaults does not touch
  // it.
  record.NewFacesTwoSided = false;
  record.QuickCommands = DefaultQuickCommands();
  TOptionSettings box = OptionSettingsFrom(record);
  ApplyOptionDefaults(box);
  // This has to report a change: the ambient colour goes from the record's initial 35/10/35 to
  // black.
  ASSERT_TRUE(ApplyOptionSettings(box, record, nullptr));
  EXPECT_EQ(record.DisplayColours[kColourAmbient], Colour(0, 0, 0));
  EXPECT_EQ(record.DisplayColours, ResetDisplayColours());
  EXPECT_EQ(record.UndoLevels, 10);
  EXPECT_FALSE(record.NewFacesTwoSided);
  EXPECT_EQ(record.QuickCommands.size(), DefaultQuickCommands().size());
}

// The search follows the command table, ignores case and outer spaces, and returns the row number
// of the first match, or -1.
TEST(SettingsFileTest, TheFirstHolderOfATextInTableOrder) {
  const TOptionSettings box = OptionSettingsFrom([] {
    TIniRecord r;
    r.QuickCommands = DefaultQuickCommands();
    return r;
  }());
  // "WA" is the default of both 漫游 and 自动焊接; 漫游 comes first.
  const int holder = QuickTextHolder(box.Texts, "wa");
  // With -1 the next line would read in front of the table.
  ASSERT_GE(holder, 0);
  EXPECT_STREQ(CommandDefs()[holder].Caption, "漫游");
  EXPECT_EQ(QuickTextHolder(box.Texts, " va "), CommandIndex("Aextendshow"));  // the very first row
  // A command whose text was cleared also holds an empty text, yet an empty search must not name
  // it as the holder.
  EXPECT_EQ(QuickTextHolder(box.Texts, ""), -1);
  EXPECT_EQ(QuickTextHolder(box.Texts, "NOPE"), -1);
}

}  // namespace
}  // namespace homara
