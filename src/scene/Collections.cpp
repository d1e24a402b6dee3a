// The notifying operations of the container lists.
#include "scene/Collections.h"

#include "scene/SceneHooks.h"

namespace homara {

int TCollectionGL::AddNotify(TPickAbleObject* object) {
  if (TSceneHooks* hooks = InstalledSceneHooks()) hooks->ObjectAdded(*object);
  return Add(object);
}

void TCollectionGL::InsertNotify(int index, TPickAbleObject* object) {
  if (TSceneHooks* hooks = InstalledSceneHooks()) hooks->ObjectAdded(*object);
  Insert(index, object);
}

int TCollectionGL::RemoveNotify(TPickAbleObject* object) {
  const int index = IndexOf(object);
  if (index < 0) return -1;
  if (TSceneHooks* hooks = InstalledSceneHooks()) hooks->ObjectRemoved(*object);
  // The hook may have changed the list (a vertex whose users let go of it); remove by identity.
  return Remove(object);
}

void TCollectionGL::DeleteNotify(int index) {
  TPickAbleObject* object = Object(index);
  if (TSceneHooks* hooks = InstalledSceneHooks()) {
    if (object != nullptr) hooks->ObjectRemoved(*object);
  }
  const int at = index < Count() && Object(index) == object ? index : IndexOf(object);
  if (at >= 0) Delete(at);
}

void TCollectionGL::FreeItem(TListItem item) { delete item.As<TPickAbleObject>(); }

}  // namespace homara
