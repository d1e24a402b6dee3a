// Faces from closed lines through the triangulator, their rebuild after edits, and their split
// along inner edges.
#include "geometry/FaceBuilder.h"

#include <algorithm>
#include <set>

#include "geometry/RegionSplit.h"
#include "geometry/Tesser.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/LoftGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/SceneOperations.h"
#include "scene/VertexGL.h"

namespace homara {

bool TriangulateLoops(const std::vector<TLineGL*>& lines, const std::vector<TVertexGL*>& inner,
                      float tolerance, std::vector<TVertexGL*>& triangles) {
  TGLObjectList contours;
  for (TLineGL* line : lines) contours.Add(line);
  TBaseTesser tesser;
  tesser.SetContours(&contours);
  tesser.AddConstraints(inner);
  // A refusal is the caller's answer, not a run-log event.
  tesser.OnDiagnostic = [](std::uint8_t) {};
  const bool ok = tesser.Execute(tolerance);
  const TTesserReport& report = tesser.Report();
  if (report.Refused || report.Failed || report.Incomplete || report.HolesLeftOut > 0 ||
      tesser.TriangleCount() == 0)
    return false;
  (void)ok;  // dropped constraints and the bent-face fallback still give a sound face
  const TPolygonGL& t = tesser.Triangles();
  triangles.resize(static_cast<std::size_t>(t.Count()));
  for (int i = 0; i < t.Count(); ++i) triangles[static_cast<std::size_t>(i)] = t.Vertex(i);
  return true;
}

namespace {

bool Triangulate(const std::vector<TLineGL*>& lines, const std::vector<TVertexGL*>& inner, float tolerance,
                 std::vector<TVertexGL*>& triangles) {
  return TriangulateLoops(lines, inner, tolerance, triangles);
}

// Compares pointers, not positions: a vertex at the same place as a line's vertex, but not that
// vertex itself, counts as foreign. RebuildFace uses this to decide whether old triangles may
// stay.
bool StandsOnLines(const TMeshGL& face) {
  std::set<const TVertexGL*> held;
  for (const TLineGL* line : face.Lines())
    for (int i = 0; i < line->VertexCount(); ++i) held.insert(line->Vertex(i));
  return std::ranges::all_of(face.Vertices(), [&](const TVertexGL* v) { return held.contains(v); });
}

}  // namespace

TContourGL* CreateFaceFromLines(TMeshsGL& meshes, const std::vector<TLineGL*>& lines, bool detached,
                                float tolerance) {
  if (lines.empty() ||
      std::ranges::any_of(lines, [](const TLineGL* l) { return l == nullptr || !l->IsClosed(); }))
    return nullptr;
  std::vector<TVertexGL*> triangles;
  if (!Triangulate(lines, {}, tolerance, triangles)) return nullptr;
  // The face is created only after the triangulation succeeded, so a refusal leaves nothing to
  // release.
  auto* face = new TContourGL(nullptr);
  face->SetGeometry(lines, triangles);
  if (!detached) face->SetContainer(&meshes);
  return face;
}

TContourGL* CreateFaceFromLine(TMeshsGL& meshes, TLineGL* line, bool detached, float tolerance) {
  return CreateFaceFromLines(meshes, {line}, detached, tolerance);
}

bool AddHoleToFace(TMeshsGL& meshes, TContourGL& face, TLineGL* hole, float tolerance) {
  // A line that already bounds the face is refused; it would otherwise enter the contour list
  // twice.
  if (hole == nullptr || !hole->IsClosed() || hole->VertexCount() < 3 || face.IndexOfLine(hole) >= 0)
    return false;
  std::vector<TLineGL*> closed;
  // The order of the face's lines is kept, since the triangulator takes the first as the outer
  // boundary. The new hole therefore goes to the end.
  for (TLineGL* line : face.Lines())
    if (line->IsClosed() && line->VertexCount() >= 3) closed.push_back(line);
  if (closed.empty()) return false;
  closed.push_back(hole);
  std::vector<TVertexGL*> triangles;
  // The existing inner edges go in again as constraints. The face itself is not touched before
  // this succeeds.
  if (!Triangulate(closed, face.ExtraInput(), tolerance, triangles)) return false;
  meshes.SetGeometryKeeping(face, &closed, triangles, nullptr);
  return true;
}

bool RebuildFace(TMeshGL& face, float tolerance) {
  if (auto* loft = dynamic_cast<TLoftGL*>(&face)) {
    TMeshsGL* container = face.Container();
    if (container == nullptr) return false;
    const TLineGL* path = loft->Path();
    const TLineGL* profile = loft->Profile();
    if (path == nullptr || profile == nullptr || path->Owner() == nullptr || profile->Owner() == nullptr) {
      container->Detach(&face);
      return false;
    }
    loft->Regenerate();
    return true;
  }
  auto* contour = dynamic_cast<TContourGL*>(&face);
  TMeshsGL* container = face.Container();
  if (contour == nullptr || container == nullptr) return container != nullptr;
  std::vector<TLineGL*> closed;
  for (TLineGL* line : face.Lines())
    if (line->IsClosed() && line->VertexCount() >= 3) closed.push_back(line);
  if (closed.empty()) {
    container->Detach(&face);
    return false;
  }
  std::vector<TVertexGL*> triangles;
  // Inner edges whose ends left the outline are dropped by the triangulator itself.
  if (!Triangulate(closed, face.ExtraInput(), tolerance, triangles)) {
    if (StandsOnLines(face)) return true;
    container->Detach(&face);
    return false;
  }
  container->SetGeometryKeeping(*contour, &closed, triangles, nullptr);
  return true;
}

void RebuildChangedFaces(TMeshsGL& meshes, float tolerance) {
  const auto changed = [](const TPickAbleObject* o) { return (o->ChangeFlags() & change::Geometry) != 0; };
  for (int i = meshes.Count() - 1; i >= 0; --i) {
    if (i >= meshes.Count()) continue;
    TMeshGL* face = meshes.Face(i);
    if (face == nullptr) continue;
    if (face->MaterialMode() == TMaterialMode::Texture && face->Texture() != nullptr &&
        face->Texture()->Owner() == nullptr)
      face->SetMaterialMode(TMaterialMode::Color);
    bool rebuild = changed(face);
    for (const TLineGL* line : face->Lines()) rebuild = rebuild || changed(line) || line->Owner() == nullptr;
    // A moved vertex changes the face's shape; one that left the document must not stay in it.
    for (const TVertexGL* v : face->Vertices()) rebuild = rebuild || changed(v) || v->Owner() == nullptr;
    // A loft follows the vertices of its path and profile.
    if (face->Kind() == TObjectKind::Loft)
      for (const TLineGL* line : face->Lines())
        for (int v = 0; v < line->VertexCount() && !rebuild; ++v) rebuild = changed(line->Vertex(v));
    if (rebuild) RebuildFace(*face, tolerance);
  }
}

int ExplodeFace(TMeshsGL& meshes, TLinesGL& lines, TMeshGL& face, float tolerance) {
  if (auto* loft = dynamic_cast<TLoftGL*>(&face)) return ExplodeLoft(meshes, lines, *loft, tolerance);
  auto* contour = dynamic_cast<TContourGL*>(&face);
  if (contour == nullptr || face.Container() != &meshes || face.ExtraInput().size() < 2) return 0;
  TGLObjectList corners;
  for (TVertexGL* v : face.CornerVertices()) corners.Add(v);
  TSegmentList cuts;
  const auto& extra = face.ExtraInput();
  for (std::size_t i = 0; i + 1 < extra.size(); i += 2) cuts.Add(extra[i], extra[i + 1]);
  TPolygonList regionTriangles, outlines;
  if (SplitByLines(corners, cuts, regionTriangles, outlines) <= 1) return 0;
  // A loop that runs along an existing boundary line takes that line.
  const auto sameLoop = [](const TLineGL& line, const TPolygonGL& loop) {
    if (line.VertexCount() != loop.Count()) return false;
    std::set<const TVertexGL*> a, b;
    for (int i = 0; i < line.VertexCount(); ++i) a.insert(line.Vertex(i));
    for (int i = 0; i < loop.Count(); ++i) b.insert(loop.Vertex(i));
    return a == b;
  };
  std::vector<TMeshGL*> made;
  for (int r = 0; r < outlines.Count(); ++r) {
    TPolygonList loops;
    if (ExtractContours(*outlines.Items(r), loops) == 0) continue;
    std::vector<TLineGL*> regionLines;
    for (int k = 0; k < loops.Count(); ++k) {
      const TPolygonGL& loop = *loops.Items(k);
      TLineGL* found = nullptr;
      for (TLineGL* line : face.Lines())
        if (sameLoop(*line, loop)) found = line;
      if (found == nullptr) {
        found = new TLineGL(nullptr);
        for (int i = 0; i < loop.Count(); ++i) found->AddVertex(loop.Vertex(i));
        found->SetKind(TObjectKind::ClosedLine);
        found->SetContainer(&lines);
      }
      regionLines.push_back(found);
    }
    std::unique_ptr<TPickAbleObject> copy = Duplicate(face);
    auto* piece = static_cast<TContourGL*>(copy.release());
    const bool flipped = piece->IsFlipped();
    std::vector<TVertexGL*> triangles;
    if (!Triangulate(regionLines, {}, tolerance, triangles)) {
      const TPolygonGL& own = *regionTriangles.Items(r);
      triangles.clear();
      for (int i = 0; i < own.Count(); ++i) triangles.push_back(own.Vertex(i));
      // These already wind as the face does; the rebuild turns a flipped face's triangles again.
      if (flipped)
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
          std::swap(triangles[t + 1], triangles[t + 2]);
    }
    meshes.SetGeometryKeeping(*piece, &regionLines, triangles, nullptr);
    piece->SetContainer(&meshes);
    made.push_back(piece);
  }
  std::vector<TLineGL*> old = face.Lines();
  meshes.Detach(&face);
  for (TLineGL* line : old)
    if (line->UseCount() == 0 && line->Owner() != nullptr) lines.Detach(line);
  return static_cast<int>(made.size());
}

TContourGL* CopyFaceOnto(const TMeshGL& face) {
  if (dynamic_cast<const TContourGL*>(&face) == nullptr) return nullptr;
  std::vector<TLineGL*> lines;
  for (const TLineGL* line : face.Lines()) {
    // A missing Link gives null from the cast as well, so an unset link and one to another type of
    // object are both refused.
    auto* copy = dynamic_cast<TLineGL*>(line->Link());
    if (copy == nullptr) return nullptr;
    lines.push_back(copy);
  }
  std::vector<TVertexGL*> vertices;
  // The copies are gathered in the order of the face's own vertices, which lets the old indices be
  // passed on unchanged below.
  for (const TVertexGL* v : face.Vertices()) {
    auto* copy = dynamic_cast<TVertexGL*>(v->Link());
    if (copy == nullptr) return nullptr;
    vertices.push_back(copy);
  }
  std::vector<TVertexGL*> extra;
  for (const TVertexGL* v : face.ExtraInput()) {
    auto* copy = dynamic_cast<TVertexGL*>(v->Link());
    if (copy == nullptr) return nullptr;
    extra.push_back(copy);
  }
  // Duplicated only once every line, vertex and inner edge end has its counterpart, so the early
  // returns have no half-made face to clean up.
  std::unique_ptr<TPickAbleObject> made = Duplicate(face);
  auto* copy = static_cast<TContourGL*>(made.release());
  copy->LoadData(lines, vertices, face.Indices(), face.Normals(), face.Material(), face.Texture(), extra);
  return copy;
}

}  // namespace homara
