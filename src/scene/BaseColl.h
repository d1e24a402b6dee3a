// TbaseColl: the common base of the document's four per-kind containers. A container owns its
// list and every object in it; destroying the container frees them all.
#pragma once

#include <memory>

#include "scene/Collections.h"

namespace homara {

class TbaseColl : public TObjectOwner {
 public:
  ~TbaseColl() override;

  TbaseColl* AsContainer() override { return this; }

  // A hidden container draws nothing.
  bool Visible() const { return visible_; }
  // When it changes: store, then tell the main window (request 69).
  void SetVisible(bool yes);

  int Count() const { return items_->Count(); }
  TPickAbleObject* Items(int index) const { return items_->Object(index); }
  TCollectionGL& List() { return *items_; }
  const TCollectionGL& List() const { return *items_; }

  // Takes ownership: Owner := this, then the document's added hook, then into the list.
  // Kind-specific containers override these to keep the use counts of what an object references.
  virtual void Attach(TPickAbleObject* object);
  // Only when this container is the Owner: Owner := null, the removed hook, out of the list.
  // Ownership passes to the caller (the undo history keeps it). Returns the former index or -1.
  virtual int Detach(TPickAbleObject* object);
  // The same without notification, for undo and loading.
  virtual void AttachSilent(TPickAbleObject* object);
  virtual int DetachSilent(TPickAbleObject* object);

  // Each object in list order: Render if shown, then its ChangeFlags are cleared (they live for
  // one frame). A hidden container only clears the flags.
  virtual void Render();

  // Deletes every object without notification (a new drawing; destruction).
  void FreeObjects();

 protected:
  explicit TbaseColl(std::unique_ptr<TCollectionGL> items);

 private:
  bool visible_ = true;
  std::unique_ptr<TCollectionGL> items_;
};

}  // namespace homara
