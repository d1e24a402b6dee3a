// The standard and user line types.
#include "scene/LineTypes.h"

#include <array>
#include <string_view>

#include "foundation/Assert.h"
#include "foundation/Gbk.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"

namespace homara {

namespace {

// Translates between 16-bit stipple patterns and the 1-based choices of a list: the fixed types
// first, then the user's patterns, then an entry that opens the editor. LineTypeChoices builds the
// list text, LineTypeChoice finds a pattern's number, and LinePatternFromChoice goes back from
// number to pattern. They share one numbering, so reordering kStandard or the stored user patterns
// changes what a choice means.
struct TStandardLineType {
  std::string_view Caption;  // UTF-8 in the source, GBK in the list
  std::uint16_t Pattern;
};

constexpr std::array<TStandardLineType, kStandardLineTypeCount> kStandard{{
    {"实线", 0xFFFF},
    {"虚线", 0xCCCC},
    {"点划线", 0xE4E4},
    {"长点划", 0x8FF8},
    {"双点划", 0x9FE4},
    {"点线", 0x8888},
}};

void AppendEntry(std::string& text, std::string_view captionGbk, std::uint16_t pattern) {
  text += captionGbk;
  text += '\0';
  // Pattern 0x8FF8 goes out as F8 8F 00 00. A pattern byte can itself be zero, so a reader must
  // count the four bytes, not look for a NUL.
  text += static_cast<char>(pattern & 0xFF);
  text += static_cast<char>(pattern >> 8);
  text += '\0';
  text += '\0';
}

}  // namespace

std::uint16_t StandardLinePattern(int choice) {
  HOMARA_ASSERT(choice >= 1 && choice <= kStandardLineTypeCount);
  return kStandard[static_cast<std::size_t>(choice - 1)].Pattern;
}

int AppendUserLinePattern(TOptionsRecord& options, std::uint16_t pattern) {
  int index = options.LinePatternCount();
  if (index == kMaxCustomLinePatterns) {
    // Slot 0 is overwritten and the last slot freed, so the choice number of each remaining user
    // pattern drops by one.
    for (int i = 0; i + 1 < kMaxCustomLinePatterns; ++i)
      options.SetLinePattern(i, options.LinePattern(i + 1));
    index = kMaxCustomLinePatterns - 1;
  }
  options.SetLinePattern(index, pattern);
  options.SetLinePatternCount(index + 1);
  return index;
}

int LineTypeChoice(std::uint16_t pattern, TOptionsRecord& options) {
  for (int i = 0; i < kStandardLineTypeCount; ++i)
    if (kStandard[static_cast<std::size_t>(i)].Pattern == pattern) return i + 1;
  for (int i = 0; i < options.LinePatternCount(); ++i)
    if (options.LinePattern(i) == pattern) return kStandardLineTypeCount + 1 + i;
  // This lookup can change the options: with two user patterns held, a new one gets index 2 and
  // choice 6 + 1 + 2 = 9.
  return kStandardLineTypeCount + 1 + AppendUserLinePattern(options, pattern);
}

std::string LineTypeChoices(const TOptionsRecord& options) {
  std::string text;
  for (const TStandardLineType& type : kStandard) AppendEntry(text, Gbk(type.Caption), type.Pattern);
  const std::string user = Gbk("线型");
  for (int i = 0; i < options.LinePatternCount(); ++i)
    AppendEntry(text, user + std::to_string(i + 1), options.LinePattern(i));
  text += Gbk("自定义");
  text += "...";
  return text;
}

bool LinePatternFromChoice(int choice, std::uint16_t current, const TOptionsRecord& options,
                           std::uint16_t& pattern) {
  if (choice >= 1 && choice <= kStandardLineTypeCount) {
    pattern = StandardLinePattern(choice);
    return true;
  }
  // With two user patterns, choices 7 and 8 give 0 and 1, and 9 gives 2, equal to the count, which
  // is the editor entry. Anything else is refused.
  const int user = choice - kStandardLineTypeCount - 1;
  if (user >= 0 && user < options.LinePatternCount()) {
    pattern = options.LinePattern(user);
    return true;
  }
  if (user != options.LinePatternCount()) return false;
  // The editor works on a copy, so pattern stays untouched when the request returns false.
  std::uint16_t edited = current;
  if (!UIRequest(kRequestLinePattern, &edited)) return false;
  pattern = edited;
  return true;
}

}  // namespace homara
