// Undo and redo: recording the hooks' reports into steps, closing, applying, freeing.
#include "editing/RecycleManager.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

#include "editing/EditingConstants.h"
#include "editing/EditingState.h"
#include "foundation/AppState.h"
#include "foundation/IniRecord.h"
#include "foundation/RunLog.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "scene/BaseObject.h"
#include "scene/SceneConstants.h"
#include "scene/SceneOperations.h"

namespace homara {
namespace {

using TWhat = TRecycleEntry::TWhat;

// Diagnostic sub-codes of unexpected recording sequences (the run log's fourth byte).
namespace diag {
inline constexpr std::uint8_t FreeOldest = 0;
inline constexpr std::uint8_t AddedTwice = 1;
inline constexpr std::uint8_t AddedThenRemoved = 2;
inline constexpr std::uint8_t ChangedThenAdded = 3;
inline constexpr std::uint8_t RemovedThenAdded = 4;
inline constexpr std::uint8_t RemovedThenChanged = 5;
inline constexpr std::uint8_t RemovedTwice = 6;
}  // namespace diag

// Swaps the whole persistent state of the stored copy and the live object; the live object keeps
// its identity (owner, use count, group membership, address). An attached line holds a use on each
// of its vertices, so the class's own Exchange moves those uses with the vertex lists; a detached
// object holds none and swaps through the plain three-way Assign.
void ExchangeState(TPickAbleObject& copy, TPickAbleObject& live) {
  if (live.Owner() != nullptr)
    copy.Exchange(live);
  else
    copy.TPickAbleObject::Exchange(live);
  // Assign leaves names alone (Duplicate names its copies itself), but a name is part of the state.
  const std::string liveName = live.Name();
  live.SetName(copy.Name());
  copy.SetName(liveName);
}

std::uint8_t MarkOf(const TRecycleEntry* entry) {
  if (entry == nullptr) return recycle::None;
  if (entry->What == TWhat::Snapshot) return recycle::Changed;
  if (entry->What == TWhat::Presence && entry->State == 0) return recycle::Added;
  return recycle::Removed;
}

}  // namespace

// ---- TRecycleStation ----

TRecycleStation::~TRecycleStation() = default;

TRecycleEntry& TRecycleStation::Add(TPickAbleObject* live, TWhat what, std::uint8_t state) {
  index_[live] = entries_.size();
  TRecycleEntry& entry = entries_.emplace_back();
  entry.Live = live;
  entry.What = what;
  entry.State = state;
  return entry;
}

TRecycleEntry* TRecycleStation::Find(const TPickAbleObject* object) {
  const auto at = index_.find(object);
  if (at == index_.end()) return nullptr;
  TRecycleEntry& entry = entries_[at->second];
  return entry.What == TWhat::Dropped ? nullptr : &entry;
}

void TRecycleStation::Close() {
  std::erase_if(entries_, [](const TRecycleEntry& e) { return e.What == TWhat::Dropped; });
  for (TRecycleEntry& entry : entries_) {
    entry.Live->SetUndoState(recycle::None);
    if (entry.What != TWhat::Snapshot) entry.Copy.reset();
  }
  index_.clear();
}

bool TRecycleStation::OwnsObject(const TRecycleEntry& entry) {
  return entry.What == TWhat::Discarded || (entry.What == TWhat::Presence && entry.State == 1);
}

// ---- TRecycleManager ----

TRecycleManager::TRecycleManager() : OnDiagnostic([](std::uint8_t code) { WriteRunLog(code); }) {}

TRecycleManager::~TRecycleManager() { FreeSteps(0, StepCount()); }

int TRecycleManager::MaxSteps() { return std::max<int>(1, IniRecord().UndoLevels); }

void TRecycleManager::Diagnose(std::uint8_t code) {
  if (OnDiagnostic) OnDiagnostic(code);
}

void TRecycleManager::FreeSteps(int from, int to) {
  from = std::max(from, 0);
  to = std::min(to, StepCount());
  if (from >= to) return;
  std::vector<std::unique_ptr<TRecycleStation>> freed;
  for (int i = from; i < to; ++i) freed.push_back(std::move(steps_[static_cast<std::size_t>(i)]));
  steps_.erase(steps_.begin() + from, steps_.begin() + to);
  // An object taken out in one step can come back in a later one (a tool that kept it): it is
  // freed only when no remaining step knows it and it is really out of the document, and only once
  // however many freed steps hold it.
  std::unordered_set<TPickAbleObject*> owned;
  for (const auto& step : freed)
    for (int i = 0; i < step->Count(); ++i)
      if (TRecycleStation::OwnsObject(step->Entry(i))) owned.insert(step->Entry(i).Live);
  if (!owned.empty()) {
    for (const auto& step : steps_)
      for (int i = 0; i < step->Count(); ++i) owned.erase(step->Entry(i).Live);
  }
  // Snapshots first: a stored line may point at a vertex freed below (it never reads it).
  freed.clear();
  for (TPickAbleObject* object : owned)
    if (object->Owner() == nullptr) TPickAbleObject::Free(object);
}

void TRecycleManager::OpenStep() {
  FreeSteps(position_, StepCount());
  // A loop, not one step: the limit may have been lowered meanwhile.
  while (position_ >= MaxSteps()) {
    try {
      FreeSteps(0, 1);
      --position_;
    } catch (...) {
      Diagnose(diag::FreeOldest);
      break;
    }
  }
  steps_.push_back(std::make_unique<TRecycleStation>());
  closed_ = false;
}

void TRecycleManager::Record(TPickAbleObject* object, TRecordHow how) {
  if (!Recording() || object == nullptr) return;
  if (closed_) OpenStep();
  TRecycleStation& step = *steps_.back();
  TRecycleEntry* entry = step.Find(object);
  // The entry is the truth; the object's mark only mirrors it for the document (DeleteObject), and
  // a mark that something else cleared or left behind must not make the step hold an object twice.
  const std::uint8_t mark = MarkOf(entry);
  switch (mark) {
    case recycle::None:
      if (how == TRecordHow::Changed) {
        TRecycleEntry& e = step.Add(object, TWhat::Snapshot, 0);
        e.Copy = Duplicate(*object);
        object->SetUndoState(recycle::Changed);
      } else if (how == TRecordHow::Added) {
        step.Add(object, TWhat::Presence, 0);
        object->SetUndoState(recycle::Added);
      } else {
        step.Add(object, TWhat::Presence, 1);
        object->SetUndoState(recycle::Removed);
      }
      return;
    case recycle::Changed:
      if (how == TRecordHow::Added) {
        Diagnose(diag::ChangedThenAdded);
      } else if (how == TRecordHow::Removed) {
        // It leaves in its state before the step; the state it had now waits in the copy in case it
        // comes back within the step. Its own reports are not this step's business meanwhile.
        TRecordingPause pause(*this);
        ExchangeState(*entry->Copy, *object);
        entry->What = TWhat::Presence;
        entry->State = 1;
        object->SetUndoState(recycle::Removed);
      }
      return;
    case recycle::Added:
      if (how == TRecordHow::Added) {
        Diagnose(diag::AddedTwice);
      } else if (how == TRecordHow::Removed) {
        // Added and removed cancel out, but nothing else frees the object now: the step keeps it.
        Diagnose(diag::AddedThenRemoved);
        entry->What = TWhat::Discarded;
        object->SetUndoState(recycle::Removed);
      }
      return;
    case recycle::Removed:
      if (how == TRecordHow::Changed) {
        Diagnose(diag::RemovedThenChanged);
      } else if (how == TRecordHow::Removed) {
        Diagnose(diag::RemovedTwice);
      } else {
        Diagnose(diag::RemovedThenAdded);
        // Back in the document: an entry that would put it back once more (or free it with the
        // step) must go.
        if (entry->What == TWhat::Discarded) {
          entry->What = TWhat::Presence;
          entry->State = 0;
          object->SetUndoState(recycle::Added);
        } else if (entry->Copy != nullptr) {
          TRecordingPause pause(*this);
          ExchangeState(*entry->Copy, *object);
          entry->What = TWhat::Snapshot;
          object->SetUndoState(recycle::Changed);
        } else {
          entry->What = TWhat::Dropped;
          object->SetUndoState(recycle::None);
        }
      }
      return;
    default:
      return;
  }
}

void TRecycleManager::CloseStep() {
  if (!Recording() || closed_) return;
  closed_ = true;
  steps_.back()->Close();
  SetPosition(position_ + 1);
}

void TRecycleManager::Apply(TRecycleEntry& entry) {
  switch (entry.What) {
    case TWhat::Snapshot:
      ExchangeState(*entry.Copy, *entry.Live);
      return;
    case TWhat::Presence:
      if (entry.State == 0) {
        if (OnRemove && OnRemove(*entry.Live)) entry.State = 1;
      } else {
        if (OnInsert && OnInsert(*entry.Live)) entry.State = 0;
      }
      return;
    case TWhat::Discarded:
    case TWhat::Dropped:
      return;
  }
}

void TRecycleManager::Undo() {
  if (!recording_) return;  // inside undo or redo, or stopped by a fatal failure
  if (!closed_) CloseStep();
  recording_ = false;
  try {
    if (position_ > 0) {
      TRecycleStation& step = *steps_[static_cast<std::size_t>(position_ - 1)];
      for (int i = step.Count() - 1; i >= 0; --i) Apply(step.Entry(i));
      SetPosition(position_ - 1);
    }
  } catch (...) {
    ReportFatal(fatal::Undo);
    return;
  }
  recording_ = true;
}

void TRecycleManager::Redo() {
  if (!recording_) return;
  if (!closed_) CloseStep();
  recording_ = false;
  try {
    if (position_ < StepCount()) {
      TRecycleStation& step = *steps_[static_cast<std::size_t>(position_)];
      for (int i = 0; i < step.Count(); ++i) Apply(step.Entry(i));
      SetPosition(position_ + 1);
    }
  } catch (...) {
    ReportFatal(fatal::Redo);
    return;
  }
  recording_ = true;
}

void TRecycleManager::SetPosition(int position) {
  if (position == position_) return;
  position_ = position;
  const int steps = StepCount();
  if (position_ == 0)
    UINotify(steps == 0 ? kNotifyUndoNone : kNotifyRedoOnly);
  else if (position_ >= steps)
    UINotify(kNotifyUndoOnly);
  else
    UINotify(kNotifyUndoRedo);
}

void TRecycleManager::Clear() {
  const bool hadAny = position_ != 0 || !steps_.empty();
  // The objects of an open step are still in the document: their marks must not outlive it.
  if (!closed_ && !steps_.empty()) steps_.back()->Close();
  closed_ = true;
  FreeSteps(0, StepCount());
  position_ = 0;
  // Also when every step was undone: the position stays 0, but redo was still on offer.
  if (hadAny) UINotify(kNotifyUndoNone);
}

}  // namespace homara
