// Typed lists: growth and zero fill, borrowed blocks, the bulk vector operations, and the archive
// form against hand-written bytes.
#include <gtest/gtest.h>

#include <limits>

#include "foundation/VectorLists.h"

using namespace homara;

namespace {
// Builds the string byte by byte because the archive contains zero bytes, which would end a string
// made from a plain C literal.
std::string Hex(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
}  // namespace

// The item size is part of the archive form checked at the end, so changing an element's layout
// also changes what is saved.
TEST(VectorLists, ItemSizesAndGrowthDelta) {
  EXPECT_EQ(TAffineVectorList().ItemSize(), 12);
  EXPECT_EQ(TVectorList().ItemSize(), 16);
  EXPECT_EQ(TTexPointList().ItemSize(), 8);
  EXPECT_EQ(TIntegerList().ItemSize(), 4);
  EXPECT_EQ(TSingleList().ItemSize(), 4);
  EXPECT_EQ(TByteList().ItemSize(), 1);
  EXPECT_EQ(TWordList().ItemSize(), 2);
  EXPECT_EQ(TWordList().GrowthDelta(), 16);
  EXPECT_EQ(TWordList().Options(), TBaseList::kOptionZeroFill);
}

// Capacity grows in steps of the growth delta, 16 by default, so the 17th item moves it from 16 to
// 32. Adding three items at once returns the index of the first, 17, and leaves the last at 19.
TEST(VectorLists, SeventeenthItemGrowsCapacityTo32) {
  TAffineVectorList list;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(list.Add(Vec3(float(i), 0, 0)), i);
  EXPECT_EQ(list.Capacity(), 16);
  list.Add(Vec3(16, 0, 0));
  EXPECT_EQ(list.Capacity(), 32);
  EXPECT_EQ(list[16], Vec3(16, 0, 0));
  EXPECT_EQ(list.Add(Vec3(1, 1, 1), Vec3(2, 2, 2), Vec3(3, 3, 3)), 17);
  EXPECT_EQ(list.Count(), 20);
  EXPECT_EQ(list[19], Vec3(3, 3, 3));
}

TEST(VectorLists, SetCountZeroFillsNewItems) {
  TIntegerList list;
  list.Add(1);
  list.Add(2);
  list.Add(3);
  list.SetCount(2);  // the third value stays in the block ...
  list.SetCount(5);  // ... but is exposed again as zero
  EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{1, 2, 0, 0, 0}));
  list.AddNulls(2);
  EXPECT_EQ(list.Count(), 7);
  EXPECT_EQ(list[6], 0);
  list.Exchange(0, 1);
  // Index 2 holds one of the zeros, so the swapped pair in front of it has to stay as it is.
  list.Delete(2);
  EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + 2), (std::vector<int>{2, 1}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // Clear gives up the block as well as the items, unlike SetCount(2) above, which keeps it.
  EXPECT_EQ(list.Capacity(), 0);
}

// The block is a local array, so the list may write through to it but must not free or resize it.
// Until the list grows, list[0] = 70 changes the array itself; after Add the items are copies, and
// setting list[1] to 80 leaves block[1] at 8.
TEST(VectorLists, BorrowedBlockIsNeverFreedButLeftWhenGrowing) {
  std::int32_t block[3] = {7, 8, 9};
  TIntegerList list;
  list.UseMemory(block, 3);
  EXPECT_EQ(list.Count(), 3);
  list[0] = 70;
  EXPECT_EQ(block[0], 70);
  list.Add(10);  // moves into a block of its own
  EXPECT_FALSE(list.Options() & TBaseList::kOptionBorrowedMemory);
  list[1] = 80;
  EXPECT_EQ(block[1], 8);
  EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{70, 80, 9, 10}));
}

// 65535 needs all 16 bits, so it would come back negative if words were handled as signed.
TEST(VectorLists, AssignCopiesItemsCapacityAndDelta) {
  TWordList a;
  a.SetGrowthDelta(5);
  a.Add(1);
  a.Add(65535);
  TWordList b;
  b.Assign(a);
  EXPECT_EQ(b.Count(), 2);
  EXPECT_EQ(b.Capacity(), a.Capacity());
  EXPECT_EQ(b.GrowthDelta(), 5);
  EXPECT_EQ(b[1], 65535);
}

