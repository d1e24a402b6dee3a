// Containers and lists: notification order, ownership, the render pass, and the list operations
// of the scene model (factory, duplication, intersection, sorts).
#include <gtest/gtest.h>

#include <bit>

#include "SceneTestSupport.h"
#include "foundation/Assert.h"
#include "scene/LinesGL.h"
#include "scene/MeshsGL.h"
#include "scene/PointsGl.h"
#include "scene/SceneOperations.h"
#include "scene/SolidsGL.h"

namespace homara::test {
namespace {

// Checks who holds an object and who hears about it as it enters and leaves containers and lists.
// Attach and Detach call the document's hooks, while the Silent forms make the same change without
// them. A container frees the objects it still holds, whereas the plain lists in these tests only
// refer to probes on the stack. The later tests cover functions that reorder, filter or mark such
// a list, and the two that create objects, whose results belong to the caller.
TEST(Container, AttachAndDetachTellTheDocumentBeforeTheListChanges) {
  TRecordingHooks hooks;
  TProbeContainer container;
  // Names the container in which the recorder looks up the object while a hook runs; that lookup
  // is the ListIndex checked below.
  hooks.Watched = &container;
  auto* o = new TProbeObject(TObjectKind::OpenLine);
  container.Attach(o);
  container.Attach(new TProbeObject(TObjectKind::OpenLine));
  ASSERT_EQ(hooks.Calls.size(), 2u);
  EXPECT_EQ(hooks.Calls[0].Hook, "added");
  EXPECT_EQ(hooks.Calls[0].Owner, &container);  // owner already set
  EXPECT_EQ(hooks.Calls[0].ListIndex, -1);      // not in the list yet
  EXPECT_EQ(container.Count(), 2);

  hooks.Calls.clear();
  // Returns the index the object had, here 0 as the first one attached.
  EXPECT_EQ(container.Detach(o), 0);
  ASSERT_EQ(hooks.Calls.size(), 1u);
  EXPECT_EQ(hooks.Calls[0].Hook, "removed");
  EXPECT_EQ(hooks.Calls[0].Owner, nullptr);  // owner already cleared
  EXPECT_EQ(hooks.Calls[0].ListIndex, 0);    // the list still holds it
  EXPECT_EQ(container.Count(), 1);
  // Detached, not freed: the caller (the undo history) holds it now.
  EXPECT_EQ(o->Owner(), nullptr);

  hooks.Calls.clear();
  EXPECT_EQ(container.Detach(o), -1);  // not ours: nothing happens
  container.AttachSilent(o);
  EXPECT_EQ(o->Owner(), &container);
  // Index 1 this time, because the second object moved to 0 when the first one left.
  EXPECT_EQ(container.DetachSilent(o), 1);
  EXPECT_TRUE(hooks.Calls.empty());
  container.AttachSilent(o);
  // An object with an owner refuses to be freed, since its container would be left with a dangling
  // pointer. The refusal leaves it intact, so it can still be detached and freed below.
  EXPECT_THROW(TPickAbleObject::Free(o), TAssertionFailure);  // still held
  container.DetachSilent(o);
  TPickAbleObject::Free(o);
}

// Reporting the removal of an object the list does not hold would give the undo history a
// removal that never happened, and undoing it would put in a second copy.
TEST(Container, RemovingAnObjectTheListDoesNotHoldReportsNothing) {
  TRecordingHooks hooks;
  TCollectionGL list;
  TProbeObject stranger(TObjectKind::OpenLine);
  EXPECT_EQ(list.RemoveNotify(&stranger), -1);
  EXPECT_TRUE(hooks.Calls.empty());
}

TEST(Container, DeleteNotifyAndInsertNotifyReportTheirObject) {
  TRecordingHooks hooks;
  TCollectionGL list;
  TProbeObject a(TObjectKind::OpenLine), b(TObjectKind::OpenLine);
  list.AddNotify(&a);
  // Inserting at 0 pushes a to index 1, which is why DeleteNotify(1) removes a and not b.
  list.InsertNotify(0, &b);
  EXPECT_EQ(list.Object(0), &b);
  list.DeleteNotify(1);
  EXPECT_EQ(list.Count(), 1);
  ASSERT_EQ(hooks.Calls.size(), 3u);
  EXPECT_EQ(hooks.Calls[2].Hook, "removed");
  EXPECT_EQ(hooks.Calls[2].Object, &a);
  // The probes are declared after the list and so are destroyed before it; emptying it here keeps
  // it from outliving an object it refers to.
  list.Clear();
}

TEST(Container, HiddenContainerClearsChangeFlagsWithoutDrawing) {
  TFakeUI ui;
  TProbeContainer container;
  auto* shown = new TProbeObject(TObjectKind::OpenLine);
  auto* hidden = new TProbeObject(TObjectKind::OpenLine);
  // Hidden while it has no owner, so this sends no request and the count at the end covers the
  // container alone.
  hidden->SetVisible(false);
  container.AttachSilent(shown);
  container.AttachSilent(hidden);
  // The container starts visible, so the first pass changes nothing and only the second is
  // reported. In both passes the flags of both objects must end at 0, or a change made while
  // hidden would stay pending.
  for (bool visible : {true, false}) {
    container.SetVisible(visible);
    shown->SetChangeFlags(change::Geometry);
    hidden->SetChangeFlags(change::Appearance);
    shown->Rendered = hidden->Rendered = 0;
    container.Render();
    EXPECT_EQ(shown->Rendered, visible ? 1 : 0);
    EXPECT_EQ(hidden->Rendered, 0);
    EXPECT_EQ(shown->ChangeFlags(), 0);
    EXPECT_EQ(hidden->ChangeFlags(), 0);
  }
  ASSERT_EQ(ui.Requests.size(), 1u);  // only the change to hidden
  EXPECT_EQ(ui.Requests[0].Code, 69);
  EXPECT_EQ(ui.Requests[0].Data, static_cast<TbaseColl*>(&container));
}

TEST(Container, TheFourDocumentContainersStartVisibleAndEmptyAndFreeWhatTheyHold) {
  TPointsGl points;
  TLinesGL lines;
  TMeshsGL meshes;
  TSolidsGL solids;
  for (TbaseColl* c : std::initializer_list<TbaseColl*>{&points, &lines, &meshes, &solids}) {
    EXPECT_TRUE(c->Visible());
    EXPECT_EQ(c->Count(), 0);
    c->AttachSilent(new TProbeObject(TObjectKind::OpenLine));  // the leak checker watches these
  }
  // Frees early what the destructor would otherwise free, and empties the list so that nothing is
  // freed twice.
  points.FreeObjects();
  EXPECT_EQ(points.Count(), 0);
}

TEST(Lists, KeepCommonKeepsOnlyItemsOfTheOtherList) {
  TProbeObject a(TObjectKind::Line20), b(TObjectKind::Line20), c(TObjectKind::Line20), d(TObjectKind::Line20);
  TGLObjectList list, other;
  for (auto* o : {&a, &b, &c, &d}) list.Add(o);
  other.Add(&d);
  other.Add(&b);
  // The result keeps the order of the first list: b comes before d, although other holds d first.
  KeepCommon(list, other);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Object(0), &b);
  EXPECT_EQ(list.Object(1), &d);
}

TEST(Lists, SortObjectsByEachKey) {
  TProbeObject o1(TObjectKind::ClosedLine), o2(TObjectKind::Vertex), o3(TObjectKind::OpenLine);
  o1.SetTag(-5);
  o2.SetTag(7);
  o3.SetTag(-100);
  o1.SetMark(3);
  o2.SetMark(1);
  o3.SetMark(2);
  // No expected order equals the insertion order o1, o2, o3, so a sort that does nothing fails
  // every row. The negative tags show a signed comparison: -100, -5, 7.
  const struct {
    TObjectSortKey Key;
    std::vector<TPickAbleObject*> Order;
  } cases[] = {
      {TObjectSortKey::Tag, {&o3, &o1, &o2}},
      {TObjectSortKey::KindAscending, {&o2, &o3, &o1}},
      {TObjectSortKey::Mark, {&o2, &o3, &o1}},
      {TObjectSortKey::KindDescending, {&o1, &o3, &o2}},
  };
  for (const auto& c : cases) {
    TGLObjectList list;
    for (auto* o : {&o1, &o2, &o3}) list.Add(o);
    SortObjects(list, c.Key);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.Object(i), c.Order[static_cast<std::size_t>(i)]) << int(c.Key);
  }
}

