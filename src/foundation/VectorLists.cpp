// Block management, bulk vector operations and the archive form of the typed lists.
#include "foundation/VectorLists.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>
#include <new>
#include <typeinfo>

#include "foundation/Assert.h"

namespace homara {

// Manages untyped blocks of fixed-size items and builds the float-vector operations and archive
// form on top of them. Changes of capacity go through Reallocate, which also settles whether the
// block is owned or borrowed. Typed lists append by taking a slot from AddSlot and filling it
// afterwards. The vector operations walk the block as a flat run of floats, so pointers into it
// must be fetched again after anything that can change the capacity.
TBaseList::TBaseList(int itemSize) : itemSize_(itemSize) { HOMARA_ASSERT(itemSize > 0); }

TBaseList::~TBaseList() {
  if (!(options_ & kOptionBorrowedMemory)) ::operator delete(data_);
}

void TBaseList::CheckIndex(int index) const { HOMARA_ASSERT(index >= 0 && index < count_); }

// The new block is allocated before the old one is released, so a failed allocation leaves the
// list as it was. A capacity below the count cuts the items at the end, and capacity 0 leaves a
// null block.
void TBaseList::Reallocate(int capacity) {
  void* fresh = nullptr;
  if (capacity > 0) {
    fresh = ::operator new(std::size_t(capacity) * std::size_t(itemSize_));
    // Items move as raw bytes, with no constructors or destructors run, so item types must be
    // trivially copyable.
    if (count_ > 0) std::memcpy(fresh, data_, std::size_t(std::min(count_, capacity)) * itemSize_);
  }
  if (!(options_ & kOptionBorrowedMemory)) ::operator delete(data_);
  // Whatever happens to a borrowed block, the list now has one of its own (or none).
  options_ &= ~kOptionBorrowedMemory;
  data_ = fresh;
  capacity_ = capacity;
  count_ = std::min(count_, capacity);
}

void TBaseList::SetCapacity(int n) {
  HOMARA_ASSERT(n >= 0);
  if (n != capacity_) Reallocate(n);
}

void TBaseList::SetCount(int n) {
  HOMARA_ASSERT(n >= 0);
  if (n > capacity_) SetCapacity(n);
  // Slots past the count can hold stale bytes, from a fresh block or from items cut earlier, so
  // the fill is needed even when the capacity already sufficed.
  if (n > count_ && (options_ & kOptionZeroFill))
    std::memset(ItemAddress(count_), 0, std::size_t(n - count_) * itemSize_);
  count_ = n;
}

int TBaseList::AddSlot() {
  if (count_ == capacity_) {
    // The growth delta while small, a quarter beyond that: adding item by item stays linear.
    const int step = std::max(growthDelta_, capacity_ / 4);
    // Subtracting the step on the right tests the limit without overflowing, and keeps the byte
    // size of the block within INT_MAX. With the default delta, capacity 16 grows by 16 to 32, and
    // capacity 100 grows by 25 to 125.
    if (capacity_ > INT_MAX / itemSize_ - step) throw std::length_error("List capacity exceeded");
    SetCapacity(capacity_ + step);
  }
  return count_++;
}

void TBaseList::AddNulls(int n) {
  HOMARA_ASSERT(n >= 0 && n <= INT_MAX - count_);
  const int first = count_;
  SetCount(count_ + n);
  // Zeroes the items even when kOptionZeroFill is off and SetCount left them unfilled.
  std::memset(ItemAddress(first), 0, std::size_t(n) * itemSize_);
}

void TBaseList::Exchange(int i, int j) {
  CheckIndex(i);
  CheckIndex(j);
  if (i == j) return;
  auto* a = static_cast<std::uint8_t*>(ItemAddress(i));
  std::swap_ranges(a, a + itemSize_, static_cast<std::uint8_t*>(ItemAddress(j)));
}

void TBaseList::Delete(int index) {
  CheckIndex(index);
  // The ranges overlap, which memmove permits and memcpy does not. Later items shift down by one
  // index, and the capacity stays.
  std::memmove(ItemAddress(index), ItemAddress(index + 1), std::size_t(count_ - index - 1) * itemSize_);
  --count_;
}

void TBaseList::Clear() {
  count_ = 0;
  SetCapacity(0);
}

void TBaseList::UseMemory(void* block, int capacity) {
  HOMARA_ASSERT(capacity >= 0 && (block || capacity == 0));
  count_ = 0;
  // Releases the current block first; data_ is overwritten next, and an owned block would be
  // leaked.
  SetCapacity(0);
  data_ = block;
  // The block's present contents become the list's items at once.
  capacity_ = count_ = capacity;
  options_ |= kOptionBorrowedMemory;
}

void TBaseList::Assign(const TPersistentObject& source) {
  const auto* other = dynamic_cast<const TBaseList*>(&source);
  // The exact class must match, not just the item size: integer and single lists both hold
  // four-byte items but are not copied into each other.
  if (!other || typeid(*other) != typeid(*this)) return TPersistentObject::Assign(source);
  if (other == this) return;
  // With the count at 0, a change of capacity does not copy old items that are about to be
  // overwritten.
  count_ = 0;
  SetCapacity(other->capacity_);
  SetCount(other->count_);
  if (count_ > 0) std::memcpy(data_, other->data_, std::size_t(count_) * itemSize_);
  // The options are not copied, because the borrowed flag describes this list's own block.
  growthDelta_ = other->growthDelta_;
}

void TBaseList::SaveToWriter(TVirtualWriter& writer) const {
  writer.WriteInt(0);
  writer.WriteInt(count_);
  writer.WriteInt(itemSize_);
  writer.Write(data_, std::size_t(count_) * itemSize_);
}

void TBaseList::LoadFromReader(TVirtualReader& reader) {
  const std::int32_t version = reader.ReadInt();
  if (version != 0) RaiseVersionError(version);
  const std::int32_t count = reader.ReadInt();
  const std::int32_t itemSize = reader.ReadInt();
  const std::string name = ClassName();
  if (count < 0) throw EReadError(name + ": negative item count " + std::to_string(count));
  if (itemSize != itemSize_)
    throw EReadError(name + ": item size " + std::to_string(itemSize) + " where " +
                     std::to_string(itemSize_) + " is expected");
  // Computed in 64 bits: 400,000,000 items of 12 bytes make 4,800,000,000, beyond a 32-bit int.
  const std::int64_t bytes = std::int64_t(count) * itemSize_;
  // Tested before SetCount, so a damaged count ends in an error instead of a huge allocation.
  if (bytes > reader.Remaining())
    throw EReadError(name + ": " + std::to_string(count) + " items of " + std::to_string(itemSize_) +
                     " bytes exceed the " + std::to_string(reader.Remaining()) + " bytes left");
  SetCount(count);
  reader.Read(data_, std::size_t(bytes));
}

// ---- TBaseVectorList ----

void TBaseVectorList::BoundingBox(TVec3f& min, TVec3f& max) const {
  constexpr float inf = std::numeric_limits<float>::infinity();
  // The inverted start values lose to the first finite item in the loop, so no special case for
  // item 0 is needed.
  min = {inf, inf, inf};
  max = {-inf, -inf, -inf};
  if (Count() == 0) return;
  const int n = Components(), k = std::min(n, 3);
  for (int c = k; c < 3; ++c) min[c] = max[c] = 0;
  const float* f = Floats();
  for (int i = 0; i < Count(); ++i, f += n)
    for (int c = 0; c < k; ++c) {
      min[c] = std::min(min[c], f[c]);
      max[c] = std::max(max[c], f[c]);
    }
}

TVec3f TBaseVectorList::Sum() const {
  TVec3f sum;
  const int n = Components(), k = std::min(n, 3);
  const float* f = Floats();
  for (int i = 0; i < Count(); ++i, f += n)
    for (int c = 0; c < k; ++c) sum[c] += f[c];
  return sum;
}

void TBaseVectorList::Normalize() {
  // Length and scaling cover x, y and z at most; the fourth component of a TVec4f stays as it is.
  const int n = Components(), k = std::min(n, 3);
  float* f = Floats();
  for (int i = 0; i < Count(); ++i, f += n) {
    float sq = 0;
    for (int c = 0; c < k; ++c) sq += f[c] * f[c];
    if (sq <= 0) continue;  // a zero item stays zero rather than turning into NaNs
    // For (3, 4, 0) the squared length is 25 and the factor 0.2, giving (0.6, 0.8, 0).
    const float inv = 1.0f / std::sqrt(sq);
    for (int c = 0; c < k; ++c) f[c] *= inv;
  }
}

void TBaseVectorList::Translate(const TVec3f& delta) {
  const int n = Components(), k = std::min(n, 3);
  float* f = Floats();
  for (int i = 0; i < Count(); ++i, f += n)
    for (int c = 0; c < k; ++c) f[c] += delta[c];
}

void TBaseVectorList::Combine(const TBaseVectorList& other, float factor) {
  HOMARA_ASSERT(other.ItemSize() == ItemSize() && other.Count() == Count());
  float* f = Floats();
  const float* g = other.Floats();
  const std::size_t total = std::size_t(Count()) * Components();
  for (std::size_t i = 0; i < total; ++i) f[i] += g[i] * factor;
}

float TBaseVectorList::MaxSpacing(const TBaseVectorList& other) const {
  HOMARA_ASSERT(other.ItemSize() == ItemSize() && other.Count() == Count());
  const int n = Components();
  const float* f = Floats();
  const float* g = other.Floats();
  float result = 0;
  for (int i = 0; i < Count(); ++i, f += n, g += n) {
    float spacing = 0;
    // Items (0, 0, 0) and (1, -2, 0.5) are 3.5 apart by this measure, which is never less than the
    // straight-line distance.
    for (int c = 0; c < n; ++c) spacing += std::fabs(f[c] - g[c]);
    result = std::max(result, spacing);
  }
  return result;
}

void TBaseVectorList::Scale(float factor) {
  if (factor == 1.0f) return;
  float* f = Floats();
  const std::size_t total = std::size_t(Count()) * Components();
  for (std::size_t i = 0; i < total; ++i) f[i] *= factor;
}

void TBaseVectorList::Lerp(const TBaseVectorList& a, const TBaseVectorList& b, float t) {
  HOMARA_ASSERT(a.ItemSize() == ItemSize() && b.ItemSize() == ItemSize() && a.Count() == b.Count());
  // Must precede the pointers below, since growing can move the block. When this list is itself a
  // or b the count is unchanged, and each float is read before it is written.
  SetCount(a.Count());
  float* f = Floats();
  const float* p = a.Floats();
  const float* q = b.Floats();
  const std::size_t total = std::size_t(Count()) * Components();
  // From 2 to 10 with t = 0.25 this gives 4; t outside 0 to 1 extrapolates.
  for (std::size_t i = 0; i < total; ++i) f[i] = p[i] + (q[i] - p[i]) * t;
}

// ---- concrete lists ----

int TAffineVectorList::Add(const TVec3f& a, const TVec3f& b, const TVec3f& c) {
  const int first = Add(a);
  Add(b);
  Add(c);
  return first;
}

namespace {
void CheckRange(const TBaseList& list, int first, int count) {
  // Comparing with Count() - first avoids the overflow that first + count could cause. An empty
  // range at the very end is accepted.
  HOMARA_ASSERT(first >= 0 && count >= 0 && first <= list.Count() && count <= list.Count() - first);
}
}  // namespace

void TAffineVectorList::TransformRange(int first, int count, const TMat4f& m) {
  CheckRange(*this, first, count);
  for (TVec3f* v = List() + first; v != List() + first + count; ++v) *v = TransformPoint(*v, m);
}

void TVectorList::TransformRange(int first, int count, const TMat4f& m) {
  CheckRange(*this, first, count);
  for (TVec4f* v = List() + first; v != List() + first + count; ++v) *v = Transform(*v, m);
}

void TTexPointList::TransformRange(int first, int count, const TMat4f& m) {
  CheckRange(*this, first, count);
  for (TTexPoint2f* p = List() + first; p != List() + first + count; ++p) {
    // The transformed z is dropped, so only the matrix's effect on s and t remains.
    const TVec3f r = TransformPoint({p->s, p->t, 0}, m);
    *p = {r.x, r.y};
  }
}

namespace {
template <class T>
TPersistentObject* Make() {
  // Ownership of the new object passes to the caller.
  return new T();
}
}  // namespace

void RegisterVectorListClasses(const std::function<void(std::string_view, TPersistentFactory)>& add) {
  // A new list class needs its own line here to be handed to add.
  add(TAffineVectorList::StaticClassName(), &Make<TAffineVectorList>);
  add(TVectorList::StaticClassName(), &Make<TVectorList>);
  add(TTexPointList::StaticClassName(), &Make<TTexPointList>);
  add(TIntegerList::StaticClassName(), &Make<TIntegerList>);
  add(TSingleList::StaticClassName(), &Make<TSingleList>);
  add(TByteList::StaticClassName(), &Make<TByteList>);
  add(TWordList::StaticClassName(), &Make<TWordList>);
}

}  // namespace homara
