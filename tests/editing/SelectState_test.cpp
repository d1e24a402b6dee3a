// The selection state byte and the pick buffer's colour codes: pure rules, no scene.
#include <gtest/gtest.h>

#include "editing/SelectState.h"

using namespace homara;
using namespace homara::selectstate;

TEST(SelectStateTest, RaisingNeverLowersAndAFieldHoldsOneLevel) {
  struct TCase {
    std::uint8_t state, level, expected;
  } cases[] = {
      {0x00, edit::PendingPartial, 0x01},  {0x01, edit::PendingPrimary, 0x40},
      {0x40, edit::PendingPartial, 0x40},  {0x10, edit::PendingMember, 0x10},
      {0x04, edit::PendingComplete, 0x10}, {0x80, edit::PendingMember, 0x84},  // committed untouched
      {0x81, edit::PendingComplete, 0x90},
  };
  for (const TCase& c : cases) {
    const std::uint8_t got = RaisePending(c.state, c.level);
    EXPECT_EQ(got, c.expected) << std::hex << int(c.state) << " raised to " << int(c.level);
  }
}

TEST(SelectStateTest, CommitDoublesAndOnlyExactly0x80IsPrimarySelected) {
  for (std::uint8_t level :
       {edit::PendingPartial, edit::PendingMember, edit::PendingComplete, edit::PendingPrimary})
    EXPECT_EQ(Commit(level), level * 2);
  EXPECT_EQ(Commit(0x80 | edit::PendingMember), edit::Member);  // the committed field is replaced
  EXPECT_EQ(Commit(0), 0);
  EXPECT_EQ(ClearPending(0x84), 0x80);

  EXPECT_TRUE(IsPrimarySelected(0x80));
  EXPECT_FALSE(IsPrimarySelected(0x81));  // something pending
  EXPECT_FALSE(IsPrimarySelected(0x40));  // only pending
  EXPECT_TRUE(IsSelected(0x81));
  EXPECT_FALSE(IsSelected(0x20));
  // Adding keeps the higher of committed and pending.
  EXPECT_EQ(Merge(0x08 | edit::PendingPrimary), 0x80);
  EXPECT_EQ(Merge(0x80 | edit::PendingPartial), 0x80);
}

TEST(PickCodeTest, CodesSplitOverTheChannelsByTheirBitCounts) {
  const TPickBits full{8, 8, 8}, packed{5, 6, 5};
  EXPECT_EQ(EncodePickCode(0x123456, full), (TPickColour{0x56, 0x34, 0x12}));
  EXPECT_EQ(EncodePickCode(1, packed), (TPickColour{0x08, 0, 0}));
  EXPECT_EQ(EncodePickCode(32, packed), (TPickColour{0, 0x04, 0}));
  EXPECT_EQ(EncodePickCode(1u << 11, packed), (TPickColour{0, 0, 0x08}));
  EXPECT_EQ(EncodePickCode(0xFFFF, packed), (TPickColour{0xF8, 0xFC, 0xF8}));
  EXPECT_EQ(packed.Capacity(), 65535);

  for (std::uint32_t n = 0; n <= 0xFFFF; ++n) ASSERT_EQ(DecodePickCode(EncodePickCode(n, packed), packed), n);
  for (std::uint32_t n : {0u, 1u, 255u, 256u, 65535u, 65536u, 0xABCDEFu, 0xFFFFFFu})
    EXPECT_EQ(DecodePickCode(EncodePickCode(n, full), full), n);
  // A 5/6/5 framebuffer keeps only the top bits: whatever it adds below them decodes the same.
  TPickColour c = EncodePickCode(0x1234, packed);
  c.R |= 0x07;
  c.G |= 0x03;
  c.B |= 0x07;
  EXPECT_EQ(DecodePickCode(c, packed), 0x1234u);
}

TEST(PickCodeTest, LineStippleRotatesTwoBitsPerLine) {
  EXPECT_EQ(PickStipple(0), 0x8490);
  EXPECT_EQ(PickStipple(1), 0x2124);
  EXPECT_EQ(PickStipple(2), 0x0849);
  EXPECT_EQ(PickStipple(3), 0x4212);
  EXPECT_EQ(PickStipple(8), 0x8490);
  // Coincident lines in a row show dashes of their own.
  EXPECT_EQ(PickStipple(0) & PickStipple(1), 0);
}
