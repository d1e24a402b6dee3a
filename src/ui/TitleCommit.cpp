// See TitleCommit.h.
#include "ui/TitleCommit.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/Gbk.h"
#include "foundation/ValueParsers.h"

namespace homara {
namespace {

// Converts between the text of a title control and the descriptor behind it, in both directions,
// by kind number. Descriptors hold lengths in metres and strings in GBK, while the text side uses
// millimetres and UTF-8, so a factor or conversion changed in ParseTitleCommit needs its
// counterpart in TitleValueText. Kinds 16 to 21 can only be shown: parsing rejects them.
constexpr std::size_t kShortNameBytes = 7;

// Written as !(length > 0) so that NaN fails as well as zero; an overflow to infinity is refused
// too.
std::optional<TVec3f> Normalised(const TVec3f& v) {
  const float length = Length(v);
  if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
  return v * (1.0f / length);
}

// Leaves w alone, so a descriptor copied from the current one keeps its fourth component.
void SetXyz(TPropertyInfo& info, const TVec3f& v) {
  info.Vector.x = v.x;
  info.Vector.y = v.y;
  info.Vector.z = v.z;
}

std::string Millimetres(double metres) { return std::to_string(RoundToInt(metres * 1000.0)); }

std::string Triple(const TVec4f& v, bool millimetres) {
  if (millimetres) return Millimetres(v.x) + "/" + Millimetres(v.y) + "/" + Millimetres(v.z);
  return FormatReal(v.x) + "/" + FormatReal(v.y) + "/" + FormatReal(v.z);
}

// Index text followed by the check flag: "31" is entry 3, checked.
std::optional<std::pair<int, bool>> ParseChoiceText(std::string_view text) {
  // At least one index digit and the flag are needed. The last character is always the flag, so
  // "120" is entry 12, unchecked, and a lone "1" is refused.
  if (text.size() < 2) return std::nullopt;
  const char flag = text.back();
  if (flag != '0' && flag != '1') return std::nullopt;
  const auto index = ParseIntegerText(text.substr(0, text.size() - 1));
  if (!index || *index < 0) return std::nullopt;
  return std::make_pair(*index, flag == '1');
}

}  // namespace

// to_chars ignores the locale, so the point stays a point. Infinity, NaN and numbers too long for
// the buffer give "0.00", and -0.001 loses the sign it would keep after rounding.
std::string FormatReal(double value) {
  if (!std::isfinite(value)) return "0.00";
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  if (error != std::errc()) return "0.00";
  std::string text(buffer, end);
  if (text == "-0.00") text = "0.00";
  return text;
}

// The result starts as a copy of `current`, so whatever the text does not set is carried over.
// Rejection returns a separate descriptor with the caption and Kind None, so no half-parsed value
// gets out.
TPropertyInfo ParseTitleCommit(int kind, std::string_view text, const TPropertyInfo& current,
                               std::optional<bool> switchOn) {
  TPropertyInfo info = current;
  info.Kind = static_cast<TPropertyKind>(kind);
  const TPropertyInfo rejected = TPropertyInfo::Make(TPropertyKind::None, current.Caption);

  if (KindHasSwitch(kind)) {
    // An explicit switch state wins over the text. Empty text with switchOn true therefore locks
    // the present value, while empty text alone unlocks it and keeps the value.
    info.Switch = switchOn.value_or(!text.empty());
    if (text.empty()) return info;  // only the switch changes
  }
  switch (kind) {
    case 1:
    case 11: {
      const auto value = ParseIntegerText(text);
      if (!value) return rejected;
      info.Value = *value;
      return info;
    }
    case 2:
    case 3:
    case 12: {
      const auto value = ParseNumberToken(text);
      if (!value) return rejected;
      // Kind 3 is a plain real; for the others "2500" becomes 2.5.
      info.Number = kind == 3 ? *value : *value / 1000.0;
      return info;
    }
    case 4:
    case 5:
    case 13:
    case 14: {
      auto vector = ParseVectorText(text);
      if (!vector) return rejected;
      if (kind == 13) {
        vector = Normalised(*vector);
        if (!vector) return rejected;  // a zero direction has no direction
      }
      // Kinds 4 and 14 are lengths, so "1000/2000/0" becomes 1, 2, 0; kind 5 is kept as typed and
      // kind 13 is already a unit vector.
      SetXyz(info, (kind == 4 || kind == 14) ? *vector * 0.001f : *vector);
      return info;
    }
    case 15: {
      const auto plane = ParsePlaneText(text);
      if (!plane) return rejected;
      // Only the first three numbers are normalised; the fourth is just scaled to metres.
      // "0/0/2/500" gives the normal 0, 0, 1 and w 0.5.
      const auto normal = Normalised(TVec3f{(*plane)[0], (*plane)[1], (*plane)[2]});
      if (!normal) return rejected;
      SetXyz(info, *normal);
      info.Vector.w = (*plane)[3] * 0.001f;
      return info;
    }
    case 6:
      // Names hold 7 bytes; a cut inside a two-byte character would leave half of it behind.
      info.Text = CutGbk(Utf8ToGbk(text), kShortNameBytes);
      return info;
    case 7:
      info.Text = Utf8ToGbk(text);
      return info;
    case 8: {
      const auto choice = ParseChoiceText(text);
      if (!choice) return rejected;
      // Stored choices count from 1, which TTitleComboBox::SetValue undoes: "31" stores 4 and
      // selects entry 3 again.
      info.Value = choice->first + 1;
      info.Switch = choice->second;
      return info;
    }
    case 9:
      // A yes/no control sends no text: each empty commit flips the current value.
      if (!text.empty()) return rejected;
      info.Value = current.YesNo() ? 0 : 1;
      return info;
    default:
      return rejected;
  }
}

std::string TitleValueText(const TPropertyInfo& info) {
  const std::string caption = GbkToUtf8(info.Caption);
  const TVec4f& v = info.Vector;
  switch (static_cast<int>(info.Kind)) {
    case 1:
    case 8:
    case 11:
      return std::to_string(info.Value);
    case 2:
    case 12:
      return Millimetres(info.Number);
    case 3:
      return FormatReal(info.Number);
    case 4:
    case 14:
      return Triple(v, true);
    case 5:
    case 13:
      return Triple(v, false);
    case 6:
    case 7:
      return GbkToUtf8(info.Text);
    case 9:
      return info.YesNo() ? "是" : "否";
    case 15:
      return Triple(v, false) + "/" + Millimetres(v.w);
    case 16:
      return "<" + caption + ":" + std::to_string(info.Value) + ">";
    case 17:
      return "<" + caption + ":" + Triple(v, true) + ">";
    case 18:
    case 20:
      // The number is rounded as it stands, without the factor 1000 of kinds 2 and 12: 45.2 shows
      // as 45.
      return "<" + caption + ":" + std::to_string(RoundToInt(info.Number)) + ">";
    case 19:
      return "<" + caption + ":" + FormatReal(info.Number) + ">";
    case 21:
      return "<" + caption + ">";
    default:
      return {};
  }
}

}  // namespace homara
