// What the document hands to the undo history while objects change: each report comes before the
// change, so the history can keep the old state. The undo manager implements it; without one,
// nothing is recorded.
#pragma once

namespace homara {

class TPickAbleObject;

class TUndoRecorder {
 public:
  virtual ~TUndoRecorder() = default;
  // Snapshot of an object about to change (its fields still hold the old values).
  virtual void RecordChanged(TPickAbleObject& object) = 0;
  // An object entering a container. The history marks what it records in UndoState.
  virtual void RecordAdded(TPickAbleObject& object) = 0;
  // An object leaving a container. An object recorded here belongs to the history from now on
  // (UndoState is not recycle::None); anything else is the caller's to free.
  virtual void RecordRemoved(TPickAbleObject& object) = 0;
  // Ends the open step (after each full repaint).
  virtual void CloseStep() = 0;
  // Frees every step and sets the position to 0 (new drawing, open).
  virtual void FreeAll() = 0;
};

}  // namespace homara
