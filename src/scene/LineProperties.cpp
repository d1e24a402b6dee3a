// The property protocol of lines: name, type, colour, line type, pattern scale and width.
#include "foundation/Gbk.h"
#include "scene/ColorProperty.h"
#include "scene/LineGL.h"
#include "scene/LineTypes.h"

namespace homara {

namespace {

// Presents a line's name, kind and style as numbered properties. GetPropertyKind decides which
// numbers exist and what type each has, and both reading and writing go by its answer. Writes use
// the ordinary setters, so their clamping, change reports and updated defaults apply here too.
// Captions are looked up by number minus one and must stay in property order.
constexpr const char* kCaptions[] = {"名称", "类型", "颜色", "线型", "线型比例", "线宽"};

}  // namespace

TPropertyKind TLineGL::GetPropertyKind(int index) const {
  switch (index) {
    case 1:
      return TPropertyKind::Text;
    case 2:
    case 3:
    case 4:
      return TPropertyKind::Choice;
    case 5:
    case 6:
      return TPropertyKind::Integer;
    default:
      return TPropertyKind::None;
  }
}

void TLineGL::GetProperty(int index, TPropertyInfo& info) {
  const TPropertyKind k = TLineGL::GetPropertyKind(index);  // shapes renumber the virtual one
  if (k == TPropertyKind::None) {
    info = TPropertyInfo{};
    return;
  }
  info = TPropertyInfo::Make(k, Gbk(kCaptions[index - 1]));
  switch (index) {
    case 1:
      info.Text = Name();
      break;
    case 2:
      // Matches the entries of GetChoices counted from 1: open is 1, closed kinds are 2, and 0
      // fits neither.
      info.Value = Kind() == TObjectKind::OpenLine ? 1 : (IsClosedLineKind(Kind()) ? 2 : 0);
      break;
    case 3:
      info.Value = ColorChoice(color_, OptionsRecord());
      break;
    case 4:
      info.Value = LineTypeChoice(stipplePattern_, OptionsRecord());
      break;
    case 5:
      info.Value = stippleFactor_;
      break;
    default:
      info.Value = width_;
      break;
  }
}

void TLineGL::SetProperty(int index, const TPropertyInfo& info) {
  const TPropertyKind k = TLineGL::GetPropertyKind(index);  // shapes renumber the virtual one
  // Info of another kind than the property's is ignored, so no field is read that its sender had
  // no reason to fill.
  if (k == TPropertyKind::None || info.Kind != k) return;
  switch (index) {
    case 1:
      SetName(info.Text);
      break;
    case 2:
      // Rectangles and circles show "closed" but are shapes, not lines that may open.
      if (Kind() != TObjectKind::OpenLine && Kind() != TObjectKind::ClosedLine) break;
      if (info.Value == 1) SetKind(TObjectKind::OpenLine);
      // SetKind still decides: a plain line with 2 vertices stays open.
      if (info.Value == 2) SetKind(TObjectKind::ClosedLine);
      break;
    case 3: {
      TRgb color;
      // When the choice yields no colour, the line keeps its own.
      if (ColorFromChoice(info.Value, color_, OptionsRecord(), color)) SetColor(color);
      break;
    }
    case 4: {
      std::uint16_t pattern = 0;
      if (LinePatternFromChoice(info.Value, stipplePattern_, OptionsRecord(), pattern)) SetStipple(pattern);
      break;
    }
    case 5:
      SetStippleFactor(info.Value);
      break;
    default:
      SetWidth(info.Value);
      break;
  }
}

void TLineGL::GetChoices(int index, std::string& text) {
  text.clear();
  switch (index) {
    case 2:
      text = Gbk("开放线");
      // Entries are separated by a NUL. It is appended as a char, because the string literal "\0"
      // would count as empty and add nothing.
      text += '\0';
      text += Gbk("闭合线");
      break;
    case 3:
      text = ColorChoices(OptionsRecord());
      break;
    case 4:
      text = LineTypeChoices(OptionsRecord());
      break;
    default:
      break;
  }
}

}  // namespace homara
