// Compiled display lists of the faces of one drawing pass, kept from frame to frame: a frame in
// which the faces have not changed calls a few lists instead of sending every triangle again.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "foundation/Vectors.h"
#include "scene/RunLists.h"

namespace homara {

class TMeshGL;
class TMeshsGL;
class TVertexGL;

class TMeshBatches {
 public:
  // Draws the shown faces among items [from, to) in order, compiling what changed since the
  // last frame, and clears the change bits of those items. A frame in which none of them changed
  // looks at none of them. False, with nothing drawn or cleared, when lists cannot be used now (no
  // viewport context is current, or another list is being compiled): the caller then draws the
  // faces one by one.
  bool Draw(const TMeshsGL& faces, int from, int to);
  // Gives up every list (deleted now or at the next paint).
  void Release() {
    seen_.Forget();
    runs_.Release();
  }
  // How many lists were compiled by the last Draw (tests and benchmarks).
  int LastCompiled() const { return runs_.Compiled(); }

 private:
  // A run of consecutive faces compiled into one list, or one face that draws itself every frame
  // (held only while the items are as seen).
  struct TChunk {
    // The serial of the first face.
    std::uint64_t key = 0;
    std::vector<std::uint64_t> serials;
    std::vector<std::uint32_t> versions;
    // Every vertex of every face, in face order, and its position as compiled. The positions are
    // compared only when a vertex may have moved since SceneEdits was `edits`.
    std::vector<const TVertexGL*> vertices;
    std::vector<TVec3f> positions;
    std::uint64_t edits = 0;
    TMeshGL* direct = nullptr;
    GLuint list = 0;
    std::uint32_t generation = 0;
  };
  static TChunk DirectChunk(TMeshGL* face);
  static bool Matches(TChunk& chunk, const std::vector<TMeshGL*>& run);
  TChunk Compile(const std::vector<TMeshGL*>& run) const;
  // Reuses the old chunk holding the same faces unchanged, else compiles the run.
  void Settle(std::vector<TMeshGL*>& run);
  // Sorts the items into runs and settles each: the new set of chunks in runs_.
  void Walk(const TListItem* items, std::size_t count);

  TRunLists<TChunk> runs_;
  TItemsSeen seen_;
  float ambient_[4] = {};
};

}  // namespace homara
