// The persistent object list: slot operations, the "free" operations, sorting, and the list
// archive against hand-written bytes, including damaged and hostile archives.
#include <gtest/gtest.h>

#include <map>

#include "foundation/PersistentObjectList.h"
#include "foundation/VectorLists.h"

using namespace homara;

namespace {

// Compares the archives that TPersistentObjectList writes with byte strings built by hand, and
// reads such strings back, whole, cut short or damaged. An archive holds a version, a list start,
// the items and an end mark; a class is named at its first object and then given by index. Lists
// do not own their items, so tests that put objects on the heap end by freeing them through the
// list. The later tests cover slots, growth, sorting, and items whose destructors change the list
// while it is being freed.
std::string Hex(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// A small archived object: version 0, then one integer.
class TTestItem : public TPersistentObject {
  HOMARA_PERSISTENT_CLASS(TTestItem)
 public:
  TTestItem() = default;
  explicit TTestItem(int v) : value(v) {}
  void SaveToWriter(TVirtualWriter& w) const override {
    w.WriteInt(0);
    w.WriteInt(value);
  }
  void LoadFromReader(TVirtualReader& r) override {
    // The version is checked before the value is read, so bytes of an unknown layout are never
    // taken for a value.
    if (const int v = r.ReadInt(); v != 0) RaiseVersionError(v);
    value = r.ReadInt();
  }
  int value = 0;
};

const std::string kName = "TTestItem";

// Tag 0x06, one length byte, then the characters. The reader finds the class by this text, so it
// has to equal the name under which TTestItem is registered.
std::string NameBytes() { return Hex({0x06, int(kName.size())}) + kName; }

// Null item, then TTestItem(7) and TTestItem(8).
std::string NullAndTwoItems() {
  // In order: 02 00 is version 0, 01 starts the list, and 08 02 00 is the null item, written as
  // raw value 0. The name follows, then version 0 and value 7. The second object has 02 00, class
  // index 0, in place of the name, then version 0 and value 8. The last 00 ends the list.
  return Hex({0x02, 0x00, 0x01, 0x08, 0x02, 0x00}) + NameBytes() + Hex({0x02, 0x00, 0x02, 0x07}) +
         Hex({0x02, 0x00, 0x02, 0x00, 0x02, 0x08, 0x00});
}

// Frees every object the reader made, nested lists included (lists do not own their items).
void FreeDeep(TPersistentObjectList& list) {
  // Inner lists go first: Clean on the outer list deletes them, and after that their items could
  // no longer be reached. It also works on the partly filled list that a failed load leaves
  // behind.
  for (int i = 0; i < list.Count(); ++i)
    if (auto* inner = dynamic_cast<TPersistentObjectList*>(list[i].Object())) FreeDeep(*inner);
  list.Clean();
}

struct TFixture : ::testing::Test {
  // The reader creates objects by class name, so the class has to be registered before an archive
  // is loaded. This runs before each test, hence repeatedly for the same class.
  void SetUp() override { RegisterPersistentClass<TTestItem>(); }
};
using PersistentObjectList = TFixture;

}  // namespace

TEST_F(PersistentObjectList, EmptyListArchive) {
  TPersistentObjectList list;
  EXPECT_EQ(list.SaveToText(), Hex({0x02, 0x00, 0x01, 0x00}));
  list.Add(new TTestItem(1));
  list.LoadFromText(Hex({0x02, 0x00, 0x01, 0x00}));  // frees what was there (ASan checks the leak)
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(PersistentObjectList, NullItemAndTwoObjectsOfOneClass) {
  TTestItem a(7), b(8);
  TPersistentObjectList list;
  list.Add(nullptr);
  list.Add(&a);
  list.Add(&b);
  EXPECT_EQ(list.SaveToText(), NullAndTwoItems());
  // Clear only drops the pointers. Clean would delete a and b, which live on the stack.
  list.Clear();

  TPersistentObjectList read;
  read.LoadFromText(NullAndTwoItems());
  ASSERT_EQ(read.Count(), 3);
  EXPECT_TRUE(read[0].IsNull());
  ASSERT_TRUE(read[1].IsObject() && read[2].IsObject());
  EXPECT_EQ(read[1].As<TTestItem>()->value, 7);
  EXPECT_EQ(read[2].As<TTestItem>()->value, 8);
  // The second object is found through the class index; it must be a new object and not the first
  // one again.
  EXPECT_NE(read[1], read[2]);
  read.Clean();
}

TEST_F(PersistentObjectList, RawValuesAndForeignPointers) {
  int foreign = 0;
  TPersistentObjectList list;
  // 300 is 0x012C and needs the two-byte form: tag 03, then 2C 01 with the low byte first. A value
  // that fits one byte uses tag 02.
  list.Add(TListItem::FromValue(300));
  list.Add(&foreign);
  // A raw value keeps its number; a foreign pointer's address is meaningless in a file and goes out as 0.
  EXPECT_EQ(list.SaveToText(), Hex({0x02, 0x00, 0x01, 0x08, 0x03, 0x2C, 0x01, 0x08, 0x02, 0x00, 0x00}));
  EXPECT_EQ(list.IndexOf(&foreign), 1);
  EXPECT_EQ(list[1].As<int>(), &foreign);
  list.Clean();  // foreign items are not deleted by the base list
  EXPECT_EQ(list.Count(), 0);

  // Tag 09 is read like 08, as the start of a raw value. Tag 04 brings a four-byte integer, and 01
  // 00 01 00 is 0x10001.
  list.LoadFromText(Hex({0x02, 0x00, 0x01, 0x09, 0x04, 0x01, 0x00, 0x01, 0x00, 0x00}));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_FALSE(list[0].IsObject());
  EXPECT_EQ(list[0].Value(), 0x10001);
}

TEST_F(PersistentObjectList, NestedListsAndTypedLists) {
  auto* inner = new TPersistentObjectList();
  auto* ints = new TIntegerList();
  ints->Add(1);
  ints->Add(-2);
  inner->Add(ints);
  TPersistentObjectList outer;
  outer.Add(inner);
  const std::string bytes = outer.SaveToText();
  // After the name come version 0, count 2 and item size 4, then the items as plain four-byte
  // integers, low byte first; -2 is FE FF FF FF. A typed list carries its count and so has no end
  // mark.
  const std::string intList = Hex({0x06, 12}) + "TIntegerList" +
                              Hex({0x02, 0x00, 0x02, 0x02, 0x02, 0x04, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF});
  // The two zero bytes at the end close the inner list and then the outer one.
  EXPECT_EQ(bytes, Hex({0x02, 0x00, 0x01, 0x06, 21}) + "TPersistentObjectList" + Hex({0x02, 0x00, 0x01}) +
                       intList + Hex({0x00, 0x00}));
  FreeDeep(outer);

  TPersistentObjectList read;
  read.LoadFromText(bytes);
  auto* readInner = read[0].As<TPersistentObjectList>();
  ASSERT_TRUE(readInner);
  auto* readInts = (*readInner)[0].As<TIntegerList>();
  ASSERT_EQ(readInts->Count(), 2);
  EXPECT_EQ((*readInts)[1], -2);
  FreeDeep(read);
}

TEST_F(PersistentObjectList, VersionOtherThanZero) {
  TPersistentObjectList list;
  // EXPECT_THROW would check only the type; the text matters here too, as it names the class and
  // the version found.
  try {
    list.LoadFromText(Hex({0x02, 0x01, 0x01, 0x00}));
    ADD_FAILURE() << "no error";
  } catch (const EFilerException& e) {
    EXPECT_STREQ(e.what(), "TPersistentObjectList : unknown archive version 1");
  }
}

// Damaged or hostile archives end in a typed error: never a crash, a huge allocation or a hang.
TEST_F(PersistentObjectList, HostileArchivesFailCleanly) {
  // Version 0 and the list start, so that each case below fails in the items and not in the
  // header.
  const std::string head = Hex({0x02, 0x00, 0x01});
  const std::string affine = Hex({0x06, 17}) + "TAffineVectorList";
  std::string deep = head;
  // Each round opens a list inside the one before and closes none. The depth limit has to stop the
  // reader before the data ends, or the error would be the one for a short stream.
  for (int i = 0; i < 200; ++i) deep += Hex({0x06, 21}) + "TPersistentObjectList" + head;
  // Each message shows which check has to fire first. A count byte of 0xFF is -1. 2147483647 items
  // of 12 bytes make 25769803764 bytes, more than 32 bits hold, so the size has to be worked out
  // in a wider type before it is compared with the single byte left. Class index 0 fails when no
  // class has been named yet, and -1 fails even after one has.
  const struct {
    const char* what;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"unexpected tag", head + Hex({0x05}), "Broken ObjectList archive"},
      {"unknown class", head + Hex({0x06, 3}) + "Foo", "Class Foo not found"},
      {"class index not in table", head + Hex({0x02, 0x00}),
       "Broken ObjectList archive: class index 0 is not in the class table"},
      {"negative class index", head + NameBytes() + Hex({2, 0, 2, 1}) + Hex({0x02, 0xFF}),
       "Broken ObjectList archive: class index -1 is not in the class table"},
      {"string beyond the end", head + Hex({0x0C, 0xFF, 0xFF, 0xFF, 0x7F}),
       "TBinaryReader, string length 2147483647 exceeds the 0 bytes left"},
      {"item size differs", head + affine + Hex({0x02, 0x00, 0x02, 0x01, 0x02, 0x04, 1, 2, 3, 4, 0x00}),
       "TAffineVectorList: item size 4 where 12 is expected"},
      {"count beyond the end",
       head + affine + Hex({0x02, 0x00, 0x04, 0xFF, 0xFF, 0xFF, 0x7F, 0x02, 0x0C, 0x00}),
       "TAffineVectorList: 2147483647 items of 12 bytes exceed the 1 bytes left"},
      {"negative count", head + affine + Hex({0x02, 0x00, 0x02, 0xFF, 0x02, 0x0C, 0x00}),
       "TAffineVectorList: negative item count -1"},
      {"nested too deeply", deep, "Broken ObjectList archive: lists nested too deeply"},
      {"missing list end", head + Hex({0x08, 0x02, 0x00}), "Stream read error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPersistentObjectList list;
    try {
      list.LoadFromText(c.bytes);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      // The message is a std::string, so this compares the text and not two pointers.
      EXPECT_EQ(e.what(), c.message);
    }
    // A failed load keeps what it had read, and the list does not delete it by itself.
    FreeDeep(list);
  }
}

TEST_F(PersistentObjectList, ItemsReadBeforeAFaultStay) {
  TPersistentObjectList list;
  // 21 bytes are the header with the null item (6), the name (11) and the first object's body (4).
  // The cut falls right after TTestItem(7), where 05 is no valid item tag.
  EXPECT_THROW(list.LoadFromText(NullAndTwoItems().substr(0, 21) + Hex({0x05})), EBrokenArchive);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[1].As<TTestItem>()->value, 7);
  list.Clean();
}

TEST_F(PersistentObjectList, TruncatedAtEveryByte) {
  auto* inner = new TPersistentObjectList();
  auto* vectors = new TAffineVectorList();
  vectors->Add(Vec3(1, 2, 3));
  inner->Add(vectors);
  // -5000 does not fit one byte, so some of the cuts below fall inside an integer.
  inner->Add(new TTestItem(-5000));
  TPersistentObjectList outer;
  outer.Add(inner);
  outer.Add(TListItem::FromValue(9));
  const std::string full = outer.SaveToText();
  FreeDeep(outer);
  // Takes each proper prefix, the empty one included. Running out of data must give EReadError
  // wherever the cut falls, be it in a name, a count, the vector data or before an end mark.
  for (std::size_t n = 0; n < full.size(); ++n) {
    SCOPED_TRACE(n);
    TPersistentObjectList list;
    EXPECT_THROW(list.LoadFromText(full.substr(0, n)), EReadError);
    FreeDeep(list);
  }
  TPersistentObjectList list;
  list.LoadFromText(full);
  EXPECT_EQ(list.Count(), 2);
  FreeDeep(list);
}

TEST_F(PersistentObjectList, HookSeesEachCreatedObjectBeforeItReads) {
  std::vector<int> seen;
  TPersistentObjectList list;
  TMemoryStream stream(NullAndTwoItems());
  TBinaryReader reader(stream);
  // The hook runs between construction and reading, so both values are still the default 0 and not
  // 7 and 8. The null item creates no object and causes no call, hence two entries for three
  // items.
  list.LoadFromReaderWithHook(
      reader, [&](TPersistentObject* o) { seen.push_back(static_cast<TTestItem*>(o)->value); });
  EXPECT_EQ(seen, (std::vector<int>{0, 0}));
  list.Clean();
}

TEST_F(PersistentObjectList, GrowthAndSlots) {
  TPersistentObjectList list;
  EXPECT_EQ(list.GrowthDelta(), 16);
  // Sixteen items fill the first block exactly; the next one goes to index 16 and adds another
  // block, giving 32.
  for (int i = 0; i < 16; ++i) list.Add(TListItem::FromValue(i));
  EXPECT_EQ(list.Capacity(), 16);
  EXPECT_EQ(list.Add(TListItem::FromValue(16)), 16);
  EXPECT_EQ(list.Capacity(), 32);

  // The slots become 0 1 2, then 0 1 2 null null. The insertion gives -1 0 1 2 null null and Put
  // makes slot 4 hold 44. Removing value 1 returns its slot, 2, and leaves -1 0 2 44 null; the
  // exchange swaps the first two.
  list.SetCount(3);
  list.SetCount(5);
  EXPECT_TRUE(list[3].IsNull() && list[4].IsNull());
  list.Insert(0, TListItem::FromValue(-1));
  list.Put(4, TListItem::FromValue(44));
  EXPECT_EQ(list.Remove(TListItem::FromValue(1)), 2);
  list.Exchange(0, 1);
  std::vector<std::intptr_t> values;
  for (int i = 0; i < list.Count(); ++i) values.push_back(list[i].Value());
  EXPECT_EQ(values, (std::vector<std::intptr_t>{0, -1, 2, 44, 0}));
  EXPECT_EQ(list.Last().Value(), 0);
  // Both bounds are included: slots 1, 2 and 3 go, and two of the five items remain.
  list.DeleteRange(1, 3);
  EXPECT_EQ(list.Count(), 2);

  EXPECT_EQ(list.AddList(nullptr), 0);
  // Adding a list to itself must take only the two items held before the call, and not chase its
  // own growing end.
  EXPECT_EQ(list.AddList(&list), 2);
  EXPECT_EQ(list.Count(), 4);
  // A capacity below the count cuts the list, here from 4 items to 1.
  list.SetCapacity(1);
  EXPECT_EQ(list.Count(), 1);
  list.Clear();
  EXPECT_EQ(list.Capacity(), 0);
  EXPECT_THROW(list.IndexError(), EListError);
}

TEST_F(PersistentObjectList, Sort) {
  TPersistentObjectList list;
  for (int v : {5, 3, 9, 1, 3, 7, 0, 8, 2, 6, 4, 3}) list.Add(TListItem::FromValue(v));
  // The difference serves as a comparison only because the values are small; for values far apart
  // it would not fit an int.
  list.Sort([](const TListItem& a, const TListItem& b) { return int(a.Value() - b.Value()); });
  std::vector<std::intptr_t> values;
  for (int i = 0; i < list.Count(); ++i) values.push_back(list[i].Value());
  EXPECT_EQ(values, (std::vector<std::intptr_t>{0, 1, 2, 3, 3, 3, 4, 5, 6, 7, 8, 9}));
  // An inconsistent compare must not run off the array.
  list.Sort([](const TListItem&, const TListItem&) { return -1; });
  // No order can be expected from such a compare, so only the number of items is checked.
  EXPECT_EQ(list.Count(), 12);
}

namespace {
// Counts destructor runs by id. It lies outside the items so that it can be read after they are
// gone; clear it before each round.
std::map<int, int> gFreed;

// Removes itself from the list when destroyed, and destroys its partner (removing it first).
class TLinkedItem : public TPersistentObject {
 public:
  TLinkedItem(int id, TPersistentObjectList* list) : id_(id), list_(list) {}
  // The item leaves the list so that no slot keeps a pointer to freed memory. The partner is taken
  // out before it is deleted, and its own Remove then finds nothing. The list has to outlive its
  // items.
  ~TLinkedItem() override {
    ++gFreed[id_];
    list_->Remove(this);
    if (partner) {
      list_->Remove(partner);
      delete partner;
    }
  }
  // Deleted along with this item. Two items must not be each other's partner, or each would delete
  // the other.
  TLinkedItem* partner = nullptr;

