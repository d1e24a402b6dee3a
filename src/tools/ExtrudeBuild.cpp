// Extrusion building: moved boundary lines, one side face per edge of a face (one strip for a
// line), the top face re-triangulated on its new lines, and the bottom of a closed solid.
#include "tools/ExtrudeBuild.h"

#include <cmath>
#include <memory>

#include "geometry/FaceBuilder.h"
#include "scene/CircleGL.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/PointsGl.h"
#include "scene/SceneOperations.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

using TVertexRow = std::vector<TVertexGL*>;

// The new vertices of each vertex of the record: one per direction, or the vertex itself.
std::vector<TVertexRow> MovedVertices(const TExtrudeRecord& record, float height) {
  const std::vector<std::vector<TVec3f>> points = MovedPoints(record, height);
  std::vector<TVertexRow> rows(points.size());
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (points[k].empty()) {
      rows[k].push_back(record.line->Vertex(static_cast<int>(k)));
      continue;
    }
    for (const TVec3f& p : points[k]) rows[k].push_back(new TVertexGL(p, nullptr));
  }
  return rows;
}

TVertexRow Flatten(const std::vector<TVertexRow>& rows) {
  TVertexRow all;
  for (const TVertexRow& row : rows) all.insert(all.end(), row.begin(), row.end());
  return all;
}

// A line of the source's class through the new vertices when the count is kept (a circle takes
// its new centre), otherwise a plain line.
TLineGL* MovedLine(TExtrudeScene& scene, const TLineGL& source, const TVertexRow& vertices) {
  TLineGL* moved = nullptr;
  if (static_cast<int>(vertices.size()) == source.VertexCount()) {
    moved = static_cast<TLineGL*>(Duplicate(source).release());
    for (int i = 0; i < moved->VertexCount(); ++i) moved->SetVertex(i, vertices[static_cast<std::size_t>(i)]);
    if (auto* circle = dynamic_cast<TCircleGL*>(moved)) circle->RecomputeCenter();
  } else {
    moved = new TLineGL(nullptr);
    for (TVertexGL* v : vertices) moved->AddVertex(v);
    moved->SetKind(source.IsClosed() ? TObjectKind::ClosedLine : TObjectKind::OpenLine);
  }
  for (TVertexGL* v : vertices)
    if (v->Owner() == nullptr) v->SetContainer(&scene.points);
  moved->SetContainer(&scene.lines);
  return moved;
}

// Drops repeats of a vertex next to itself (cyclically).
TVertexRow WithoutRepeats(const TVertexRow& loop) {
  TVertexRow out;
  for (TVertexGL* v : loop)
    if (out.empty() || out.back() != v) out.push_back(v);
  while (out.size() > 1 && out.front() == out.back()) out.pop_back();
  return out;
}

TVec3f Facing(const TVertexRow& triangles) {
  TVec3f normal{};
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
    normal += Cross(triangles[t + 1]->Position() - triangles[t]->Position(),
                    triangles[t + 2]->Position() - triangles[t]->Position());
  return normal;
}

// Fan triangles over a polygon of 3 or 4 corners, facing `facing` when it is not zero.
TVertexRow Fan(const TVertexRow& polygon, const TVec3f& facing) {
  TVertexRow triangles;
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
    triangles.insert(triangles.end(), {polygon[0], polygon[i], polygon[i + 1]});
  if (Dot(Facing(triangles), facing) < 0)
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) std::swap(triangles[t + 1], triangles[t + 2]);
  return triangles;
}

