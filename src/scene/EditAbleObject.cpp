// The property protocol's do-nothing base and the editable objects' change report.
#include "scene/EditAbleObject.h"

#include "scene/SceneHooks.h"

namespace homara {

void TEditAbleObject::GetProperty(int, TPropertyInfo& info) { info = TPropertyInfo{}; }
void TEditAbleObject::SetProperty(int, const TPropertyInfo&) {}
void TEditAbleObject::GetChoices(int, std::string& text) { text.clear(); }
void TEditAbleObject::GetTitle(std::string& text) { text.clear(); }
int TEditAbleObject::PropertyCount() { return 0; }

void TEditAbleObject::Changing() {
  if (TSceneHooks* hooks = InstalledSceneHooks()) hooks->EditableChanged(*this);
}

}  // namespace homara
