// The handle box of the selection tool: eight corners, twelve edges and six faces around the
// selection, pushed out by a margin, and what the pointer's ray touches of them.
#pragma once

#include <array>
#include <optional>

#include "foundation/Vectors.h"

namespace homara {

class TCameraGL;

namespace handle {
// Hover kinds.
inline constexpr int None = 0;
inline constexpr int Corner = 1;
inline constexpr int Edge = 2;
inline constexpr int Face = 3;
// Screen distance within which a corner or edge of the hovered face is taken, pixels.
inline constexpr int kNearPixels = 5;
// Margin and face-marker size in units of the view tolerance.
inline constexpr float kMarginTolerances = 700;
inline constexpr float kMarkerTolerances = 130;
}  // namespace handle

struct THandleBox {
  TVec3f min{};
  TVec3f max{};
  float margin = 0;

  TVec3f Centre() const { return (min + max) * 0.5f; }
  // Corners 0 to 3 on the top, 4 to 7 below them: 0 (min x, min y), 1 (max x, min y),
  // 2 (max x, max y), 3 (min x, max y); corner i + 4 under corner i. Corners 0 and 6 are opposite.
  TVec3f Corner(int index) const;
  // The corner across the centre.
  static int OppositeCorner(int index) { return (index + 2) % 4 + (index < 4 ? 4 : 0); }
  // Edges 0 to 7 run round the top and the bottom (even along y, odd along x), 8 to 11 stand
  // from corner i to corner i + 4.
  static std::array<int, 2> EdgeCorners(int edge);
  // 0 x, 1 y, 2 z.
  static int EdgeAxis(int edge);
  // Faces: 0 top, 1 min x, 2 min y, 3 max x, 4 max y, 5 bottom.
  static std::array<int, 4> FaceCorners(int face);
  static std::array<int, 4> FaceEdges(int face);
  // The outward axis of the face: +z, -x, -y, +x, +y, -z.
  static TVec3f FaceAxis(int face);
  // 0 x, 1 y, 2 z.
  static int FaceNormalAxis(int face);
};

struct THandleHit {
  int kind = handle::None;
  int index = 0;
  int face = 0;  // the face the ray met first
};

// What of the box lies under the pixel: the nearest face the ray meets, then one of that face's
// corners or edges within a few pixels of the pointer.
THandleHit HitHandle(const THandleBox& box, const TCameraGL& camera, int x, int y);

// The box over the points; none for no points.
template <class Points>
std::optional<THandleBox> BoxOver(const Points& points, float margin) {
  bool any = false;
  THandleBox box;
  for (const TVec3f& p : points) {
    box.min = any ? Min(box.min, p) : p;
    box.max = any ? Max(box.max, p) : p;
    any = true;
  }
  if (!any) return std::nullopt;
  box.margin = margin;
  return box;
}

}  // namespace homara