TEST(Lists, SortByDistancePutsTheNearestCentreFirst) {
  TProbeObject far(TObjectKind::Line20), near(TObjectKind::Line20), middle(TObjectKind::Line20);
  far.Center = {10, 0, 0};
  near.Center = {1, 1, 0.5f};
  middle.Center = {0, -3, 0};
  TGLObjectList list;
  for (auto* o : {&far, &near, &middle}) list.Add(o);
  // Squared distances from {1, 1, 1} are 0.25 for near, 1 + 16 + 1 = 18 for middle and 81 + 1 + 1
  // = 83 for far.
  SortByDistance(list, {1, 1, 1});
  EXPECT_EQ(list.Object(0), &near);
  EXPECT_EQ(list.Object(1), &middle);
  EXPECT_EQ(list.Object(2), &far);
  // The sort overwrites each Tag, so a caller must not keep anything there. For near the tag holds
  // the bits of -1.25, which is -(1 + 0.25). Read as signed integers, the bits of negative floats
  // grow with their magnitude, so ascending tags mean nearest first.
  EXPECT_EQ(near.Tag(), std::bit_cast<std::int32_t>(-1.25f));
}

TEST(Lists, SortUniqueRemovesDuplicates) {
  TProbeObject a(TObjectKind::Line20), b(TObjectKind::Line20);
  TGLObjectList list;
  for (auto* o : {&b, &a, &b, &a, &b}) list.Add(o);
  SortUnique(list);
  ASSERT_EQ(list.Count(), 2);
  // Only distinctness and membership are checked; which of the two comes first is left open.
  EXPECT_NE(list.Object(0), list.Object(1));
  EXPECT_TRUE(list.Contains(&a));
  EXPECT_TRUE(list.Contains(&b));
}

