// TCaptureAbleTool: the pick listener's life cycle.
#include "tools/CaptureAbleTool.h"

#include "editing/RootGL.h"
#include "editing/SelectionLink.h"

namespace homara {

// Keeps hasHover_ in step with the selection link by way of a pick listener, so derived tools can
// ask for the hover state without querying the link themselves.
TCaptureAbleTool::TCaptureAbleTool(TRootGL& root) : TBaseTool(root) {
  if (TSelectionLink* selection = Selection()) selection->SetPickListener([this](int code) { OnPick(code); });
}

TCaptureAbleTool::~TCaptureAbleTool() {
  if (TSelectionLink* selection = Selection()) {
    // The listener holds this, so it must not outlive the tool.
    selection->SetPickListener(nullptr);
    selection->ClearHover();
  }
}

TSelectionLink* TCaptureAbleTool::Selection() const { return Root().Selection(); }

void TCaptureAbleTool::OnPick(int code) {
  if (code != pickcode::Hover) return;
  const TSelectionLink* selection = Selection();
  hasHover_ = selection != nullptr && selection->HasHover();
  Changing();
}

}  // namespace homara
