// Lifetime of GL objects (display lists, textures) across the viewport's context. No Qt here, so
// scene objects can use it: names are deleted only while that context is current, otherwise at the
// start of the next paint, and names made in a context that has since been lost are never deleted.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace homara {

class TGLObjectQueue {
 public:
  // Generation of the current context; it changes whenever the context is lost, so an owner that
  // stored the generation with its names can tell that they are gone and must be made again.
  std::uint32_t Generation() const { return generation_; }
  // Whether the viewport's context is current right now (inside a paint, an export or a scope
  // the viewport opened).
  bool ContextCurrent() const { return currentDepth_ > 0; }

  // Deletes at once when the context is current, otherwise at the next paint. Names from an older
  // generation died with their context: deleting them now would hit objects of the new one.
  void DeleteLists(GLuint first, GLsizei range, std::uint32_t madeIn) {
    if (first == 0 || range <= 0 || madeIn != generation_) return;
    if (ContextCurrent())
      glDeleteLists(first, range);
    else
      lists_.push_back({first, range});
  }
  void DeleteTexture(GLuint name, std::uint32_t madeIn) {
    if (name == 0 || madeIn != generation_) return;
    if (ContextCurrent())
      glDeleteTextures(1, &name);
    else
      textures_.push_back(name);
  }
  std::size_t Pending() const { return lists_.size() + textures_.size(); }

  // The viewport's side.
  void EnterContext() { ++currentDepth_; }
  void LeaveContext() {
    if (currentDepth_ > 0) --currentDepth_;
  }
  // Runs the queued deletions; the context must be current.
  void Flush() {
    for (const TListRange& r : lists_) glDeleteLists(r.first, r.range);
    if (!textures_.empty()) glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    lists_.clear();
    textures_.clear();
  }
  // The context is gone: everything it held went with it, queued names included.
  void ContextLost() {
    lists_.clear();
    textures_.clear();
    ++generation_;
  }

 private:
  struct TListRange {
    GLuint first;
    GLsizei range;
  };
  std::vector<TListRange> lists_;
  std::vector<GLuint> textures_;
  int currentDepth_ = 0;
  std::uint32_t generation_ = 1;
};

// The one queue of the process (there is one viewport).
inline TGLObjectQueue& GLObjects() {
  static TGLObjectQueue queue;
  return queue;
}

}  // namespace homara
