// See PickDistance.h.
#include "editing/PickDistance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "editing/SelectTable.h"
#include "render/CameraGL.h"
#include "render/CameraMath.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

namespace homara {

using namespace camera_math;

namespace {

constexpr int kPickSquare = 7;  // the snapping square

struct TRay {
  TVec3d origin, along;
};

// The point of segment a-b closest to the ray's line. The distance to the line is convex along
// the segment, so clamping the unconstrained parameter gives the segment's own closest point.
TVec3d ClosestOnSegment(const TRay& ray, const TVec3d& a, const TVec3d& b) {
  const TVec3d v = b - a;
  const TVec3d w = ray.origin - a;
  const double uu = Dot(ray.along, ray.along), uv = Dot(ray.along, v), vv = Dot(v, v);
  const double uw = Dot(ray.along, w), vw = Dot(v, w);
  const double denominator = uu * vv - uv * uv;
  double t = 0;
  if (vv > 0 && denominator > std::numeric_limits<double>::epsilon() * uu * vv)
    t = (uu * vw - uv * uw) / denominator;
  else if (vv > 0)
    t = Dot(ray.origin - a, v) / vv;  // parallel to the ray: any point will do, take the nearest
  return a + v * std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0);
}

// Of a line's segments, the point that lies nearest the pointer on screen.
std::optional<TVec3d> NearestOnLine(const TLineGL& line, const TRay& ray, const TCameraGL& camera, int x,
                                    int y) {
  const int n = line.VertexCount();
  const int segments = line.IsClosed() && n > 2 ? n : n - 1;
  std::optional<TVec3d> best;
  double bestGap = std::numeric_limits<double>::infinity();
  for (int i = 0; i < segments; ++i) {
    const TVec3d q =
        ClosestOnSegment(ray, ToD(line.Vertex(i)->Position()), ToD(line.Vertex((i + 1) % n)->Position()));
    const TScreenPoint s = camera.WorldToScreen(ToF(q));
    if (!s.visible) continue;
    const double gap = std::hypot(s.x - x, s.y - y);
    if (gap < bestGap) {
      bestGap = gap;
      best = q;
    }
  }
  return best;
}

}  // namespace

std::optional<double> PickedDistance(const TSelectTable& table, const TCameraGL& camera, int x, int y) {
  TPickAbleObject* object = table.PickNearest(x, y, kPickSquare);
  if (object == nullptr) return std::nullopt;
  const TRay ray = camera.Parallel() ? TRay{ToD(camera.NearPlanePoint(x, y)), ToD(camera.Direction())}
                                     : TRay{ToD(camera.Eye()), ToD(camera.ScreenRay(x, y))};
  std::optional<TVec3d> point;
  if (const auto* vertex = dynamic_cast<const TVertexGL*>(object)) {
    point = ToD(vertex->Position());
  } else if (const auto* line = dynamic_cast<const TLineGL*>(object);
             line != nullptr && line->VertexCount() > 0) {
    point =
        line->VertexCount() == 1 ? ToD(line->Vertex(0)->Position()) : NearestOnLine(*line, ray, camera, x, y);
  } else {
    TVec3f centre = camera.Target();
    float radius = 0;
    object->GetCenter(centre, radius);
    point = ToD(centre);
  }
  if (!point || !Finite(*point)) return std::nullopt;
  const double distance = Dot(*point - ToD(camera.Eye()), ToD(camera.Direction()));
  if (!std::isfinite(distance) || !(distance > 0)) return std::nullopt;
  return distance;
}

}  // namespace homara
