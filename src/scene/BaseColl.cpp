// The per-kind container base: ownership, notifying attach and detach, the render pass.
#include "scene/BaseColl.h"

#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "scene/SceneConstants.h"

namespace homara {

TbaseColl::TbaseColl(std::unique_ptr<TCollectionGL> items) : items_(std::move(items)) {}

TbaseColl::~TbaseColl() { items_->FreeObjects(); }

void TbaseColl::SetVisible(bool yes) {
  // Setting the same value again sends no request.
  if (yes == visible_) return;
  visible_ = yes;
  UIRequest(kRequestRefreshSolids, this);
}

void TbaseColl::Attach(TPickAbleObject* object) {
  // Set before the list notifies, so whatever the notification runs already finds this container
  // as the Owner.
  object->SetOwner(this);
  items_->AddNotify(object);
}

int TbaseColl::Detach(TPickAbleObject* object) {
  // An object held elsewhere keeps its Owner and stays in its list.
  if (object->Owner() != this) return -1;
  object->SetOwner(nullptr);
  return items_->RemoveNotify(object);
}

void TbaseColl::AttachSilent(TPickAbleObject* object) {
  object->SetOwner(this);
  items_->Add(object);
}

int TbaseColl::DetachSilent(TPickAbleObject* object) {
  // Unlike Detach, a different Owner does not stop the removal; it is merely left in place.
  if (object->Owner() == this) object->SetOwner(nullptr);
  return items_->Remove(object);
}

void TbaseColl::Render() {
  const int n = items_->Count();
  for (int i = 0; i < n; ++i) {
    TPickAbleObject* object = items_->Object(i);
    if (visible_ && object->IsShown()) object->Render();
    // Cleared after Render, which may still read the flags, and for hidden objects too, so that
    // old flags do not pile up until they are shown.
    object->ClearChangeFlags();
  }
}

void TbaseColl::FreeObjects() { items_->FreeObjects(); }

}  // namespace homara
