// Display lists kept per run of scene objects from frame to frame, shared by the face and line
// caches: each frame reuses the list of a run whose content has not changed and compiles the rest.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "render/ViewerGLObjects.h"
#include "scene/BaseObject.h"
#include "scene/Collections.h"

namespace homara {

// Lists can be made and called only in the viewport's context, and not inside another list being
// compiled (nested compiling is an error and would record our lists into the outer one).
inline bool RunListsUsable() {
  if (!GLObjects().ContextCurrent()) return false;
  GLint compiling = 0;
  glGetIntegerv(GL_LIST_INDEX, &compiling);
  return compiling == 0;
}

// Items [from, to) of a container as a drawing pass last walked them, with SceneEdits() from
// before that walk. While both still hold, nothing the items draw has changed and their change
// flags are still clear: the pass may draw what it made then without looking at any of them.
class TItemsSeen {
 public:
  bool Holds(const TCollectionGL& list, int from, int to) const {
    const TListItem* items = Range(list, from, to);
    return valid_ && edits_ == SceneEdits() && generation_ == GLObjects().Generation() &&
           std::equal(seen_.begin(), seen_.end(), items, items + (to - from));
  }
  // Before the walk.
  void Start() { edits_ = SceneEdits(); }
  // After the walk and its drawing, once the items' change flags are cleared: notes the items as
  // seen. An edit made meanwhile (by an object that draws itself) leaves nothing to trust.
  void Finish(const TCollectionGL& list, int from, int to) {
    const TListItem* items = Range(list, from, to);
    seen_.assign(items, items + (to - from));
    generation_ = GLObjects().Generation();
    valid_ = edits_ == SceneEdits();
  }
  void Forget() { valid_ = false; }
  // For a walk that does not clear them as it goes.
  static void ClearFlags(const TCollectionGL& list, int from, int to) {
    const TListItem* items = Range(list, from, to);
    for (int i = 0; i < to - from; ++i) items[i].As<TPickAbleObject>()->ClearChangeFlags();
  }

 private:
  // Clamps the range to the list.
  static const TListItem* Range(const TCollectionGL& list, int& from, int& to) {
    from = std::clamp(from, 0, list.Count());
    to = std::clamp(to, from, list.Count());
    return list.List() + from;
  }

  std::vector<TListItem> seen_;
  std::uint64_t edits_ = 0;
  std::uint32_t generation_ = 0;
  bool valid_ = false;
};

// TChunk has `key` (what finds the old chunk of a run again: it need not be unique, since reuse
// also asks whether the content matches), `list` and `generation`. Whether a run still draws what
// its chunk holds is for the caller to say; SceneEdits lets it skip the vertex positions when no
// vertex can have moved since it last looked.
template <typename TChunk>
class TRunLists {
 public:
  TRunLists() = default;
  TRunLists(const TRunLists&) = delete;
  TRunLists& operator=(const TRunLists&) = delete;
  ~TRunLists() { Release(); }

  // Starts a frame: the chunks that follow go into the new set.
  void Begin() {
    reused_.assign(chunks_.size(), false);
    next_.clear();
    compiled_ = 0;
    cursor_ = 0;
  }
  // Moves the last frame's chunk with this key into the new set when it still matches (matches
  // may note in the chunk what it has checked).
  template <typename TMatches>
  bool Reuse(std::uint64_t key, TMatches matches) {
    // Runs mostly come in the last frame's order: the search starts after the chunk taken last,
    // so a frame of n runs looks at n chunks, not n * n / 2.
    const std::size_t n = chunks_.size();
    for (std::size_t step = 0; step < n; ++step) {
      const std::size_t k = (cursor_ + step) % n;
      TChunk& chunk = chunks_[k];
      if (reused_[k] || chunk.list == 0 || chunk.key != key) continue;
      if (chunk.generation != GLObjects().Generation() || !matches(chunk)) return false;
      reused_[k] = true;
      cursor_ = k + 1;
      next_.push_back(std::move(chunk));
      chunk.list = 0;
      return true;
    }
    return false;
  }
  void Add(TChunk chunk, bool compiled) {
    next_.push_back(std::move(chunk));
    if (compiled) ++compiled_;
  }
  // The set of the last frame, to draw once more as it is (nothing compiled).
  std::vector<TChunk>& Again() {
    compiled_ = 0;
    return chunks_;
  }
  // Ends the frame: lists nobody reused are deleted. The new set, in drawing order.
  std::vector<TChunk>& Finish() {
    for (std::size_t k = 0; k < chunks_.size(); ++k)
      if (!reused_[k]) GLObjects().DeleteLists(chunks_[k].list, 1, chunks_[k].generation);
    chunks_ = std::move(next_);
    next_.clear();
    return chunks_;
  }
  // Gives up every list (deleted now or at the next paint).
  void Release() {
    for (const TChunk& chunk : chunks_) GLObjects().DeleteLists(chunk.list, 1, chunk.generation);
    chunks_.clear();
  }
  int Compiled() const { return compiled_; }

 private:
  std::vector<TChunk> chunks_;
  std::vector<TChunk> next_;
  std::vector<bool> reused_;
  std::size_t cursor_ = 0;
  int compiled_ = 0;
};

}  // namespace homara
