// The saved views (视图记录): named copies of the camera state, at most eight, oldest first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "render/CameraState.h"

namespace homara {

struct TSavedView {
  std::string name;  // GBK
  TCameraState state;
};

class TSavedViews {
 public:
  int Count() const { return static_cast<int>(views_.size()); }
  // Throws std::out_of_range for an index that does not exist.
  const TSavedView& At(int index) const;
  // The index of the entry with exactly this name, or -1.
  int Find(std::string_view name) const;
  // Appends; when eight entries exist already the oldest is dropped first. Returns the new index.
  int Add(std::string name, const TCameraState& state);
  void Overwrite(int index, const TCameraState& state);
  void Remove(int index);
  void Clear() { views_.clear(); }

 private:
  std::vector<TSavedView> views_;
};

}  // namespace homara
