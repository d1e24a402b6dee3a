// TWorkManager: the switchboard of interactive editing. Holds the mode number and the input event
// record and routes every viewport event and typed value to the handler of the current mode:
// camera modes drive the camera, the selection mode goes to the selection manager, every other
// mode to the current tool.
//
// How the main window drives it (everything on the UI thread):
//  - press / release: stop the move timer, fill Event() (kind 1 / 3, X, Y, Shift = modifiers plus
//    the button's bit) and call Dispatch();
//  - move: unless the settle timer runs, fill kind 2 and (re)start the 10 ms timer; Dispatch()
//    when it fires;
//  - wheel: if the settle timer is idle remember Captured(); fill kind 4 with Delta, Dispatch(),
//    (re)start the 200 ms settle timer; when it fires: Event().Event = input::WheelDone,
//    SetCaptured(remembered), SetIdle(true), invalidate the viewport;
//  - resize: Event().Event = input::Resizing, restart the settle timer; on firing ResizeDone;
//  - Escape: CancelTool(); typed values: kind 8 with Text, then Dispatch();
//  - mode commands: SetMode(tag & 0xFF); view commands: ResetGesture() first.
#pragma once

#include <cstdint>
#include <functional>

#include "editing/InputEvent.h"

namespace homara {

class TCameraGL;
class TDocumentTool;
class TEditAbleObject;
class TRootGL;

// What the option bar is told to show: a property object, or the camera (which speaks its own
// protocol), or nothing.
struct TEditTarget {
  TEditAbleObject* Object = nullptr;
  TCameraGL* Camera = nullptr;
  bool Empty() const { return Object == nullptr && Camera == nullptr; }
};

class TWorkManager {
 public:
  explicit TWorkManager(TRootGL& root);
  TWorkManager(const TWorkManager&) = delete;
  TWorkManager& operator=(const TWorkManager&) = delete;

  TRootGL& Root() const { return root_; }
  int Mode() const { return mode_; }
  // The mode a middle-button camera drag returns to; 0 when none runs.
  int SavedMode() const { return savedMode_; }
  int DragKind() const { return dragKind_; }
  bool Captured() const { return captured_; }
  void SetCaptured(bool captured) { captured_ = captured; }
  bool Idle() const { return idle_; }
  void SetIdle(bool idle) { idle_ = idle; }

  // The record the main window fills before Dispatch.
  TInputEvent& Event() { return event_; }
  const TInputEvent& Event() const { return event_; }

  // Runs the handler for the event in the record.
  void Dispatch();
  // Stores the event in the record, then Dispatch.
  void Dispatch(const TInputEvent& event);

  // Switches mode and tool; nothing happens for the current mode. Called while a tool handles an
  // event (a tool that ends itself), the tool switch waits until that event has returned.
  void SetMode(int mode);
  // A half-finished camera drag cannot continue after a view command.
  void ResetGesture();
  // Escape: the current tool's Cancel; a mode without a tool ends (UINotify 20).
  void CancelTool();
  // The walk-through's arrow keys (virtual key codes).
  void WalkKey(int keyCode, bool ctrl);
  // Around a document Clear: the tool goes before the objects it may hold (the option bar lets go
  // of it first), and afterwards the current mode starts a fresh one. Without the restart the
  // selection command was left without its tool after 重置 or 打开, since selecting the mode it
  // was already in does nothing.
  void DropTool();
  void RestartTool();
  // The pointer left the viewport: outside a drag or rubber band, the hover ends, so the option
  // bar shows the selection again and nothing stays highlighted under a pointer that is gone.
  void PointerLeft();

  // What the option bar shows for the current mode: nothing for mode 0, the camera for 10 to 15,
  // the selection manager for 25 (when attached), the current tool otherwise.
  TEditTarget EditTarget() const;
  // The option bar's entry; told nothing first, then the new target, on every mode change.
  std::function<void(const TEditTarget&)> OnModeChange;

 private:
  template <class F>
  void ToolCall(F&& step);
  void Run();
  void ApplyPendingSwitch();
  void CameraHandler();
  void ZoomWindowHandler();
  void ToolHandler();
  void SelectionModeHandler();
  void WalkHandler();
  // The common selection handler; true when the tool may proceed.
  bool CommonSelection();
  // Rubber-band rectangle of the selection handlers while captured (Alt is not looked at when it
  // ends); true when it took the event.
  bool RectangleEvent();
  void StartRectangle();
  // Right press or Esc of the zoom window: the tool's Cancel, or the same pattern without a tool.
  void CancelZoomWindow();
  TDocumentTool* Tool() const;
  bool Walking() const;
  bool Has(std::uint32_t bits) const { return (event_.Shift & bits) != 0; }

  TRootGL& root_;
  std::uint8_t mode_ = 0;
  std::uint8_t savedMode_ = 0;
  std::uint8_t dragKind_ = 0;
  bool captured_ = false;
  bool idle_ = true;
  // A middle-button drag runs (mode 0 may be the mode it returns to).
  bool temporaryDrag_ = false;
  TInputEvent event_;
  // First corner of a zoom window or selection rectangle, window pixels.
  int rectX_ = 0;
  int rectY_ = 0;
  // Tool calls on the stack, and a tool switch waiting for them to return.
  int toolCalls_ = 0;
  bool switchPending_ = false;
};

}  // namespace homara
