// The seam between the main window's input routing and the work manager: the event record the
// window fills, and the few operations it calls. Until the work manager exists, a stand-in keeps
// the mode and runs typed quick commands and wheel zoom; everything else is dropped.
#pragma once

#include <cstdint>
#include <string>

namespace homara {

class TRootGL;

// Event kinds of the work manager's record.
enum TWorkEventKind : int {
  kEventNone = 0,
  kEventPress = 1,
  kEventMove = 2,
  kEventRelease = 3,
  kEventWheel = 4,
  kEventWheelDone = 5,
  kEventResize = 6,
  kEventResizeDone = 7,
  kEventValue = 8,
};

// Modifier and button bits of TWorkEvent::Shift.
enum TShiftBits : std::uint32_t {
  kShiftKey = 0x01,
  kAltKey = 0x02,
  kCtrlKey = 0x04,
  kLeftButton = 0x08,
  kRightButton = 0x10,
  kMiddleButton = 0x20,
};

struct TWorkEvent {
  int Kind = kEventNone;
  int X = 0;  // viewport pixels, origin top-left
  int Y = 0;
  std::uint32_t Shift = 0;  // modifiers and buttons (pointer events)
  int Delta = 0;            // wheel delta (kind 4), 120 per notch
  std::string Text;         // the typed value (kind 8), GBK
};

class TWorkInput {
 public:
  virtual ~TWorkInput() = default;
  // Keeps the record as the current event and runs the handler of the current mode.
  virtual void Dispatch(const TWorkEvent& event) = 0;
  // Keeps the record without running anything (a settled wheel or resize).
  virtual void Record(const TWorkEvent& event) = 0;
  virtual int Mode() const = 0;
  virtual void SetMode(int mode) = 0;
  virtual bool Captured() const = 0;
  virtual void SetCaptured(bool captured) = 0;
  virtual void SetIdle(bool idle) = 0;
  // A half-finished camera drag cannot continue after a view command.
  virtual void ResetGesture() = 0;
  // The pick buffer and snap positions must be rebuilt after the next full paint.
  virtual void MarkPickingStale() = 0;
  virtual bool PickingStale() const = 0;
  // After a full paint: rebuild the picking data (and clear the stale mark).
  virtual void RefreshPicking() = 0;
  // Escape: the current tool's Cancel.
  virtual void CancelTool() = 0;
  // The pointer left the viewport.
  virtual void PointerLeft() = 0;
  // The walk-through's arrow keys (virtual key codes).
  virtual void WalkKey(int key, bool ctrl) = 0;
};

// Stands in for the work manager until it exists.
class TFallbackWorkInput final : public TWorkInput {
 public:
  explicit TFallbackWorkInput(TRootGL* root) : root_(root) {}

  void Dispatch(const TWorkEvent& event) override;
  void Record(const TWorkEvent& event) override { event_ = event; }
  int Mode() const override { return mode_; }
  void SetMode(int mode) override;
  bool Captured() const override { return captured_; }
  void SetCaptured(bool captured) override { captured_ = captured; }
  void SetIdle(bool idle) override { idle_ = idle; }
  void ResetGesture() override;
  void MarkPickingStale() override { stale_ = true; }
  bool PickingStale() const override { return stale_; }
  void RefreshPicking() override { stale_ = false; }
  void CancelTool() override;
  void PointerLeft() override {}
  void WalkKey(int, bool) override {}

  const TWorkEvent& Event() const { return event_; }
  bool Idle() const { return idle_; }
  int DispatchCount() const { return dispatched_; }

 private:
  TRootGL* root_;
  TWorkEvent event_;
  int mode_ = 0;
  bool captured_ = false;
  bool idle_ = true;
  bool stale_ = false;
  int dispatched_ = 0;
};

}  // namespace homara
