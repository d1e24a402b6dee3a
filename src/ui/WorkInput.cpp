// See WorkInput.h.
#include "ui/WorkInput.h"

#include "editing/EditingConstants.h"
#include "editing/RootGL.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"

namespace homara {

void TFallbackWorkInput::Dispatch(const TWorkEvent& event) {
  event_ = event;
  ++dispatched_;
  if (event.Kind == kEventWheel && root_ != nullptr) {
    captured_ = true;
    idle_ = false;
    root_->Camera().WheelZoom(event.X, event.Y, event.Delta);
    return;
  }
  if (event.Kind == kEventValue) {
    std::string text = event.Text;
    UIRequest(kRequestQuickCommand, &text);
  }
}

void TFallbackWorkInput::SetMode(int mode) {
  // Choosing a command starts its tool afresh even when it is current.
  mode_ = mode;
  captured_ = false;
  idle_ = true;
  if (root_ != nullptr) root_->SwitchTool(mode);
}

void TFallbackWorkInput::ResetGesture() {
  idle_ = true;
  captured_ = false;
}

void TFallbackWorkInput::CancelTool() {
  // Tools end with the tool-finished notice; selection has nothing to cancel.
  if (mode_ != mode::None && mode_ != 25) UINotify(kNotifyToolDone);
}

}  // namespace homara
