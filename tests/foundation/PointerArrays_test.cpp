// Pointer-array helpers: out-of-range indexes go to the nearer end or are ignored, never past it.
#include "foundation/PointerArrays.h"

#include <gtest/gtest.h>

namespace homara {
namespace {

TEST(PointerArrays, InsertAppendDeleteWithForgivingIndexes) {
  std::vector<int> items = {1, 2, 3};
  InsertClamped(items, -5, 0);
  InsertClamped(items, 99, 4);
  InsertClamped(items, 2, 9);
  EXPECT_EQ(items, (std::vector<int>{0, 1, 9, 2, 3, 4}));
  EXPECT_EQ(AppendItem(items, 5), 7u);
  DeleteItems(items, 2, 1);
  EXPECT_EQ(items, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  DeleteItems(items, 4, 100);
  EXPECT_EQ(items, (std::vector<int>{0, 1, 2, 3}));
  DeleteItems(items, -1, 2);
  DeleteItems(items, 4, 1);
  DeleteItems(items, 0, -3);
  EXPECT_EQ(items, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace homara
