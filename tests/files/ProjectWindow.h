// The main window as the project file sees it, for the file tests: it answers the save's requests
// (hidden list, saved views, note) and keeps what loading hands over.
#pragma once

#include <string>
#include <vector>

#include "FakeUI.h"
#include "foundation/UICodes.h"
#include "render/SavedViews.h"

namespace homara {

class TPickAbleObject;

struct TProjectWindow : TFakeUI {
  TProjectWindow() {
    Answer(kRequestHiddenList, [this](void* data) {
      *static_cast<std::vector<TPickAbleObject*>*>(data) = Hidden;
      return !Hidden.empty();
    });
    Answer(kRequestSavedViews, [this](void* data) {
      *static_cast<const TSavedViews**>(data) = &Views;
      return true;
    });
    Answer(kRequestNoteText, [this](void* data) {
      *static_cast<std::string*>(data) = Note;
      return true;
    });
    Answer(kRequestAddSavedView, [this](void* data) {
      const auto& view = *static_cast<const TSavedView*>(data);
      Views.Add(view.name, view.state);
      return true;
    });
    Answer(kRequestSetHiddenList, [this](void* data) {
      Hidden = *static_cast<const std::vector<TPickAbleObject*>*>(data);
      return true;
    });
  }
  std::vector<TPickAbleObject*> Hidden;
  TSavedViews Views;
  std::string Note;
};

}  // namespace homara
