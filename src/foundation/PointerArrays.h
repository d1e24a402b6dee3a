// The insert/append/delete helpers of the program's pointer arrays, over std::vector, with the
// forgiving index rules the callers rely on.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace homara {

// An index out of range goes to the nearer end.
template <class T>
void InsertClamped(std::vector<T>& items, long long index, T item) {
  if (index < 0) index = 0;
  if (index > static_cast<long long>(items.size())) index = static_cast<long long>(items.size());
  items.insert(items.begin() + index, std::move(item));
}

// Returns the new length.
template <class T>
std::size_t AppendItem(std::vector<T>& items, T item) {
  items.push_back(std::move(item));
  return items.size();
}

// Removes up to count entries from index on, moving the rest down; out-of-range parts are ignored.
template <class T>
void DeleteItems(std::vector<T>& items, long long index, long long count) {
  if (index < 0 || count <= 0 || index >= static_cast<long long>(items.size())) return;
  const long long end = std::min<long long>(index + count, static_cast<long long>(items.size()));
  items.erase(items.begin() + index, items.begin() + end);
}

}  // namespace homara
