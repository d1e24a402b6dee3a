// TSelectAbleTool: selection follow-up, the name property and the select-first Esc pattern.
#include "tools/SelectAbleTool.h"

#include "editing/RootGL.h"
#include "editing/SelectionLink.h"
#include "editing/TracerLink.h"
#include "foundation/Gbk.h"
#include "scene/BaseObject.h"

namespace homara {

// Keeps a select-first tool in step with the selection. The constructor registers a listener that
// leads to OnPick, which refreshes the count, readiness and hover flag and reports the change. The
// name property reads the selected objects afresh on each call. Picked points form a stack whose
// top is also given to the tracer as its reference, and Cancel unwinds rectangle, points,
// reference, selection and tool in that order.
TSelectAbleTool::TSelectAbleTool(TRootGL& root)
    : TBaseTool(root), rect_(std::make_unique<TScrRectTool>(root, false)) {
  if (TSelectionLink* selection = Selection()) {
    selection->SetPickListener([this](int code) { OnPick(code); });
    selectedCount_ = static_cast<int>(selection->PrimarySelected().size());
  }
  ready_ = selectedCount_ > 0;
}

TSelectAbleTool::~TSelectAbleTool() {
  if (TSelectionLink* selection = Selection()) {
    // The listener captures this object, so it must be withdrawn before the object goes away; a
    // later pick would otherwise call into freed memory.
    selection->SetPickListener(nullptr);
    selection->ClearHoverHits();
    selection->ClearHover();
  }
}

TSelectionLink* TSelectAbleTool::Selection() const { return Root().Selection(); }

void TSelectAbleTool::SelectionReady(bool ready) {
  ready_ = ready;
  if (ready)
    if (TSelectionLink* selection = Selection()) selection->ClearHoverHits();
}

void TSelectAbleTool::OnPick(int code) {
  const TSelectionLink* selection = Selection();
  if (selection == nullptr) return;
  if (code == pickcode::Changed) {
    if (skipNextRead) {
      // The flag works once: it swallows a single change event, leaving count and readiness as
      // they were.
      skipNextRead = false;
      return;
    }
    selectedCount_ = static_cast<int>(selection->PrimarySelected().size());
    // A changed selection has to be confirmed again through SelectionReady(true).
    SelectionReady(false);
    Changing();
  } else if (code == pickcode::Hover) {
    hasHover_ = selection->HasHover();
    Changing();
  }
}

void TSelectAbleTool::GetProperty(int index, TPropertyInfo& info) {
  info = TPropertyInfo{};
  const TSelectionLink* selection = Selection();
  if (index != 1 || selection == nullptr) return;
  const std::vector<TPickAbleObject*> selected = selection->PrimarySelected();
  if (selected.empty()) return;
  bool same = true;
  // A single object always counts as having the same name, so it gets the editable text item.
  for (const TPickAbleObject* object : selected) same = same && object->Name() == selected.front()->Name();
  if (same) {
    info = TPropertyInfo::Make(TPropertyKind::Text, Gbk("名称"));
    info.Text = selected.front()->Name();
  } else {
    info = TPropertyInfo::Make(TPropertyKind::Choice, Gbk("名称"));
    // Value 0 means no entry is chosen, as the choices for differing names count from 1.
    info.Value = 0;
  }
}

void TSelectAbleTool::SetProperty(int index, const TPropertyInfo& info) {
  const TSelectionLink* selection = Selection();
  if (index != 1 || selection == nullptr) return;
  const std::vector<TPickAbleObject*> selected = selection->PrimarySelected();
  if (selected.empty()) return;
  if (info.Kind == TPropertyKind::Text) {
    selected.front()->SetName(info.Text);
  } else if (info.Kind == TPropertyKind::Choice && info.Value >= 1 &&
             info.Value <= static_cast<int>(selected.size())) {
    // Value 2 takes the name of the object at index 1. The name is copied first because the loop
    // also renames the object it came from.
    const std::string name = selected[static_cast<std::size_t>(info.Value - 1)]->Name();
    for (TPickAbleObject* object : selected) object->SetName(name);
  }
}

void TSelectAbleTool::GetChoices(int index, std::string& text) {
  text.clear();
  const TSelectionLink* selection = Selection();
  if (index != 1 || selection == nullptr) return;
  // Duplicate names stay in the list, since SetProperty uses the chosen position to index the
  // selected objects.
  for (const TPickAbleObject* object : selection->PrimarySelected()) {
    if (!text.empty()) text.push_back('\0');
    text += object->Name();
  }
}

void TSelectAbleTool::AddPicked(const TVec3f& point) {
  picked_.push_back(point);
  if (TTracerLink* tracer = Tracer()) tracer->SetReference(point);
}

void TSelectAbleTool::DropLastPicked() {
  // Needs at least one picked point, as pop_back on an empty vector is undefined; Cancel tests for
  // this first.
  picked_.pop_back();
  TTracerLink* tracer = Tracer();
  if (!picked_.empty()) {
    if (tracer != nullptr) tracer->SetReference(picked_.back());
    return;
  }
  if (tracer != nullptr) tracer->ClearReference();
  // With no point left the tool wants a selection again, though the selected objects stay
  // selected.
  ready_ = false;
}

// Each call undoes one step and returns, so the tool finishes only when nothing else is left to
// undo.
void TSelectAbleTool::Cancel() {
  if (rect_->Active()) {
    rect_->Cancel();
    return;
  }
  TTracerLink* tracer = Tracer();
  const std::optional<TVec3f> reference = tracer != nullptr ? tracer->Reference() : std::nullopt;
  if (!picked_.empty()) {
    // With points A and B picked and the reference moved elsewhere, the first call puts it back on
    // B and the next drops B and moves it to A. A reference can only have come from a tracer, so
    // the pointer is not null here.
    if (reference && !(*reference == picked_.back())) {
      tracer->SetReference(picked_.back());
      return;
    }
    DropLastPicked();
    return;
  }
  if (reference) {
    tracer->ClearReference();
    return;
  }
  if (TSelectionLink* selection = Selection();
      selection != nullptr && !selection->PrimarySelected().empty()) {
    selection->ClearSelection();
    return;
  }
  Finish();
}

}  // namespace homara
