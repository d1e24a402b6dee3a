// See OptionControls.h.
#include "ui/OptionControls.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>

#include "foundation/Gbk.h"
#include "ui/ControlPaint.h"
#include "ui/TitleComboBox.h"
#include "ui/TitleCommit.h"
#include "ui/TitlePanel.h"

namespace homara {
namespace {

// Picks a title control for each property kind, fills it from a TPropertyInfo and sets its width.
// OptionControlFor names the control type, DressOptionControl sets title, tag, buttons, switch and
// list style, and SizeOptionControl then measures what it finds in the control. That order
// matters: a control sized before it is dressed, or a combo sized before its choices are loaded,
// gets its width from old contents. Nothing is kept here between calls; all state lives in the
// control.
constexpr int kCaptionPadding = 8;  // the caption is drawn 3 pixels in, 2 before the value
constexpr int kValuePadding = 10;   // bevel and text margins of the value area
constexpr int kMinValueWidth = 24;
constexpr int kMinChoiceWidth = 40;
constexpr int kLongTextWidth = 160;

// The widest text a value of the kind usually shows, so that a control keeps its width while
// its value changes and the controls after it stay where they are.
QString WidestValue(TPropertyKind kind) {
  switch (kind) {
    case TPropertyKind::Integer:
    case TPropertyKind::SwitchAngle:
      return QStringLiteral("-000000");
    case TPropertyKind::Length:
    case TPropertyKind::SwitchLength:
      return QStringLiteral("-0000000");
    case TPropertyKind::Real:
      return QStringLiteral("-00000.00");
    case TPropertyKind::Point:
    case TPropertyKind::SwitchPoint:
      return QStringLiteral("-00000/-00000/-00000");
    case TPropertyKind::Direction:
    case TPropertyKind::SwitchDirection:
      return QStringLiteral("-0.00/-0.00/-0.00");
    case TPropertyKind::SwitchPlane:
      return QStringLiteral("-0.00/-0.00/-0.00/-00000");
    case TPropertyKind::Text:
      return QStringLiteral("名称名称");  // 7 bytes of GBK: at most three and a half characters
    case TPropertyKind::YesNo:
      return QStringLiteral("否");
    // Kinds without a sample text measure 0 pixels, so SizeOptionControl falls back to the
    // minimum: max(24, 0 + 10) = 24. LongText and combos never get this far, as they take their
    // width from other branches.
    default:
      return {};
  }
}

// Captions are held in GBK, so the UTF-8 literal is converted first and the bytes are then
// compared exactly.
bool CaptionIs(const TPropertyInfo& info, std::string_view utf8) { return info.Caption == Utf8ToGbk(utf8); }

}  // namespace

TOptionControl OptionControlFor(TPropertyKind kind) {
  switch (kind) {
    case TPropertyKind::Integer:
    case TPropertyKind::Length:
    case TPropertyKind::Real:
    case TPropertyKind::Point:
    case TPropertyKind::Direction:
    case TPropertyKind::Text:
    case TPropertyKind::LongText:
    case TPropertyKind::SwitchAngle:
    case TPropertyKind::SwitchLength:
    case TPropertyKind::SwitchDirection:
    case TPropertyKind::SwitchPoint:
    case TPropertyKind::SwitchPlane:
      return TOptionControl::Edit;
    case TPropertyKind::Choice:
      return TOptionControl::Combo;
    case TPropertyKind::YesNo:
      return TOptionControl::Toggle;
    case TPropertyKind::None:
    case TPropertyKind::Blank:
    case TPropertyKind::Counter:
    case TPropertyKind::ShowPoint:
    case TPropertyKind::ShowWhole:
    case TPropertyKind::ShowReal:
    case TPropertyKind::ShowDouble:
    case TPropertyKind::Label:
      return TOptionControl::None;
  }
  // Reached only by a value outside the listed enumerators, for example one cast from a plain
  // number; it is treated as not shown.
  return TOptionControl::None;
}

void DressOptionControl(TTitlePanel& control, const TPropertyInfo& info, int index) {
  const int kind = static_cast<int>(info.Kind);
  control.SetTitle(QString::fromStdString(GbkToUtf8(info.Caption)));
  // The tag carries both numbers: index 3 with kind 2 gives (3 << 16) | 2 = 196610. The kind must
  // fit in the low 16 bits, or it would spill into the index.
  control.SetTag(OptionTag(index, info.Kind));
  const bool spin = kind == 1 || kind == 2 || kind == 3 || kind == 11 || kind == 12;
  // Only edits have their button style set here; a combo or toggle keeps the one it already has,
  // and SizeOptionControl reserves room accordingly.
  if (OptionControlFor(info.Kind) == TOptionControl::Edit)
    control.SetButtonStyle(spin ? TButtonStyle::Spin : TButtonStyle::None);
  // A reused control may come with the switch of the property it showed before.
  control.SetLockStyle(KindHasSwitch(kind) ? (info.Switch ? TLockStyle::Locked : TLockStyle::Unlocked)
                                           : TLockStyle::None);
  if (auto* combo = qobject_cast<TTitleComboBox*>(&control)) {
    combo->SetDropDownCount(16);
    // With the list width unlocked, TPopListBox::Place may make the list wider than the value area
    // to fit long entries.
    combo->SetListWidthLocked(false);
    combo->SetCheckMode(false);
    // Starting from Plain clears the colour or line-pattern style a reused combo may still carry.
    TListStyle style = TListStyle::Plain;
    if (CaptionIs(info, "颜色")) style = TListStyle::Colours;
    if (CaptionIs(info, "线型")) style = TListStyle::LinePatterns;
    combo->SetListStyle(style);
  }
}

void SizeOptionControl(TTitlePanel& control) {
  const QFontMetrics metrics(ControlFont());
  const auto kind = static_cast<TPropertyKind>(control.Kind());
  int titleWidth = metrics.horizontalAdvance(control.Title()) + kCaptionPadding;
  // The switch shares the title area, so its width is added to the caption's rather than taken
  // from the value.
  if (control.LockStyle() != TLockStyle::None) titleWidth += kSwitchWidth;
  control.SetTitleWidth(titleWidth);

  int valueWidth = kMinValueWidth;
  if (auto* combo = qobject_cast<TTitleComboBox*>(&control)) {
    // Measured from the loaded entries, without room for a scroll bar; an empty or narrow list
    // still gets 40 pixels.
    valueWidth = std::max(kMinChoiceWidth, combo->NaturalListWidth(kControlHeight, false));
  } else if (kind == TPropertyKind::LongText) {
    valueWidth = kLongTextWidth;
  } else {
    // A sample text 49 pixels wide gives max(24, 49 + 10) = 59.
    valueWidth = std::max(kMinValueWidth, metrics.horizontalAdvance(WidestValue(kind)) + kValuePadding);
  }
  const int buttons = control.ButtonStyle() == TButtonStyle::None ? 0 : kDefaultButtonWidth;
  control.resize(titleWidth + valueWidth + buttons, kControlHeight);
}

}  // namespace homara
