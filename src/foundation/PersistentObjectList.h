// TPersistentObjectList: a growable array of untyped, pointer-sized items that archives the
// persistent objects among them by class name. It does not own its items.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "foundation/Persistence.h"

namespace homara {

// One slot of the list. The archive has to tell persistent objects from other items, which a bare
// void* cannot do in C++, so each slot remembers what it was given:
// - Object: a TPersistentObject* (written with its class and own archive);
// - Foreign: a pointer to anything else (a scene object); written as a raw 0, since its address
//   means nothing in a file;
// - Value: a raw integer, including null (0); written as its low 32 bits.
// Identity (IndexOf, Remove, ==) is the stored address or value, whatever the kind.
class TListItem {
 public:
  enum class TKind : std::uint8_t { Value, Object, Foreign };

  TListItem() = default;
  TListItem(std::nullptr_t) {}
  // Any pointer: persistent objects are recognised by their static type.
  template <class T>
  TListItem(T* pointer) {
    if constexpr (std::is_base_of_v<TPersistentObject, T>) {
      const TPersistentObject* object = pointer;
      bits_ = reinterpret_cast<std::uintptr_t>(object);
      kind_ = object ? TKind::Object : TKind::Value;
    } else {
      bits_ = reinterpret_cast<std::uintptr_t>(static_cast<const void*>(pointer));
      kind_ = pointer ? TKind::Foreign : TKind::Value;
    }
  }
  static TListItem FromValue(std::intptr_t value) {
    TListItem item;
    item.bits_ = static_cast<std::uintptr_t>(value);
    return item;
  }

  TKind Kind() const { return kind_; }
  bool IsNull() const { return bits_ == 0; }
  bool IsObject() const { return kind_ == TKind::Object; }
  // The persistent object, or null for other kinds.
  TPersistentObject* Object() const {
    return kind_ == TKind::Object ? reinterpret_cast<TPersistentObject*>(bits_) : nullptr;
  }
  // The pointer as given (Object or Foreign), or null for values.
  template <class T = void>
  T* As() const {
    if (kind_ == TKind::Value) return nullptr;
    if constexpr (std::is_base_of_v<TPersistentObject, T>)
      return static_cast<T*>(Object());
    else
      return static_cast<T*>(reinterpret_cast<void*>(bits_));
  }
  std::intptr_t Value() const { return static_cast<std::intptr_t>(bits_); }

  friend bool operator==(const TListItem& a, const TListItem& b) { return a.bits_ == b.bits_; }

 private:
  std::uintptr_t bits_ = 0;
  TKind kind_ = TKind::Value;
};

// The platform's list error ("Invalid list index").
class EListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Three-way compare for Sort: negative, zero or positive.
using TListSortCompare = std::function<int(const TListItem&, const TListItem&)>;
// Called by the list reader with each object it creates, before the object reads itself.
using TItemCreatedHook = std::function<void(TPersistentObject*)>;

class TPersistentObjectList : public TPersistentObject {
  HOMARA_PERSISTENT_CLASS(TPersistentObjectList)

 public:
  static constexpr int kDefaultGrowthDelta = 16;

  TPersistentObjectList() = default;
  // Clear only: the items stay alive.
  ~TPersistentObjectList() override;

  int Count() const { return count_; }
  int Capacity() const { return capacity_; }
  int GrowthDelta() const { return growthDelta_; }
  void SetGrowthDelta(int delta) { growthDelta_ = delta > 0 ? delta : 1; }
  // The slots in use, contiguous (valid until the list changes size).
  TListItem* List() { return list_.get(); }
  const TListItem* List() const { return list_.get(); }

  int Add(TListItem item);
  // Appends other's items (no copies); returns the index of the first. Null other: 0, nothing done.
  int AddList(const TPersistentObjectList* other);
  void Insert(int index, TListItem item);
  void Put(int index, TListItem item);
  // Indices are the caller's promise; a bad one stops with an assertion rather than corrupting memory.
  TListItem Items(int index) const;
  TListItem operator[](int index) const { return Items(index); }
  TListItem Last() const { return Items(count_ - 1); }
  int IndexOf(TListItem item) const;

  // None of these frees an item.
  void Delete(int index);
  void DeleteRange(int index, int n);
  int Remove(TListItem item);
  void Exchange(int i, int j);

  // The "free" operations destroy items through FreeItem. FreeItems frees each item once even when
  // freeing one removes others from this list.
  void DeleteAndFree(int index);
  void DeleteAndFreeRange(int index, int n);
  void FreeItems();
  void Clean();
  // Clean, then delete the list itself; nothing on null.
  static void CleanFree(TPersistentObjectList* list);

  void SetCapacity(int n);
  void SetCount(int n);
  void Clear();

  void Sort(const TListSortCompare& compare);

  [[noreturn]] virtual void IndexError() const;
  virtual void ItemCreated(TPersistentObject* item);
  // How the "free" operations destroy one item: the base deletes persistent objects and leaves
  // other kinds alone; lists of foreign objects (scene containers) override it for their items.
  virtual void FreeItem(TListItem item);

  void SaveToWriter(TVirtualWriter& writer) const override;
  void LoadFromReader(TVirtualReader& reader) override;
  // An object whose own archive fails is deleted (with any objects the reader created inside it),
  // not added: the list keeps the items read in full. A hook must therefore not hand the object on
  // before the load completes. Archives nested deeper than kMaxNesting are refused.
  static constexpr int kMaxNesting = 64;
  void LoadFromReaderWithHook(TVirtualReader& reader, const TItemCreatedHook& hook);

 private:
  void Grow();

  std::unique_ptr<TListItem[]> list_;
  int count_ = 0;
  int capacity_ = 0;
  int growthDelta_ = kDefaultGrowthDelta;
};

}  // namespace homara
