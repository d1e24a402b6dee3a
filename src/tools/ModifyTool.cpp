// TModifyTool: copy count, plane adoption from the hover and ApplyCopies.
#include "tools/ModifyTool.h"

#include <algorithm>

#include "editing/ClipboardLink.h"
#include "editing/EditingConstants.h"
#include "editing/RootGL.h"
#include "editing/SelectionClipboard.h"
#include "editing/SelectionLink.h"
#include "editing/TracerLink.h"
#include "foundation/AppState.h"
#include "foundation/Gbk.h"
#include "tools/ToolConstants.h"

namespace homara {

// Gives the transform tools a copy count and places that many transformed copies of the selection.
// Derived tools supply CopyStep and CopyKind, which ApplyCopies reads once before it runs the
// copies through a clipboard. OnPick lets the base class handle a pick code before adding its own
// reaction, and the property methods append the tracer's properties to the tool's own two. The
// tracer can be absent, so it is tested before use.
TModifyTool::TModifyTool(TRootGL& root) : TSelectAbleTool(root) {}

TModifyTool::~TModifyTool() {
  if (TTracerLink* tracer = Tracer()) {
    tracer->RestoreOrthogonal();
    tracer->ClearReference();
    tracer->DiscardCandidates();
  }
}

void TModifyTool::SetCopyCount(int count) {
  // Clamping comes before the comparison, so asking for -3 while the count is 0 ends as 0 and
  // announces no change.
  count = std::clamp(count, 0, kMaxCopyCount);
  if (count == copyCount_) return;
  Changing();
  copyCount_ = count;
}

void TModifyTool::OnPick(int code) {
  TSelectAbleTool::OnPick(code);
  TSelectionLink* selection = Selection();
  if (selection == nullptr) return;
  if (code == pickcode::Candidates) {
    selection->ApplySolidRules();
  } else if (code == pickcode::Hover && HoverLendsPlane()) {
    TTracerLink* tracer = Tracer();
    if (tracer == nullptr || tracer->PlaneLocked()) return;
    if (const auto plane = selection->HoverPlane()) tracer->AdoptPlane(plane->first, plane->second);
  }
}

TTransformMode TModifyTool::ScaleKind() const {
  const TTracerLink* tracer = Tracer();
  return tracer != nullptr && tracer->HasAxisOrLockedPlane() ? TTransformMode::ScaleDirectional
                                                             : TTransformMode::Scale;
}

bool TModifyTool::ApplyCopies() {
  if (copyCount_ <= 0) return false;
  // Without the paste tool's clipboard the copies go through one of their own.
  TSelectionClipboard own(Root());
  TClipboardLink* clipboard = Root().Clipboard();
  if (clipboard == nullptr) clipboard = &own;
  AppState().LastCommand = operation::ApplyCopies;
  const TMat4f step = CopyStep();
  const TTransformMode kind = CopyKind();
  clipboard->SetAside();
  // The user's clipboard comes back whatever happens to the copies.
  struct TRestore {
    TClipboardLink* clipboard;
    // Runs on every exit, exceptions included. The guard is declared after the local clipboard and
    // so is destroyed before it, which keeps the pointer valid here even when that clipboard is
    // the one in use.
    ~TRestore() {
      clipboard->FreeTemporary();
      clipboard->RestoreAside();
    }
  } restore{clipboard};
  clipboard->CopySelection();
  // The same step is passed each time and the clipboard accumulates it: with a move of 10 along x
  // and a count of 3, the copies land at 10, 20 and 30.
  for (int i = 0; i < copyCount_; ++i) clipboard->Place(step, kind);
  return true;
}

void TModifyTool::GetProperty(int index, TPropertyInfo& info) {
  if (index == 1) {
    TSelectAbleTool::GetProperty(1, info);
  } else if (index == 2) {
    info = TPropertyInfo::Make(TPropertyKind::Integer, Gbk("复制数量"));
    info.Value = copyCount_;
  } else if (index >= 3 && index <= 5 && Tracer() != nullptr) {
    // Shifts the index to the tracer's own numbering: 3 becomes 1 and 5 becomes 3. SetProperty and
    // GetChoices must use the same shift.
    Tracer()->Properties().GetProperty(index - 2, info);
  } else {
    info = TPropertyInfo{};
  }
}

void TModifyTool::SetProperty(int index, const TPropertyInfo& info) {
  if (index == 1) {
    TSelectAbleTool::SetProperty(1, info);
  } else if (index == 2) {
    if (info.Kind == TPropertyKind::Integer) SetCopyCount(info.Value);
  } else if (index >= 3 && index <= 5 && Tracer() != nullptr) {
    Tracer()->Properties().SetProperty(index - 2, info);
  }
}

void TModifyTool::GetChoices(int index, std::string& text) {
  if (index == 1) {
    TSelectAbleTool::GetChoices(1, text);
  } else if (index >= 3 && index <= 5 && Tracer() != nullptr) {
    Tracer()->Properties().GetChoices(index - 2, text);
  } else {
    text.clear();
  }
}

}  // namespace homara
