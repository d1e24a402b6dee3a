// The scene model's word list and raw byte buffer.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/Assert.h"
#include "scene/MyBaseLists.h"

namespace homara::test {
namespace {

TEST(WordList, BlockOperations) {
  mybase::TIntegerList list;
  const std::vector<std::int32_t> block{1, 2, 3, 4, 5};
  EXPECT_EQ(list.Add(-7), 0);
  // AddBlock returns the index of the block's first word, here 1 because -7 already sits at 0.
  EXPECT_EQ(list.AddBlock(block), 1);
  // Start index and count: -7 1 2 3 4 5 becomes -7 1 4 5.
  list.DeleteRange(2, 2);  // drops 2 and 3
  const std::vector<std::int32_t> patch{40, 50};
  // Overwrites 4 and 5 in place; the list does not grow.
  list.CopyBlock(2, patch);
  list.Put(0, 9);
  EXPECT_EQ(std::vector<std::int32_t>(list.Values().begin(), list.Values().end()),
            (std::vector<std::int32_t>{9, 1, 40, 50}));
  EXPECT_EQ(list.Get(3), 50);
  EXPECT_THROW(list.Get(4), TAssertionFailure);
  // Two words from index 3 would end at 5, past the four held, so the call must throw instead of
  // extending the list.
  EXPECT_THROW(list.CopyBlock(3, patch), TAssertionFailure);
  EXPECT_THROW(list.DeleteRange(3, 2), TAssertionFailure);
}

TEST(ByteBuffer, SizeIsExactAndContentSurvivesAResize) {
  mybase::TDynByteList buffer;
  EXPECT_EQ(buffer.Size(), 0);
  EXPECT_EQ(buffer.Data(), nullptr);
  buffer.SetSize(4);
  for (int i = 0; i < 4; ++i) buffer.Data()[i] = static_cast<std::uint8_t>(i + 1);
  buffer.SetSize(6);
  EXPECT_EQ(buffer.Size(), 6);
  const std::vector<std::uint8_t> grown(buffer.Data(), buffer.Data() + 6);
  // Bytes gained by growing must read as zero.
  EXPECT_EQ(grown, (std::vector<std::uint8_t>{1, 2, 3, 4, 0, 0}));
  buffer.SetSize(2);
  EXPECT_EQ(buffer.Data()[1], 2);
  buffer.SetSize(0);
  EXPECT_EQ(buffer.Data(), nullptr);
  EXPECT_THROW(buffer.SetSize(-1), TAssertionFailure);
}

}  // namespace
}  // namespace homara::test
