// TWorkManager: dispatch of the input event record by mode, the camera and zoom-window handlers,
// the middle-button camera drag, wheel zoom, typed values and mode switching.
#include "editing/WorkManager.h"

#include <string>

#include "editing/DocumentTool.h"
#include "editing/EditingConstants.h"
#include "editing/RootGL.h"
#include "editing/RubberBand.h"
#include "editing/SelectionLink.h"
#include "foundation/AppState.h"
#include "foundation/Platform.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"

namespace homara {

TWorkManager::TWorkManager(TRootGL& root) : root_(root) {}

TDocumentTool* TWorkManager::Tool() const { return root_.Tool(); }

bool TWorkManager::Walking() const { return AppState().WanderActive; }

// Every call that may reach a tool runs inside this: a tool that ends itself (UINotify 20, after
// which the main window switches mode) is still on the stack, so the switch that would free it
// waits until the outermost call has returned.
template <class F>
void TWorkManager::ToolCall(F&& step) {
  ++toolCalls_;
  try {
    step();
  } catch (...) {
    --toolCalls_;
    throw;
  }
  if (--toolCalls_ == 0 && switchPending_) ApplyPendingSwitch();
}

void TWorkManager::Dispatch(const TInputEvent& event) {
  event_ = event;
  Dispatch();
}

void TWorkManager::Dispatch() {
  ToolCall([this] { Run(); });
}

void TWorkManager::Run() {
  const bool walking = Walking();
  if (event_.Event == input::Press && Has(input::MiddleButton) && !captured_ && !walking) {
    // The tool of the interrupted mode stays alive: no SwitchTool for a temporary drag.
    savedMode_ = mode_;
    temporaryDrag_ = true;
    mode_ = static_cast<std::uint8_t>(root_.Camera().Parallel() ? mode::Pan : mode::Orbit);
    event_.Shift = input::LeftButton;
  } else if (event_.Event == input::Wheel) {
    TCameraGL& camera = root_.Camera();
    if (walking) {
      camera.WheelZoom(event_.X, camera.ViewHeight() / 2, event_.Delta);
    } else {
      captured_ = true;
      idle_ = false;
      camera.WheelZoom(event_.X, event_.Y, event_.Delta);
    }
    return;
  } else if (event_.Event == input::Value) {
    // Quick commands apply only to text that is not a value for the current tool.
    const TDocumentTool* tool = Tool();
    std::string text = event_.Text;
    if ((tool == nullptr || !tool->TakesValue(text)) && UIRequest(kRequestQuickCommand, &text)) return;
  }

  if (mode_ >= mode::FirstCameraDrag && mode_ <= mode::LastCameraDrag) {
    CameraHandler();
  } else if (mode_ == mode::ZoomWindow) {
    ZoomWindowHandler();
  } else if (mode_ == mode::Selection) {
    SelectionModeHandler();
  } else if (mode_ == mode::WalkThrough) {
    WalkHandler();
  } else if (mode_ != mode::None) {
    ToolHandler();
  }

  if (!walking && event_.Event == input::Release && temporaryDrag_ && idle_) {
    mode_ = savedMode_;
    savedMode_ = 0;
    temporaryDrag_ = false;
  }
}

// ---- Modes ----

void TWorkManager::SetMode(int newMode) {
  if (newMode < 0 || newMode > 255) return;
  const int current = temporaryDrag_ ? savedMode_ : mode_;
  if (newMode == current) return;
  temporaryDrag_ = false;
  savedMode_ = 0;
  AppState().LastCommand = operation::ToolSwitched;
  mode_ = static_cast<std::uint8_t>(newMode);
  dragKind_ = 0;
  RestartTool();
}

void TWorkManager::ApplyPendingSwitch() {
  switchPending_ = false;
  if (OnModeChange) OnModeChange(TEditTarget{});
  root_.SwitchTool(mode_);
  if (OnModeChange) OnModeChange(EditTarget());
}

void TWorkManager::DropTool() {
  if (OnModeChange) OnModeChange(TEditTarget{});
  root_.SwitchTool(mode::None);
}

void TWorkManager::RestartTool() {
  captured_ = false;
  idle_ = true;
  if (toolCalls_ > 0) {
    switchPending_ = true;
    return;
  }
  ApplyPendingSwitch();
}

TEditTarget TWorkManager::EditTarget() const {
  TEditTarget target;
  const int m = temporaryDrag_ ? savedMode_ : mode_;
  if (m == mode::None) return target;
  if (m >= mode::FirstCameraDrag && m <= mode::ZoomWindow) {
    target.Camera = &root_.Camera();
  } else if (m == mode::Selection && root_.Selection() != nullptr) {
    target.Object = &root_.Selection()->Properties();
  } else {
    target.Object = Tool();
  }
  return target;
}

void TWorkManager::ResetGesture() {
  idle_ = true;
  captured_ = false;
}

void TWorkManager::PointerLeft() {
  if (captured_) return;
  ToolCall([this] {
    if (TSelectionLink* selection = root_.Selection()) {
      selection->ClearHoverHits();
      selection->ClearHover();
    }
    if (TDocumentTool* tool = Tool()) tool->PointerLeft();
  });
}

void TWorkManager::CancelTool() {
  ToolCall([this] {
    if (mode_ == mode::ZoomWindow) {
      CancelZoomWindow();
    } else if (TDocumentTool* tool = Tool()) {
      tool->Cancel();
    } else if (mode_ != mode::None && mode_ != mode::Selection && !temporaryDrag_) {
      // A command without a tool (the camera drags) has nothing to step back: Esc ends it.
      UINotify(kNotifyToolDone);
    }
  });
}

void TWorkManager::WalkKey(int keyCode, bool ctrl) {
  ToolCall([&] {
    if (TDocumentTool* tool = Tool()) tool->Key(keyCode, ctrl);
  });
}

// ---- Camera modes ----

void TWorkManager::CameraHandler() {
  TCameraGL& camera = root_.Camera();
  const int x = event_.X;
  const int y = event_.Y;
  switch (event_.Event) {
    case input::Press:
      if (captured_) return;
      if (Has(input::LeftButton)) {
        dragKind_ = 1;
        captured_ = true;
        idle_ = false;
        switch (mode_) {
          case mode::Orbit:
            camera.BeginOrbit(x, y);
            break;
          case mode::TurnView:
            camera.BeginTurn(x, y);
            break;
          case mode::Pan:
            camera.BeginPan(x, y);
            break;
          default:
            camera.BeginDrag(x, y);
            break;
        }
      } else if (Has(input::RightButton)) {
        UINotify(kNotifyToolDone);
      }
      return;
    case input::Move: {
      if (!captured_) return;
      dragKind_ = 2;
      const bool fast = Has(input::ShiftKey);
      switch (mode_) {
        case mode::Orbit:
          camera.Orbit(x, y);
          break;
        case mode::TurnView:
          camera.TurnView(x, y);
          break;
        case mode::Dolly:
          camera.Dolly(x, y, fast);
          break;
        case mode::Zoom:
          camera.ZoomDrag(y, fast);
          break;
        default:
          camera.Pan(x, y);
          break;
      }
      return;
    }
    case input::Release:
      // A click without movement keeps a camera command dragging until the next release; a
      // middle-button click would otherwise leave the view glued to the pointer.
      if (captured_ && (dragKind_ == 2 || temporaryDrag_)) {
        captured_ = false;
        idle_ = true;
        dragKind_ = 0;
        // The drag's frames were neither cached nor picked: one idle full render brings the
        // picture that quick repaints replay and the pick buffer up to the view.
        root_.Invalidate(dirty::Projection);
      }
      return;
    default:
      return;
  }
}

void TWorkManager::CancelZoomWindow() {
  if (TDocumentTool* tool = Tool()) {
    tool->Cancel();
  } else if (captured_) {
    captured_ = false;
  } else {
    UINotify(kNotifyToolDone);
  }
}

void TWorkManager::ZoomWindowHandler() {
  TDocumentTool* tool = Tool();
  TRubberBand* band = tool != nullptr ? tool->RubberBand() : nullptr;
  const int x = event_.X;
  const int y = event_.Y;
  const bool press = event_.Event == input::Press;
  if (!captured_) {
    if (press && Has(input::LeftButton)) {
      rectX_ = x;
      rectY_ = y;
      if (band != nullptr) band->Begin(x, y);
      captured_ = true;
    } else if (press && Has(input::RightButton)) {
      CancelZoomWindow();
    }
    return;
  }
  if (event_.Event == input::Move) {
    if (band != nullptr) band->Stretch(x, y);
  } else if (press && Has(input::LeftButton)) {
    if (band != nullptr) band->End();
    captured_ = false;
    idle_ = true;
    root_.Camera().ZoomWindow(rectX_, rectY_, x, y);
  } else if (press && Has(input::RightButton)) {
    CancelZoomWindow();
  }
}

}  // namespace homara
