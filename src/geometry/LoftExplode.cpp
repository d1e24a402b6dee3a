// Exploding a loft: its generated points become vertices, lines run along the path through them,
// and each band between two neighbouring profile points becomes a plain contour face.
#include <array>
#include <map>

#include "geometry/FaceBuilder.h"
#include "scene/DefaultName.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/LoftGL.h"
#include "scene/MeshsGL.h"
#include "scene/PointsGl.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

// A new closed line in the path's style through the vertices.
TLineGL* LineLike(const TLineGL& path, const std::vector<TVertexGL*>& vertices) {
  std::array<std::uint8_t, kLineImageSize> image{};
  path.WriteImage(image);
  auto* line = new TLineGL();
  line->ReadImage(image);
  line->SetName(RandomName("线", kLineNameRange));
  for (TVertexGL* v : vertices) line->AddVertex(v);
  line->SetKind(TObjectKind::ClosedLine);
  return line;
}

// The summed, area-weighted normal of a triangle corner list.
TVec3f Facing(const std::vector<TVertexGL*>& triangles) {
  TVec3f sum{};
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const TVec3f a = triangles[t]->Position();
    sum += Cross(triangles[t + 1]->Position() - a, triangles[t + 2]->Position() - a);
  }
  return sum;
}

}  // namespace

int ExplodeLoft(TMeshsGL& meshes, TLinesGL& lines, TLoftGL& loft, float tolerance) {
  TLineGL* path = loft.Path();
  TLineGL* profile = loft.Profile();
  if (loft.Container() != &meshes || path == nullptr || profile == nullptr) return 0;
  const int np = path->VertexCount(), nr = profile->VertexCount();
  if (np < 2 || nr < 2 || loft.VertexCount() != np * nr) return 0;
  const bool pathClosed = path->IsClosed(), profileClosed = profile->IsClosed() && nr >= 3;
  const int steps = nr - 1 + (profileClosed ? 1 : 0);
  if (loft.QuadCount() % steps != 0) return 0;

  auto* points = dynamic_cast<TPointsGl*>(profile->Vertex(0)->Owner());
  std::vector<TVertexGL*> vertex;
  for (int i = 0; i < loft.VertexCount(); ++i) vertex.push_back(new TVertexGL(loft.Point(i), nullptr));
  const auto at = [&](int k, int j) { return vertex[static_cast<std::size_t>(k * nr + j % nr)]; };
  std::map<TVertexGL*, std::uint32_t> colors;
  if (loft.HasVertexColors())
    for (int i = 0; i < loft.VertexCount(); ++i)
      colors[vertex[static_cast<std::size_t>(i)]] = loft.Material()[i];

  const auto attach = [&](TLineGL* line) {
    line->MoveVerticesTo(points);
    line->SetContainer(&lines);
    return line;
  };
  // With a closed path each profile point runs round it; otherwise each band is one loop.
  std::vector<TLineGL*> rails;
  if (pathClosed)
    for (int j = 0; j < nr; ++j) {
      std::vector<TVertexGL*> ring;
      for (int k = 0; k < np; ++k) ring.push_back(at(k, j));
      rails.push_back(attach(LineLike(*path, ring)));
    }

  int faces = 0;
  for (int j = 0; j < steps; ++j) {
    std::vector<TLineGL*> outline;
    std::vector<TVertexGL*> rungs;
    for (int k = 0; k < np; ++k)
      if (pathClosed || (k > 0 && k + 1 < np)) rungs.insert(rungs.end(), {at(k, j), at(k, j + 1)});
    if (pathClosed) {
      outline = {rails[static_cast<std::size_t>(j)], rails[static_cast<std::size_t>((j + 1) % nr)]};
    } else {
      std::vector<TVertexGL*> loop;
      for (int k = 0; k < np; ++k) loop.push_back(at(k, j));
      for (int k = np; k-- > 0;) loop.push_back(at(k, j + 1));
      outline = {attach(LineLike(*path, loop))};
    }
    // The band's own quads, as the loft wound them, give its facing, and stand in where the
    // triangulator cannot follow a band that bends.
    std::vector<TVertexGL*> quads;
    for (int q = j; q < loft.QuadCount(); q += steps) {
      const auto corner = [&](int c) {
        return vertex[static_cast<std::size_t>(loft.Indices()[static_cast<std::size_t>(4 * q + c)])];
      };
      quads.insert(quads.end(), {corner(0), corner(1), corner(2), corner(0), corner(2), corner(3)});
    }
    std::vector<TVertexGL*> triangles;
    if (!TriangulateLoops(outline, rungs, tolerance, triangles)) triangles = quads;
    if (Dot(Facing(triangles), Facing(quads)) < 0)
      for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) std::swap(triangles[t + 1], triangles[t + 2]);
    auto* piece = new TContourGL(nullptr);
    piece->TakeSettings(loft);
    meshes.SetGeometryKeeping(*piece, &outline, triangles, &rungs);
    for (const auto& [v, rgba] : colors) piece->SetVertexColor(v, rgba);
    piece->SetContainer(&meshes);
    ++faces;
  }
  for (TVertexGL* v : vertex)
    if (v->UseCount() == 0 && v->Owner() == nullptr) delete v;
  meshes.Detach(&loft);
  for (TLineGL* line : {path, profile})
    if (line->UseCount() == 0 && line->Owner() != nullptr) lines.Detach(line);
  return faces;
}

}  // namespace homara
