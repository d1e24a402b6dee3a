// Storage of the editing core's process-wide state.
#include "editing/EditingState.h"

#include "editing/RootGL.h"
#include "foundation/AppState.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"

namespace homara {

TEditingState& EditingState() {
  static TEditingState state;
  return state;
}

void RequestDocumentQuickRepaint() {
  if (TRootGL* root = EditingState().Document) root->RequestQuickRepaint();
}

void ReportFatal(std::uint8_t code) {
  TAppState& app = AppState();
  if (app.FatalError) return;
  app.FatalError = true;
  app.FatalCode = code;
  try {
    UINotify(kNotifyFatal);
  } catch (...) {
    // The program is going down either way; a second failure has nowhere better to go.
  }
}

}  // namespace homara
