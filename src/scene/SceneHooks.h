// The three process-wide hooks through which scene objects tell the document about every edit
// before it happens. The document installs its implementation while it exists; without one,
// scene objects call nothing.
#pragma once

namespace homara {

class TPickAbleObject;
class TEditAbleObject;

class TSceneHooks {
 public:
  virtual ~TSceneHooks() = default;
  // A scene object in a container is about to change; its ChangeFlags already say what, and its
  // fields still hold the old values.
  virtual void ObjectChanged(TPickAbleObject& object) = 0;
  // A tool, the camera, the tracer or the selection manager changed what the option bar shows.
  virtual void EditableChanged(TEditAbleObject& object) = 0;
  // An object is entering a container: its Owner is set, the list does not hold it yet.
  virtual void ObjectAdded(TPickAbleObject& object) = 0;
  // An object is leaving a container: its Owner is already null, the list still holds it.
  virtual void ObjectRemoved(TPickAbleObject& object) = 0;
};

// The one installed instance (null: no document). Not owned; the installer removes it before
// it dies. Single-threaded like the rest of the scene model.
void InstallSceneHooks(TSceneHooks* hooks);
TSceneHooks* InstalledSceneHooks();

}  // namespace homara
