// The scene model's two small lists: a word list with block operations and a resizable raw
// byte buffer. The word list shares its name with the typed TIntegerList of the foundation's
// vector lists; it lives in its own namespace, homara::mybase, so both names stay as designed
// and a reader always sees which one is meant.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace homara::mybase {

// 32-bit values with block operations. Indices are checked: a bad one stops with an assertion.
class TIntegerList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  void Clear() { items_.clear(); }

  int Add(std::int32_t value);
  // Appends a block of values; returns the index of the first.
  int AddBlock(std::span<const std::int32_t> values);
  void DeleteRange(int index, int n);
  std::int32_t Get(int index) const;
  void Put(int index, std::int32_t value);
  // Overwrites values from index on with a block; the block must fit inside the list.
  void CopyBlock(int index, std::span<const std::int32_t> values);
  std::span<const std::int32_t> Values() const { return items_; }

 private:
  std::vector<std::int32_t> items_;
};

// A raw byte buffer whose size is set exactly. Bytes kept across a resize keep their values;
// new bytes are zero.
class TDynByteList {
 public:
  TDynByteList() = default;
  TDynByteList(const TDynByteList&) = delete;
  TDynByteList& operator=(const TDynByteList&) = delete;
  ~TDynByteList() { SetSize(0); }

  std::uint8_t* Data() { return data_.get(); }
  const std::uint8_t* Data() const { return data_.get(); }
  std::int32_t Size() const { return size_; }
  // Reallocates to exactly n bytes (0 frees the buffer); a negative size is a program fault.
  void SetSize(std::int32_t n);

 private:
  std::unique_ptr<std::uint8_t[]> data_;
  std::int32_t size_ = 0;
};

}  // namespace homara::mybase
