// See AppState.h.
#include "foundation/AppState.h"

#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"

namespace homara {

TAppState& AppState() {
  static TAppState state;
  return state;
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
