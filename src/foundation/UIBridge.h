// The two entry points through which the editing core, tools, files and libraries reach the user
// interface. The main window installs its implementation; before that, notifications go nowhere
// and every request answers false.
#pragma once

namespace homara {

class TUIBridge {
 public:
  virtual ~TUIBridge() = default;
  // Something happened and the user interface is to follow; no data, no result.
  virtual void Notify(int code) = 0;
  // Reads and/or fills caller-owned data whose type is fixed per code; true means done,
  // confirmed or found as each code states.
  virtual bool Request(int code, void* data) = 0;
};

// Installs (or, with null, removes) the user interface's implementation.
void InstallUIBridge(TUIBridge* bridge);
TUIBridge* InstalledUIBridge();

void UINotify(int code);
bool UIRequest(int code, void* data);

}  // namespace homara
