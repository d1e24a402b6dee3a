// TRecycleManager: undo and redo. Every report of the document's hooks lands in the open step
// (TRecycleStation); a step closes after each idle full repaint, so one step is everything done
// between two moments of rest. Applying a step backwards or forwards is the same operation:
// presence entries take objects out of or put them back into the document, snapshot entries
// exchange the live object's state with the stored one.
//
// Ownership. A step owns its snapshots and every object that is out of the document because of
// it (a removed object, or an added object after undo); freeing the step frees them. Objects in
// the document belong to their containers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "editing/UndoRecorder.h"

namespace homara {

class TPickAbleObject;

// LastCommand of the undo and redo commands (the run log's operation code).
inline constexpr std::uint8_t kCommandUndo = 9;
inline constexpr std::uint8_t kCommandRedo = 10;

// How an object is reported to Record.
enum class TRecordHow : std::uint8_t { Changed = 1, Added = 2, Removed = 3 };

// One object's entry in a step.
struct TRecycleEntry {
  enum class TWhat : std::uint8_t {
    Presence,   // applying moves the object in or out; State says where it is now
    Snapshot,   // applying exchanges the live object's state with Copy
    Discarded,  // added and removed within the step: nothing to apply, the step owns the object
    Dropped,    // removed and added again within the step: no trace left
  };
  TPickAbleObject* Live = nullptr;
  // Snapshot: the other state. Presence of an object changed and then removed in the open step:
  // the state it had when it was removed, brought back if it is added again before the close.
  std::unique_ptr<TPickAbleObject> Copy;
  TWhat What = TWhat::Presence;
  // Presence: 0 = in the document (applying takes it out), 1 = out (applying puts it back).
  std::uint8_t State = 0;
};

class TRecycleStation {
 public:
  TRecycleStation() = default;
  TRecycleStation(const TRecycleStation&) = delete;
  TRecycleStation& operator=(const TRecycleStation&) = delete;
  // Frees the snapshots only; the objects the step owns are freed by the manager, which knows
  // whether another step still holds them.
  ~TRecycleStation();

  int Count() const { return static_cast<int>(entries_.size()); }
  const TRecycleEntry& Entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }
  TRecycleEntry& Entry(int index) { return entries_[static_cast<std::size_t>(index)]; }

  TRecycleEntry& Add(TPickAbleObject* live, TRecycleEntry::TWhat what, std::uint8_t state);
  // The open step's entry of an object, or null.
  TRecycleEntry* Find(const TPickAbleObject* object);
  // At the close: dropped entries go, the object index and leftover copies of presence entries
  // are no longer needed, and every object's mark returns to 0.
  void Close();
  // Whether applying the entry leaves the object outside the document, owned by this step.
  static bool OwnsObject(const TRecycleEntry& entry);

 private:
  std::vector<TRecycleEntry> entries_;
  // Only while the step is open: where each object's entry is.
  std::unordered_map<const TPickAbleObject*, std::size_t> index_;
};

class TRecycleManager final : public TUndoRecorder {
 public:
  using TObjectCallback = std::function<bool(TPickAbleObject&)>;

  TRecycleManager();
  ~TRecycleManager() override;
  TRecycleManager(const TRecycleManager&) = delete;
  TRecycleManager& operator=(const TRecycleManager&) = delete;

  // ---- TUndoRecorder ----
  void RecordChanged(TPickAbleObject& object) override { Record(&object, TRecordHow::Changed); }
  void RecordAdded(TPickAbleObject& object) override { Record(&object, TRecordHow::Added); }
  void RecordRemoved(TPickAbleObject& object) override { Record(&object, TRecordHow::Removed); }
  void CloseStep() override;
  void FreeAll() override { Clear(); }

  // Ignored while not recording or for null. Unexpected sequences write a run-log diagnostic.
  void Record(TPickAbleObject* object, TRecordHow how);
  // An open step is closed first, so that it is undone as a whole. An exception while applying
  // is fatal (code 5, redo 6) and recording stays off.
  void Undo();
  void Redo();
  // Stores the position; when it changed, tells the main window what is possible (UINotify 7-10).
  void SetPosition(int position);
  // Frees every step; position 0. Undo and redo are reported unavailable when they were not.
  void Clear();

  int Position() const { return position_; }
  bool Closed() const { return closed_; }
  bool Recording() const { return recording_ && suspended_ == 0; }
  int StepCount() const { return static_cast<int>(steps_.size()); }
  const TRecycleStation& Step(int index) const { return *steps_[static_cast<std::size_t>(index)]; }
  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ < StepCount(); }
  // UndoLevels of the display settings; at least 1.
  static int MaxSteps();

  // Loading and other bulk work that must not become undo history. Nests.
  void Suspend() { ++suspended_; }
  void Resume() {
    if (suspended_ > 0) --suspended_;
  }

  // The document's silent moves (RemoveObject, InsertObject). False: the object stays put.
  TObjectCallback OnRemove;
  TObjectCallback OnInsert;
  // Where diagnostics go; the run log unless replaced (tests).
  std::function<void(std::uint8_t code)> OnDiagnostic;

 private:
  void OpenStep();
  void Apply(TRecycleEntry& entry);
  void Diagnose(std::uint8_t code);
  // Frees steps [from, to) and the objects only they own.
  void FreeSteps(int from, int to);

  int position_ = 0;
  bool closed_ = true;
  bool recording_ = true;
  int suspended_ = 0;
  std::vector<std::unique_ptr<TRecycleStation>> steps_;
};

// Recording off for the guard's lifetime (a project being read, bulk moves).
class TRecordingPause {
 public:
  explicit TRecordingPause(TRecycleManager& manager) : manager_(manager) { manager_.Suspend(); }
  ~TRecordingPause() { manager_.Resume(); }
  TRecordingPause(const TRecordingPause&) = delete;
  TRecordingPause& operator=(const TRecordingPause&) = delete;

 private:
  TRecycleManager& manager_;
};

}  // namespace homara