// A new face bounded by one new closed line along the loop, with the given triangles. With a
// style face it takes that face's name, settings and material, else the defaults.
void AddSideFace(TExtrudeScene& scene, const TMeshGL* style, const TVertexRow& loop,
                 const TVertexRow& triangles, float tolerance) {
  auto* line = new TLineGL(nullptr);
  for (TVertexGL* v : loop) line->AddVertex(v);
  line->SetKind(TObjectKind::ClosedLine);
  line->SetContainer(&scene.lines);
  TContourGL* face = nullptr;
  if (style != nullptr) {
    face = static_cast<TContourGL*>(Duplicate(*style).release());
    face->SetFlipped(false);
  } else {
    face = new TContourGL(nullptr);
  }
  const std::vector<TLineGL*> lines{line};
  // A rebuild (a moved vertex, an edited line) winds the triangles as its loop goes and turns
  // them over for a flipped face: a wall whose facing runs against its loop carries the flipped
  // bit, or the first rebuild turns it inside out.
  std::vector<TVertexGL*> rebuilt;
  const bool against =
      TriangulateLoops(lines, {}, tolerance, rebuilt) && Dot(Facing(rebuilt), Facing(triangles)) < 0;
  TVertexRow stored = triangles;
  if (against) {
    face->SetFlipped(true);
    // Turned back here because storing a flipped face's triangles turns them over.
    for (std::size_t t = 0; t + 2 < stored.size(); t += 3) std::swap(stored[t + 1], stored[t + 2]);
  }
  const std::vector<TVertexGL*> noInnerEdges;
  scene.meshes.SetGeometryKeeping(*face, &lines, stored, &noInnerEdges);
  face->SetContainer(&scene.meshes);
}

// Away from the face across its edge a-b, in the face's plane: from the third corner of the
// face's triangle along the edge; zero when no triangle holds it.
TVec3f OutwardAcross(const TMeshGL& face, const TVertexGL* a, const TVertexGL* b) {
  const int ia = face.IndexOfVertex(a), ib = face.IndexOfVertex(b);
  if (ia < 0 || ib < 0) return {};
  const auto& idx = face.Indices();
  for (int t = 0; t < face.TriangleCount(); ++t) {
    int hits = 0, third = -1;
    for (int c = 0; c < 3; ++c) {
      const int i = idx[static_cast<std::size_t>(3 * t + c)];
      if (i == ia || i == ib)
        ++hits;
      else
        third = i;
    }
    if (hits != 2 || third < 0) continue;
    const TVec3f pa = a->Position(), along = b->Position() - pa;
    const TVec3f c = face.Vertex(third)->Position();
    const float length2 = SqrLength(along);
    if (!(length2 > 0)) return {};
    const TVec3f foot = pa + along * (Dot(c - pa, along) / length2);
    return Normalize(foot - c);
  }
  return {};
}

bool ExtrudeFace(TExtrudeScene& scene, TContourGL& face, const std::vector<TExtrudeRecord>& records,
                 float height, float tolerance) {
  if (static_cast<int>(records.size()) != face.LineCount()) return false;
  const bool twoSided = face.IsTwoSided();
  // The side walls of a closed solid face out of its outline; pushing into a solid they face in.
  const float wallSide = twoSided || height > 0 ? 1.0f : -1.0f;
  struct TEdgeWall {
    TVertexRow loop;
    TVec3f facing;
  };
  std::vector<TEdgeWall> walls;
  std::vector<TLineGL*> movedLines(records.size(), nullptr);
  std::vector<std::vector<TVertexRow>> tops(records.size());
  for (std::size_t l = 0; l < records.size(); ++l) {
    const TExtrudeRecord& r = records[l];
    tops[l] = MovedVertices(r, height);
    const int n = r.line->VertexCount();
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      TVertexGL* a = r.line->Vertex(i);
      TVertexGL* b = r.line->Vertex(j);
      const TVertexRow& ta = tops[l][static_cast<std::size_t>(i)];
      const TVertexRow& tb = tops[l][static_cast<std::size_t>(j)];
      const TVec3f facing = OutwardAcross(face, a, b) * wallSide;
      walls.push_back({WithoutRepeats({a, b, tb.front(), ta.back()}), facing});
      // A vertex split in two leaves a corner triangle between its new points.
      if (ta.size() == 2) {
        const TVec3f corner = OutwardAcross(face, r.line->Vertex((i + n - 1) % n), a) * wallSide;
        walls.push_back({WithoutRepeats({a, ta.front(), ta.back()}), corner + facing});
      }
    }
  }
  bool built = false;
  for (std::size_t l = 0; l < records.size(); ++l) {
    const TVertexRow all = Flatten(tops[l]);
    if (all.size() > 2) {
      movedLines[l] = MovedLine(scene, *records[l].line, all);
      built = true;
    }
  }
  if (!built) return false;
  if (twoSided) face.SetTwoSided(false);
  for (const TEdgeWall& wall : walls)
    if (wall.loop.size() >= 3) AddSideFace(scene, &face, wall.loop, Fan(wall.loop, wall.facing), tolerance);
  if (!twoSided) {
    for (std::size_t l = 0; l < movedLines.size(); ++l)
      if (movedLines[l] != nullptr) face.SetLine(static_cast<int>(l), movedLines[l]);
    RebuildFace(face, tolerance);
    return true;
  }
  auto* top = static_cast<TContourGL*>(Duplicate(face).release());
  for (std::size_t l = 0; l < movedLines.size(); ++l)
    if (movedLines[l] != nullptr) top->SetLine(static_cast<int>(l), movedLines[l]);
  top->SetContainer(&scene.meshes);
  RebuildFace(*top, tolerance);
  // The face the pull leaves behind becomes the bottom and faces away from the solid.
  TContourGL& bottom = height > 0 ? face : *top;
  bottom.SetFlipped(!bottom.IsFlipped());
  return true;
}

