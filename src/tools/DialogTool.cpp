// TDialogTool: selection and repaint around a dialog tool's life.
#include "tools/DialogTool.h"

#include "editing/EditingConstants.h"
#include "editing/RootGL.h"
#include "editing/SelectionLink.h"
#include "foundation/AppState.h"

namespace homara {

// Starts a dialog tool with nothing selected, forwards pointer moves to hover picking, and on
// destruction requests a rebuild of the picture and switches quick repaint off.
TDialogTool::TDialogTool(TRootGL& root) : TCaptureAbleTool(root) {
  if (TSelectionLink* selection = Selection()) selection->ClearSelection();
}

TDialogTool::~TDialogTool() {
  Root().Invalidate(dirty::Rebuild);
  AppState().QuickRepaint = false;
}

void TDialogTool::MouseMove(int x, int y) {
  if (TSelectionLink* selection = Selection()) selection->Hover(x, y);
}

}  // namespace homara
