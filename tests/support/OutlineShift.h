// Moves the right side of a drawn outline, for tests that check what follows a moved vertex.
#pragma once

#include <algorithm>

#include "scene/LineGL.h"
#include "scene/VertexGL.h"

namespace homara::test {

// The vertices on the outline's right side move right by half its width.
inline void ShiftRightSide(TLineGL& outline) {
  float left = outline.Vertex(0)->X(), right = left;
  for (int i = 0; i < outline.VertexCount(); ++i) {
    left = std::min(left, outline.Vertex(i)->X());
    right = std::max(right, outline.Vertex(i)->X());
  }
  const float shift = (right - left) / 2;
  for (int i = 0; i < outline.VertexCount(); ++i) {
    TVertexGL* v = outline.Vertex(i);
    if (v->X() == right) v->SetX(right + shift);
  }
}

}  // namespace homara::test
