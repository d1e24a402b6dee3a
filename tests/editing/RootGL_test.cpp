// The document without a GL context: creation and destruction, the scene hooks turning changes
// into repaint state and flags, repaint scheduling, the undo callbacks, tools and emptying.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "EditingTestSupport.h"
#include "editing/DocumentBridge.h"
#include "editing/EditingConstants.h"
#include "editing/EditingState.h"
#include "editing/RootGL.h"
#include "foundation/AppState.h"
#include "foundation/OptionsRecord.h"
#include "foundation/RunLog.h"
#include "foundation/UICodes.h"
#include "scene/LineGL.h"
#include "scene/SceneHooks.h"
#include "scene/VertexGL.h"

using namespace homara;
using namespace homara::test;

namespace {

std::uint8_t Bit(int b);
// Declared ahead because the fixture's Place calls it before its definition further down.
TEditProbe* PlaceSilently(TRootGL& root, TObjectKind k, const std::string& name);

class RootTest : public ::testing::Test {
 protected:
  // The document alone: removed objects stay the test's to free. The history has its own tests
  // (RecycleManager_test.cpp).
  RootTest() { root.SetUndoRecorder(nullptr); }

  // The container takes ownership of the new object, so the returned pointer is only borrowed. A
  // test must free it only after taking it out of the document again.
  TEditProbe* Place(TObjectKind kind, const std::string& name = "p") {
    return PlaceSilently(root, kind, name);
  }

  // Members are built in this order and destroyed in reverse: the document goes first, while the
  // viewport it points at and the fake UI still exist.
  TCleanState clean;
  TFakeUI ui;
  TCountingViewport viewport;
  TRootGL root{&viewport};
};

// Invalidate takes a bit number while Dirty() returns the combined mask; this turns the first into
// the second for comparison.
std::uint8_t Bit(int b) { return dirty::Mask(b); }

// The checks run from the most specific kind down, and a kind that none of them matches falls
// through to the solids without any error. A new kind that belongs elsewhere needs its own check
// here, or Place puts it among the solids.
TbaseColl& ContainerFor(TRootGL& root, TObjectKind k) {
  if (k == TObjectKind::Vertex) return root.Points();
  if (IsLineKind(k)) return root.Lines();
  if (k == TObjectKind::Contour || k == TObjectKind::Loft) return root.Meshes();
  return root.Solids();
}

// Into the container of its kind without any report, as loading does: the document stays clean.
TEditProbe* PlaceSilently(TRootGL& root, TObjectKind k, const std::string& name) {
  auto* o = new TEditProbe(k, name);
  ContainerFor(root, k).AttachSilent(o);
  return o;
}

}  // namespace

TEST_F(RootTest, CreationWiresTheCameraAndHooksAndDestructionUndoesIt) {
  EXPECT_EQ(viewport.Camera, &root.Camera());
  EXPECT_EQ(InstalledSceneHooks(), &root);
  EXPECT_EQ(EditingState().Document, &root);
  EXPECT_EQ(root.Dirty(), 0);
  {
    TRootGL second(nullptr);
    // The latest document owns the hooks while it lives and leaves none behind.
  }
  // The first document is still alive here, yet it does not get the hooks back: there is one slot,
  // the second document took it over and emptied it on its way out.
  EXPECT_EQ(InstalledSceneHooks(), nullptr);
  EXPECT_EQ(EditingState().Document, nullptr);
}