 private:
  int id_;
  TPersistentObjectList* list_;
};
}  // namespace

// Freeing an item that removes earlier items shifted the slots, so a later step met the same
// item again and freed it twice.
TEST_F(PersistentObjectList, FreeItemsFreesEachOnceWhenItemsRemoveOthers) {
  gFreed.clear();
  TPersistentObjectList list;
  auto* a = new TLinkedItem(1, &list);
  auto* b = new TLinkedItem(2, &list);
  auto* c = new TLinkedItem(3, &list);
  auto* d = new TLinkedItem(4, &list);
  // Here a sits in an earlier slot than c, so freeing c closes a gap before it and moves the later
  // items down.
  c->partner = a;
  list.Add(a);
  list.Add(b);
  list.Add(c);
  list.Add(d);
  list.Clean();
  EXPECT_EQ(gFreed, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
  EXPECT_EQ(list.Count(), 0);

  gFreed.clear();
  auto* e = new TLinkedItem(5, &list);
  auto* f = new TLinkedItem(6, &list);
  // Here f is in the range being freed, right after e, and goes with it. The raw value 3 then
  // moves down to slot 0 and must stay, although the range still names two slots.
  e->partner = f;
  list.Add(e);
  list.Add(f);
  list.Add(TListItem::FromValue(3));
  list.DeleteAndFreeRange(0, 1);
  EXPECT_EQ(gFreed, (std::map<int, int>{{5, 1}, {6, 1}}));
  EXPECT_EQ(list.Count(), 1);
  // The item left is a raw value, so its slot goes and there is no object to delete.
  list.DeleteAndFree(0);
  TPersistentObjectList::CleanFree(nullptr);
  auto* owned = new TPersistentObjectList();
  owned->Add(new TTestItem(1));
  // This frees the item and the list itself, so owned must not be used or deleted afterwards.
  TPersistentObjectList::CleanFree(owned);
}
