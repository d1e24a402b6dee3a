// Drawing of lofts: their quads from their own points, with the material the face pass chose.
#include <GL/gl.h>

#include "scene/LoftGL.h"
#include "scene/MeshCorners.h"

namespace homara {

void TLoftGL::DrawTriangles(bool withNormals, bool withColors, bool withTexture) const {
  glBegin(GL_QUADS);
  EmitCorners(
      *this, 4, points_.size(), [this](std::size_t v) -> const TVec3f& { return points_[v]; }, withNormals,
      withColors, withTexture);
  glEnd();
}

}  // namespace homara
