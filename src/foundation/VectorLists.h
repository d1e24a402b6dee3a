// Typed lists: growable contiguous blocks of fixed-size values (vectors, texture points, integers,
// reals, bytes, words) with their bulk operations and their archive form.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "foundation/Persistence.h"
#include "foundation/Vectors.h"

namespace homara {

// Holds count items of itemSize bytes in one block. Capacity grows by the growth delta while the
// list is small and by a quarter of itself beyond that, so that bulk loading stays linear.
class TBaseList : public TPersistentObject {
 public:
  enum : std::uint32_t {
    kOptionBorrowedMemory = 1u << 0,  // the block belongs to someone else: never freed or resized
    kOptionZeroFill = 1u << 1,        // newly exposed items are zero-filled
  };
  static constexpr int kDefaultGrowthDelta = 16;

  explicit TBaseList(int itemSize);
  ~TBaseList() override;

  int Count() const { return count_; }
  // Grows the capacity to n when needed and zero-fills the new items when kOptionZeroFill is set.
  void SetCount(int n);
  int Capacity() const { return capacity_; }
  // Cuts the count when n is smaller.
  void SetCapacity(int n);
  int GrowthDelta() const { return growthDelta_; }
  void SetGrowthDelta(int delta) { growthDelta_ = delta > 0 ? delta : 1; }
  int ItemSize() const { return itemSize_; }
  std::uint32_t Options() const { return options_; }
  void SetOptions(std::uint32_t options) { options_ = options; }

  // Appends n zeroed items.
  void AddNulls(int n);
  void Exchange(int i, int j);
  void Delete(int index);
  // Count 0, block released.
  void Clear();
  // Works on a caller's block of capacity items (count set to capacity). The list never frees it;
  // growing beyond it moves the items into a block of the list's own.
  void UseMemory(void* block, int capacity);

  const void* BaseData() const { return data_; }
  void* BaseData() { return data_; }

  // Same class only: copies items, capacity and growth delta.
  void Assign(const TPersistentObject& source) override;
  // Version 0, count, item size, then count x item size raw bytes.
  void SaveToWriter(TVirtualWriter& writer) const override;
  void LoadFromReader(TVirtualReader& reader) override;

 protected:
  // Index of a new item at the end (not yet filled).
  int AddSlot();
  void* ItemAddress(int index) { return static_cast<std::uint8_t*>(data_) + std::size_t(index) * itemSize_; }
  const void* ItemAddress(int index) const {
    return static_cast<const std::uint8_t*>(data_) + std::size_t(index) * itemSize_;
  }
  void CheckIndex(int index) const;

 private:
  void Reallocate(int capacity);

  void* data_ = nullptr;
  int count_ = 0;
  int capacity_ = 0;
  int growthDelta_ = kDefaultGrowthDelta;
  int itemSize_;
  std::uint32_t options_ = kOptionZeroFill;
};

// Typed access shared by the concrete lists.
template <class Base, class T>
class TTypedList : public Base {
 public:
  TTypedList() : Base(sizeof(T)) {}

  int Add(const T& item) {
    const int index = this->AddSlot();
    *Ptr(index) = item;
    return index;
  }
  T& operator[](int index) {
    this->CheckIndex(index);
    return *Ptr(index);
  }
  const T& operator[](int index) const {
    this->CheckIndex(index);
    return *Ptr(index);
  }
  const T& Items(int index) const { return (*this)[index]; }
  void Put(int index, const T& item) { (*this)[index] = item; }
  T* List() { return static_cast<T*>(this->BaseData()); }
  const T* List() const { return static_cast<const T*>(this->BaseData()); }
  T* begin() { return List(); }
  T* end() { return List() + this->Count(); }
  const T* begin() const { return List(); }
  const T* end() const { return List() + this->Count(); }

 private:
  T* Ptr(int index) { return static_cast<T*>(this->ItemAddress(index)); }
  const T* Ptr(int index) const { return static_cast<const T*>(this->ItemAddress(index)); }
};

// Lists whose items are 2, 3 or 4 floats. Operations that take a 3D vector or a matrix use the
// first components an item has (x, y, z of a TVec4f; s, t of a texture point).
class TBaseVectorList : public TBaseList {
 public:
  using TBaseList::TBaseList;

  int Components() const { return ItemSize() / int(sizeof(float)); }
  // Component-wise minimum and maximum; an empty list gives +inf / -inf. Components an item does
  // not have are 0 in both.
  void BoundingBox(TVec3f& min, TVec3f& max) const;
  TVec3f Sum() const;
  void Normalize();
  void Translate(const TVec3f& delta);
  // item[i] := item[i] + other[i] x factor, all components.
  void Combine(const TBaseVectorList& other, float factor);
  // The largest Spacing (sum of absolute component differences) of same-index items.
  float MaxSpacing(const TBaseVectorList& other) const;
  // Skipped when factor is exactly 1.
  void Scale(float factor);
  // This list := a + (b - a) x t; a and b have the same class and count.
  void Lerp(const TBaseVectorList& a, const TBaseVectorList& b, float t);
  // Transforms count items from first by m (points, translation included).
  virtual void TransformRange(int first, int count, const TMat4f& m) = 0;

 protected:
  float* Floats() { return static_cast<float*>(BaseData()); }
  const float* Floats() const { return static_cast<const float*>(BaseData()); }
};

class TAffineVectorList : public TTypedList<TBaseVectorList, TVec3f> {
  HOMARA_PERSISTENT_CLASS(TAffineVectorList)

 public:
  using TTypedList::Add;
  // Adds three items; returns the index of the first.
  int Add(const TVec3f& a, const TVec3f& b, const TVec3f& c);
  void TransformRange(int first, int count, const TMat4f& m) override;
};

class TVectorList : public TTypedList<TBaseVectorList, TVec4f> {
  HOMARA_PERSISTENT_CLASS(TVectorList)

 public:
  // Homogeneous: all four components go through the matrix.
  void TransformRange(int first, int count, const TMat4f& m) override;
};

class TTexPointList : public TTypedList<TBaseVectorList, TTexPoint2f> {
  HOMARA_PERSISTENT_CLASS(TTexPointList)

 public:
  // As points (s, t, 0).
  void TransformRange(int first, int count, const TMat4f& m) override;
};

class TIntegerList : public TTypedList<TBaseList, std::int32_t> {
  HOMARA_PERSISTENT_CLASS(TIntegerList)
};

class TSingleList : public TTypedList<TBaseList, float> {
  HOMARA_PERSISTENT_CLASS(TSingleList)
};

class TByteList : public TTypedList<TBaseList, std::uint8_t> {
  HOMARA_PERSISTENT_CLASS(TByteList)
};

class TWordList : public TTypedList<TBaseList, std::uint16_t> {
  HOMARA_PERSISTENT_CLASS(TWordList)
};

// Hands each typed list class to add(name, factory); the class registry calls it when it starts.
void RegisterVectorListClasses(const std::function<void(std::string_view, TPersistentFactory)>& add);

}  // namespace homara
