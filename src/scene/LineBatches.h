// Compiled display lists of the line container's lines, kept from frame to frame: a frame in which
// the lines have not changed calls a few lists instead of sending every line with its own state.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/PersistentObjectList.h"
#include "foundation/Vectors.h"
#include "scene/RunLists.h"

namespace homara {

class TLineGL;
class TLinesGL;
class TPickAbleObject;

class TLineBatches {
 public:
  // Draws the shown lines in order, compiling the runs that changed since the last frame, and
  // clears the change bits of every item. A frame in which none of them changed looks at none of
  // them. False, with nothing drawn or cleared, when lists cannot be used now: the caller draws
  // the lines one by one.
  bool Draw(const TLinesGL& lines);
  void Release() {
    seen_.Forget();
    runs_.Release();
  }
  // How many lists the last Draw compiled (tests and benchmarks).
  int LastCompiled() const { return runs_.Compiled(); }

 private:
  // A run of consecutive lines compiled into one list, or one object that draws itself (held
  // only while the items are as seen).
  struct TChunk {
    std::uint64_t key = 0;
    // What the list draws, line by line: the packed style and the vertex count, then every
    // vertex and its position. Reuse compares these, so a line edited or replaced in place is
    // never missed; the positions only when a vertex may have moved since SceneEdits was `edits`.
    std::vector<std::uint64_t> styles;
    std::vector<TListItem> vertices;
    std::vector<TVec3f> positions;
    std::uint64_t edits = 0;
    TPickAbleObject* direct = nullptr;
    GLuint list = 0;
    std::uint32_t generation = 0;
  };
  static bool Matches(TChunk& chunk, const std::vector<const TLineGL*>& run);
  static TChunk Compile(const std::vector<const TLineGL*>& run);
  void Settle(std::vector<const TLineGL*>& run);
  // Sorts the items into runs and settles each: the new set of chunks in runs_.
  void Walk(const TLinesGL& lines);

  TRunLists<TChunk> runs_;
  TItemsSeen seen_;
};

}  // namespace homara
