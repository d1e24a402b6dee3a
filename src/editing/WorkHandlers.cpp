// TWorkManager: the handlers of the tool modes, the selection mode, the walk-through and the
// common selection handler of select-first tools.
#include "editing/DocumentTool.h"
#include "editing/EditingConstants.h"
#include "editing/RootGL.h"
#include "editing/RubberBand.h"
#include "editing/SelectionLink.h"
#include "editing/WorkManager.h"
#include "foundation/AppState.h"
#include "foundation/Platform.h"

namespace homara {
namespace {

// These modes get special treatment in ToolHandler: while nothing is captured, a move goes to the
// tool first and only then, if the tool still wants a selection, to CommonSelection.
bool IsModifyMode(int m) {
  return m == mode::Move || m == mode::Rotate || m == mode::Scale || m == mode::Mirror;
}

}  // namespace

// Press, move and typed value go through CommonSelection for as long as the tool wants a
// selection. A release skips that stage and reaches the tool even then.
void TWorkManager::ToolHandler() {
  TDocumentTool* tool = Tool();
  if (tool == nullptr) return;
  const std::uint8_t kind = event_.Event;
  if (kind == input::Move && IsModifyMode(mode_) && !captured_) {
    // The tool follows the pointer and becomes ready as soon as something is selected; only
    // while it is not does the move hover for the selection.
    tool->MouseMove(event_.X, event_.Y);
    const TSelectionLink* selection = root_.Selection();
    const bool any = selection != nullptr && !selection->PrimarySelected().empty();
    // Has is true if either bit is set, so holding Ctrl or Shift alone turns the hint off even
    // with objects selected. Those are the keys CommonSelection reads as add and subtract.
    tool->SelectionHint(any && !Has(input::CtrlKey | input::ShiftKey));
    if (tool->WantsSelection()) CommonSelection();
    return;
  }
  // While a selection rectangle is open, CommonSelection answers false, so the tool sees none of
  // these events until a later press completes the selection.
  if (tool->WantsSelection() && (kind == input::Press || kind == input::Move || kind == input::Value)) {
    if (!CommonSelection()) return;
    // The left press that completed the selection starts the operation; a tool that ended
    // itself meanwhile is not asked again.
    if (switchPending_ || Tool() != tool || kind != input::Press) return;
  }
  const int x = event_.X;
  const int y = event_.Y;
  switch (kind) {
    case input::Press:
      if (Has(input::LeftButton))
        tool->LeftPress(x, y, event_.Shift);
      else if (Has(input::RightButton))
        tool->RightPress(x, y, event_.Shift);
      else
        return;
      // Placing the clipboard or leaving the paste ends its gesture.
      if (mode_ == mode::Paste) idle_ = true;
      return;
    case input::Move:
      // In this mode a move passes only when idle_ is set and captured_ is not; either one out of
      // place drops the event.
      if (mode_ == mode::EditMesh && !(idle_ && !captured_)) return;
      tool->MouseMove(x, y);
      return;
    case input::Release:
      tool->Release(x, y, event_.Shift);
      return;
    case input::Value:
      tool->TypedValue(event_.Text);
      return;
    default:
      return;
  }
}

// Mouse buttons become the same kind of Key calls that WalkKey makes. If several button bits are
// set, left wins over right and right over middle, so one press sends at most one key. The middle
// button arrives here because Run starts no temporary camera drag while walking.
void TWorkManager::WalkHandler() {
  TDocumentTool* tool = Tool();
  if (tool == nullptr) return;
  const bool ctrl = Has(input::CtrlKey);
  if (event_.Event == input::Press) {
    if (Has(input::LeftButton))
      tool->Key(kKeyLeft, ctrl);
    else if (Has(input::RightButton))
      tool->Key(kKeyRight, ctrl);
    else if (Has(input::MiddleButton))
      tool->Key(kKeyUp, ctrl);
  } else if (event_.Event == input::Move) {
    tool->MouseMove(event_.X, event_.Y);
  }
}

void TWorkManager::StartRectangle() {
  rectX_ = event_.X;
  rectY_ = event_.Y;
  if (TDocumentTool* tool = Tool())
    if (TRubberBand* band = tool->RubberBand()) band->Begin(event_.X, event_.Y);
  // Set even without a rubber band: the rectangle then works undrawn, and captured_ is what sends
  // the following events to RectangleEvent.
  captured_ = true;
}

// The rectangle is closed by a second press, not by a release. A left press at (10, 10) that hits
// nothing opens it, the release is ignored, moves stretch it, and a left press at (60, 40) calls
// SelectRect(10, 10, 60, 40).
bool TWorkManager::RectangleEvent() {
  TDocumentTool* tool = Tool();
  TRubberBand* band = tool != nullptr ? tool->RubberBand() : nullptr;
  TSelectionLink* selection = root_.Selection();
  if (event_.Event == input::Move) {
    if (band != nullptr) band->Stretch(event_.X, event_.Y);
    return true;
  }
  if (event_.Event != input::Press) return false;
  if (Has(input::LeftButton)) {
    if (band != nullptr) band->End();
    captured_ = false;
    idle_ = true;
    if (selection != nullptr) {
      // The modifiers of this closing press decide, replacing the mode set when the rectangle was
      // opened. With both keys down, Ctrl wins over Shift.
      int m = selectmode::Replace;
      if (Has(input::CtrlKey))
        m = selectmode::Add;
      else if (Has(input::ShiftKey))
        m = selectmode::Subtract;
      selection->SetSelectMode(m);
      selection->SelectRect(rectX_, rectY_, event_.X, event_.Y);
    }
    return true;
  }
  // A right press abandons the rectangle and leaves the selection as it was.
  if (Has(input::RightButton)) {
    if (band != nullptr && band->Active()) band->End();
    captured_ = false;
    return true;
  }
  return false;
}

// Answers true only for a left press without Ctrl or Shift that lands on a hovered object; each
// other path answers false and keeps the tool waiting.
bool TWorkManager::CommonSelection() {
  TAppState& app = AppState();
  const std::uint8_t operationBefore = app.LastCommand;
  app.LastCommand = operation::CommonSelection;
  // The destructor puts the previous command back on every way out, including the early returns
  // below and an exception.
  struct TRestore {
    TAppState& app;
    std::uint8_t value;
    ~TRestore() { app.LastCommand = value; }
  } restore{app, operationBefore};

  TDocumentTool* tool = Tool();
  TSelectionLink* selection = root_.Selection();
  // The press that closes a rectangle also answers false, so the same click cannot both finish the
  // selection and start the operation.
  if (captured_) {
    RectangleEvent();
    return false;
  }
  switch (event_.Event) {
    case input::Press:
      if (Has(input::LeftButton)) {
        if (selection == nullptr) return false;
        const int m = Has(input::CtrlKey)    ? selectmode::Add
                      : Has(input::ShiftKey) ? selectmode::Subtract
                                             : selectmode::Replace;
        selection->SetSelectMode(m);
        // Flushed before HasHover is asked, because that answer decides between opening a
        // rectangle and selecting by click.
        selection->FlushHover();
        if (!selection->HasHover()) {
          StartRectangle();
          return false;
        }
        // Clicking something already selected skips ClickSelectHover and passes the existing
        // selection on to the tool. SelectionReady comes before ClearHover here and below, so the
        // hover still stands while the tool is told.
        if (m == selectmode::Replace && selection->HoverIsPrimarySelected()) {
          selection->ClearHoverHits();
          tool->SelectionReady(true);
          selection->ClearHover();
          return true;
        }
        selection->ClickSelectHover();
        // With Ctrl or Shift the user is still gathering objects, so the tool is not told it is
        // ready.
        if (m != selectmode::Replace) return false;
        tool->SelectionReady(true);
        selection->ClearHover();
        return true;
      }
      if (Has(input::RightButton)) tool->Cancel();
      return false;
    case input::Move:
      if (selection != nullptr) selection->Hover(event_.X, event_.Y);
      return false;
    case input::Value:
      if (selection != nullptr) selection->SelectByName(event_.Text);
      return false;
    default:
      return false;
  }
}

// Events are offered in a fixed order: to the tool's active handles, then to an open rectangle,
// then to plain selection. The first that applies takes the event whole.
void TWorkManager::SelectionModeHandler() {
  TDocumentTool* tool = Tool();
  TSelectionLink* selection = root_.Selection();
  const bool press = event_.Event == input::Press;
  const bool left = press && Has(input::LeftButton);
  const bool modified = Has(input::CtrlKey | input::ShiftKey | input::AltKey);
  // A left press with Ctrl, Shift or Alt passes by the handles, so objects can be added or removed
  // while handles are shown. Once a handle is grabbed, the press goes to the tool regardless of
  // modifiers.
  const bool handles =
      tool != nullptr && tool->HandlesActive() && !(left && modified && !tool->HandleGrabbed());
  if (handles) {
    switch (event_.Event) {
      case input::Move:
        tool->MouseMove(event_.X, event_.Y);
        return;
      case input::Value:
        tool->TypedValue(event_.Text);
        return;
      case input::Press:
        if (Has(input::LeftButton))
          tool->LeftPress(event_.X, event_.Y, event_.Shift);
        else if (Has(input::RightButton))
          tool->RightPress(event_.X, event_.Y, event_.Shift);
        return;
      case input::Release:
        tool->Release(event_.X, event_.Y, event_.Shift);
        return;
      default:
        return;
    }
  }
  if (captured_) {
    RectangleEvent();
    return;
  }
  switch (event_.Event) {
    case input::Value:
      if (selection != nullptr) selection->SelectByName(event_.Text);
      return;
    case input::Move:
      // With a tool present the move goes to it alone; Hover is called directly only when there is
      // none.
      if (tool != nullptr)
        tool->MouseMove(event_.X, event_.Y);
      else if (selection != nullptr)
        selection->Hover(event_.X, event_.Y);
      return;
    case input::Press:
      if (selection == nullptr) return;
      if (left) {
        // Checked in the order Ctrl, Shift, Alt, so Ctrl+Alt adds. Alternate is available for
        // clicks here but not in CommonSelection or for a rectangle.
        const int m = Has(input::CtrlKey)    ? selectmode::Add
                      : Has(input::ShiftKey) ? selectmode::Subtract
                      : Has(input::AltKey)   ? selectmode::Alternate
                                             : selectmode::Replace;
        selection->SetSelectMode(m);
        // A click that SelectAt does not accept becomes the first corner of a rectangle.
        if (!selection->SelectAt(event_.X, event_.Y)) StartRectangle();
      } else if (Has(input::RightButton)) {
        selection->ClearSelection();
      }
      return;
    default:
      return;
  }
}

}  // namespace homara
