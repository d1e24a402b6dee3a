// Fakes shared by the document tests: clean process-wide state, a viewport that counts repaint
// requests, a recording undo history, a scene object whose changes carry the flags a test
// chooses, and hand-painted pick buffers. The stand-in user interface is TFakeUI.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FakeUI.h"
#include "editing/EditingState.h"
#include "editing/RecycleManager.h"
#include "editing/RootGL.h"
#include "editing/SelectTable.h"
#include "editing/UndoRecorder.h"
#include "foundation/AppState.h"
#include "foundation/UIBridge.h"
#include "render/ViewportLink.h"
#include "scene/BaseObject.h"
#include "scene/SceneConstants.h"

namespace homara::test {

// Declared first in the fixtures, so every test starts from clean process-wide state.
struct TCleanState {
  TCleanState() {
    AppState() = {};
    EditingState() = {};
  }
};

class TCountingViewport : public TViewportLink {
 public:
  void InvalidateWindow() override { ++Invalidations; }
  void SetCamera(TCameraGL* camera) override { Camera = camera; }
  double ScreenDpi() const override { return 96; }
  void SetPaintHooks(std::function<void()> before, std::function<void()> after) override {
    Before = std::move(before);
    After = std::move(after);
  }
  bool RenderPicture(int, int, TPicture&) override { return false; }

  int Invalidations = 0;
  TCameraGL* Camera = nullptr;
  std::function<void()> Before, After;
};

// Records like the undo history: an object it records as removed is kept (UndoState set).
class TRecordingUndo : public TUndoRecorder {
 public:
  void RecordChanged(TPickAbleObject& o) override { Log.push_back("changed " + o.Name()); }
  void RecordAdded(TPickAbleObject& o) override { Log.push_back("added " + o.Name()); }
  void RecordRemoved(TPickAbleObject& o) override {
    Log.push_back("removed " + o.Name());
    if (KeepRemoved) {
      o.SetUndoState(recycle::Removed);
      Kept.push_back(&o);
    }
  }
  void CloseStep() override { Log.push_back("close"); }
  void FreeAll() override { Log.push_back("free all"); }
  ~TRecordingUndo() override {
    for (TPickAbleObject* o : Kept) TPickAbleObject::Free(o);
  }

  bool KeepRemoved = false;
  std::vector<std::string> Log;
  std::vector<TPickAbleObject*> Kept;
};

// A scene object whose edits report the change flags the test asks for.
class TEditProbe : public TPickAbleObject {
 public:
  explicit TEditProbe(TObjectKind kind, std::string name = "p") : TPickAbleObject(kind) { SetName(name); }
  std::unique_ptr<TPickAbleObject> NewEmpty() const override { return std::make_unique<TEditProbe>(Kind()); }
  // Follows the change protocol: flag, report, then store.
  void Edit(std::uint8_t flags) {
    AddChangeFlags(flags);
    Changing();
    ++Value;
  }
  void SetUses(std::uint16_t n) { StoreUseCount(n); }
  int Value = 0;
};

// A pick buffer in which each given object covers the given window pixels (y down), as the pick
// pass would leave it. The objects must be among the table's candidates.
using TPickMarks = std::vector<std::pair<TPickAbleObject*, std::pair<int, int>>>;
inline void LoadPickMarks(TSelectTable& table, int width, int height, const TPickMarks& marks,
                          const TPickBits& bits = {}) {
  table.GatherCandidates();
  const int stride = (width * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
  for (const auto& [object, at] : marks) {
    const auto& objects = table.Objects();
    const auto index = std::find(objects.begin(), objects.end(), object) - objects.begin();
    ASSERT_LT(index, static_cast<std::ptrdiff_t>(objects.size()));
    const TPickColour c = EncodePickCode(static_cast<std::uint32_t>(index + 1), bits);
    const std::size_t p = static_cast<std::size_t>((height - 1 - at.second) * stride + at.first * 3);
    rows[p] = c.R;
    rows[p + 1] = c.G;
    rows[p + 2] = c.B;
  }
  table.LoadPixels(width, height, bits, std::move(rows));
}

// The idle repaint's part: rebuild what changed, close the undo step, clear the frame's flags.
inline void FinishFrame(TRootGL& root) {
  root.CommitChanges();
  root.Recycle().CloseStep();
  for (TbaseColl* c : std::initializer_list<TbaseColl*>{&root.Points(), &root.Lines(), &root.Meshes()})
    for (int i = 0; i < c->Count(); ++i) c->Items(i)->ClearChangeFlags();
}

}  // namespace homara::test
