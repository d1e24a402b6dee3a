// Area and hit tests of faces against their triangles.
#include <cmath>
#include <limits>

#include "scene/MeshGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

// Segment a-b against triangle p0 p1 p2 (Moller-Trumbore); t along a-b in [0, 1].
bool SegmentHitsTriangle(const TVec3f& a, const TVec3f& b, const TVec3f& p0, const TVec3f& p1,
                         const TVec3f& p2, float& t) {
  // The direction is left unnormalised, so t comes out as a fraction of the segment rather than as
  // a length.
  const TVec3f dir = b - a;
  const TVec3f e1 = p1 - p0, e2 = p2 - p0;
  const TVec3f h = Cross(dir, e2);
  const float det = Dot(e1, h);
  // A segment parallel to the triangle, or a triangle without area, gives a determinant near zero.
  // The negated test also turns away NaN, and fabs lets hits from either side through.
  if (!(std::fabs(det) > std::numeric_limits<float>::min())) return false;
  const float inv = 1.0f / det;
  const TVec3f s = a - p0;
  const float u = Dot(s, h) * inv;
  if (u < 0 || u > 1) return false;
  const TVec3f q = Cross(s, e1);
  const float v = Dot(dir, q) * inv;
  if (v < 0 || u + v > 1) return false;
  t = Dot(e2, q) * inv;
  return t >= 0 && t <= 1 && std::isfinite(t);
}

}  // namespace

// Each cross product is twice the triangle's area: legs of 3 and 4 give length 12 and area 6.
// Corners are transformed first, so scaling in the matrix counts.
float TMeshGL::Area(const TMat4f* matrix) const {
  double area = 0;
  for (int t = 0; t < TriangleCount(); ++t) {
    TVec3f p[3];
    for (int c = 0; c < 3; ++c)
      p[c] = matrix != nullptr ? TransformPoint(Corner(3 * t + c), *matrix) : Corner(3 * t + c);
    area += 0.5 * Length(Cross(p[1] - p[0], p[2] - p[0]));
  }
  return static_cast<float>(area);
}

bool TMeshGL::ContainsPoint(const TVec3f& p, float tolerance) const {
  for (int t = 0; t < TriangleCount(); ++t) {
    const TVec3f a = Corner(3 * t), b = Corner(3 * t + 1), c = Corner(3 * t + 2);
    const TVec3f n = TriangleNormal(a, b, c);
    if (std::fabs(Dot(p - a, n)) > tolerance) continue;
    // Inside when the point is on the inner side of all three edges (within the tolerance).
    const TVec3f corners[3] = {a, b, c};
    bool inside = true;
    for (int e = 0; e < 3 && inside; ++e) {
      const TVec3f edge = corners[(e + 1) % 3] - corners[e];
      const TVec3f side = Cross(n, edge);
      const float len = Length(side);
      // Dividing by the length gives a distance, so the tolerance means the same for short and
      // long edges. An edge of zero length has no side and is skipped.
      if (len > 0 && Dot(p - corners[e], side) / len < -tolerance) inside = false;
    }
    if (inside) return true;
  }
  return false;
}

// Stops at the first triangle hit in index order, which need not be the nearest; touching at
// either end of the segment counts.
bool TMeshGL::HitsSegment(const TVec3f& a, const TVec3f& b) const {
  float t = 0;
  for (int i = 0; i < TriangleCount(); ++i)
    if (SegmentHitsTriangle(a, b, Corner(3 * i), Corner(3 * i + 1), Corner(3 * i + 2), t)) return true;
  return false;
}

bool TMeshGL::NearestHit(const TVec3f& a, const TVec3f& b, TVec3f& point) const {
  TVec3f normal;
  return NearestHitWithNormal(a, b, normal, point);
}

bool TMeshGL::NearestHitWithNormal(const TVec3f& a, const TVec3f& b, TVec3f& normal, TVec3f& point) const {
  // A real hit has t of at most 1, so 2 stands for no hit yet. On failure neither output is
  // written.
  float best = 2;
  for (int i = 0; i < TriangleCount(); ++i) {
    float t = 0;
    const TVec3f p0 = Corner(3 * i), p1 = Corner(3 * i + 1), p2 = Corner(3 * i + 2);
    if (SegmentHitsTriangle(a, b, p0, p1, p2, t) && t < best) {
      best = t;
      normal = TriangleNormal(p0, p1, p2);
    }
  }
  if (best > 1) return false;
  // From z = 10 to z = 0 with best at 0.25, the point lies at z = 7.5.
  point = a + (b - a) * best;
  return true;
}

}  // namespace homara
