// See ModeGLList.h.
#include "editing/ModeGLList.h"

#include <algorithm>
#include <unordered_set>

#include "editing/SelectState.h"
#include "scene/BaseObject.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

// Modes 0 to 3 let a pick through; from this value on, Apply throws it away.
constexpr std::uint8_t kLockedModes = 4;

bool IsLineKind(const TPickAbleObject* o) { return IsLineKind(o->Kind()); }

void SetState(TPickAbleObject* o, std::uint8_t state) { o->SetEditState(state); }

// A line of the selection whose vertices are all selected or complete is complete itself.
void ReEvaluateCompleteness(const TPickList& items) {
  for (TPickAbleObject* o : items) {
    if (!IsLineKind(o) || selectstate::Committed(o->EditState()) != edit::Partial) continue;
    const auto* line = static_cast<const TLineGL*>(o);
    // A line without vertices would pass the loop untested, so it starts out as not complete.
    bool all = line->VertexCount() > 0;
    for (int i = 0; i < line->VertexCount() && all; ++i)
      all = selectstate::Committed(line->Vertex(i)->EditState()) >= edit::Complete;
    // Only the pending part of the old state is kept, so Complete takes the place of the committed
    // Partial.
    if (all) SetState(o, static_cast<std::uint8_t>(selectstate::Pending(o->EditState()) | edit::Complete));
  }
}

}  // namespace

void SortByDescendingKind(TPickList& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const TPickAbleObject* a, const TPickAbleObject* b) { return a->Kind() > b->Kind(); });
}

bool TModeGLList::Contains(const TPickAbleObject* object) const {
  return std::find(items_.begin(), items_.end(), object) != items_.end();
}

bool TModeGLList::Apply(TPickList& candidates) {
  if (selectMode_ >= kLockedModes) {
    // The candidates already carry pending levels; left in place, these would leak into a later
    // commit.
    for (TPickAbleObject* o : candidates) SetState(o, selectstate::ClearPending(o->EditState()));
    candidates.clear();
    return false;
  }
  // Tested before the mode, so an empty pick clears the selection in add and subtract modes too.
  if (candidates.empty()) {
    if (items_.empty()) return false;
    Clear();
    return true;
  }
  switch (selectMode_) {
    case 1:
      ApplyAdd(candidates);
      break;
    case 2:
      ApplySubtract(candidates);
      break;
    default:
      ApplyReplace(candidates);
      break;
  }
  candidates.clear();
  Changed();
  return true;
}

void TModeGLList::ApplyReplace(TPickList& candidates) {
  // Old objects lose only their committed levels: one picked again carries pending levels now.
  for (TPickAbleObject* o : items_) SetState(o, selectstate::ClearCommitted(o->EditState()));
  items_ = candidates;
  SortByDescendingKind(items_);
  for (TPickAbleObject* o : items_) SetState(o, selectstate::Commit(o->EditState()));
}

void TModeGLList::ApplyAdd(TPickList& candidates) {
  // Seeded with the current items, the set rejects both objects already selected and duplicates
  // among the candidates.
  std::unordered_set<const TPickAbleObject*> present(items_.begin(), items_.end());
  for (TPickAbleObject* o : candidates)
    if (present.insert(o).second) items_.push_back(o);
  // Stable: the line first in the line range before stays first.
  SortByDescendingKind(items_);
  for (TPickAbleObject* o : items_) SetState(o, selectstate::Merge(o->EditState()));
  // Must follow the merge, since it reads the vertices' committed levels: a partial line with one
  // end selected earlier and the other end now becomes complete here.
  ReEvaluateCompleteness(items_);
}

void TModeGLList::ApplySubtract(TPickList& candidates) {
  std::unordered_set<const TPickAbleObject*> picked;
  for (TPickAbleObject* o : candidates) {
    if (Contains(o))
      picked.insert(o);
    else
      SetState(o, 0);
  }
  TPickList rejudge;
  for (TPickAbleObject* o : items_) {
    const std::uint8_t state = o->EditState();
    if (selectstate::IsPrimarySelected(state) && picked.count(o) == 0) {
      // Pending again so that the closure rules bring its parts back in.
      SetState(o, edit::PendingPrimary);
      rejudge.push_back(o);
    } else if (o->Kind() == TObjectKind::Vertex || o->Kind() >= TObjectKind::Ghost) {
      SetState(o, 0);
    } else {
      SetState(o, edit::PendingPartial);
      rejudge.push_back(o);
    }
  }
  SortByDescendingKind(rejudge);
  ApplyClosureRules(rejudge, lines_, meshes_);
  items_.clear();
  for (TPickAbleObject* o : rejudge) {
    SetState(o, selectstate::Commit(o->EditState()));
    if (o->EditState() != 0) items_.push_back(o);
  }
  SortByDescendingKind(items_);
}

void TModeGLList::Clear() {
  const bool had = !items_.empty();
  for (TPickAbleObject* o : items_) SetState(o, 0);
  items_.clear();
  if (had) Changed();
}

void TModeGLList::Forget(const TPickAbleObject* object) {
  const auto at = std::find(items_.begin(), items_.end(), object);
  if (at == items_.end()) return;
  // Erasing keeps the order, so only the range starts need recomputing.
  items_.erase(at);
  UpdateRanges();
}

void TModeGLList::Changed() {
  // The ranges come first so that OnChange sees indices matching the new items.
  UpdateRanges();
  if (OnChange) OnChange();
}

// In a list sorted by descending kind, the count of items at or above a kind is the index of the
// first item below it. One solid, two faces, three lines and a vertex give 1, 3 and 6.
void TModeGLList::UpdateRanges() {
  meshStart_ = lineStart_ = vertexStart_ = 0;
  for (const TPickAbleObject* o : items_) {
    if (o->Kind() >= TObjectKind::Group) ++meshStart_;
    if (o->Kind() >= TObjectKind::Contour) ++lineStart_;
    if (o->Kind() >= TObjectKind::OpenLine) ++vertexStart_;
  }
}

}  // namespace homara
