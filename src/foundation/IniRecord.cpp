// See IniRecord.h.
#include "foundation/IniRecord.h"

#include <cstdlib>
#include <optional>

#include "foundation/Gbk.h"

namespace homara {
namespace {

// Supplies the compiled-in colour tables, the defaults of the display settings, the one record the
// process shares, and the language code. The three arrays run parallel, indexed by colour slot, so
// a new slot needs an entry at the same place in all of them. A record starts from
// kStartupColours, and ApplyResetDefaults later copies kResetColours over it. The language code is
// separate state, worked out from the environment at the first LanguageCode call unless
// SetLanguageCode has stored one before.
constexpr TRgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
    kCyan{0, 255, 255}, kMagenta{255, 0, 255};

constexpr std::array<std::string_view, kDisplayColourCount> kKeys = {
    "窗口背景",   "全局环境",   "节点显示", "被选择", "可拾取", "被捕捉",
    "线条变换中", "网格变换中", "辅助",     "横方向", "纵方向", "法方向"};

constexpr std::array<TRgb, kDisplayColourCount> kStartupColours = {
    kWhite, TRgb{35, 10, 35}, kBlue, kRed, kCyan, kMagenta, kBlack, kCyan, kMagenta, kRed, kBlue, kGreen};

constexpr std::array<TRgb, kDisplayColourCount> kResetColours = {
    kWhite, kBlack, kBlue, kRed, kCyan, kMagenta, kBlack, kCyan, kMagenta, kRed, kBlue, kGreen};

constexpr std::uint16_t kDefaultTotalHeight = 2850;

// Empty means not determined yet; 0 could not mark that, being itself a valid code.
std::optional<std::uint8_t> g_languageCode;

}  // namespace

std::string_view DisplayColourKey(int slot) {
  return slot >= 0 && slot < kDisplayColourCount ? kKeys[slot] : std::string_view();
}

TIniRecord::TIniRecord() : DisplayColours(kStartupColours), TextureStyle(Gbk("默认风格")) {}

const std::array<TRgb, kDisplayColourCount>& StartupDisplayColours() { return kStartupColours; }
const std::array<TRgb, kDisplayColourCount>& ResetDisplayColours() { return kResetColours; }

void ApplyResetDefaults(TIniRecord& record) {
  record.DisplayColours = kResetColours;
  record.HardwareAcceleration = true;
  record.TotalHeight = kDefaultTotalHeight;
  record.SmartHousePrompt = false;
  record.TextureStyle = Gbk("默认风格");
}

TIniRecord& IniRecord() {
  static TIniRecord record;
  return record;
}

std::uint8_t LanguageCodeFromLocale(std::string_view locale) {
  // "zh_CN.UTF-8@euro": only language and territory matter.
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  // These exact names must be tested before the "zh_" prefix below, which would turn "zh_TW" into
  // 1.
  if (name == "zh_TW" || name == "zh_HK" || name == "zh_MO") return 2;
  if (name == "zh" || name.starts_with("zh_")) return 1;
  if (name == "ja" || name.starts_with("ja_")) return 3;
  return 0;
}

std::uint8_t LanguageCode() {
  if (!g_languageCode) {
    std::string_view locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = std::getenv(variable);
      // A variable set to an empty string counts as unset, so the next one is tried. If none holds
      // text, locale stays empty and the code becomes 0.
      if (value && *value) {
        locale = value;
        break;
      }
    }
    g_languageCode = LanguageCodeFromLocale(locale);
  }
  return *g_languageCode;
}

void SetLanguageCode(std::uint8_t code) { g_languageCode = code; }

}  // namespace homara
