// See UIBridge.h.
#include "foundation/UIBridge.h"

namespace homara {
namespace {
// Forwards codes to one installed bridge that is not owned here, so remove it before destroying
// it.
TUIBridge* g_bridge = nullptr;
}

void InstallUIBridge(TUIBridge* bridge) { g_bridge = bridge; }
TUIBridge* InstalledUIBridge() { return g_bridge; }

void UINotify(int code) {
  if (g_bridge) g_bridge->Notify(code);
}

bool UIRequest(int code, void* data) { return g_bridge ? g_bridge->Request(code, data) : false; }

}  // namespace homara
