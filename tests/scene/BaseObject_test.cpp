// The scene object base: the change protocol, names, visibility reports, state bits, use counts.
#include <gtest/gtest.h>

#include <functional>

#include "SceneTestSupport.h"
#include "foundation/Assert.h"
#include "foundation/Gbk.h"

namespace homara::test {
namespace {

// Drives scene objects through their setters and compares the stored value, the change flags and
// whatever reached the recorders. A changed value goes through a fixed sequence: mark the flag,
// call the document's hook, then store. The ChangeProtocol tests run that sequence from one table,
// SetterCases, on a new NamedLine object per case, varying only the owner. While a TRecordingHooks
// lives in a test it acts as the document, and TFakeUI collects the requests to the main window.
// SetOwner calls no hook itself, so tests attach an owner after preparing the object, and take a
// container away again before the object ends.
struct TSetterCase {
  const char* What;
  // Must write the value a NamedLine object already has; otherwise the no-change test would see a
  // real change.
  std::function<void(TPickAbleObject&)> SetSame;
  std::function<void(TPickAbleObject&)> SetNew;
  // Compared for equality with the whole flag byte, so a setter that raises a second bit fails
  // too.
  std::uint8_t Flag;
  // Judges the copy recorded while the hook ran; by the time the setter returns, the object itself
  // holds the new value.
  std::function<bool(const TRecordingHooks::TCall&)> SawOldValue;
  std::function<bool(const TPickAbleObject&)> HasNewValue;
};

// Tied to the starting state of NamedLine: name "ab", kind OpenLine, visible. Change one side and
// the SetSame entries here have to follow.
std::vector<TSetterCase> SetterCases() {
  return {
      {"name", [](auto& o) { o.SetName("ab"); }, [](auto& o) { o.SetName("cd"); }, change::Name,
       [](const auto& c) { return c.Name == "ab"; }, [](const auto& o) { return o.Name() == "cd"; }},
      {"kind", [](auto& o) { o.SetKind(TObjectKind::OpenLine); },
       [](auto& o) { o.SetKind(TObjectKind::ClosedLine); }, change::Geometry,
       [](const auto& c) { return c.Kind == TObjectKind::OpenLine; },
       [](const auto& o) { return o.Kind() == TObjectKind::ClosedLine; }},
      {"visibility", [](auto& o) { o.SetVisible(true); }, [](auto& o) { o.SetVisible(false); },
       change::Appearance, [](const auto& c) { return c.Visible; },
       [](const auto& o) { return !o.IsVisible(); }},
  };
}

std::unique_ptr<TProbeObject> NamedLine() {
  auto o = std::make_unique<TProbeObject>(TObjectKind::OpenLine);
  o->SetName("ab");
  // Starts each case at zero flags, so the later equality checks see only what the setter under
  // test raised.
  o->ClearChangeFlags();
  return o;
}

// The recorder is not cleared between cases, so a single stray call also fails the cases after it.
// The empty request list shows that setting a visible object visible is not reported to the main
// window.
TEST(ChangeProtocol, UnchangedValueSetsNoFlagAndCallsNoHook) {
  TRecordingHooks hooks;
  TFakeUI ui;
  TProbeContainer container;
  for (const TSetterCase& c : SetterCases()) {
    auto object = NamedLine();
    object->SetOwner(&container);
    c.SetSame(*object);
    EXPECT_EQ(object->ChangeFlags(), 0) << c.What;
    EXPECT_TRUE(hooks.Calls.empty()) << c.What;
    object->SetOwner(nullptr);
  }
  EXPECT_TRUE(ui.Requests.empty());
}

TEST(ChangeProtocol, HookRunsBeforeTheStoreAndSeesTheOldValue) {
  TRecordingHooks hooks;
  TFakeUI ui;
  TProbeContainer container;
  for (const TSetterCase& c : SetterCases()) {
    // The recorder outlives the loop body; without this, Calls[0] would still belong to the
    // previous case.
    hooks.Calls.clear();
    auto object = NamedLine();
    object->SetOwner(&container);
    c.SetNew(*object);
    // Asserted, not expected, because the lines below index Calls[0].
    ASSERT_EQ(hooks.Calls.size(), 1u) << c.What;
    EXPECT_EQ(hooks.Calls[0].Hook, "changed");
    EXPECT_EQ(hooks.Calls[0].Object, object.get());
    EXPECT_EQ(hooks.Calls[0].Flags, c.Flag) << c.What;  // the flag is set before the hook runs
    EXPECT_TRUE(c.SawOldValue(hooks.Calls[0])) << c.What;
    EXPECT_TRUE(c.HasNewValue(*object)) << c.What;
    EXPECT_EQ(object->ChangeFlags(), c.Flag) << c.What;
    object->SetOwner(nullptr);
  }
}

// Takes both ways around the hook: a null owner, and an owner that is a group. The value has to be
// stored in either case, so skipping the hook must not skip the store.
TEST(ChangeProtocol, ObjectsOutsideADocumentOrInsideAGroupCallNoHook) {
  TRecordingHooks hooks;
  TFakeUI ui;
  TProbeGroup group;
  for (const TSetterCase& c : SetterCases()) {
    auto loose = NamedLine();
    c.SetNew(*loose);
    EXPECT_TRUE(c.HasNewValue(*loose)) << c.What;

    auto member = NamedLine();
    member->SetOwner(&group);
    c.SetNew(*member);
    EXPECT_TRUE(c.HasNewValue(*member)) << c.What;
    // A member still marks what changed, for the group's redraw.
    EXPECT_EQ(member->ChangeFlags(), c.Flag) << c.What;
  }
  EXPECT_TRUE(hooks.Calls.empty());
}

TEST(ChangeProtocol, WithoutADocumentNothingIsCalled) {
  TProbeContainer container;
  TProbeObject object(TObjectKind::OpenLine);
  object.SetOwner(&container);
  object.SetName("x");
  EXPECT_EQ(object.Name(), "x");
  object.SetOwner(nullptr);
}

// A name was cut byte-wise, which could keep the first half of a two-byte character.
TEST(SetName, StoresAtMostSevenBytesCutOnACharacterBoundary) {
  // A GBK Chinese character takes two bytes. Four of them make 8 bytes, and a cut at 7 would split
  // the last, so 6 remain. With "a" in front, 1 + 6 = 7 fits exactly; with "ab", 2 + 4 = 6 is the
  // most that ends on a whole character.
  const struct {
    std::string Input, Stored;
  } cases[] = {
      {"abcdefghij", "abcdefg"},
      {Gbk("节点节点"), Gbk("节点节")},
      {"a" + Gbk("节点节点"), "a" + Gbk("节点节")},
      {"ab" + Gbk("节点节"), "ab" + Gbk("节点")},
      {"", ""},
  };
  for (const auto& c : cases) {
    TPickAbleObject o;
    o.SetName(c.Input);
    EXPECT_EQ(o.Name(), c.Stored) << GbkToUtf8(c.Input);
  }
}

// Equality is decided on the cut name: "abcdefgXYZ" becomes "abcdefg", which is already stored.
// Comparing the raw text would mark a change and call the hook for nothing.
TEST(SetName, ALongerTextThatCutsToTheSameNameIsNoChange) {
  TRecordingHooks hooks;
  TProbeContainer container;
  TProbeObject o(TObjectKind::OpenLine);
  o.SetName("abcdefg");
  o.ClearChangeFlags();
  o.SetOwner(&container);
  o.SetName("abcdefgXYZ");
  EXPECT_EQ(o.ChangeFlags(), 0);
  EXPECT_TRUE(hooks.Calls.empty());
  o.SetOwner(nullptr);
}

TEST(SetVisible, ReportsToTheMainWindowOnlyForHeldObjectsAboveVertexKind) {
  TProbeContainer container;
  TProbeGroup group;
  // The group row differs from the change hook: a group member calls no hook, yet its visibility
  // is still reported. The last two rows each drop one condition, the kind or the owner.
  const struct {
    TObjectKind Kind;
    TObjectOwner* Owner;
    bool Reported;
  } cases[] = {
      {TObjectKind::OpenLine, &container, true},
      {TObjectKind::Contour, &group, true},
      {TObjectKind::Vertex, &container, false},
      {TObjectKind::OpenLine, nullptr, false},
  };
  for (const auto& c : cases) {
    // New for each case, so the request count belongs to this object alone.
    TFakeUI ui;
    TProbeObject o(c.Kind);
    o.SetOwner(c.Owner);
    o.SetVisible(false);
    EXPECT_FALSE(o.IsVisible());
    ASSERT_EQ(ui.Requests.size(), c.Reported ? 1u : 0u) << int(KindByte(c.Kind));
    if (c.Reported) {
      EXPECT_EQ(ui.Requests[0].Code, 18);
      // Data is an untyped pointer made from the base class, so the comparison has to use the base
      // address, which need not equal that of the TProbeObject.
      EXPECT_EQ(ui.Requests[0].Data, static_cast<TPickAbleObject*>(&o));
    }
    // Without an owner nothing is marked: nobody draws the object.
    EXPECT_EQ(o.ChangeFlags(), c.Owner ? change::Appearance : 0);
    o.SetOwner(nullptr);
  }
}

TEST(StateBits, LevelMarkAndGroupedKeepTheirNeighbours) {
  TPickAbleObject o;
  o.SetVisible(false);
  o.SetLevel(0x1F);
  // Level 0x1F shifted left by 3 is 0xF8, and the hidden bit adds 1. Bits 1 and 2 stay clear.
  EXPECT_EQ(o.StateBits(), 0xF9);
  // 0x23 is 35; its low five bits give 3, and the excess must not spill out of the field.
  o.SetLevel(0x23);  // only 5 bits
  EXPECT_EQ(o.Level(), 3);
  EXPECT_FALSE(o.IsVisible());

  o.SetGrouped(true);
  o.SetMark(0x7F);
  // Mark 0x7F shifted left by 1 is 0xFE, and the grouped bit adds 1, so the byte is full.
  EXPECT_EQ(o.GroupBits(), 0xFF);
  o.SetMark(5);
  EXPECT_TRUE(o.IsGrouped());
  EXPECT_EQ(o.GetMark(), 5);
  o.SetGrouped(false);
  EXPECT_EQ(o.GetMark(), 5);
}

TEST(UseCount, CountsUpAndDownAndNeverWrapsBelowZero) {
  TPickAbleObject o;
  o.AddUse();
  o.AddUse();
  EXPECT_EQ(o.UseCount(), 2);
  o.ReleaseUse();
  o.ReleaseUse();
  // One release more than there were uses: the count stays at 0.
  o.ReleaseUse();
  EXPECT_EQ(o.UseCount(), 0);
  // The largest 16-bit count. One more use has to fail before the store, because a wrap to 0 would
  // make a used object look unused.
  o.SetUseCount(0xFFFF);
  EXPECT_THROW(o.AddUse(), TAssertionFailure);
  EXPECT_EQ(o.UseCount(), 0xFFFF);
}

// The target has an owner and goes from visible to hidden, which is what produces the single
// request. The name is left out of the copy, so a caller who wants it must set it separately.
TEST(Assign, CopiesKindAndStateBitsAndReportsAVisibilityChange) {
  TFakeUI ui;
  TProbeContainer container;
  TProbeObject source(TObjectKind::ClosedLine, 7);
  source.SetName("src");
  source.SetVisible(false);
  source.SetLevel(2);
  TProbeObject target(TObjectKind::OpenLine);
  target.SetName("dst");
  target.SetOwner(&container);
  target.Assign(source);
  EXPECT_EQ(target.Kind(), TObjectKind::ClosedLine);
  // Compares the whole byte, so level and visibility travel together: 2 << 3 | 1 = 0x11.
  EXPECT_EQ(target.StateBits(), source.StateBits());
  EXPECT_EQ(target.Name(), "dst");
  EXPECT_EQ(target.Value, 7);
  ASSERT_EQ(ui.Requests.size(), 1u);
  EXPECT_EQ(ui.Requests[0].Code, 18);
  target.SetOwner(nullptr);
}

TEST(Exchange, SwapsTheContentsOfTwoObjects) {
  // Kind, value and visibility all differ between the two, so a one-way copy would show on one
  // side.
  TProbeObject a(TObjectKind::OpenLine, 1), b(TObjectKind::ClosedLine, 2);
  b.SetVisible(false);
  a.Exchange(b);
  EXPECT_EQ(a.Kind(), TObjectKind::ClosedLine);
  EXPECT_EQ(a.Value, 2);
  EXPECT_FALSE(a.IsVisible());
  EXPECT_EQ(b.Kind(), TObjectKind::OpenLine);
  EXPECT_EQ(b.Value, 1);
  EXPECT_TRUE(b.IsVisible());
}

TEST(EditAbleObject, ReportsItsChangesWithoutAnOwner) {
  TEditAbleObject tool;
  tool.Changing();  // no document: nothing to call
  TRecordingHooks hooks;
  tool.Changing();
  ASSERT_EQ(hooks.Calls.size(), 1u);
  EXPECT_EQ(hooks.Calls[0].Hook, "editable");
  TPropertyInfo info;
  // Preset to something other than None, to prove that GetProperty writes the answer for an object
  // without properties.
  info.Kind = TPropertyKind::Integer;
  tool.GetProperty(1, info);
  EXPECT_EQ(info.Kind, TPropertyKind::None);
  EXPECT_EQ(tool.PropertyCount(), 0);
}

TEST(PropertyInfo, CaptionHoldsAtMostEightBytes) {
  TPropertyInfo info;
  info.SetCaption(Gbk("复制数量多"));  // 10 bytes
  EXPECT_EQ(info.Caption, Gbk("复制数量"));
  info.Value = 0x0100;  // only the low byte counts
  // 0x0100 is nonzero as an integer, but its low byte is 0, so the answer is no.
  EXPECT_FALSE(info.YesNo());
}

}  // namespace
}  // namespace homara::test
