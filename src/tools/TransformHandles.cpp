// The handle box: index tables and the pointer's hit.
#include "tools/TransformHandles.h"

#include <cmath>

#include "editing/TracerMath.h"
#include "render/CameraGL.h"

namespace homara {

namespace {

// Numbers the box's corners, edges and faces and finds which of them is under the pointer.
// HitHandle sends a ray through the pixel, keeps the nearest face it meets, then tries that face's
// corners and edges before settling for the face itself. The tables depend on one another:
// kFaceEdges holds row numbers of kEdges, and both kEdges and kFaces hold corner numbers that
// Corner turns into positions. Renumbering one means renumbering the others.
constexpr std::array<std::array<int, 2>, 12> kEdges = {{
    {0, 3},
    {0, 1},
    {1, 2},
    {3, 2},  // top
    {4, 7},
    {4, 5},
    {5, 6},
    {7, 6},  // bottom
    {0, 4},
    {1, 5},
    {2, 6},
    {3, 7},  // standing
}};
// Each row runs round the face, so the triangles of entries 0, 1, 2 and 0, 2, 3 cover it without
// overlap.
constexpr std::array<std::array<int, 4>, 6> kFaces = {{
    {0, 1, 2, 3},
    {0, 3, 7, 4},
    {0, 1, 5, 4},
    {1, 2, 6, 5},
    {3, 2, 6, 7},
    {4, 5, 6, 7},
}};
// Face 1 has corners 0, 3, 7, 4, so its edges are 0 (0-3), 8 (0-4), 11 (3-7) and 4 (4-7).
constexpr std::array<std::array<int, 4>, 6> kFaceEdges = {{
    {0, 1, 2, 3},
    {0, 8, 11, 4},
    {1, 8, 9, 5},
    {2, 9, 10, 6},
    {3, 11, 10, 7},
    {4, 5, 6, 7},
}};

// Distance along the ray to the triangle, when it meets it in front of the origin.
std::optional<float> RayTriangle(const TRay& ray, const TVec3f& a, const TVec3f& b, const TVec3f& c) {
  const TVec3f e1 = b - a, e2 = c - a;
  const TVec3f p = Cross(ray.direction, e2);
  const float det = Dot(e1, p);
  // A zero determinant means the ray runs parallel to the triangle; the negated test also turns
  // away NaN. Either sign passes, so both sides of a face can be hit.
  if (!(std::fabs(det) > 0)) return std::nullopt;
  const float inv = 1 / det;
  const TVec3f s = ray.origin - a;
  const float u = Dot(s, p) * inv;
  if (u < 0 || u > 1) return std::nullopt;
  const TVec3f q = Cross(s, e1);
  const float v = Dot(ray.direction, q) * inv;
  if (v < 0 || u + v > 1) return std::nullopt;
  const float t = Dot(e2, q) * inv;
  if (!(t >= 0) || !std::isfinite(t)) return std::nullopt;
  return t;
}

// The tolerance applies to x and y separately, which makes the catch area a square.
bool Near(const TScreenPoint& s, int x, int y) {
  return s.visible && std::fabs(s.x - x) <= handle::kNearPixels && std::fabs(s.y - y) <= handle::kNearPixels;
}

}  // namespace

TVec3f THandleBox::Corner(int index) const {
  const float m = margin;
  // Index 6 gives 6 % 4 = 2, so max x and max y, and being 4 or more it takes min z.
  const bool maxX = index % 4 == 1 || index % 4 == 2;
  const bool maxY = index % 4 == 2 || index % 4 == 3;
  return {maxX ? max.x + m : min.x - m, maxY ? max.y + m : min.y - m, index < 4 ? max.z + m : min.z - m};
}

std::array<int, 2> THandleBox::EdgeCorners(int edge) { return kEdges[static_cast<std::size_t>(edge)]; }

int THandleBox::EdgeAxis(int edge) {
  if (edge >= 8) return 2;
  return edge % 2 == 1 ? 0 : 1;
}

std::array<int, 4> THandleBox::FaceCorners(int face) { return kFaces[static_cast<std::size_t>(face)]; }

std::array<int, 4> THandleBox::FaceEdges(int face) { return kFaceEdges[static_cast<std::size_t>(face)]; }

TVec3f THandleBox::FaceAxis(int face) {
  static constexpr std::array<TVec3f, 6> kAxes = {
      {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};
  return kAxes[static_cast<std::size_t>(face)];
}

int THandleBox::FaceNormalAxis(int face) {
  if (face == 0 || face == 5) return 2;
  return face == 1 || face == 3 ? 0 : 1;
}

THandleHit HitHandle(const THandleBox& box, const TCameraGL& camera, int x, int y) {
  THandleHit hit;
  const TRay ray = PointerRay(camera, x, y);
  std::optional<float> nearest;
  for (int f = 0; f < 6; ++f) {
    const auto c = THandleBox::FaceCorners(f);
    const TVec3f p0 = box.Corner(c[0]), p1 = box.Corner(c[1]), p2 = box.Corner(c[2]), p3 = box.Corner(c[3]);
    for (const auto& t : {RayTriangle(ray, p0, p1, p2), RayTriangle(ray, p0, p2, p3)}) {
      // Strictly nearer wins, so on a tie the face with the lower number stays.
      if (t && (!nearest || *t < *nearest)) {
        nearest = t;
        hit.face = f;
      }
    }
  }
  if (!nearest) return hit;
  // Corners go before edges: a corner also lies on its edges, which would otherwise take the hit.
  for (const int corner : THandleBox::FaceCorners(hit.face)) {
    if (Near(camera.WorldToScreen(box.Corner(corner)), x, y)) {
      hit.kind = handle::Corner;
      hit.index = corner;
      return hit;
    }
  }
  for (const int edge : THandleBox::FaceEdges(hit.face)) {
    const auto ends = THandleBox::EdgeCorners(edge);
    // The point of the edge closest to the ray is projected, so the edge can be caught anywhere
    // along its length.
    const TVec3f onEdge = SegmentNearestToRay(box.Corner(ends[0]), box.Corner(ends[1]), ray);
    if (Near(camera.WorldToScreen(onEdge), x, y)) {
      hit.kind = handle::Edge;
      hit.index = edge;
      return hit;
    }
  }
  hit.kind = handle::Face;
  hit.index = hit.face;
  return hit;
}

}  // namespace homara
