// See SettingsFile.h.
#include "ui/SettingsFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "foundation/FileUtils.h"
#include "foundation/Gbk.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ValueParsers.h"

namespace homara {
namespace {

// Section and key names in the file's code page.
struct TNames {
  // Converted to GBK here because sections and keys are looked up in the file's own bytes.
  std::string General = Gbk("通用"), RunCount = Gbk("运行记录"), Version = Gbk("当前版本"),
              Recovery = Gbk("自动恢复间隔");
  std::string Renderer = Gbk("渲染器"), Hardware = Gbk("硬件加速");
  std::string Interior = Gbk("室内工程"), SmartHouse = Gbk("智能建房"), Height = Gbk("总高度"),
              Style = Gbk("纹理目录");
  std::string Colours = Gbk("颜色"), Quick = Gbk("快捷命令");
  std::string Shown = Gbk("显示"), Left = "Left", Top = "Top";
  std::string DefaultStyle = Gbk("默认风格");
};

// Built on the first call and kept, so the conversions run once.
const TNames& Names() {
  static const TNames names;
  return names;
}

std::string ToolBarSectionName(int bar) {
  return Utf8ToGbk(TCommandTable::ToolBarSection(bar).toStdString());
}

// Command captions in the file's code page, looked up once per line of 快捷命令.
const std::unordered_map<std::string, int>& CommandOfCaption() {
  static const std::unordered_map<std::string, int> map = [] {
    std::unordered_map<std::string, int> m;
    // emplace keeps the first index should two captions be equal, the same choice the linear
    // search in QuickCommands.cpp makes.
    for (int i = 0; i < kCommandCount; ++i) m.emplace(Gbk(CommandDefs()[i].Caption), i);
    return m;
  }();
  return map;
}

}  // namespace

std::string SettingsFilePath() { return ProgramFilePath("run.ini"); }

int StartRunCount(TIniFile& ini, const std::function<void()>& firstRun) {
  const TNames& n = Names();
  // A missing key reads as -1 and so counts as a first run, as do a stored 0 and negative values.
  // A stored 4 becomes 5.
  int count = ini.ReadInteger(n.General, n.RunCount, -1);
  if (count > 0) {
    // A counter at the top of the range stays there rather than turning negative (a first run).
    if (count < std::numeric_limits<int>::max()) ++count;
  } else {
    // Runs before the version and the count are written, so the callback still finds the old
    // values in `ini`. It may be empty.
    if (firstRun) firstRun();
    count = 1;
  }
  ini.WriteString(n.General, n.Version, FileVersionText());
  ini.WriteInteger(n.General, n.RunCount, count);
  return count;
}

std::array<TBandPlacement, kToolBarCount> ReadToolBarPlacements(const TIniFile& ini) {
  const TNames& n = Names();
  std::array<TBandPlacement, kToolBarCount> placements;
  for (int b = 0; b < kToolBarCount; ++b) {
    const std::string section = ToolBarSectionName(b);
    // -1 stands for a position that is not stored; a bar without a section is visible.
    placements[b].Left = ini.ReadInteger(section, n.Left, -1);
    placements[b].Top = ini.ReadInteger(section, n.Top, -1);
    placements[b].Visible = ini.ReadBool(section, n.Shown, true);
  }
  return placements;
}

void ReadScalarSettings(const TIniFile& ini, TIniRecord& record) {
  const TNames& n = Names();
  record.SmartHousePrompt = ini.ReadBool(n.Interior, n.SmartHouse, true);
  record.HardwareAcceleration = ini.ReadBool(n.Renderer, n.Hardware, true);
  // The stored width is 16 bits; a value outside it is not a height the program wrote.
  const int height = ini.ReadInteger(n.Interior, n.Height, 2850);
  // The range is checked before the cast, which would turn 70000 into 4464; such a value gives
  // 2850 instead.
  record.TotalHeight = static_cast<std::uint16_t>(height > 0 && height <= 0xFFFF ? height : 2850);
  record.TextureStyle = ini.ReadString(n.Interior, n.Style, n.DefaultStyle);
}

int ReadRecoveryMinutes(const TIniFile& ini) {
  const int minutes = ini.ReadInteger(Names().General, Names().Recovery, kDefaultRecoveryMinutes);
  // Only 0 turns the copies off; a value no one means keeps the protection.
  if (minutes < 0) return kDefaultRecoveryMinutes;
  // A value above the maximum is cut to it, and 0 passes through: -5 gives the default, 0 stays 0.
  return std::min(minutes, kMaxRecoveryMinutes);
}

bool StoredHardwareAcceleration() {
  // Loads the file into its own TIniFile, so it can be asked before any settings record is filled.
  // Its default must match the one in ReadScalarSettings.
  TIniFile ini;
  ini.Load(SettingsFilePath());
  return ini.ReadBool(Names().Renderer, Names().Hardware, true);
}

// Rounds each of the three numbers and keeps its low 8 bits, so values outside 0 to 255 wrap
// rather than being clamped. Text that does not parse, or a number too large to convert, gives no
// colour.
std::optional<TRgb> ParseColourValue(std::string_view text) {
  const std::optional<TVec3f> vector = ParseVectorText(text);
  if (!vector) return std::nullopt;
  std::uint8_t bytes[3];
  const float values[3] = {vector->x, vector->y, vector->z};
  for (int k = 0; k < 3; ++k) {
    const double rounded = std::nearbyint(static_cast<double>(values[k]));
    // Beyond 2^63 there are no low bits to keep: such a text is no colour.
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.2e18) return std::nullopt;
    // Goes through the signed type first because converting a negative double straight to an
    // unsigned type is undefined. 300 gives 44, and -1 gives 255.
    bytes[k] =
        static_cast<std::uint8_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(rounded)) & 0xFF);
  }
  return TRgb{bytes[0], bytes[1], bytes[2]};
}

