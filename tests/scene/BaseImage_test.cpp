// The 24-byte record image of the scene object base, against bytes written out by hand.
#include <gtest/gtest.h>

#include <array>

#include "SceneTestSupport.h"
#include "foundation/Gbk.h"

namespace homara::test {
namespace {

using TImage = std::array<std::uint8_t, 24>;

// An open line named "门1", hidden, level 3, grouped with mark 5, use count 258, held by a
// container, recorded as added, changed in geometry, primary-selected, with a scratch tag.
const TImage kNamedHiddenGrouped = {
    0x0D,                                // Kind 13
    0x02,                                // UndoState: added
    0x08,                                // ChangeFlags: geometry
    0x80,                                // EditState: primary
    0x00, 0x00, 0x00, 0x00,              // Owner slot
    0x19,                                // StateBits: hidden | level 3 << 3
    0x0B,                                // GroupBits: grouped | mark 5 << 1
    0x02, 0x01,                          // UseCount 0x0102
    0x03, 0xC3, 0xC5, 0x31, 0, 0, 0, 0,  // Name: length 3, "门1" in GBK, padding
    0x00, 0x00, 0x00, 0x00,              // Tag slot
};

TEST(BaseImage, NamedHiddenGroupedObjectWritesTheHandWrittenBytes) {
  TProbeContainer container;
  TPickAbleObject o(TObjectKind::OpenLine);
  o.SetName(Gbk("门1"));
  o.SetVisible(false);
  o.SetLevel(3);
  o.SetGrouped(true);
  o.SetMark(5);
  o.SetUseCount(0x0102);
  o.SetUndoState(recycle::Added);
  o.SetChangeFlags(change::Geometry);
  o.SetEditState(edit::Primary);
  o.SetOwner(&container);
  o.SetTag(0x12345678);
  TImage out;
  out.fill(0xEE);
  o.WriteBaseImage(out);
  EXPECT_EQ(out, kNamedHiddenGrouped);
  o.SetOwner(nullptr);
}

TEST(BaseImage, ReadsEveryFieldAndIgnoresThePointerSlots) {
  TImage in = kNamedHiddenGrouped;
  in[4] = in[5] = in[20] = in[23] = 0xAB;  // stale pointers from another program
  TPickAbleObject o;
  o.ReadBaseImage(in);
  EXPECT_EQ(o.Kind(), TObjectKind::OpenLine);
  EXPECT_EQ(o.UndoState(), recycle::Added);
  EXPECT_EQ(o.ChangeFlags(), change::Geometry);
  EXPECT_EQ(o.EditState(), edit::Primary);
  EXPECT_EQ(o.Owner(), nullptr);
  EXPECT_EQ(o.Tag(), 0);
  EXPECT_FALSE(o.IsVisible());
  EXPECT_EQ(o.Level(), 3);
  EXPECT_TRUE(o.IsGrouped());
  EXPECT_EQ(o.GetMark(), 5);
  EXPECT_EQ(o.UseCount(), 0x0102);
  EXPECT_EQ(o.Name(), Gbk("门1"));
}

TEST(BaseImage, HostileNameBytesGiveABoundedWholeCharacterName) {
  const struct {
    std::uint8_t Length;
    std::array<std::uint8_t, 7> Bytes;
    std::string Name;
  } cases[] = {
      {200, {'a', 'b', 'c', 'd', 'e', 'f', 'g'}, "abcdefg"},  // length beyond the slot
      {7, {'a', 'b', 'c', 'd', 'e', 'f', 0xC3}, "abcdef"},    // ends on half a character
      {2, {'x', 'y', 'z', 0, 0, 0, 0}, "xy"},
  };
  for (const auto& c : cases) {
    TImage in{};
    in[12] = c.Length;
    std::copy(c.Bytes.begin(), c.Bytes.end(), in.begin() + 13);
    TPickAbleObject o;
    o.ReadBaseImage(in);
    EXPECT_EQ(o.Name(), c.Name) << int(c.Length);
  }
}

TEST(BaseImage, StateBitsOneAndTwoHideAnObjectWithoutTheHiddenBit) {
  TImage in{};
  in[8] = 0x04;
  TPickAbleObject o;
  o.ReadBaseImage(in);
  EXPECT_TRUE(o.IsVisible());
  EXPECT_FALSE(o.IsShown());
}

}  // namespace
}  // namespace homara::test
