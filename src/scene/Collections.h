// The lists that hold scene objects: plain secondary lists that own nothing (TGLObjectList,
// TGLBaseList) and the list inside a container (TCollectionGL), whose notifying operations tell
// the document that an object enters or leaves it.
#pragma once

#include "foundation/PersistentObjectList.h"
#include "scene/BaseObject.h"

namespace homara {

// A list of scene objects used as a temporary or secondary list; owns nothing.
class TGLObjectList : public TPersistentObjectList {
  HOMARA_PERSISTENT_CLASS(TGLObjectList)

 public:
  using TPersistentObjectList::Add;
  using TPersistentObjectList::IndexOf;
  using TPersistentObjectList::Insert;
  using TPersistentObjectList::Put;
  using TPersistentObjectList::Remove;

  // Scene objects go in as TPickAbleObject* so that the stored address is always that of the
  // base, whatever class the caller holds.
  int Add(TPickAbleObject* object) { return TPersistentObjectList::Add(TListItem(object)); }
  void Insert(int index, TPickAbleObject* object) { TPersistentObjectList::Insert(index, TListItem(object)); }
  void Put(int index, TPickAbleObject* object) { TPersistentObjectList::Put(index, TListItem(object)); }
  int IndexOf(const TPickAbleObject* object) const {
    return TPersistentObjectList::IndexOf(TListItem(object));
  }
  int Remove(const TPickAbleObject* object) { return TPersistentObjectList::Remove(TListItem(object)); }
  bool Contains(const TPickAbleObject* object) const { return IndexOf(object) >= 0; }

  TPickAbleObject* Object(int index) const { return Items(index).As<TPickAbleObject>(); }
  TPickAbleObject* LastObject() const { return Last().As<TPickAbleObject>(); }
};

// The same, as used by the undo history's steps.
class TGLBaseList : public TGLObjectList {
  HOMARA_PERSISTENT_CLASS(TGLBaseList)
};

// The list inside a container. The notifying operations run the document's hook before the list
// changes; the plain Add, Insert and Remove notify nobody (undo and loading use them). The
// container, not this list, sets and clears the objects' Owner.
class TCollectionGL : public TGLObjectList {
  HOMARA_PERSISTENT_CLASS(TCollectionGL)

 public:
  // Added hook, then Add; returns the new index.
  int AddNotify(TPickAbleObject* object);
  // Added hook, then Insert.
  void InsertNotify(int index, TPickAbleObject* object);
  // Removed hook, then Remove; returns the former index. An object the list does not hold is
  // not reported (the undo history would otherwise record a removal that never happened) and
  // gives -1.
  int RemoveNotify(TPickAbleObject* object);
  // Removed hook with the item at index, then deletes it from the list (not freed).
  void DeleteNotify(int index);

  // Deletes every object in the list and empties it (Clean).
  void FreeObjects() { Clean(); }
  // The list's "free" operations delete scene objects: a container owns what it holds.
  void FreeItem(TListItem item) override;
};

// Per-kind lists without behaviour of their own.
class TVertexColl : public TCollectionGL {
  HOMARA_PERSISTENT_CLASS(TVertexColl)
};
class TLineColl : public TCollectionGL {
  HOMARA_PERSISTENT_CLASS(TLineColl)
};
class TMeshColl : public TCollectionGL {
  HOMARA_PERSISTENT_CLASS(TMeshColl)
};
class TSolidColl : public TCollectionGL {
  HOMARA_PERSISTENT_CLASS(TSolidColl)
};
class TVertexList : public TGLObjectList {
  HOMARA_PERSISTENT_CLASS(TVertexList)
};
class TLineList : public TGLObjectList {
  HOMARA_PERSISTENT_CLASS(TLineList)
};
class TMeshList : public TGLObjectList {
  HOMARA_PERSISTENT_CLASS(TMeshList)
};

}  // namespace homara