// Starting from +infinity for min and -infinity for max lets the first item replace both without a
// special case. Callers must expect min > max when the list is empty. Texture points have no third
// component, so their box has z 0.
TEST(VectorLists, BoundingBoxOfAnEmptyListIsInverted) {
  TAffineVectorList list;
  TVec3f min, max;
  list.BoundingBox(min, max);
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(min, Vec3(inf, inf, inf));
  EXPECT_EQ(max, Vec3(-inf, -inf, -inf));
  list.Add(Vec3(1, -2, 3));
  list.Add(Vec3(-1, 5, 0));
  list.BoundingBox(min, max);
  EXPECT_EQ(min, Vec3(-1, -2, 0));
  EXPECT_EQ(max, Vec3(1, 5, 3));
  TTexPointList tex;
  tex.Add({0.5f, -1});
  tex.BoundingBox(min, max);
  EXPECT_EQ(min, Vec3(0.5f, -1, 0));
}

// The steps build on each other. Lerp gives c = (2,2,2), (0,2,0); Combine adds b times -1, giving
// (-1,0,1), (0,-2,0); Scale doubles that to (-2,0,2), (0,-4,0); Translate gives (-1,1,3),
// (1,-3,1). The second vector has length sqrt(11), hence the expected y of -3/sqrt(11) after
// Normalize.
TEST(VectorLists, BulkOperations) {
  TAffineVectorList a, b, c;
  a.Add(Vec3(1, 2, 3));
  a.Add(Vec3(0, 0, 0));
  b.Add(Vec3(3, 2, 1));
  b.Add(Vec3(0, 4, 0));
  EXPECT_EQ(a.Sum(), Vec3(1, 2, 3));
  EXPECT_EQ(a.MaxSpacing(b), 4.0f);
  c.Lerp(a, b, 0.5f);
  EXPECT_EQ(c[0], Vec3(2, 2, 2));
  EXPECT_EQ(c[1], Vec3(0, 2, 0));
  c.Combine(b, -1);
  EXPECT_EQ(c[0], Vec3(-1, 0, 1));
  c.Scale(2);
  EXPECT_EQ(c[1], Vec3(0, -4, 0));
  c.Translate(Vec3(1, 1, 1));
  EXPECT_EQ(c[0], Vec3(-1, 1, 3));
  c.Normalize();
  EXPECT_NEAR(Length(c[1]), 1, 1e-6);
  EXPECT_FLOAT_EQ(c[1].y, -3 / std::sqrt(11.0f));
  // The arguments are the first index and a count: (1, 1) changes only the second item, so b[0]
  // must stay as it was.
  b.TransformRange(1, 1, TranslationMatrix(Vec3(10, 0, 0)));
  EXPECT_EQ(b[0], Vec3(3, 2, 1));
  EXPECT_EQ(b[1], Vec3(10, 4, 0));

  TVectorList v;
  v.Add(Vec4(0, 0, 3, 7));
  v.Normalize();  // x, y, z only; w is not a direction
  EXPECT_EQ(v[0], Vec4(0, 0, 1, 7));
  v.TransformRange(0, 1, TranslationMatrix(Vec3(1, 0, 0)));
  // x becomes 0 + 1 x 7 = 7, whereas an affine point would move by 1 only.
  EXPECT_EQ(v[0], Vec4(7, 0, 1, 7));  // homogeneous: translation scaled by w

  TTexPointList t;
  t.Add({1, 2});
  t.TransformRange(0, 1, ScaleMatrix(Vec3(2, 3, 1)));
  EXPECT_EQ(t[0].s, 2);
  EXPECT_EQ(t[0].t, 6);
}

TEST(VectorLists, ArchiveBytes) {
  TAffineVectorList list;
  list.Add(Vec3(1, 0, -2));
  // version 0, count 1, item size 12, then the raw floats 1.0, 0.0, -2.0
  const std::string bytes =
      Hex({0x02, 0x00, 0x02, 0x01, 0x02, 0x0C, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0});
  EXPECT_EQ(list.SaveToText(), bytes);
  TAffineVectorList read;
  // Loading replaces what the list held, so this item must be gone and the count must be 1, not 2.
  read.Add(Vec3(9, 9, 9));
  read.LoadFromText(bytes);
  ASSERT_EQ(read.Count(), 1);
  EXPECT_EQ(read[0], Vec3(1, 0, -2));

  TByteList empty;
  // An empty list still writes its version, count and item size.
  EXPECT_EQ(empty.SaveToText(), Hex({0x02, 0x00, 0x02, 0x00, 0x02, 0x01}));
  try {
    // The version is checked on loading, and the error names the list's class, so the message
    // depends on the class name.
    empty.LoadFromText(Hex({0x02, 0x02, 0x02, 0x00, 0x02, 0x01}));
    ADD_FAILURE() << "no error";
  } catch (const EFilerException& e) {
    EXPECT_STREQ(e.what(), "TByteList : unknown archive version 2");
  }
  // The count promises two one-byte items but only one follows, so the load must throw instead of
  // returning a half-filled list.
  EXPECT_THROW(empty.LoadFromText(Hex({0x02, 0x00, 0x02, 0x02, 0x02, 0x01, 0x05})), EReadError);
}
