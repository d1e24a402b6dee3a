// Sends a face's corners to GL. Contours (triangles over shared vertices) and lofts (quads over their own
// points) differ only in corners per polygon and in where a point's position lives.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>

#include "scene/MeshGL.h"

namespace homara {

inline void PackedNormal(std::uint32_t word) {
  glNormal3b(static_cast<GLbyte>(word & 0xFF), static_cast<GLbyte>((word >> 8) & 0xFF),
             static_cast<GLbyte>((word >> 16) & 0xFF));
}

// Between glBegin and glEnd. Normals go per point when smooth, per polygon otherwise.
template <class PositionOf>
void EmitCorners(const TMeshGL& face, std::size_t perPolygon, std::size_t pointCount, PositionOf position,
                 bool withNormals, bool withColors, bool withTexture) {
  const auto& indices = face.Indices();
  const auto& normals = face.Normals();
  const auto& material = face.Material();
  const bool smooth = face.IsSmooth() && normals.size() == pointCount;
  const bool flat = !smooth && normals.size() * perPolygon == indices.size();
  const float alphaScale = 1.0f - face.Transparency() / 100.0f;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const auto v = static_cast<std::size_t>(indices[i]);
    if (withNormals) {
      if (smooth)
        PackedNormal(normals[v]);
      else if (flat && i % perPolygon == 0)
        PackedNormal(normals[i / perPolygon]);
    }
    if (withColors && v < material.size()) {
      const std::uint32_t c = material[v];
      glColor4ub(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, static_cast<GLubyte>((c >> 24) * alphaScale));
    }
    if (withTexture && 2 + i < material.size()) {
      const std::uint32_t uv = material[2 + i];
      glTexCoord2f((uv & 0xFFFF) / 65535.0f, (uv >> 16) / 65535.0f);
    }
    const TVec3f& p = position(v);
    glVertex3f(p.x, p.y, p.z);
  }
}

}  // namespace homara