// Writes the channels in the order r, g, b, for example "255/128/0"; ReadDisplayColours takes the
// same order back.
std::string ColourValueText(TRgb colour) {
  return std::to_string(colour.r) + "/" + std::to_string(colour.g) + "/" + std::to_string(colour.b);
}

void ReadDisplayColours(const TIniFile& ini, TIniRecord& record) {
  const TIniSection* section = ini.Section(Names().Colours);
  // Without the section the colours already in the record stay.
  if (section == nullptr) return;
  std::array<std::string, kDisplayColourCount> keys;
  // Converts the keys once up front, so the loop over the entries only compares bytes.
  for (int slot = 0; slot < kDisplayColourCount; ++slot)
    keys[static_cast<std::size_t>(slot)] = Gbk(DisplayColourKey(slot));
  for (const TIniEntry& entry : section->Entries) {
    const auto slot = std::find(keys.begin(), keys.end(), entry.Key);
    if (slot == keys.end()) continue;
    // The position of the key in `keys` is the colour's slot. A value that does not parse leaves
    // the slot as it was.
    if (const std::optional<TRgb> colour = ParseColourValue(entry.Value))
      record.DisplayColours[static_cast<std::size_t>(slot - keys.begin())] = *colour;
  }
}

TQuickCommandList ReadQuickCommands(const TIniFile& ini) {
  const TIniSection* section = ini.Section(Names().Quick);
  // A missing or empty section means nothing was customised, so the defaults apply.
  if (section == nullptr || section->Entries.empty()) return DefaultQuickCommands();
  // Lines that name no command are dropped here already, so that a long section costs one look-up
  // per line; a section with lines but no binding still replaces the defaults.
  TQuickCommandSection bindings;
  for (const TIniEntry& entry : section->Entries) {
    if (CommandOfCaption().contains(entry.Key))
      bindings.push_back(
          {QString::fromStdString(GbkToUtf8(entry.Key)), QString::fromStdString(GbkToUtf8(entry.Value))});
  }
  // Needed because QuickCommandsFromSection answers an empty section with the defaults, which
  // would bring them back for a section whose lines all name unknown commands.
  if (bindings.empty()) return {};
  return QuickCommandsFromSection(bindings);
}

// Puts the record's values into `ini` under the keys the readers above use, so a key changed on
// one side must change on the other. The run count and the recovery interval are not written here.
void WriteSettings(TIniFile& ini, const TIniRecord& record,
                   const std::array<TBandPlacement, kToolBarCount>* toolBars) {
  const TNames& n = Names();
  ini.WriteBool(n.Renderer, n.Hardware, record.HardwareAcceleration);
  for (int slot = 0; slot < kDisplayColourCount; ++slot)
    ini.WriteString(n.Colours, Gbk(DisplayColourKey(slot)),
                    ColourValueText(record.DisplayColours[static_cast<std::size_t>(slot)]));
  ini.WriteBool(n.Interior, n.SmartHouse, record.SmartHousePrompt);
  ini.WriteInteger(n.Interior, n.Height, record.TotalHeight);
  ini.WriteString(n.Interior, n.Style, record.TextureStyle);
  for (const auto& [caption, text] : QuickCommandsForSaving(record.QuickCommands)) {
    const std::string key = Utf8ToGbk(caption.toStdString());
    if (text.isEmpty()) {
      // QuickCommandsForSaving gives an empty text for a command without a binding; its old line
      // is removed.
      ini.DeleteKey(n.Quick, key);
    } else {
      ini.WriteString(n.Quick, key, Utf8ToGbk(text.toStdString()));
    }
  }
  // Null leaves the stored toolbar sections as they are.
  if (toolBars == nullptr) return;
  for (int b = 0; b < kToolBarCount; ++b) {
    const std::string section = ToolBarSectionName(b);
    ini.WriteBool(section, n.Shown, (*toolBars)[b].Visible);
    ini.WriteInteger(section, n.Left, (*toolBars)[b].Left);
    ini.WriteInteger(section, n.Top, (*toolBars)[b].Top);
  }
}

}  // namespace homara
