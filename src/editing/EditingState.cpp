// Storage of the editing core's process-wide state.
#include "editing/EditingState.h"

#include "editing/RootGL.h"
#include "foundation/AppState.h"

namespace homara {

TEditingState& EditingState() {
  static TEditingState state;
  return state;
}

void RequestDocumentQuickRepaint() {
  if (TRootGL* root = EditingState().Document) root->RequestQuickRepaint();
}

}  // namespace homara
