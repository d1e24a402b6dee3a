// TConnectDrawTool: the connect switch and its vertex visibility.
#include "tools/ConnectDrawTool.h"

#include "foundation/Gbk.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"

namespace homara {

// Puts a connect switch in front of the drawing tool's properties and asks the interface to show
// vertices while the switch is on. The request made in Started or on switching on is matched by a
// restore in Stopping or on switching off, so both ends test the same switch.
void TConnectDrawTool::Started() {
  if (GetConnect()) UINotify(kNotifyNeedVertices);
}

void TConnectDrawTool::Stopping() {
  if (GetConnect()) UINotify(kNotifyRestoreVertices);
}

void TConnectDrawTool::GetProperty(int index, TPropertyInfo& info) {
  if (index == 1) {
    info = TPropertyInfo::Make(TPropertyKind::YesNo, Gbk("连接"));
    info.Value = GetConnect() ? 1 : 0;
    return;
  }
  // Index 1 is taken here, so 2 becomes the base tool's 1, its operation.
  TDrawTool::GetProperty(index - 1, info);
}

void TConnectDrawTool::SetProperty(int index, const TPropertyInfo& info) {
  if (index != 1) {
    TDrawTool::SetProperty(index - 1, info);
    return;
  }
  if (info.Kind != TPropertyKind::YesNo) return;
  // The bar's toggle flips the value whatever it carries.
  const bool on = !GetConnect();
  Changing();
  SetConnect(on);
  UINotify(on ? kNotifyNeedVertices : kNotifyRestoreVertices);
}

void TConnectDrawTool::GetChoices(int index, std::string& text) {
  if (index == 1) {
    text.clear();
    return;
  }
  TDrawTool::GetChoices(index - 1, text);
}

std::optional<TVec3f> TConnectDrawTool::LastPlaced() const {
  TVec3f point;
  if (!LastPoint(point)) return std::nullopt;
  return point;
}

}  // namespace homara
