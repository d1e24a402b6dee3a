// See CellGrid.h.
#include "geometry/CellGrid.h"

#include <algorithm>
#include <cmath>

namespace homara {

void TCellGrid::Frame(double minU, double minV, double maxU, double maxV, int cells) {
  minU_ = minU, minV_ = minV;
  const double width = std::max(0.0, maxU - minU), height = std::max(0.0, maxV - minV);
  cells = std::max(cells, 1);
  const double extent = std::max(width, height);
  if (!(extent > 0) || !std::isfinite(extent)) {
    size_ = 1, margin_ = 0, columns_ = rows_ = 1;
    return;
  }
  size_ = width > 0 && height > 0 ? std::sqrt(width * height / cells) : extent / cells;
  size_ = std::max(size_, extent / cells);
  columns_ = std::clamp(static_cast<int>(width / size_) + 1, 1, cells);
  rows_ = std::clamp(static_cast<int>(height / size_) + 1, 1, cells);
  // Slack for the rounding of covers computed in double from single-precision corners.
  margin_ = extent * 1e-12 + size_ * 1e-9;
}

int TCellGrid::Column(double u) const {
  const double c = std::floor((u - minU_) / size_);
  return c < 0 ? 0 : (c >= columns_ ? columns_ - 1 : static_cast<int>(c));
}

int TCellGrid::Row(double v) const {
  const double r = std::floor((v - minV_) / size_);
  return r < 0 ? 0 : (r >= rows_ ? rows_ - 1 : static_cast<int>(r));
}

}  // namespace homara