// Needs a current folder without App.opt at the start: the first document must find nothing and
// fall back to the defaults, the second must find the file written in between.
TEST(RootCreation, ReadsAppOptFromTheCurrentFolderOrSetsTheDefaults) {
  AppState() = {};
  // Resets the shared record, so options left by an earlier test cannot satisfy the comparison
  // with the defaults.
  OptionsRecord() = TOptionsRecord();
  {
    TRootGL root(nullptr);
    TOptionsRecord defaults;
    defaults.SetDefaultOptions();
    EXPECT_EQ(OptionsRecord().Bytes(), defaults.Bytes());
  }
  TOptionsRecord::TBytes bytes{};
  // The bytes run 1, 8, 15 and so on, wrapping at 256 (index 36 gives 253, index 37 gives 4).
  // Neighbours always differ and a value returns only after 256 bytes, so a shifted or partly read
  // record does not compare equal.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
  {
    std::ofstream out("App.opt", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  TRootGL root(nullptr);
  EXPECT_EQ(OptionsRecord().Bytes(), bytes);
}

TEST(RootHooks, ObjectChangesSetTheDirtyBitsAndFlagsOfTheirKind) {
  // One edit of one probe and the state it must leave behind. The kind, uses and grouped fields
  // describe the probe before the edit, flags is the change reported, and the remaining fields are
  // the expected outcome.
  struct TCase {
    const char* what;
    TObjectKind kind;
    std::uint16_t uses;
    bool grouped;
    std::uint8_t flags;
    std::uint8_t dirty;
    bool topology;
    bool solids;
    bool recorded;  // a snapshot goes to the undo history
  };
  // The rows work as contrasts. A line kind with no uses leaves the topology alone while a circle
  // with one use marks it, but a wall with one use does not. Only the grouped face marks the
  // solids. Name together with geometry gives the scene bit alone, without the name-only bit, and
  // is recorded, unlike a pure rename.
  const TCase cases[] = {
      {"name only", TObjectKind::ClosedLine, 1, false, change::Name, Bit(dirty::NameOnly), false, false,
       false},
      {"vertex moves", TObjectKind::Vertex, 0, false, change::Geometry, Bit(dirty::Scene), true, false, true},
      {"free line moves", TObjectKind::OpenLine, 0, false, change::Geometry, Bit(dirty::Scene), false, false,
       true},
      {"line of a face moves", TObjectKind::Circle, 1, false, change::Geometry, Bit(dirty::Scene), true,
       false, true},
      {"wall moves", TObjectKind::Wall, 1, false, change::Geometry, Bit(dirty::Scene), false, false, true},
      {"face of a solid recoloured", TObjectKind::Contour, 0, true, change::Appearance, Bit(dirty::Scene),
       false, true, true},
      {"name and geometry", TObjectKind::Vertex, 0, false, change::Name | change::Geometry, Bit(dirty::Scene),
       true, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row needs fresh global state and its own document, because Modified and the dirty bits
    // stay set once raised: a leftover Modified would suppress the notice expected below.
    AppState() = {};
    EditingState() = {};
    TFakeUI ui;
    TCountingViewport viewport;
    TRecordingUndo undo;
    TRootGL root(&viewport);
    root.SetUndoRecorder(&undo);
    TEditProbe* o = PlaceSilently(root, c.kind, "p");
    o->SetUses(c.uses);
    o->SetGrouped(c.grouped);
    o->Edit(c.flags);
    EXPECT_EQ(root.Dirty(), c.dirty);
    EXPECT_EQ(EditingState().TopologyDirty, c.topology);
    EXPECT_EQ(EditingState().SolidsDirty, c.solids);
    EXPECT_EQ(!undo.Log.empty(), c.recorded);
    EXPECT_TRUE(AppState().Modified);
    // Comparing the whole list also rules out extra notices. A rename counts as a modification
    // too, although it takes no snapshot.
    EXPECT_EQ(ui.Notifies, std::vector<int>{kNotifyModified});
    EXPECT_EQ(viewport.Invalidations, 1);
  }
}

TEST_F(RootTest, OnlyTheFirstChangeSinceOpenOrSaveReportsModified) {
  TEditProbe* a = Place(TObjectKind::OpenLine, "a");
  TEditProbe* b = Place(TObjectKind::Vertex, "b");
  a->Edit(change::Geometry);
  b->Edit(change::Geometry);
  a->SetName("x");
  EXPECT_EQ(ui.Count(kNotifyModified), 1);
  // Clearing the flag is what arms the notice again: the three edits above gave one notice between
  // them, and the next edit brings the count to 2.
  AppState().Modified = false;  // saved
  b->Edit(change::Appearance);
  EXPECT_EQ(ui.Count(kNotifyModified), 2);
  EXPECT_TRUE(AppState().Modified);
}

TEST_F(RootTest, RepaintSchedulingFollowsTheStateTable) {
  // The rows run in sequence on one document, each starting from the state the previous one left,
  // so they cannot be reordered or removed singly. The invalidations are a running total: an
  // unchanged number means that the row asked for no new paint.
  struct TStep {
    const char* what;
    int invalidateBit;  // -1: RequestQuickRepaint
    int dirty;
    bool quick;
    int invalidations;  // total so far
  };
  // From a painted document: Dirty empty, no quick repaint pending.
  const TStep steps[] = {
      {"quick repaint from rest", -1, 0, true, 1},
      {"second quick request while one is pending", -1, 0, true, 1},
      {"name-only change keeps the quick repaint", dirty::NameOnly, Bit(0), true, 2},
      {"scene change turns it into a full render", dirty::Scene, Bit(0) | Bit(3), false, 3},
      {"quick request while the full render is pending", -1, Bit(0) | Bit(3), false, 3},
      {"another scene change needs no new paint", dirty::Scene, Bit(0) | Bit(3), false, 3},
      {"projection joins the pending render", dirty::Projection, Bit(0) | Bit(1) | Bit(3), false, 3},
  };
  for (const TStep& s : steps) {
    // The third row sets bit 0 and asks for a second paint with the quick repaint still pending.
    // The fourth adds bit 3, cancels the quick repaint and asks for the third paint. From then on
    // that one paint covers everything: projection only adds bit 1 and the total stays 3.
    SCOPED_TRACE(s.what);
    if (s.invalidateBit < 0)
      root.RequestQuickRepaint();
    else
      root.Invalidate(s.invalidateBit);
    EXPECT_EQ(root.Dirty(), s.dirty);
    EXPECT_EQ(AppState().QuickRepaint, s.quick);
    EXPECT_EQ(viewport.Invalidations, s.invalidations);
  }
}

// A quick repaint requested after a name-only change would replace the full render the change
// asked for; the pending full render must stay.
TEST_F(RootTest, QuickRepaintIsIgnoredWhileAFullRenderIsPending) {
  root.Invalidate(dirty::NameOnly);
  root.RequestQuickRepaint();
  EXPECT_FALSE(AppState().QuickRepaint);
  // The single paint comes from Invalidate; the quick request added none.
  EXPECT_EQ(viewport.Invalidations, 1);
}

TEST_F(RootTest, RemovedAndReinsertedObjectsTouchTheHiddenListOnlyWhenHidden) {
  TEditProbe* shown = Place(TObjectKind::OpenLine, "shown");
  TEditProbe* hidden = Place(TObjectKind::Wall, "hidden");
  TEditProbe* hiddenVertex = Place(TObjectKind::Vertex, "hv");
  hidden->SetVisible(false);
  hiddenVertex->SetVisible(false);
  // Dropped here so that the counts below cover the removals alone, whatever hiding the objects
  // has sent.
  ui.Requests.clear();

  // Once detached, these three objects have no owner but the test, until InsertObject puts them
  // back.
  root.Lines().Detach(shown);
  root.Lines().Detach(hidden);
  root.Points().Detach(hiddenVertex);
  // Vertices are never in the hidden list.
  ASSERT_EQ(ui.Requests.size(), 1u);
  EXPECT_EQ(ui.Requests[0].Code, kRequestUnlistHidden);
  // The request carries the object as a TPickAbleObject pointer, so the probe is converted to that
  // base before the addresses are compared.
  EXPECT_EQ(ui.Requests[0].Data, static_cast<TPickAbleObject*>(hidden));
  EXPECT_TRUE(EditingState().TopologyDirty);

  ui.Requests.clear();
  // The undo history brings objects back through InsertObject, which finds the container by kind.
  // The same rule holds as for removal: of the three, only the hidden wall sends a request.
  EXPECT_TRUE(root.InsertObject(*shown));
  EXPECT_TRUE(root.InsertObject(*hidden));
  EXPECT_TRUE(root.InsertObject(*hiddenVertex));
  EXPECT_EQ(hidden->Owner(), &root.Lines());
  EXPECT_EQ(hiddenVertex->Owner(), &root.Points());
  ASSERT_EQ(ui.Requests.size(), 1u);
  EXPECT_EQ(ui.Requests[0].Code, kRequestListHidden);

  ui.Requests.clear();
  EXPECT_TRUE(root.RemoveObject(*hidden));
  EXPECT_EQ(hidden->Owner(), nullptr);
  EXPECT_EQ(root.Lines().Count(), 1);
  ASSERT_EQ(ui.Requests.size(), 1u);
  EXPECT_EQ(ui.Requests[0].Code, kRequestUnlistHidden);
  // No history is attached, so nobody else frees the wall. The other two are back in their
  // containers and no longer the test's to free.
  TPickAbleObject::Free(hidden);

  // Lives on the stack, which works only because the document refuses it: a container that took it
  // would later try to free it.
  TEditProbe texture(TObjectKind::Texture);
  EXPECT_FALSE(root.InsertObject(texture));  // the libraries are not part of the document yet
}

TEST_F(RootTest, UndoCallbacksPutEachKindIntoItsContainer) {
  const std::pair<TObjectKind, TbaseColl*> kinds[] = {
      {TObjectKind::Vertex, &root.Points()}, {TObjectKind::Hole, &root.Lines()},
      {TObjectKind::Loft, &root.Meshes()},   {TObjectKind::Proxy, &root.Solids()},
      {TObjectKind::Group, &root.Solids()},  {TObjectKind::Perfab, &root.Lines()},
  };
  for (const auto& [k, container] : kinds) {
    // Owned by the test only until InsertObject succeeds; after that the container has it, so
    // there is no free here.
    auto* o = new TEditProbe(k);
    ASSERT_TRUE(root.InsertObject(*o));
    EXPECT_EQ(o->Owner(), container);
    EXPECT_TRUE(container->List().Contains(o));
  }
  // Six insertions leave the same single bit as one would, since setting a bit again changes
  // nothing.
  EXPECT_EQ(root.Dirty(), Bit(dirty::Scene));
}

TEST_F(RootTest, DeletedObjectsAreFreedUnlessTheHistoryKeepsThem) {
  TRecordingUndo undo;
  root.SetUndoRecorder(&undo);
  TEditProbe* a = Place(TObjectKind::OpenLine, "a");
  TEditProbe* b = Place(TObjectKind::OpenLine, "b");
  // The pointer a is dead after this call and must not be used, whereas b can still be read at the
  // end because the recorder kept it.
  root.DeleteObject(a);  // no undo step keeps it: freed (ASan would catch a leak or a double free)
  undo.KeepRemoved = true;
  root.DeleteObject(b);
  EXPECT_EQ(root.Lines().Count(), 0);
  ASSERT_EQ(undo.Kept.size(), 1u);
  EXPECT_EQ(undo.Kept[0], b);
  EXPECT_EQ(b->Owner(), nullptr);
}

TEST_F(RootTest, RemoveDegenerateDropsVerticesThatNoLineUses) {
  TEditProbe* used = Place(TObjectKind::Vertex, "used");
  // The use count alone decides: this probe is in no line, yet a count of 1 keeps it, while the
  // two left at their initial count go, taking the container from three to one.
  used->SetUses(1);
  Place(TObjectKind::Vertex, "free1");
  Place(TObjectKind::Vertex, "free2");
  root.RemoveDegenerate();
  ASSERT_EQ(root.Points().Count(), 1);
  EXPECT_EQ(root.Points().Items(0), used);
}

namespace {

// Reports its own lifetime to the tests. The values are static because they are read after the
// document has destroyed the tool. The destructor reads the document, so a tool must end before
// its document does.
struct TToolProbe : TDocumentTool {
  explicit TToolProbe(TRootGL& r) : root(r) { ++alive; }
  ~TToolProbe() override {
    --alive;
    pointsAtEnd = root.Points().Count();
  }
  TRootGL& root;
  static inline int alive = 0;
  // A value of -1 cannot be a count, so it means that no probe has ended yet.
  static inline int pointsAtEnd = -1;
};

constexpr int kProbeMode = 7;  // AMeasure: no real tool registers it in these tests

class RootToolTest : public RootTest {
 protected:
  RootToolTest() {
    RegisterTool(kProbeMode, [](TRootGL& r) { return std::make_unique<TToolProbe>(r); });
  }
  // Registration is not tied to a document, so the factory must be taken out again or it would
  // still be there for later tests.
  ~RootToolTest() override { RegisterTool(kProbeMode, nullptr); }
};

}  // namespace

TEST_F(RootToolTest, SwitchToolMakesTheRegisteredToolAndModesWithoutOneMakeNothing) {
  root.SwitchTool(kProbeMode);
  ASSERT_NE(root.Tool(), nullptr);
  EXPECT_EQ(root.ToolMode(), kProbeMode);
  EXPECT_EQ(TToolProbe::alive, 1);
  root.SwitchTool(mode::FirstCameraDrag);  // orbit: a camera drag, no tool
  EXPECT_EQ(root.Tool(), nullptr);
  // The mode is remembered even when no tool is made for it, so a null Tool() does not imply
  // mode::None.
  EXPECT_EQ(root.ToolMode(), mode::FirstCameraDrag);
  EXPECT_EQ(TToolProbe::alive, 0);
  root.SwitchTool(kProbeMode);
  root.SwitchTool(mode::None);
  EXPECT_EQ(root.Tool(), nullptr);
  EXPECT_EQ(TToolProbe::alive, 0);
}

// Clear used to free the scene while the current tool still held objects of it: the tool ends
// first now.
TEST_F(RootToolTest, ClearEndsTheToolFirstAndResetsEverything) {
  TRecordingUndo undo;
  root.SetUndoRecorder(&undo);
  // One object for each of the four containers. The single vertex also tells the order apart: the
  // probe sees 1 if it ends before the scene is emptied and 0 if after.
  Place(TObjectKind::Vertex);
  Place(TObjectKind::OpenLine);
  Place(TObjectKind::Contour);
  Place(TObjectKind::Group);
  root.SwitchTool(kProbeMode);
  // Raised by hand because silent placing leaves the document clean; without this the checks for
  // false below would pass even if Clear reset nothing.
  AppState().Modified = true;
  AppState().QuickRepaint = true;
  EditingState().TopologyDirty = true;
  EditingState().SolidsDirty = true;
  ui.Notifies.clear();

  root.Clear();
  EXPECT_EQ(TToolProbe::pointsAtEnd, 1);  // the tool ended while the scene still existed
  EXPECT_EQ(root.Tool(), nullptr);
  EXPECT_EQ(root.ToolMode(), mode::None);
  for (TbaseColl* c :
       std::initializer_list<TbaseColl*>{&root.Points(), &root.Lines(), &root.Meshes(), &root.Solids()})
    EXPECT_EQ(c->Count(), 0);
  EXPECT_EQ(ui.Notifies, std::vector<int>{kNotifyDocumentCleared});
  // The history is emptied in one go and gets no removal for the single objects, so emptying
  // cannot itself become an undo step.
  EXPECT_EQ(undo.Log, std::vector<std::string>{"free all"});
  EXPECT_FALSE(AppState().Modified);
  EXPECT_FALSE(AppState().QuickRepaint);
  EXPECT_FALSE(EditingState().TopologyDirty);
  EXPECT_FALSE(EditingState().SolidsDirty);
  EXPECT_EQ(root.Dirty(), Bit(dirty::Scene));  // the empty document is drawn at the next paint
}

TEST_F(RootTest, CommitChangesReportsThePreparedFrameAndClearsTheCacheFlags) {
  // Moving a vertex raises the topology flag through the hooks; the solids flag has to be set by
  // hand, as a vertex edit does not touch it.
  Place(TObjectKind::Vertex)->Edit(change::Geometry);
  EditingState().SolidsDirty = true;
  ui.Notifies.clear();
  root.CommitChanges();
  EXPECT_EQ(ui.Notifies, std::vector<int>{kNotifyFramePrepared});
  EXPECT_FALSE(EditingState().TopologyDirty);
  EXPECT_FALSE(EditingState().SolidsDirty);
}

TEST(DocumentBridge, RoutesViewportNoticesAndAnswersTheDiagnosticStamp) {
  AppState() = {};
  TCountingViewport viewport;
  TRootGL root(&viewport);
  std::ostringstream log;
  // Created last, so it is destroyed first, while the document, viewport and log it was given
  // still exist.
  TDocumentBridge bridge(root, &viewport, &log);
  EXPECT_EQ(InstalledUIBridge(), &bridge);
  ASSERT_TRUE(viewport.Before && viewport.After);

  UINotify(kNotifyCameraChanged);
  EXPECT_EQ(root.Dirty(), Bit(dirty::Projection));
  UINotify(kNotifySelectionChanged);
  // The exact text shows both routes: the camera notice was turned into the projection bit and
  // left no line, while the selection notice was passed on to the log by its number.
  EXPECT_EQ(log.str(), "UINotify 55\n");

  // The stamp is gathered from two places, the mode from the document and the two codes from the
  // application state, so each gets a different value to expose a mix-up.
  root.Work().SetMode(mode::WalkThrough);
  AppState().LastCommand = 12;
  AppState().FatalCode = 7;
  TRunLogStamp stamp;
  EXPECT_TRUE(UIRequest(kRequestDiagnosticStamp, &stamp));
  EXPECT_EQ(stamp.mode, mode::WalkThrough);
  EXPECT_EQ(stamp.lastCommand, 12);
  EXPECT_EQ(stamp.fatalCode, 7);
  // A request the bridge does not handle is answered with false, which tells the caller that
  // nothing was filled in.
  EXPECT_FALSE(UIRequest(kRequestHiddenList, nullptr));
}

// A line entering the document used to leave its new vertices outside the vertex container, so
// they were neither drawn nor picked; a vertex leaving it stayed referenced by its lines.
TEST_F(RootTest, LinesBringTheirVerticesAndARemovedVertexLeavesEveryLine) {
  // Real vertices and lines are needed here, as the probes only pretend to have users. The
  // vertices start without a container and enter the document only when their line is attached.
  auto* shared = new TVertexGL({1, 0, 0}, nullptr);
  auto* a = new TLineGL();
  a->AddVertex(new TVertexGL({0, 0, 0}, nullptr));
  a->AddVertex(shared);
  a->AddVertex(new TVertexGL({2, 0, 0}, nullptr));
  auto* b = new TLineGL();
  b->AddVertex(shared);
  b->AddVertex(new TVertexGL({1, 1, 0}, nullptr));
  b->AddVertex(new TVertexGL({1, 2, 0}, nullptr));
  root.Lines().Attach(a);
  root.Lines().Attach(b);
  // Three vertices each, one of them shared, make 3 + 3 - 1 = 5: attaching the second line must
  // not add the shared vertex again.
  EXPECT_EQ(root.Points().Count(), 5);
  EXPECT_EQ(shared->Container(), &root.Points());

  // Removing the vertex from its container also takes it out of both lines, three vertices
  // becoming two in each. Otherwise the lines would point at freed memory after the Free below.
  root.Points().Detach(shared);
  EXPECT_EQ(a->VertexCount(), 2);
  EXPECT_EQ(b->VertexCount(), 2);
  EXPECT_EQ(a->IndexOfVertex(shared), -1);
  EXPECT_EQ(b->IndexOfVertex(shared), -1);
  EXPECT_EQ(root.Points().Count(), 4);
  TPickAbleObject::Free(shared);
}
