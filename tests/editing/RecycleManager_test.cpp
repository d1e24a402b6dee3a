// Undo and redo on a headless document with real vertices and lines: the step limit, lost redo
// steps, every in-step sequence played back and forth against the objects' record images, the
// enabling notices, emptying, diagnostics, fatal failures and the document's undo command.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "EditingTestSupport.h"
#include "editing/EditingConstants.h"
#include "editing/EditingState.h"
#include "editing/RecycleManager.h"
#include "editing/RootGL.h"
#include "foundation/AppState.h"
#include "foundation/IniRecord.h"
#include "foundation/UICodes.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

using namespace homara;
using namespace homara::test;

namespace {

using TImage = std::vector<std::uint8_t>;
using TPicture = std::map<const TPickAbleObject*, TImage>;

template <class T>
void Append(TImage& image, const T& value) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
  image.insert(image.end(), bytes, bytes + sizeof(T));
}

// Every object of the document by address: its record image (change bits cleared, as after a
// render), its owner and, for lines, the vertices it points at. Same addresses, same images: the
// objects came back with their identity and their whole state.
TPicture Picture(TRootGL& root) {
  TPicture out;
  int held = 0;
  for (TbaseColl* container :
       {static_cast<TbaseColl*>(&root.Points()), static_cast<TbaseColl*>(&root.Lines())}) {
    for (int i = 0; i < container->Count(); ++i, ++held) {
      TPickAbleObject* o = container->Items(i);
      o->ClearChangeFlags();
      TImage image;
      if (auto* v = dynamic_cast<TVertexGL*>(o)) {
        std::array<std::uint8_t, kVertexImageSize> bytes{};
        v->WriteImage(bytes);
        image.assign(bytes.begin(), bytes.end());
      } else if (auto* l = dynamic_cast<TLineGL*>(o)) {
        std::array<std::uint8_t, kLineImageSize> bytes{};
        l->WriteImage(bytes);
        image.assign(bytes.begin(), bytes.end());
        for (int k = 0; k < l->VertexCount(); ++k) Append(image, l->Vertex(k));
      }
      Append(image, o->Owner());
      out[o] = image;
    }
  }
  EXPECT_EQ(static_cast<int>(out.size()), held) << "an object is held twice";
  return out;
}

