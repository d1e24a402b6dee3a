// See CellGrid.h.
#include "geometry/CellGrid.h"

#include <cmath>
#include <limits>

namespace homara {

namespace {

// Cells along one side are capped so that a cell number fits in 64 bits with room to spare.
constexpr double kMaxCellsPerSide = double(1 << 30);

// The table uses only the low bits of the hash, so the high bits are folded down; otherwise keys
// that differ only there would collide.
std::size_t Hash(TCellGrid::TKey key) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  return std::size_t(key);
}

}  // namespace

void TCellGrid::Frame(double minU, double minV, double maxU, double maxV, double size, double reach) {
  minU_ = minU, minV_ = minV;
  const double width = std::max(0.0, maxU - minU), height = std::max(0.0, maxV - minV);
  const double extent = std::max(width, height);
  keys_.clear(), starts_.clear(), items_.clear(), table_.clear();
  // Written as a negation so that NaN also ends here. A box without extent gets a single cell, to
  // which every coordinate is clamped.
  if (!(extent > 0) || !std::isfinite(extent)) {
    size_ = inverse_ = 1, margin_ = 0, columns_ = rows_ = 1;
    return;
  }
  size_ = std::max({size, extent / kMaxCellsPerSide, std::numeric_limits<double>::min()});
  if (!std::isfinite(size_)) size_ = extent;
  inverse_ = 1 / size_;
  columns_ = static_cast<std::int64_t>(width / size_) + 1;
  rows_ = static_cast<std::int64_t>(height / size_) + 1;
  // Slack for the rounding of covers computed in double from single-precision corners.
  margin_ = extent * 1e-12 + size_ * 1e-9 + (std::isfinite(reach) ? std::max(reach, 0.0) : 0.0);
}

double TCellGrid::BoxCells(double u0, double v0, double u1, double v1) const {
  return double(Column(u1) - Column(u0) + 1) * double(Row(v1) - Row(v0) + 1);
}

int TCellGrid::Slot(TKey key) const {
  // Nothing has been built since the last Frame, so no cell holds anything.
  if (table_.empty()) return -1;
  if (dense_) return table_[std::size_t(key)];
  for (std::size_t at = Hash(key) & mask_;; at = (at + 1) & mask_) {
    const int cell = table_[at];
    if (cell < 0) return -1;
    if (keys_[std::size_t(cell)] == key) return cell;
  }
}

// Returns the cell's index in keys_ and starts_, given out in order of first use. Growing the
// table moves slots but never renumbers cells, so the numbers BuildSegments has already noted stay
// valid.
int TCellGrid::AddSlot(TKey key) {
  if (dense_) {
    int& cell = table_[std::size_t(key)];
    if (cell < 0) {
      cell = static_cast<int>(keys_.size());
      keys_.push_back(key);
      starts_.push_back(0);
    }
    return cell;
  }
  for (std::size_t at = Hash(key) & mask_;; at = (at + 1) & mask_) {
    const int cell = table_[at];
    if (cell >= 0 && keys_[std::size_t(cell)] == key) return cell;
    if (cell >= 0) continue;
    const int added = static_cast<int>(keys_.size());
    keys_.push_back(key);
    starts_.push_back(0);
    table_[at] = added;
    // With 64 slots the 33rd cell triggers this, since 66 > 64. Free slots must remain, because a
    // probe for an absent key stops only at one, and the size must stay a power of two for the
    // mask.
    if (2 * keys_.size() > table_.size()) {
      // Kept at most half full: twice the room, every cell placed again.
      table_.assign(table_.size() * 2, -1);
      mask_ = table_.size() - 1;
      for (std::size_t c = 0; c < keys_.size(); ++c) {
        std::size_t slot = Hash(keys_[c]) & mask_;
        while (table_[slot] >= 0) slot = (slot + 1) & mask_;
        table_[slot] = static_cast<int>(c);
      }
    }
    return added;
  }
}

std::span<const int> TCellGrid::Items(TKey key) const {
  const int cell = Slot(key);
  if (cell < 0) return {};
  return CellItems(cell);
}

}  // namespace homara
