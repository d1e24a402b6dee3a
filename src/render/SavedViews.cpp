// See SavedViews.h.
#include "render/SavedViews.h"

#include <stdexcept>

#include "render/RenderConstants.h"

namespace homara {

const TSavedView& TSavedViews::At(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("Saved view index out of range");
  return views_[index];
}

int TSavedViews::Find(std::string_view name) const {
  // Names are compared byte for byte. Add accepts duplicates, and the lowest index, the oldest
  // entry, wins.
  for (int i = 0; i < Count(); ++i)
    if (views_[i].name == name) return i;
  return -1;
}

int TSavedViews::Add(std::string name, const TCameraState& state) {
  // Dropping the first entry moves the others down by one, so indices held from before shift; the
  // new view then gets index 7.
  if (Count() >= kMaxSavedViews) views_.erase(views_.begin());
  views_.push_back({std::move(name), state});
  return Count() - 1;
}

void TSavedViews::Overwrite(int index, const TCameraState& state) {
  if (index < 0 || index >= Count()) throw std::out_of_range("Saved view index out of range");
  // Name and position stay as they were.
  views_[index].state = state;
}

void TSavedViews::Remove(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("Saved view index out of range");
  // Later entries move down by one.
  views_.erase(views_.begin() + index);
}

}  // namespace homara
