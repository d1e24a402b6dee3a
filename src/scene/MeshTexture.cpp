// Texture coordinates of contour faces: triangles grouped by facing, each group unfolded onto its
// plane from a vertex that already has coordinates, so the image runs on across shared edges.
#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <unordered_map>

#include "foundation/NumberUtils.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

struct TGroup {
  TVec3f normal;
  std::vector<TVertexGL*> vertices;  // distinct
};

void AxesOf(const TVec3f& n, TVec3f& a, TVec3f& b) {
  if (n.z > 1 - kTextureAxisEpsilon)
    a = Vec3(1, 0, 0);
  else if (n.z < -1 + kTextureAxisEpsilon)
    a = Vec3(-1, 0, 0);
  else
    a = Normalize(Vec3(-n.y, n.x, 0));
  b = Cross(n, a);
}

}  // namespace

void TMeshsGL::ComputeTextureCoords(const std::vector<TMeshGL*>& faces) {
  std::map<std::uint32_t, TGroup> groups;
  std::unordered_map<const TVertexGL*, bool> marked;
  for (TMeshGL* face : faces) {
    if (face == nullptr || face->MaterialMode() != TMaterialMode::Texture ||
        face->Kind() != TObjectKind::Contour)
      continue;
    if (TLineGL* first = face->Line(0))
      for (int i = 0; i < first->VertexCount(); ++i) marked[first->Vertex(i)] = true;
    for (int t = 0; t < face->TriangleCount(); ++t) {
      const std::uint32_t packed =
          PackNormal(TriangleNormal(face->Corner(3 * t), face->Corner(3 * t + 1), face->Corner(3 * t + 2)));
      TGroup& group = groups[packed];
      group.normal = Normalize(UnpackNormal(packed));
      for (int c = 0; c < 3; ++c) {
        TVertexGL* v = face->Vertex(face->Indices()[static_cast<std::size_t>(3 * t + c)]);
        if (std::find(group.vertices.begin(), group.vertices.end(), v) == group.vertices.end())
          group.vertices.push_back(v);
      }
    }
  }
  std::unordered_map<const TVertexGL*, TTexPoint2f> uv;
  std::vector<TGroup*> pending;
  for (auto& [key, group] : groups) pending.push_back(&group);
  // Each round unfolds one group from a vertex that already has coordinates (the first from a
  // marked vertex); a group that touches none starts afresh, so the loop always ends.
  while (!pending.empty()) {
    std::size_t pick = pending.size();
    TVertexGL* ref = nullptr;
    for (std::size_t g = 0; g < pending.size() && ref == nullptr; ++g)
      for (TVertexGL* v : pending[g]->vertices)
        if (uv.empty() ? marked.contains(v) : uv.contains(v)) {
          pick = g, ref = v;
          break;
        }
    if (ref == nullptr) pick = 0, ref = pending[0]->vertices.front();
    TGroup& group = *pending[pick];
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(pick));
    const TTexPoint2f base = uv.contains(ref) ? uv[ref] : TTexPoint2f{};
    uv[ref] = base;
    TVec3f a, b;
    AxesOf(group.normal, a, b);
    for (TVertexGL* v : group.vertices) {
      if (v == ref || uv.contains(v)) continue;
      const TVec3f d = v->Position() - ref->Position();
      uv[v] = TTexPoint2f{base.s + Dot(d, a), base.t + Dot(d, b)};
    }
  }
  float minU = 0, minV = 0, maxU = 0, maxV = 0;
  bool first = true;
  for (const auto& [v, p] : uv) {
    if (first) minU = maxU = p.s, minV = maxV = p.t, first = false;
    minU = std::min(minU, p.s), maxU = std::max(maxU, p.s);
    minV = std::min(minV, p.t), maxV = std::max(maxV, p.t);
  }
  float scale = std::max(maxU - minU, maxV - minV);
  // All corners at one point: a zero range would turn every coordinate into NaN.
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  const auto unit = [&](float value) {
    const double r = std::nearbyint(double(value) / scale * 65535.0);
    return static_cast<std::uint32_t>(Clamp(r, 0.0, 65535.0));
  };
  for (TMeshGL* face : faces) {
    if (face == nullptr || face->MaterialMode() != TMaterialMode::Texture ||
        face->Kind() != TObjectKind::Contour)
      continue;
    face->material_.resize(face->indices_.size() + 2);
    face->Touch();
    face->material_[1] = std::bit_cast<std::uint32_t>(scale);
    for (std::size_t i = 0; i < face->indices_.size(); ++i) {
      const TTexPoint2f p = uv[face->vertices_[static_cast<std::size_t>(face->indices_[i])]];
      face->material_[2 + i] = unit(p.s - minU) | (unit(p.t - minV) << 16);
    }
  }
}

}  // namespace homara
