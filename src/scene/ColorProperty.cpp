// The colour property and its choice list.
#include "scene/ColorProperty.h"

#include <array>
#include <string_view>

#include "foundation/Assert.h"
#include "foundation/Gbk.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "scene/SceneConstants.h"

namespace homara {

namespace {

// Translates between colours and the 1-based entries of one choice list. Entries 1 to 8 are the
// fixed table, the custom colours in the options record follow, and the entry after them opens the
// picker. ColorChoice, ColorChoices and ColorFromChoice rely on this same order and must change
// together. Asking for a property can alter the options, because ColorChoice stores an unknown
// colour, so a list built earlier may lack the entry.
struct TStandardColor {
  std::string_view Caption;  // UTF-8 in the source, GBK in the list
  TRgb Color;
};

constexpr std::array<TStandardColor, kStandardColorCount> kStandard{{
    {"黑色", {0, 0, 0}},
    {"品色", {255, 0, 255}},
    {"蓝色", {0, 0, 255}},
    {"青色", {0, 255, 255}},
    {"绿色", {0, 255, 0}},
    {"黄色", {255, 255, 0}},
    {"红色", {255, 0, 0}},
    {"白色", {255, 255, 255}},
}};

// Red gives the caption, then bytes 0, 255, 0, 0, 2. Zero bytes occur inside the text, so its
// length must come from the string, not from a terminator.
void AppendEntry(std::string& text, std::string_view captionGbk, TRgb color) {
  text += captionGbk;
  text += '\0';
  text += static_cast<char>(color.r);
  text += static_cast<char>(color.g);
  text += static_cast<char>(color.b);
  text += '\x02';
}

}  // namespace

int AppendCustomColor(TOptionsRecord& options, TRgb color) {
  int index = options.CustomColourCount();
  if (index == kMaxCustomColours) {
    // Dropping the oldest colour renumbers the others: the one that was choice 10 becomes choice
    // 9.
    for (int i = 0; i + 1 < kMaxCustomColours; ++i) options.SetCustomColour(i, options.CustomColour(i + 1));
    index = kMaxCustomColours - 1;
  }
  options.SetCustomColour(index, color);
  options.SetCustomColourCount(index + 1);
  return index;
}

TRgb StandardColor(int choice) {
  HOMARA_ASSERT(choice >= 1 && choice <= kStandardColorCount);
  return kStandard[static_cast<std::size_t>(choice - 1)].Color;
}

int ColorChoice(TRgb color, TOptionsRecord& options) {
  for (int i = 0; i < kStandardColorCount; ++i)
    if (kStandard[static_cast<std::size_t>(i)].Color == color) return i + 1;
  for (int i = 0; i < options.CustomColourCount(); ++i)
    if (options.CustomColour(i) == color) return kStandardColorCount + 1 + i;
  // With two custom colours held, a new one gets index 2 and so choice 11.
  return kStandardColorCount + 1 + AppendCustomColor(options, color);
}

TPropertyInfo ColorProperty(TRgb color, TOptionsRecord& options) {
  TPropertyInfo info = TPropertyInfo::Make(TPropertyKind::Choice, Gbk("颜色"));
  info.Value = ColorChoice(color, options);
  return info;
}

std::string ColorChoices(const TOptionsRecord& options) {
  std::string text;
  for (const TStandardColor& standard : kStandard) AppendEntry(text, Gbk(standard.Caption), standard.Color);
  const std::string custom = Gbk("颜色");
  for (int i = 0; i < options.CustomColourCount(); ++i)
    AppendEntry(text, custom + std::to_string(i + 1), options.CustomColour(i));
  text += Gbk("自定义");
  text += "...";
  return text;
}

bool ColorFromChoice(int choice, TRgb current, const TOptionsRecord& options, TRgb& color) {
  if (choice >= 1 && choice <= kStandardColorCount) {
    color = StandardColor(choice);
    return true;
  }
  const int custom = choice - kStandardColorCount - 1;
  if (custom >= 0 && custom < options.CustomColourCount()) {
    color = options.CustomColour(custom);
    return true;
  }
  // With two custom colours, choice 11 gives custom = 2 and opens the picker; anything beyond is
  // refused.
  if (custom != options.CustomColourCount()) return false;
  TRgb picked = current;
  if (!UIRequest(kRequestColourRgb, &picked)) return false;
  color = picked;
  return true;
}

}  // namespace homara
