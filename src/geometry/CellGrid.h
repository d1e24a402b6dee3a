// A uniform grid over a box of the plane that lists, per cell, the items (segments or points)
// that may touch it. Covers are conservative, so two segments that meet always share a cell.
#pragma once

#include <span>
#include <vector>

namespace homara {

class TCellGrid {
 public:
  // About `cells` square cells over the box (at least one).
  void Frame(double minU, double minV, double maxU, double maxV, int cells);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int CellCount() const { return columns_ * rows_; }
  int Column(double u) const;
  int Row(double v) const;
  int Cell(double u, double v) const { return Row(v) * columns_ + Column(u); }
  double CellSize() const { return size_; }
  double MinU() const { return minU_; }
  double MinV() const { return minV_; }

  // Calls visit(cell) for every cell the segment may touch.
  template <class F>
  void ForSegmentCells(double u0, double v0, double u1, double v1, F&& visit) const;
  // The same for every cell of the box.
  template <class F>
  void ForBoxCells(double u0, double v0, double u1, double v1, F&& visit) const;

  // Lists: Start(c)..Start(c + 1) index Items() for cell c.
  void BuildSegments(int count, const auto& segment);
  std::span<const int> Items(int cell) const {
    return {items_.data() + starts_[cell], items_.data() + starts_[cell + 1]};
  }

 private:
  double minU_ = 0, minV_ = 0, size_ = 1, margin_ = 0;
  int columns_ = 1, rows_ = 1;
  std::vector<int> starts_, items_;
};

template <class F>
void TCellGrid::ForBoxCells(double u0, double v0, double u1, double v1, F&& visit) const {
  const int c0 = Column(u0 - margin_), c1 = Column(u1 + margin_);
  const int r0 = Row(v0 - margin_), r1 = Row(v1 + margin_);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) visit(r * columns_ + c);
}

template <class F>
void TCellGrid::ForSegmentCells(double u0, double v0, double u1, double v1, F&& visit) const {
  if (u0 > u1) std::swap(u0, u1), std::swap(v0, v1);
  const int c0 = Column(u0 - margin_), c1 = Column(u1 + margin_);
  if (c0 == c1 || u1 - u0 <= margin_) {
    ForBoxCells(u0, std::min(v0, v1), u1, std::max(v0, v1), visit);
    return;
  }
  // Column by column, the rows the segment crosses within the column's stretch.
  const double slope = (v1 - v0) / (u1 - u0);
  for (int c = c0; c <= c1; ++c) {
    const double left = std::max(u0, minU_ + c * size_ - margin_);
    const double right = std::min(u1, minU_ + (c + 1) * size_ + margin_);
    const double va = v0 + (left - u0) * slope, vb = v0 + (right - u0) * slope;
    const int r0 = Row(std::min(va, vb) - margin_), r1 = Row(std::max(va, vb) + margin_);
    for (int r = r0; r <= r1; ++r) visit(r * columns_ + c);
  }
}

void TCellGrid::BuildSegments(int count, const auto& segment) {
  starts_.assign(static_cast<std::size_t>(CellCount()) + 1, 0);
  for (int k = 0; k < count; ++k) {
    double u0, v0, u1, v1;
    if (!segment(k, u0, v0, u1, v1)) continue;
    ForSegmentCells(u0, v0, u1, v1, [&](int cell) { ++starts_[static_cast<std::size_t>(cell) + 1]; });
  }
  for (std::size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
  items_.resize(static_cast<std::size_t>(starts_.back()));
  std::vector<int> fill(starts_.begin(), starts_.end() - 1);
  for (int k = 0; k < count; ++k) {
    double u0, v0, u1, v1;
    if (!segment(k, u0, v0, u1, v1)) continue;
    ForSegmentCells(u0, v0, u1, v1, [&](int cell) { items_[static_cast<std::size_t>(fill[cell]++)] = k; });
  }
}

}  // namespace homara