TEST(Lists, IndexByOwnerAndMarkAll) {
  TProbeGroup group;
  TProbeObject a(TObjectKind::Line20), b(TObjectKind::Line20);
  b.SetOwner(&group);
  b.SetEditState(edit::Partial);
  TGLObjectList list;
  list.Add(&a);
  list.Add(&b);
  EXPECT_EQ(IndexByOwner(list, &group), 1);
  // A null owner is a valid search key and finds the first object that nobody holds.
  EXPECT_EQ(IndexByOwner(list, nullptr), 0);
  MarkAll(list, edit::Member);
  EXPECT_EQ(a.EditState(), edit::Member);
  // MarkAll adds its bit to the edit state, so the Partial mark set earlier survives.
  EXPECT_EQ(b.EditState(), edit::Partial | edit::Member);
}

TEST(Factory, CreateByKindGivesAPlainObjectForKindsOutsideTheTable) {
  for (std::uint8_t k : {0, 2, 7, 20, 22, 29}) {
    auto o = CreateByKind(KindOf(k));
    ASSERT_TRUE(o) << int(k);
    // typeid of the dereferenced pointer gives the dynamic type, so a derived class fails here.
    // The requested kind must be kept even though it has no class of its own.
    EXPECT_EQ(typeid(*o), typeid(TPickAbleObject));
    EXPECT_EQ(o->Kind(), KindOf(k));
  }
}

TEST(Factory, DuplicateCopiesContentAndNameButNotPlace) {
  TProbeContainer container;
  auto* source = new TProbeObject(TObjectKind::OpenLine, 42);
  source->SetName("wall");
  source->SetVisible(false);
  container.AttachSilent(source);
  // The container keeps the source, and the caller owns the copy, which has no owner until it is
  // attached somewhere.
  auto copy = Duplicate(*source);
  // Asserted first, because the static_cast below is valid only if the copy really has the
  // source's dynamic type.
  ASSERT_EQ(typeid(*copy), typeid(TProbeObject));
  EXPECT_EQ(static_cast<TProbeObject&>(*copy).Value, 42);
  EXPECT_EQ(copy->Kind(), TObjectKind::OpenLine);
  EXPECT_EQ(copy->Name(), "wall");
  EXPECT_FALSE(copy->IsVisible());
  EXPECT_EQ(copy->Owner(), nullptr);
  EXPECT_EQ(copy->UseCount(), 0);
}

}  // namespace
}  // namespace homara::test
