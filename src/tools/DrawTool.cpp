// TDrawTool: properties, line visibility and the Esc pattern of drawing tools.
#include "tools/DrawTool.h"

#include "editing/RootGL.h"
#include "editing/TracerLink.h"
#include "foundation/Gbk.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "foundation/ValueParsers.h"

namespace homara {
namespace {

// Gives drawing tools one property list made of their operation and the tracer's settings, and a
// stepwise Esc. Index 1 is answered here; 2 to 4 are passed to the tracer as its 1 to 3, and
// without a tracer they come out empty. The constructor and destructor bracket the tool's life:
// both restore the tracer's orthogonal setting, and the line visibility asked for at the start is
// given back at the end.
constexpr int kOperationChoices = 5;

// Property indices of the tracer that follow the tool's own.
void ForwardGet(TTracerLink* tracer, int index, TPropertyInfo& info) {
  if (tracer != nullptr)
    tracer->Properties().GetProperty(index, info);
  else
    info = TPropertyInfo{};
}

}  // namespace

TDrawTool::TDrawTool(TRootGL& root) : TBaseTool(root) {
  UINotify(kNotifyNeedLines);
  if (TTracerLink* tracer = Tracer()) tracer->RestoreOrthogonal();
}

TDrawTool::~TDrawTool() {
  // A gesture that switched axis inference off for itself may end with the tool: F8's tick and
  // the tracer agree again.
  if (TTracerLink* tracer = Tracer()) tracer->RestoreOrthogonal();
  UINotify(kNotifyRestoreLines);
}

void TDrawTool::GetProperty(int index, TPropertyInfo& info) {
  if (index == 1) {
    info = TPropertyInfo::Make(TPropertyKind::Choice, Gbk("运算"));
    info.Value = GetOperation() + 1;
    return;
  }
  if (index >= 2 && index <= 4) {
    ForwardGet(Tracer(), index - 1, info);
    return;
  }
  info = TPropertyInfo{};
}

void TDrawTool::SetProperty(int index, const TPropertyInfo& info) {
  if (index == 1) {
    // The choice is 1-based and the operation 0-based: 3 on the bar is stored as 2, the
    // difference.
    if (info.Kind != TPropertyKind::Choice || info.Value < 1 || info.Value > kOperationChoices) return;
    if (info.Value - 1 == GetOperation()) return;
    Changing();
    SetOperation(info.Value - 1);
    return;
  }
  if (index >= 2 && index <= 4) {
    if (TTracerLink* tracer = Tracer()) tracer->Properties().SetProperty(index - 1, info);
  }
}

void TDrawTool::GetChoices(int index, std::string& text) {
  if (index == 1) {
    text = BuiltOperationChoices();
    return;
  }
  if (index >= 2 && index <= 4) {
    if (TTracerLink* tracer = Tracer()) {
      tracer->Properties().GetChoices(index - 1, text);
      return;
    }
  }
  text.clear();
}

void TDrawTool::TracerChanged(int) { Changing(); }

// Each call takes back one step. With the reference moved away from the last point, the first call
// moves it back and the second ends the gesture; a later one clears a reference that is still set
// or, without one, finishes the tool.
void TDrawTool::Cancel() {
  TTracerLink* tracer = Tracer();
  const std::optional<TVec3f> reference = tracer != nullptr ? tracer->Reference() : std::nullopt;
  if (InGesture()) {
    const std::optional<TVec3f> last = LastPlaced();
    if (reference && last && !(*reference == *last)) {
      // The reference has a value only if the tracer exists, so the pointer needs no test here.
      tracer->SetReference(*last);
      return;
    }
    EndGesture();
    return;
  }
  if (reference) {
    tracer->ClearReference();
    return;
  }
  Finish();
}

const std::string& BuiltOperationChoices() {
  static const std::string choices = [] {
    std::string all;
    for (const char* c : {"无", "并集", "差集", "交集", "切割"}) {
      if (!all.empty()) all.push_back('\0');
      all += Gbk(c);
    }
    return all;
  }();
  return choices;
}

bool TDrawTool::TakesValue(std::string_view text) const { return IsPointEntryText(text); }

}  // namespace homara
