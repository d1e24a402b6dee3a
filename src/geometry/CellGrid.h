// A grid of square cells over a box of the plane that lists, per cell, the segments that may
// touch it. Only cells that hold something are stored (in a hash table), so the cells can be as
// fine as the edges are short: an outline along a curve crowds no cell, however finely it is
// divided. Covers are conservative, so two segments that meet always share a cell.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace homara {

class TCellGrid {
 public:
  using TKey = std::uint64_t;

  // Cells of about the given size over the box; far more than the box needs are never made.
  // Covers reach out by reach too, so that things nearer than that to each other share a cell.
  void Frame(double minU, double minV, double maxU, double maxV, double size, double reach = 0);

  std::int64_t Column(double u) const { return Clamp((u - minU_) * inverse_, columns_); }
  std::int64_t Row(double v) const { return Clamp((v - minV_) * inverse_, rows_); }
  TKey Key(std::int64_t column, std::int64_t row) const { return TKey(row) * TKey(columns_) + TKey(column); }
  double CellSize() const { return size_; }
  double MinU() const { return minU_; }
  // How many cells the box spans.
  double BoxCells(double u0, double v0, double u1, double v1) const;

  // Calls visit(key) for every cell the segment may touch.
  template <class F>
  void ForSegmentCells(double u0, double v0, double u1, double v1, F&& visit) const;
  // The same for every cell of the box.
  template <class F>
  void ForBoxCells(double u0, double v0, double u1, double v1, F&& visit) const;

  // Lists the segments 0..count-1; segment(k, u0, v0, u1, v1) gives one, or false to leave it out.
  void BuildSegments(int count, const auto& segment);
  // The segments listed for a cell (empty for a cell that holds none).
  std::span<const int> Items(TKey key) const;
  // Every cell that holds something, in no particular order.
  int Cells() const { return static_cast<int>(keys_.size()); }
  std::span<const int> CellItems(int cell) const {
    return {items_.data() + starts_[std::size_t(cell)], items_.data() + starts_[std::size_t(cell) + 1]};
  }

 private:
  // Cells below 0 and beyond the last are the first and the last; truncation is floor above 0.
  static std::int64_t Clamp(double x, std::int64_t count) {
    return !(x > 0) ? 0 : (x >= double(count) ? count - 1 : static_cast<std::int64_t>(x));
  }
  int Slot(TKey key) const;
  int AddSlot(TKey key);

  double minU_ = 0, minV_ = 0, size_ = 1, inverse_ = 1, margin_ = 0;
  std::int64_t columns_ = 1, rows_ = 1;
  std::vector<TKey> keys_;   // per stored cell
  std::vector<int> starts_;  // per stored cell, and one past the last
  std::vector<int> items_;
  std::vector<int> table_;  // per cell (dense) or open addressing: stored cell index or -1
  std::size_t mask_ = 0;
  bool dense_ = false;
};

template <class F>
void TCellGrid::ForBoxCells(double u0, double v0, double u1, double v1, F&& visit) const {
  const std::int64_t c0 = Column(u0 - margin_), c1 = Column(u1 + margin_);
  const std::int64_t r0 = Row(v0 - margin_), r1 = Row(v1 + margin_);
  for (std::int64_t r = r0; r <= r1; ++r)
    for (std::int64_t c = c0; c <= c1; ++c) visit(Key(c, r));
}

template <class F>
void TCellGrid::ForSegmentCells(double u0, double v0, double u1, double v1, F&& visit) const {
  if (u0 > u1) std::swap(u0, u1), std::swap(v0, v1);
  const std::int64_t c0 = Column(u0 - margin_), c1 = Column(u1 + margin_);
  if (c0 == c1 || u1 - u0 <= margin_) {
    ForBoxCells(u0, std::min(v0, v1), u1, std::max(v0, v1), visit);
    return;
  }
  // Column by column, the rows the segment crosses within the column's stretch.
  const double slope = (v1 - v0) / (u1 - u0);
  for (std::int64_t c = c0; c <= c1; ++c) {
    const double left = std::max(u0, minU_ + double(c) * size_ - margin_);
    const double right = std::min(u1, minU_ + double(c + 1) * size_ + margin_);
    const double va = v0 + (left - u0) * slope, vb = v0 + (right - u0) * slope;
    const std::int64_t r0 = Row(std::min(va, vb) - margin_), r1 = Row(std::max(va, vb) + margin_);
    for (std::int64_t r = r0; r <= r1; ++r) visit(Key(c, r));
  }
}

void TCellGrid::BuildSegments(int count, const auto& segment) {
  keys_.clear();
  starts_.clear();
  // Few cells over the box: one slot each, no hashing.
  const double cells = double(columns_) * double(rows_);
  dense_ = cells <= std::max(4096.0, 16.0 * count);
  table_.assign(dense_ ? std::size_t(cells) : std::size_t(64), -1);
  mask_ = table_.size() - 1;
  // Count per cell while the cells are found, then place.
  std::vector<std::pair<int, int>> placed;  // (cell, segment)
  placed.reserve(std::size_t(count) * 2);
  for (int k = 0; k < count; ++k) {
    double u0, v0, u1, v1;
    if (!segment(k, u0, v0, u1, v1)) continue;
    ForSegmentCells(u0, v0, u1, v1, [&](TKey key) {
      const int cell = AddSlot(key);
      ++starts_[std::size_t(cell)];
      placed.push_back({cell, k});
    });
  }
  int sum = 0;
  for (int& s : starts_) {
    const int n = s;
    s = sum;
    sum += n;
  }
  starts_.push_back(sum);
  items_.resize(std::size_t(sum));
  std::vector<int> fill(starts_.begin(), starts_.end() - 1);
  for (const auto& [cell, k] : placed) items_[std::size_t(fill[std::size_t(cell)]++)] = k;
}

}  // namespace homara
