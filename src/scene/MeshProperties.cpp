// The option bar's view of a face: name, colour or material, transparency, self-illumination and
// the four switches; a contour adds the name of its outer line.
#include "foundation/Gbk.h"
#include "foundation/OptionsRecord.h"
#include "scene/ColorProperty.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"

namespace homara {

namespace {
// These numbers are the index argument of all the property methods below, so the kind, the value,
// the setter and the choices of one row must agree on them.
constexpr int kName = 1, kMaterial = 2, kTransparency = 3, kSelf = 4, kSmooth = 5, kTwoSided = 6,
              kFlipped = 7, kLit = 8, kMainOutline = 9;
}

// The material row changes its kind with the mode: a colour choice for a single colour, plain text
// for vertex colours, a yes/no switch for a texture. A caller therefore has to ask again after the
// mode changes.
TPropertyKind TMeshGL::GetPropertyKind(int index) const {
  switch (index) {
    case kName:
      return TPropertyKind::Text;
    case kMaterial:
      if (mode_ == TMaterialMode::Color) return TPropertyKind::Choice;
      return mode_ == TMaterialMode::VertexColors ? TPropertyKind::Text : TPropertyKind::YesNo;
    case kTransparency:
    case kSelf:
      return TPropertyKind::Integer;
    case kSmooth:
    case kTwoSided:
    case kFlipped:
    case kLit:
      return TPropertyKind::YesNo;
    default:
      return TPropertyKind::None;
  }
}

// Each known row replaces info completely, and an unknown index resets it, so nothing from an
// earlier row is left behind.
void TMeshGL::GetProperty(int index, TPropertyInfo& info) {
  const auto yesNo = [&](const char* caption, bool value) {
    info = TPropertyInfo::Make(TPropertyKind::YesNo, Gbk(caption));
    info.Value = value ? 1 : 0;
  };
  switch (index) {
    case kName:
      info = TPropertyInfo::Make(TPropertyKind::Text, Gbk("名称"));
      info.Text = Name();
      return;
    case kMaterial:
      if (mode_ == TMaterialMode::Color) {
        info = ColorProperty(Color(), OptionsRecord());
      } else if (mode_ == TMaterialMode::VertexColors) {
        info = TPropertyInfo::Make(TPropertyKind::Text, Gbk("顶点着色"));
        // Vertex colours have no single value to show, so the row holds a fixed text, and
        // SetProperty ignores edits to it.
        info.Text = Gbk("多种");
      } else {
        yesNo("适配纹理", IsFitted());
      }
      return;
    case kTransparency:
      info = TPropertyInfo::Make(TPropertyKind::Integer, Gbk("透明度"));
      info.Value = transparency_;
      return;
    case kSelf:
      info = TPropertyInfo::Make(TPropertyKind::Integer, Gbk("自发光"));
      info.Value = selfIllumination_;
      return;
    case kSmooth:
      return yesNo("光滑", IsSmooth());
    case kTwoSided:
      return yesNo("双面", IsTwoSided());
    case kFlipped:
      return yesNo("翻转", IsFlipped());
    case kLit:
      return yesNo("明暗", IsLit());
    default:
      info = TPropertyInfo{};
  }
}

// Edits go through the face's own setters rather than straight to its members. An unknown index
// does nothing.
void TMeshGL::SetProperty(int index, const TPropertyInfo& info) {
  switch (index) {
    case kName:
      return SetName(info.Text);
    case kMaterial:
      if (mode_ == TMaterialMode::Color) {
        TRgb color{};
        // The current colour and the options record are passed here just as GetProperty passes
        // them to ColorProperty. When the choice yields no colour the function returns false and
        // the face keeps the one it has.
        if (ColorFromChoice(info.Value, Color(), OptionsRecord(), color)) SetColor(color);
      } else if (mode_ == TMaterialMode::Texture) {
        SetFitted(info.YesNo());
      }
      return;
    case kTransparency:
      return SetTransparency(info.Value);
    case kSelf:
      return SetSelfIllumination(info.Value);
    case kSmooth:
      return SetSmooth(info.YesNo());
    case kTwoSided:
      return SetTwoSided(info.YesNo());
    case kFlipped:
      return SetFlipped(info.YesNo());
    case kLit:
      return SetLit(info.YesNo());
    default:
      return;
  }
}

// Only the colour row has a list; for other rows the text is emptied so that a list from an
// earlier call is not shown again.
void TMeshGL::GetChoices(int index, std::string& text) {
  if (index == kMaterial && mode_ == TMaterialMode::Color)
    text = ColorChoices(OptionsRecord());
  else
    text.clear();
}

// A contour handles just its one extra row and leaves the rest to TMeshGL, which would report that
// row as None.
TPropertyKind TContourGL::GetPropertyKind(int index) const {
  return index == kMainOutline ? TPropertyKind::Text : TMeshGL::GetPropertyKind(index);
}

void TContourGL::GetProperty(int index, TPropertyInfo& info) {
  if (index != kMainOutline) return TMeshGL::GetProperty(index, info);
  info = TPropertyInfo::Make(TPropertyKind::Text, Gbk("主轮廓"));
  // A contour without lines shows an empty name.
  info.Text = Line(0) != nullptr ? Line(0)->Name() : std::string();
}

void TContourGL::SetProperty(int index, const TPropertyInfo& info) {
  if (index != kMainOutline) return TMeshGL::SetProperty(index, info);
  // This renames the line object, not the face, so another face bounded by the same line shows the
  // new name too.
  if (TLineGL* line = Line(0)) line->SetName(info.Text);
}

}  // namespace homara
