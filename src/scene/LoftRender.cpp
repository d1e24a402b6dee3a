// Drawing of lofts: their quads from their own points, with the material the face pass chose.
#include <GL/gl.h>

#include "scene/LoftGL.h"

namespace homara {

namespace {

void NormalOf(std::uint32_t word) {
  glNormal3b(static_cast<GLbyte>(word & 0xFF), static_cast<GLbyte>((word >> 8) & 0xFF),
             static_cast<GLbyte>((word >> 16) & 0xFF));
}

}  // namespace

void TLoftGL::DrawTriangles(bool withNormals, bool withColors, bool withTexture) const {
  const bool smooth = IsSmooth() && normals_.size() == points_.size();
  const bool flat = !smooth && normals_.size() * 4 == indices_.size();
  const float alphaScale = 1.0f - transparency_ / 100.0f;
  glBegin(GL_QUADS);
  for (std::size_t i = 0; i < indices_.size(); ++i) {
    const auto v = static_cast<std::size_t>(indices_[i]);
    if (withNormals) {
      if (smooth)
        NormalOf(normals_[v]);
      else if (flat && i % 4 == 0)
        NormalOf(normals_[i / 4]);
    }
    if (withColors && v < material_.size()) {
      const std::uint32_t c = material_[v];
      glColor4ub(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, static_cast<GLubyte>((c >> 24) * alphaScale));
    }
    if (withTexture && 2 + i < material_.size()) {
      const std::uint32_t uv = material_[2 + i];
      glTexCoord2f((uv & 0xFFFF) / 65535.0f, (uv >> 16) / 65535.0f);
    }
    const TVec3f& p = points_[v];
    glVertex3f(p.x, p.y, p.z);
  }
  glEnd();
}

}  // namespace homara