// A document holding one open line a-b-c, with no history yet.
struct TDoc {
  TDoc() {
    IniRecord().UndoLevels = 10;
    Recycle().OnDiagnostic = [this](std::uint8_t code) { Diagnostics.push_back(code); };
    l = NewLine({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    a = l->Vertex(0);
    b = l->Vertex(1);
    c = l->Vertex(2);
    Recycle().Clear();
    ui.Notifies.clear();
    AppState().Modified = false;
  }

  TRecycleManager& Recycle() { return root.Recycle(); }
  // The idle repaint's part in undo.
  void Step() { Recycle().CloseStep(); }
  TLineGL* NewLine(std::initializer_list<TVec3f> points) {
    auto* line = new TLineGL();
    for (const TVec3f& p : points) line->AddVertex(new TVertexGL(p, nullptr));
    root.Lines().Attach(line);
    return line;
  }
  std::vector<int> UndoNotices() const {
    std::vector<int> out;
    for (int code : ui.Notifies)
      if (code >= kNotifyUndoNone && code <= kNotifyUndoRedo) out.push_back(code);
    return out;
  }
  int OwnedEntries(int step) {
    int n = 0;
    const TRecycleStation& s = root.Recycle().Step(step);
    for (int i = 0; i < s.Count(); ++i) n += TRecycleStation::OwnsObject(s.Entry(i)) ? 1 : 0;
    return n;
  }

  TCleanState clean;
  TFakeUI ui;
  TCountingViewport viewport;
  TRootGL root{&viewport};
  TLineGL* l = nullptr;
  TVertexGL *a = nullptr, *b = nullptr, *c = nullptr;
  std::vector<std::uint8_t> Diagnostics;
};

TEST(RecycleManagerTest, WithTheDefaultLimitOnlyTheLastTenOfElevenEditsUndo) {
  TDoc d;
  for (int i = 1; i <= 11; ++i) {
    d.a->SetX(static_cast<float>(i));
    d.Step();
  }
  EXPECT_EQ(d.Recycle().StepCount(), 10);
  EXPECT_EQ(d.Recycle().Position(), 10);
  int undone = 0;
  for (int i = 0; i < 11; ++i) {
    undone += d.Recycle().CanUndo() ? 1 : 0;
    d.root.Undo();
  }
  EXPECT_EQ(undone, 10);
  EXPECT_EQ(d.a->X(), 1.0f);  // the first edit fell out of the history
  EXPECT_TRUE(d.Diagnostics.empty());
}

TEST(RecycleManagerTest, TheLimitFollowsTheSettingsAlsoWhenLowered) {
  TDoc d;
  for (int i = 1; i <= 6; ++i) {
    d.a->SetX(static_cast<float>(i));
    d.Step();
  }
  IniRecord().UndoLevels = 3;
  d.a->SetX(7);
  d.Step();
  EXPECT_EQ(d.Recycle().StepCount(), 3);
  EXPECT_EQ(d.Recycle().Position(), 3);
  for (int i = 0; i < 4; ++i) d.root.Undo();
  EXPECT_EQ(d.a->X(), 4.0f);
  IniRecord().UndoLevels = 10;
}

TEST(RecycleManagerTest, ANewEditAfterUndoDropsTheRedoSteps) {
  TDoc d;
  d.a->SetX(1);
  d.Step();
  // Undone below: the line is then out of the document, owned by the dropped step, which frees it.
  d.NewLine({{0, 5, 0}, {1, 5, 0}});
  d.Step();
  d.a->SetX(3);
  d.Step();
  d.root.Undo();
  d.root.Undo();
  EXPECT_EQ(d.a->X(), 1.0f);
  EXPECT_EQ(d.root.Lines().Count(), 1);
  EXPECT_TRUE(d.Recycle().CanRedo());

  d.b->SetY(5);
  d.Step();
  EXPECT_EQ(d.Recycle().StepCount(), 2);
  EXPECT_FALSE(d.Recycle().CanRedo());
  d.root.Redo();  // nothing to redo
  EXPECT_EQ(d.a->X(), 1.0f);
  d.root.Undo();
  EXPECT_EQ(d.b->Y(), 0.0f);
  d.root.Undo();
  EXPECT_EQ(d.a->X(), 0.0f);
}

struct TStepCase {
  const char* name;
  std::function<void(TDoc&)> edit;
};

// Undo brings back the picture before the step and redo the one after, as often as asked: the
// snapshots are exchanged, not copied one way. Leaks and double frees are ASan's to find.
TEST(RecycleManagerTest, UndoAndRedoOfOneStepGiveByteIdenticalObjects) {
  const TStepCase cases[] = {
      {"three changes of one vertex",
       [](TDoc& d) {
         d.a->SetX(1);
         d.a->SetX(2);
         d.a->SetY(5);
       }},
      {"a line restyled, then deleted",
       [](TDoc& d) {
         d.l->SetWidth(3);
         d.l->SetColor({255, 0, 0});
         d.root.DeleteObject(d.l);
       }},
      {"a vertex moved, then deleted",
       [](TDoc& d) {
         d.a->SetX(9);
         d.root.DeleteObject(d.a);
       }},
      {"a vertex taken out of its line", [](TDoc& d) { d.l->RemoveVertex(d.c); }},
      {"a new vertex added to the line",
       [](TDoc& d) {
         d.l->AddVertex(new TVertexGL({5, 5, 0}, &d.root.Points()));
       }},
      {"the line closed", [](TDoc& d) { d.l->SetKind(TObjectKind::ClosedLine); }},
      {"the line restyled and renamed",
       [](TDoc& d) {
         d.l->SetWidth(2);
         d.l->SetName("wall");
       }},
      {"a new line sharing a vertex that then moves",
       [](TDoc& d) {
         auto* n = new TLineGL();
         n->AddVertex(d.b);
         n->AddVertex(new TVertexGL({3, 3, 0}, nullptr));
         d.root.Lines().Attach(n);
         d.b->SetZ(1);
       }},
      // Removed and added again: one entry would otherwise put it in twice and free it with the step.
      {"the line removed and added again",
       [](TDoc& d) {
         d.root.Lines().Detach(d.l);
         d.root.Lines().Attach(d.l);
       }},
      {"the line changed, removed and added again",
       [](TDoc& d) {
         d.l->SetWidth(4);
         d.l->RemoveVertex(d.c);
         d.root.Lines().Detach(d.l);
         d.root.Lines().Attach(d.l);
         d.a->SetY(2);
       }},
      // Added and removed: nothing to undo, but the line and its vertices must still be freed.
      {"a new line added and deleted",
       [](TDoc& d) {
         d.root.DeleteObject(d.NewLine({{0, 1, 0}, {1, 1, 0}}));
       }},
  };
  for (const TStepCase& c : cases) {
    SCOPED_TRACE(c.name);
    TDoc d;
    const TPicture before = Picture(d.root);
    c.edit(d);
    d.Step();
    const TPicture after = Picture(d.root);
    ASSERT_EQ(d.Recycle().Position(), 1);
    d.root.Undo();
    EXPECT_EQ(Picture(d.root), before);
    d.root.Redo();
    EXPECT_EQ(Picture(d.root), after);
    d.root.Undo();
    EXPECT_EQ(Picture(d.root), before);
  }
}

TEST(RecycleManagerTest, AnObjectAddedAndRemovedInOneStepBelongsToTheStepAlone) {
  TDoc d;
  TLineGL* n = d.NewLine({{0, 1, 0}, {1, 1, 0}});
  d.root.DeleteObject(n);  // the step keeps it: DeleteObject must not free it
  d.Step();
  EXPECT_EQ(d.OwnedEntries(0), 3);  // the line and its two vertices
  EXPECT_EQ(d.Diagnostics, std::vector<std::uint8_t>(3, 2));
  d.root.Undo();
  d.root.Redo();
  EXPECT_EQ(d.root.Lines().Count(), 1);
  d.Recycle().Clear();  // freed here, once
  EXPECT_EQ(d.root.Points().Count(), 3);
}

TEST(RecycleManagerTest, AnObjectRemovedAndAddedAgainInOneStepLeavesNoPresenceEntry) {
  TDoc d;
  d.root.Lines().Detach(d.l);
  d.root.Lines().Attach(d.l);
  d.Step();
  EXPECT_EQ(d.OwnedEntries(0), 0);
  d.root.Undo();
  EXPECT_EQ(d.root.Lines().Count(), 1);
  EXPECT_EQ(d.l->Owner(), &d.root.Lines());
  d.Recycle().Clear();  // must not free the live line
  EXPECT_EQ(d.l->VertexCount(), 3);
}

// A tool may keep an object it took out and bring it back in a later step: two steps then know it,
// and it must be freed once, by the last of them, and never while it is in the document.
TEST(RecycleManagerTest, AnObjectBroughtBackInALaterStepIsFreedOnceAndNeverWhileIn) {
  TDoc d;
  d.root.Lines().Detach(d.l);
  d.Step();
  d.root.Lines().Attach(d.l);
  d.Step();
  d.root.Undo();  // out again: both steps now hold it as removed
  EXPECT_EQ(d.l->Owner(), nullptr);
  d.NewLine({{0, 9, 0}, {1, 9, 0}});  // drops the redo step, which must leave the line to the step before
  d.Step();
  EXPECT_EQ(d.Recycle().StepCount(), 2);
  d.root.Undo();
  d.root.Undo();
  EXPECT_EQ(d.l->Owner(), &d.root.Lines());
  d.root.Redo();
  d.Recycle().Clear();  // the line is out: freed here, once (ASan)
  EXPECT_EQ(d.root.Lines().Count(), 0);
}

TEST(RecycleManagerTest, EnablingNoticesFollowThePositionAndOnlyItsChanges) {
  TDoc d;
  d.root.Undo();  // nothing to undo: no notice
  d.Step();       // nothing open: no notice
  d.a->SetX(1);
  d.Step();
  d.a->SetX(2);
  d.Step();
  d.root.Undo();
  d.root.Undo();
  d.root.Redo();
  d.root.Redo();
  d.root.Undo();
  d.a->SetX(7);  // drops the redo step
  d.Step();
  d.root.Clear();
  EXPECT_EQ(d.UndoNotices(), (std::vector<int>{kNotifyUndoOnly, kNotifyUndoOnly, kNotifyUndoRedo,
                                               kNotifyRedoOnly, kNotifyUndoRedo, kNotifyUndoOnly,
                                               kNotifyUndoRedo, kNotifyUndoOnly, kNotifyUndoNone}));
}

TEST(RecycleManagerTest, ClearDisablesUndoAndRedo) {
  struct TCase {
    const char* name;
    std::function<void(TDoc&)> setup;
    bool notice;
  };
  const TCase cases[] = {
      {"no history", [](TDoc&) {}, false},
      {"after two edits",
       [](TDoc& d) {
         d.a->SetX(1);
         d.Step();
         d.a->SetX(2);
         d.Step();
       },
       true},
      // The position is 0 already, but redo was on offer.
      {"after undoing every step",
       [](TDoc& d) {
         d.a->SetX(1);
         d.Step();
         d.root.Undo();
       },
       true},
      {"with a step still open", [](TDoc& d) { d.a->SetX(1); }, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TDoc d;
    c.setup(d);
    d.ui.Notifies.clear();
    d.root.Clear();
    EXPECT_EQ(d.UndoNotices(), c.notice ? std::vector<int>{kNotifyUndoNone} : std::vector<int>{});
    EXPECT_FALSE(d.Recycle().CanUndo());
    EXPECT_FALSE(d.Recycle().CanRedo());
    EXPECT_TRUE(d.Recycle().Closed());
  }
}

TEST(RecycleManagerTest, UnexpectedSequencesWriteTheirDiagnostic) {
  using H = TRecordHow;
  struct TCase {
    H first, second;
    int diagnostic;  // -1: none
  };
  const TCase cases[] = {
      {H::Added, H::Added, 1},      {H::Added, H::Removed, 2},   {H::Changed, H::Added, 3},
      {H::Removed, H::Added, 4},    {H::Removed, H::Changed, 5}, {H::Removed, H::Removed, 6},
      {H::Changed, H::Changed, -1}, {H::Added, H::Changed, -1},  {H::Changed, H::Removed, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.first) << " then " << int(c.second));
    // Held by something else throughout, so the history never frees it; declared before the
    // document, which goes first.
    TObjectOwner holder;
    TVertexGL probe;
    probe.SetOwner(&holder);
    TDoc d;
    d.Recycle().Record(&probe, c.first);
    d.Recycle().Record(&probe, c.second);
    EXPECT_EQ(d.Diagnostics, c.diagnostic < 0
                                 ? std::vector<std::uint8_t>{}
                                 : std::vector<std::uint8_t>{static_cast<std::uint8_t>(c.diagnostic)});
    d.Step();
    EXPECT_EQ(probe.UndoState(), recycle::None);
  }
}

TEST(RecycleManagerTest, AFailureWhileApplyingIsFatalOnceAndStopsRecording) {
  struct TCase {
    bool redo;
    std::uint8_t code;
  };
  for (const TCase c : {TCase{false, fatal::Undo}, TCase{true, fatal::Redo}}) {
    SCOPED_TRACE(c.redo ? "redo" : "undo");
    TDoc d;
    d.root.DeleteObject(d.l);
    d.Step();
    if (c.redo) d.root.Undo();
    const auto fail = [](TPickAbleObject&) -> bool { throw std::runtime_error("broken"); };
    d.Recycle().OnInsert = fail;
    d.Recycle().OnRemove = fail;
    for (int i = 0; i < 2; ++i) c.redo ? d.root.Redo() : d.root.Undo();
    EXPECT_TRUE(AppState().FatalError);
    EXPECT_EQ(AppState().FatalCode, c.code);
    EXPECT_EQ(d.ui.Count(kNotifyFatal), 1);
    EXPECT_FALSE(d.Recycle().Recording());
  }
}

TEST(RecycleManagerTest, NothingIsRecordedWhileRecordingIsPaused) {
  TDoc d;
  {
    TRecordingPause outer(d.Recycle());
    { TRecordingPause inner(d.Recycle()); }
    d.a->SetX(5);
    d.NewLine({{0, 7, 0}, {1, 7, 0}});
    d.Step();
  }
  EXPECT_TRUE(d.Recycle().Recording());
  EXPECT_TRUE(d.Recycle().Closed());
  EXPECT_EQ(d.Recycle().StepCount(), 0);
  EXPECT_EQ(d.a->UndoState(), recycle::None);
}

TEST(RecycleManagerTest, UndoClosesAnOpenStepFirst) {
  TDoc d;
  d.a->SetX(1);
  d.a->SetY(1);
  d.root.Undo();
  EXPECT_EQ(d.a->Position(), (TVec3f{0, 0, 0}));
  EXPECT_TRUE(d.Recycle().Closed());
  EXPECT_TRUE(d.Recycle().CanRedo());
}

struct THistoryTool : TDocumentTool {
  void AfterUndo() override { ++undos; }
  void AfterRedo() override { ++redos; }
  static inline int undos = 0, redos = 0;
};

constexpr int kHistoryToolMode = 7;  // AMeasure: no real tool registers it in these tests

TEST(RecycleManagerTest, TheDocumentsUndoCommandResynchronisesEverything) {
  TDoc d;
  RegisterTool(kHistoryToolMode, [](TRootGL&) { return std::make_unique<THistoryTool>(); });
  THistoryTool::undos = THistoryTool::redos = 0;
  d.root.SwitchTool(kHistoryToolMode);
  d.a->SetX(1);
  d.Step();
  EditingState() = {};
  AppState().Modified = false;
  d.ui.Notifies.clear();

  d.root.Undo();
  EXPECT_EQ(AppState().LastCommand, kCommandUndo);
  EXPECT_EQ(THistoryTool::undos, 1);
  EXPECT_NE(d.root.Dirty() & dirty::Mask(dirty::Scene), 0);  // set by the edit already; kept
  EXPECT_TRUE(EditingState().TopologyDirty);
  EXPECT_TRUE(EditingState().SolidsDirty);
  EXPECT_TRUE(AppState().Modified);
  EXPECT_EQ(d.ui.Count(kNotifyModified), 1);

  d.root.Redo();
  EXPECT_EQ(AppState().LastCommand, kCommandRedo);
  EXPECT_EQ(THistoryTool::redos, 1);
  EXPECT_EQ(d.a->X(), 1.0f);
  d.root.SwitchTool(mode::None);
  RegisterTool(kHistoryToolMode, nullptr);
}

}  // namespace
