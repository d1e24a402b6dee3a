// Contour faces: geometry from a triangle corner list, flat and smooth normals, vertex colours.
#include <algorithm>
#include <map>
#include <set>

#include "foundation/IniRecord.h"
#include "foundation/OptionsRecord.h"
#include "scene/DefaultName.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"

namespace homara {

// Builds a face from a flat list of triangle corners. StoreTriangles reduces the corners to
// distinct vertices plus indices, and the normals and colours are then laid out to match: flat
// shading has one normal per triangle, smooth shading one per vertex, and vertex colours one word
// per vertex. Because of this, SetGeometry rebuilds the normals after storing the triangles.
TContourGL::TContourGL() : TMeshGL(TObjectKind::Contour) {}

TContourGL::TContourGL(TMeshsGL* container) : TContourGL() {
  flags_ = IniRecord().NewFacesTwoSided ? static_cast<std::uint8_t>(face::Lit | face::TwoSided) : face::Lit;
  ResetMaterialToDefault();
  SetName(RandomName("面域", kFaceNameRange));
  SetContainer(container);
}

std::unique_ptr<TPickAbleObject> TContourGL::NewEmpty() const { return std::make_unique<TContourGL>(); }

void TContourGL::StoreTriangles(std::span<TVertexGL* const> triangles) {
  Touch();
  const std::size_t n = triangles.size() - triangles.size() % 3;
  std::vector<TVertexGL*> distinct(triangles.begin(), triangles.begin() + static_cast<std::ptrdiff_t>(n));
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  vertices_ = std::move(distinct);
  indices_.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    indices_[i] = static_cast<std::int32_t>(
        std::lower_bound(vertices_.begin(), vertices_.end(), triangles[i]) - vertices_.begin());
}

void TContourGL::SetGeometry(std::span<TLineGL* const> lines, std::span<TVertexGL* const> triangles) {
  const bool holds = Owner() != nullptr;
  // Must run while lines_ still has the old lines; the new ones are counted after the assignment.
  // A face without an owner counts no uses.
  if (holds) DecLineUses();
  lines_.assign(lines.begin(), lines.end());
  if (holds) IncLineUses();
  StoreTriangles(triangles);
  BuildNormals();
}

void TContourGL::BuildNormals() {
  Touch();
  const int triangles = TriangleCount();
  std::vector<TVec3f> faceNormals(static_cast<std::size_t>(triangles));
  for (int t = 0; t < triangles; ++t)
    faceNormals[static_cast<std::size_t>(t)] =
        TriangleNormal(Corner(3 * t), Corner(3 * t + 1), Corner(3 * t + 2));
  if (!IsSmooth()) {
    normals_.resize(faceNormals.size());
    for (std::size_t t = 0; t < faceNormals.size(); ++t) normals_[t] = PackNormal(faceNormals[t]);
    return;
  }
  std::vector<TVec3f> sum(vertices_.size());
  for (int t = 0; t < triangles; ++t)
    for (int c = 0; c < 3; ++c)
      sum[static_cast<std::size_t>(indices_[static_cast<std::size_t>(3 * t + c)])] +=
          faceNormals[static_cast<std::size_t>(t)];
  normals_.resize(vertices_.size());
  for (std::size_t v = 0; v < sum.size(); ++v)
    normals_[v] = IsNull(sum[v]) ? 0u : PackNormal(Normalize(sum[v]));
}

void TContourGL::BuildSmoothNormals() {
  Touch();
  const int triangles = TriangleCount();
  // Identical face normals count once, so a vertex between many small coplanar triangles and one
  // large one is not pulled towards the many.
  std::vector<std::set<std::uint32_t>> seen(vertices_.size());
  for (int t = 0; t < triangles; ++t) {
    const std::uint32_t packed =
        PackNormal(TriangleNormal(Corner(3 * t), Corner(3 * t + 1), Corner(3 * t + 2)));
    for (int c = 0; c < 3; ++c)
      seen[static_cast<std::size_t>(indices_[static_cast<std::size_t>(3 * t + c)])].insert(packed);
  }
  normals_.resize(vertices_.size());
  for (std::size_t v = 0; v < seen.size(); ++v) {
    TVec3f sum{};
    for (std::uint32_t n : seen[v]) sum += UnpackNormal(n);
    normals_[v] = IsNull(sum) ? 0u : PackNormal(Normalize(sum));
  }
}

void TContourGL::SetVertexColoring(bool yes) {
  if (yes == HasVertexColors()) return;
  ChangingAppearance();
  if (!yes) {
    ResetMaterialToDefault();
    return;
  }
  const TRgb c = OptionsRecord().ContourFaceColour();
  // Red sits in the lowest byte: (255, 128, 0) with alpha 255 gives 0xFF0080FF. Alpha() is read
  // before the mode and material are replaced below.
  const std::uint32_t word = std::uint32_t(c.r) | (std::uint32_t(c.g) << 8) | (std::uint32_t(c.b) << 16) |
                             (std::uint32_t(Alpha()) << 24);
  mode_ = TMaterialMode::VertexColors;
  texture_ = nullptr;
  material_.assign(vertices_.size(), word);
}

void TContourGL::SetVertexColor(TVertexGL* vertex, std::uint32_t rgba) {
  if (!HasVertexColors()) return;
  const int i = IndexOfVertex(vertex);
  // A vertex outside this face or an unchanged colour returns before any change is reported.
  if (i < 0 || i >= MaterialCount() || material_[static_cast<std::size_t>(i)] == rgba) return;
  ChangingAppearance();
  material_[static_cast<std::size_t>(i)] = rgba;
}

void TContourGL::UpdateTextureCoords() {
  // A face without a container uses the static computation on itself alone.
  if (TMeshsGL* container = Container()) {
    std::vector<TMeshGL*> one{this};
    container->UpdateTextureCoords(one);
  } else {
    std::vector<TMeshGL*> one{this};
    TMeshsGL::ComputeTextureCoords(one);
  }
}

}  // namespace homara
