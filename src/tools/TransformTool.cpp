// TTransformTool: hover and the rubber band of the selection command.
#include "tools/TransformTool.h"

#include "editing/SelectionLink.h"

namespace homara {

void TTransformTool::MouseMove(int x, int y) {
  if (TSelectionLink* selection = Selection()) selection->Hover(x, y);
}

void TTransformTool::Cancel() {
  if (Rectangle().Active()) Rectangle().Cancel();
}

}  // namespace homara
