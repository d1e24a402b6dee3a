// Display lists kept per run of scene objects from frame to frame, shared by the face and line
// caches: each frame reuses the list of a run whose content has not changed and compiles the rest.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "render/ViewerGLObjects.h"

namespace homara {

// Lists can be made and called only in the viewport's context, and not inside another list being
// compiled (nested compiling is an error and would record our lists into the outer one).
inline bool RunListsUsable() {
  if (!GLObjects().ContextCurrent()) return false;
  GLint compiling = 0;
  glGetIntegerv(GL_LIST_INDEX, &compiling);
  return compiling == 0;
}

// TChunk has `key` (what finds the old chunk of a run again: it need not be unique, since reuse
// also asks whether the content matches), `list` and `generation`.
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
  }
  // Moves the last frame's chunk with this key into the new set when it still matches.
  template <typename TMatches>
  bool Reuse(std::uint64_t key, TMatches matches) {
    for (std::size_t k = 0; k < chunks_.size(); ++k) {
      TChunk& chunk = chunks_[k];
      if (reused_[k] || chunk.list == 0 || chunk.key != key) continue;
      if (chunk.generation != GLObjects().Generation() || !matches(std::as_const(chunk))) return false;
      reused_[k] = true;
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
  int compiled_ = 0;
};

}  // namespace homara
