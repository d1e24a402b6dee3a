// TPointsGl: the document's container of vertices. It owns them; a vertex leaves it by itself
// when its use count falls to 0.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "foundation/Vectors.h"
#include "scene/BaseColl.h"
#include "scene/RunLists.h"

namespace homara {

class TVertexGL;

class TPointsGl : public TbaseColl {
 public:
  TPointsGl() : TbaseColl(std::make_unique<TVertexColl>()) {}
  ~TPointsGl() override;

  TVertexColl& Collection() { return static_cast<TVertexColl&>(List()); }
  // The vertex at index i; null when the item there is not a vertex.
  TVertexGL* Vertex(int index) const;

  // Attach and Detach (notifying) and their silent forms for undo and loading come from the base:
  // Owner is set before adding and cleared before removing, and only an object this container
  // owns is detached.

  // All vertices as one batch of points in the display colour "节点显示"; change bits cleared.
  void Render() override;
  // What the last Render did (tests and benchmarks): whether it looked at every vertex, and
  // whether it drew the points from the list kept from an earlier frame.
  bool LastWalked() const { return lastWalked_; }
  bool LastFromList() const { return lastFromList_; }

 private:
  // Looks at every item: takes the positions of the shown vertices and clears its change bits.
  void Walk();
  void DrawArray() const;

  // While the items hold as seen, shown_ is what the vertices show.
  TItemsSeen seen_;
  // The positions of the shown vertices, in order.
  std::vector<TVec3f> shown_;
  std::vector<TVec3f> fresh_;
  bool shownChanged_ = true;
  // shown_ compiled, once it held for a second frame; listHolds_ says whether it is up to date.
  GLuint list_ = 0;
  std::uint32_t listGeneration_ = 0;
  bool listHolds_ = false;
  bool lastWalked_ = false;
  bool lastFromList_ = false;
};

}  // namespace homara
