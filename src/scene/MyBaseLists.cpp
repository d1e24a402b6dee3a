// The word list and the raw byte buffer of the scene model.
#include "scene/MyBaseLists.h"

#include <algorithm>
#include <cstring>

#include "foundation/Assert.h"

namespace homara::mybase {

// Stores the scene model's words in a growing vector and its raw bytes in an exactly sized block.
// Appending returns the index of the first new word, so a caller can come back to that block
// later. Deletes, reads and overwrites assert their range before they touch the vector.
int TIntegerList::Add(std::int32_t value) {
  items_.push_back(value);
  return Count() - 1;
}

int TIntegerList::AddBlock(std::span<const std::int32_t> values) {
  const int first = Count();
  items_.insert(items_.end(), values.begin(), values.end());
  return first;
}

void TIntegerList::DeleteRange(int index, int n) {
  // Comparing n with Count() - index, rather than index + n with Count(), cannot overflow for a
  // huge n.
  HOMARA_ASSERT(index >= 0 && n >= 0 && index <= Count() && n <= Count() - index);
  items_.erase(items_.begin() + index, items_.begin() + index + n);
}

std::int32_t TIntegerList::Get(int index) const {
  HOMARA_ASSERT(index >= 0 && index < Count());
  return items_[static_cast<std::size_t>(index)];
}

void TIntegerList::Put(int index, std::int32_t value) {
  HOMARA_ASSERT(index >= 0 && index < Count());
  items_[static_cast<std::size_t>(index)] = value;
}

void TIntegerList::CopyBlock(int index, std::span<const std::int32_t> values) {
  HOMARA_ASSERT(index >= 0 && index <= Count() && values.size() <= static_cast<std::size_t>(Count() - index));
  std::copy(values.begin(), values.end(), items_.begin() + index);
}

void TDynByteList::SetSize(std::int32_t n) {
  HOMARA_ASSERT(n >= 0);
  // An equal size keeps the block, so pointers taken from Data stay valid; any other size replaces
  // or frees it.
  if (n == size_) return;
  if (n == 0) {
    data_.reset();
    size_ = 0;
    return;
  }
  auto fresh = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(n));  // zeroed
  if (size_ > 0) std::memcpy(fresh.get(), data_.get(), static_cast<std::size_t>(std::min(n, size_)));
  data_ = std::move(fresh);
  size_ = n;
}

}  // namespace homara::mybase