bool ExtrudeLine(TExtrudeScene& scene, TLineGL& line, const TExtrudeRecord& record, float height,
                 float tolerance) {
  const int n = line.VertexCount();
  if (n < 2 || static_cast<int>(record.pairs.size()) != n) return false;
  std::vector<TVertexRow> rows = MovedVertices(record, height);
  TVertexRow top;
  for (TVertexRow& row : rows) top.push_back(row.front());
  bool moved = false;
  for (int k = 0; k < n; ++k) moved = moved || top[static_cast<std::size_t>(k)] != line.Vertex(k);
  if (!moved) return false;
  MovedLine(scene, line, top);
  const auto wall = [&](int i) {
    const int j = (i + 1) % n;
    return WithoutRepeats(
        {line.Vertex(i), line.Vertex(j), top[static_cast<std::size_t>(j)], top[static_cast<std::size_t>(i)]});
  };
  if (line.IsClosed()) {
    // A closed band has no single outline that re-triangulation could follow after an edit:
    // each of its walls is a face of its own, as the walls of a pulled face are.
    for (int i = 0; i < n; ++i)
      if (const TVertexRow quad = wall(i); quad.size() >= 3)
        AddSideFace(scene, nullptr, quad, Fan(quad, {}), tolerance);
    return true;
  }
  TVertexRow triangles;
  for (int i = 0; i + 1 < n; ++i) {
    const TVertexRow quad = wall(i);
    if (quad.size() < 3) continue;
    const TVertexRow fan = Fan(quad, {});
    triangles.insert(triangles.end(), fan.begin(), fan.end());
  }
  if (triangles.empty()) return false;
  // The strip's outline: along the line and back along its copy.
  TVertexRow loop;
  for (int k = 0; k < n; ++k) loop.push_back(line.Vertex(k));
  for (int k = n - 1; k >= 0; --k) loop.push_back(top[static_cast<std::size_t>(k)]);
  AddSideFace(scene, nullptr, WithoutRepeats(loop), triangles, tolerance);
  return true;
}

}  // namespace

std::vector<std::vector<TVec3f>> MovedPoints(const TExtrudeRecord& record, float height) {
  std::vector<std::vector<TVec3f>> out(record.pairs.size());
  for (std::size_t k = 0; k < record.pairs.size(); ++k) {
    const TVec3f base = record.line->Vertex(static_cast<int>(k))->Position();
    for (const TVec3f& d : PairDirections(record.pairs[k])) {
      const TVec3f p = base + d * height;
      if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) out[k].push_back(p);
    }
  }
  return out;
}

bool BuildExtrusion(TExtrudeScene scene, const std::vector<TExtrudeSource>& sources, float height,
                    float tolerance) {
  // Within the tolerance every top would be the same point as its bottom.
  const float magnitude = std::fabs(height);
  if (!std::isfinite(height) || magnitude == 0 || magnitude * 2 < tolerance) return false;
  bool built = false;
  for (const TExtrudeSource& source : sources) {
    if (source.object == nullptr || source.object->Owner() == nullptr) continue;
    if (auto* face = dynamic_cast<TContourGL*>(source.object)) {
      built = ExtrudeFace(scene, *face, source.records, height, tolerance) || built;
    } else if (auto* line = dynamic_cast<TLineGL*>(source.object);
               line != nullptr && source.records.size() == 1) {
      built = ExtrudeLine(scene, *line, source.records.front(), height, tolerance) || built;
    }
  }
  return built;
}

}  // namespace homara
