// Value texts of property items and status-prompt pieces.
#include "tools/PropertyText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/Gbk.h"

namespace homara {
namespace {

// Millimetres rounded half to even, clamped so that no conversion is undefined.
long long Millimetres(double metres) {
  // With the default rounding mode, 0.0625 m is 62.5 mm and gives 62, while 0.1875 m is 187.5 mm
  // and gives 188.
  const double mm = std::nearbyint(metres * 1000.0);
  // NaN and infinities become 0 here; the clamp below then only has to deal with finite values too
  // large for long long.
  if (!std::isfinite(mm)) return 0;
  constexpr double kLimit = 1e15;
  return static_cast<long long>(std::fmax(-kLimit, std::fmin(kLimit, mm)));
}

std::string Format(const char* format, auto... values) {
  char buffer[160];
  const int n = std::snprintf(buffer, sizeof buffer, format, values...);
  // snprintf returns the length the full text would need, not what it wrote. A value like 1e300
  // with two decimals needs over 300 characters, so the length is capped at the 159 that fit
  // before the terminator. A negative result, an encoding error, gives an empty string.
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(std::min<int>(n, sizeof buffer - 1)))
               : std::string();
}

// Reals are shown with two decimals; NaN never reaches a prompt as "nan".
double Shown(double v) { return std::isfinite(v) ? v : 0.0; }

std::string PointMm(const TVec4f& v) {
  return Format("%lld/%lld/%lld", Millimetres(v.x), Millimetres(v.y), Millimetres(v.z));
}

std::string Reals(const TVec4f& v) { return Format("%.2f/%.2f/%.2f", Shown(v.x), Shown(v.y), Shown(v.z)); }

}  // namespace

std::string PropertyValueText(const TPropertyInfo& info) {
  const std::string& caption = info.Caption;
  switch (info.Kind) {
    case TPropertyKind::Integer:
    case TPropertyKind::Choice:
    case TPropertyKind::SwitchAngle:
      // A Choice reads as its number, not as the words of its list.
      return std::to_string(info.Value);
    case TPropertyKind::Length:
    case TPropertyKind::SwitchLength:
      return std::to_string(Millimetres(info.Number));
    case TPropertyKind::Real:
      return Format("%.2f", Shown(info.Number));
    case TPropertyKind::Point:
    case TPropertyKind::SwitchPoint:
      return PointMm(info.Vector);
    case TPropertyKind::Direction:
    case TPropertyKind::SwitchDirection:
      return Reals(info.Vector);
    case TPropertyKind::Text:
    case TPropertyKind::LongText:
      return info.Text;
    case TPropertyKind::YesNo:
      return std::string(info.YesNo() ? statustext::Yes() : statustext::No());
    case TPropertyKind::SwitchPlane:
      // The first three components are plain reals but w is a length, so {0, 0, 1, 2.5} reads
      // 0.00/0.00/1.00/2500.
      return Format("%.2f/%.2f/%.2f/%lld", Shown(info.Vector.x), Shown(info.Vector.y), Shown(info.Vector.z),
                    Millimetres(info.Vector.w));
    case TPropertyKind::Counter:
      return "<" + caption + ":" + std::to_string(info.Value) + ">";
    case TPropertyKind::ShowPoint:
      // The point {1.5, 0, -0.25} gives 1500/0/-250 after the caption; the fourth component is not
      // shown.
      return "<" + caption + ":" + PointMm(info.Vector) + ">";
    case TPropertyKind::ShowWhole:
      // The value is narrowed to float first, so whole numbers above 16777216 may change: 16777217
      // shows as 16777216. ShowDouble below keeps double precision.
      return "<" + caption + ":" + Format("%.0f", Shown(static_cast<float>(info.Number))) + ">";
    case TPropertyKind::ShowReal:
      return "<" + caption + ":" + Format("%.2f", Shown(info.Number)) + ">";
    case TPropertyKind::ShowDouble:
      return "<" + caption + ":" + Format("%.0f", Shown(info.Number)) + ">";
    case TPropertyKind::Label:
      return "<" + caption + ">";
    case TPropertyKind::None:
    case TPropertyKind::Blank:
      return {};
  }
  // Reached only by a Kind that matches no case, so the function still returns a value.
  return {};
}

std::string StatusHint(std::string_view keyGbk, std::string_view actionGbk) {
  std::string hint = "<";
  // The pieces are joined byte by byte with no conversion, so both must already be GBK.
  hint += keyGbk;
  hint += actionGbk;
  hint += ">";
  return hint;
}

namespace statustext {
std::string_view Yes() {
  // The text is converted once, on the first call. It has to be static because the returned view
  // points into it; a local string would leave the view dangling. The functions below work the
  // same way.
  static const std::string text = Gbk("是");
  return text;
}
std::string_view No() {
  static const std::string text = Gbk("否");
  return text;
}
std::string_view FirstPoint() {
  static const std::string text = Gbk("第一点");
  return text;
}
std::string_view NextPoint() {
  static const std::string text = Gbk("下一点");
  return text;
}
std::string_view PreviousPoint() {
  static const std::string text = Gbk("上一点");
  return text;
}
std::string_view Coordinate() {
  static const std::string text = Gbk("坐标");
  return text;
}
std::string_view EnterKey() {
  static const std::string text = Gbk("[Enter]");
  return text;
}
std::string_view EscKey() {
  static const std::string text = Gbk("[Esc]");
  return text;
}
std::string_view CtrlClick() {
  static const std::string text = Gbk("[Ctrl+单击]");
  return text;
}
std::string_view Click() {
  static const std::string text = Gbk("单击");
  return text;
}
std::string_view CloseLine() {
  static const std::string text = Gbk("闭合线");
  return text;
}
std::string_view Quit() {
  static const std::string text = Gbk("退出");
  return text;
}
}  // namespace statustext

}  // namespace homara
