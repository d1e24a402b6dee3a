// TPointsGl: the document's container of vertices. It owns them; a vertex leaves it by itself
// when its use count falls to 0.
#pragma once

#include <vector>

#include "foundation/Vectors.h"
#include "scene/BaseColl.h"

namespace homara {

class TVertexGL;

class TPointsGl : public TbaseColl {
 public:
  TPointsGl() : TbaseColl(std::make_unique<TVertexColl>()) {}

  TVertexColl& Collection() { return static_cast<TVertexColl&>(List()); }
  // The vertex at index i; null when the item there is not a vertex.
  TVertexGL* Vertex(int index) const;

  // Attach and Detach (notifying) and their silent forms for undo and loading come from the base:
  // Owner is set before adding and cleared before removing, and only an object this container
  // owns is detached.

  // All vertices as one batch of points in the display colour "节点显示"; change bits cleared.
  void Render() override;

 private:
  // The positions of the last frame's points, kept so that a frame allocates nothing.
  std::vector<TVec3f> shown_;
};

}  // namespace homara
