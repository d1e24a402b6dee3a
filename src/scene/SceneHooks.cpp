// Storage of the installed scene hooks.
#include "scene/SceneHooks.h"

namespace homara {

namespace {
TSceneHooks* gHooks = nullptr;
}

void InstallSceneHooks(TSceneHooks* hooks) { gHooks = hooks; }
TSceneHooks* InstalledSceneHooks() { return gHooks; }

}  // namespace homara
