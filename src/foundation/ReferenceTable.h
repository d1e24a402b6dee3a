// Object references behind the NUL bytes of choice lists and other packed byte strings. The 4
// bytes are a slot number in a table that travels with the bytes, never an address: a 64-bit
// pointer does not fit, and a stale or forged number resolves to null instead of a wild pointer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace homara {

inline void AppendU32Le(std::string& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// False when fewer than 4 bytes remain at offset.
inline bool ReadU32Le(std::string_view bytes, std::size_t offset, std::uint32_t& value) {
  if (offset > bytes.size() || bytes.size() - offset < 4) return false;
  value = 0;
  for (int i = 0; i < 4; ++i) value |= std::uint32_t(static_cast<std::uint8_t>(bytes[offset + i])) << (8 * i);
  return true;
}

// The objects one byte string refers to. Build the table together with the bytes and resolve
// while both are current; objects that leave the scene make the list stale, so it is rebuilt.
template <class T>
class TReferenceTable {
 public:
  // The slot of object, added on first use; the same object always gets the same slot.
  std::uint32_t SlotOf(T* object) {
    const auto it = std::find(objects_.begin(), objects_.end(), object);
    if (it != objects_.end()) return static_cast<std::uint32_t>(it - objects_.begin());
    objects_.push_back(object);
    return static_cast<std::uint32_t>(objects_.size() - 1);
  }
  // Null for a slot the table does not hold.
  T* Resolve(std::uint32_t slot) const { return slot < objects_.size() ? objects_[slot] : nullptr; }
  // The object whose slot number sits at offset; null when the bytes are short or the slot unknown.
  T* ResolveAt(std::string_view bytes, std::size_t offset) const {
    std::uint32_t slot = 0;
    return ReadU32Le(bytes, offset, slot) ? Resolve(slot) : nullptr;
  }
  std::size_t Size() const { return objects_.size(); }
  void Clear() { objects_.clear(); }

 private:
  std::vector<T*> objects_;
};

// Appends the 4 bytes that refer to object (its slot in table).
template <class T>
void AppendReference(std::string& bytes, TReferenceTable<T>& table, T* object) {
  AppendU32Le(bytes, table.SlotOf(object));
}

}  // namespace homara
