// The persistent object list: slot management, the "free" operations, sorting and the list archive.
#include "foundation/PersistentObjectList.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "foundation/Assert.h"

namespace homara {

TPersistentObjectList::~TPersistentObjectList() { Clear(); }

void TPersistentObjectList::Grow() {
  // The growth delta while small, a quarter beyond that: adding item by item stays linear.
  const int step = std::max(growthDelta_, capacity_ / 4);
  if (capacity_ > INT_MAX - step) throw EListError("List capacity exceeded");
  SetCapacity(capacity_ + step);
}

int TPersistentObjectList::Add(TListItem item) {
  if (count_ == capacity_) Grow();
  list_[count_] = item;
  return count_++;
}

int TPersistentObjectList::AddList(const TPersistentObjectList* other) {
  if (!other) return 0;
  const int first = count_;
  const int n = other->count_;  // read before SetCount: other may be this list
  if (n > INT_MAX - first) throw EListError("List capacity exceeded");
  SetCount(first + n);
  std::copy(other->list_.get(), other->list_.get() + n, list_.get() + first);
  return first;
}

void TPersistentObjectList::Insert(int index, TListItem item) {
  HOMARA_ASSERT(index >= 0 && index <= count_);
  if (count_ == capacity_) Grow();
  std::copy_backward(list_.get() + index, list_.get() + count_, list_.get() + count_ + 1);
  list_[index] = item;
  ++count_;
}

void TPersistentObjectList::Put(int index, TListItem item) {
  HOMARA_ASSERT(index >= 0 && index < count_);
  list_[index] = item;
}

TListItem TPersistentObjectList::Items(int index) const {
  HOMARA_ASSERT(index >= 0 && index < count_);
  return list_[index];
}

int TPersistentObjectList::IndexOf(TListItem item) const {
  for (int i = 0; i < count_; ++i)
    if (list_[i] == item) return i;
  return -1;
}

void TPersistentObjectList::Delete(int index) { DeleteRange(index, 1); }

void TPersistentObjectList::DeleteRange(int index, int n) {
  HOMARA_ASSERT(index >= 0 && n >= 0 && index <= count_ && n <= count_ - index);
  std::copy(list_.get() + index + n, list_.get() + count_, list_.get() + index);
  count_ -= n;
}

int TPersistentObjectList::Remove(TListItem item) {
  const int index = IndexOf(item);
  if (index >= 0) Delete(index);
  return index;
}

void TPersistentObjectList::Exchange(int i, int j) {
  HOMARA_ASSERT(i >= 0 && i < count_ && j >= 0 && j < count_);
  std::swap(list_[i], list_[j]);
}

void TPersistentObjectList::FreeItem(TListItem item) { delete item.Object(); }

void TPersistentObjectList::DeleteAndFree(int index) { DeleteAndFreeRange(index, 1); }

void TPersistentObjectList::DeleteAndFreeRange(int index, int n) {
  HOMARA_ASSERT(index >= 0 && index <= count_ && n >= 0);
  n = std::min(n, count_ - index);
  // Out of the list before they are destroyed, so that a destructor that removes items from this
  // list finds a consistent one.
  std::vector<TListItem> doomed(list_.get() + index, list_.get() + index + n);
  DeleteRange(index, n);
  for (const TListItem& item : doomed) FreeItem(item);
}

void TPersistentObjectList::FreeItems() {
  for (int i = count_ - 1; i >= 0; --i) {
    if (i >= count_) continue;  // freeing a later item removed this one
    const TListItem item = list_[i];
    // Emptied first: if freeing it removes an earlier item, the slots shift and this one must not
    // come round a second time.
    list_[i] = TListItem();
    FreeItem(item);
  }
}

void TPersistentObjectList::Clean() {
  FreeItems();
  Clear();
}

void TPersistentObjectList::CleanFree(TPersistentObjectList* list) {
  if (!list) return;
  list->Clean();
  delete list;
}

void TPersistentObjectList::SetCapacity(int n) {
  HOMARA_ASSERT(n >= 0);
  if (n == capacity_) return;
  std::unique_ptr<TListItem[]> fresh;
  if (n > 0) {
    fresh = std::make_unique<TListItem[]>(static_cast<std::size_t>(n));
    std::copy(list_.get(), list_.get() + std::min(count_, n), fresh.get());
  }
  list_ = std::move(fresh);
  capacity_ = n;
  count_ = std::min(count_, n);
}

void TPersistentObjectList::SetCount(int n) {
  HOMARA_ASSERT(n >= 0);
  if (n > capacity_) SetCapacity(n);
  if (n > count_) std::fill(list_.get() + count_, list_.get() + n, TListItem());
  count_ = n;
}

void TPersistentObjectList::Clear() {
  SetCount(0);
  SetCapacity(0);
}

namespace {
// Quicksort with the middle item as pivot, recursing on the left part and looping on the right.
// The bounds checks keep an inconsistent compare function from running off the array.
void QuickSort(TListItem* items, int lo, int hi, const TListSortCompare& compare) {
  while (lo < hi) {
    int i = lo, j = hi;
    const TListItem pivot = items[(lo + hi) / 2];
    do {
      while (i < hi && compare(items[i], pivot) < 0) ++i;
      while (j > lo && compare(items[j], pivot) > 0) --j;
      if (i <= j) {
        std::swap(items[i], items[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (lo < j) QuickSort(items, lo, j, compare);
    lo = i;
  }
}
}  // namespace

void TPersistentObjectList::Sort(const TListSortCompare& compare) {
  if (count_ > 1) QuickSort(list_.get(), 0, count_ - 1, compare);
}

void TPersistentObjectList::IndexError() const { throw EListError("Invalid list index"); }

void TPersistentObjectList::ItemCreated(TPersistentObject*) {}

void TPersistentObjectList::SaveToWriter(TVirtualWriter& writer) const {
  writer.WriteInt(0);
  writer.WriteListStart();
  std::vector<const char*> classes;  // in order of first appearance
  for (int i = 0; i < count_; ++i) {
    const TListItem item = list_[i];
    if (TPersistentObject* object = item.Object()) {
      const char* name = object->ClassName();
      const auto found = std::find_if(classes.begin(), classes.end(),
                                      [name](const char* c) { return std::strcmp(c, name) == 0; });
      if (found == classes.end()) {
        classes.push_back(name);
        writer.WriteStr(name);
      } else {
        writer.WriteInt(static_cast<std::int32_t>(found - classes.begin()));
      }
      object->SaveToWriter(writer);
    } else {
      // A foreign pointer's address means nothing in a file: it is written as 0. Raw values keep
      // their low 32 bits.
      writer.WriteBool(false);
      writer.WriteInt(item.Kind() == TListItem::TKind::Foreign
                          ? 0
                          : static_cast<std::int32_t>(static_cast<std::uint32_t>(item.Value())));
    }
  }
  writer.WriteListStop();
}

void TPersistentObjectList::LoadFromReader(TVirtualReader& reader) {
  LoadFromReaderWithHook(reader, [this](TPersistentObject* item) { ItemCreated(item); });
}

namespace {
thread_local int gNesting = 0;

struct TNestingGuard {
  TNestingGuard() {
    if (gNesting >= TPersistentObjectList::kMaxNesting)
      throw EBrokenArchive("Broken ObjectList archive: lists nested too deeply");
    ++gNesting;
  }
  ~TNestingGuard() { --gNesting; }
};

// Destroys an object the reader created but could not finish, with everything the reader created
// inside it: a list does not own its items, but nobody else knows these.
void DestroyUnfinished(TPersistentObject* object) {
  if (auto* list = dynamic_cast<TPersistentObjectList*>(object)) {
    for (int i = 0; i < list->Count(); ++i) DestroyUnfinished(list->Items(i).Object());
    list->Clear();
  }
  delete object;
}
}  // namespace

void TPersistentObjectList::LoadFromReaderWithHook(TVirtualReader& reader, const TItemCreatedHook& hook) {
  Clean();
  TNestingGuard nesting;
  const std::int32_t version = reader.ReadInt();
  if (version != 0) RaiseVersionError(version);
  reader.ReadListStart();
  std::vector<TPersistentFactory> classes;  // this archive's class table
  while (!reader.AtListEnd()) {
    TPersistentFactory factory = nullptr;
    switch (reader.PeekTag()) {
      case kTagInt8:
      case kTagInt16:
      case kTagInt32: {
        const std::int32_t index = reader.ReadInt();
        if (index < 0 || static_cast<std::size_t>(index) >= classes.size())
          throw EBrokenArchive("Broken ObjectList archive: class index " + std::to_string(index) +
                               " is not in the class table");
        factory = classes[static_cast<std::size_t>(index)];
        break;
      }
      case kTagShortString:
      case kTagLongString:
        factory = GetPersistentClass(reader.ReadStr());
        classes.push_back(factory);
        break;
      case kTagFalse:
      case kTagTrue:
        reader.ReadBool();
        Add(TListItem::FromValue(reader.ReadInt()));
        continue;
      default:
        throw EBrokenArchive("Broken ObjectList archive");
    }
    TPersistentObject* object = factory();
    try {
      if (hook) hook(object);
      object->LoadFromReader(reader);
      Add(object);
    } catch (...) {
      DestroyUnfinished(object);
      throw;
    }
  }
  reader.ReadListStop();
}

}  // namespace homara
