// See WorkManagerInput.h.
#include "ui/WorkManagerInput.h"

#include "editing/WorkManager.h"

namespace homara {
namespace {

// Turns each window event into the editor's own input record and forwards the other calls
// unchanged. Dispatch and Record share this one conversion, so the work manager sees the same
// fields either way.
TInputEvent ToInput(const TWorkEvent& e) {
  TInputEvent input;
  // The kind crosses as its number, so the two sides' numbering must stay in step.
  input.Event = static_cast<std::uint8_t>(e.Kind);
  input.Shift = e.Shift;
  input.X = e.X;
  input.Y = e.Y;
  input.Delta = e.Delta;
  input.Text = e.Text;
  return input;
}

}  // namespace

void TWorkManagerInput::Dispatch(const TWorkEvent& event) { work_.Dispatch(ToInput(event)); }
void TWorkManagerInput::Record(const TWorkEvent& event) { work_.Event() = ToInput(event); }
int TWorkManagerInput::Mode() const { return work_.Mode(); }
void TWorkManagerInput::SetMode(int mode) { work_.SetMode(mode); }
bool TWorkManagerInput::Captured() const { return work_.Captured(); }
void TWorkManagerInput::SetCaptured(bool captured) { work_.SetCaptured(captured); }
void TWorkManagerInput::SetIdle(bool idle) { work_.SetIdle(idle); }
void TWorkManagerInput::ResetGesture() { work_.ResetGesture(); }
void TWorkManagerInput::CancelTool() { work_.CancelTool(); }
void TWorkManagerInput::PointerLeft() { work_.PointerLeft(); }
void TWorkManagerInput::WalkKey(int key, bool ctrl) { work_.WalkKey(key, ctrl); }

}  // namespace homara
