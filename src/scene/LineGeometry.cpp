// Measures of a line: centre, projection, length, area, plane and crossings with an edge.
#include "scene/LineGL.h"

#include <cmath>

#include "foundation/Predicates.h"
#include "foundation/Tolerance.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

// The plane (unit normal, d) through a point; false when the normal has no direction.
bool MakePlane(const TVec3f& normal, const TVec3f& point, TVec4f& plane) {
  const TVec3f n = Normalize(normal);
  // A null normal has no direction, and an infinite or NaN component would spread into every later
  // use of the plane.
  if (IsNull(n) || !std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) return false;
  // d is chosen so that the point satisfies the equation: normal (0, 0, 1) through (0, 0, 5) gives
  // d = -5.
  plane = {n.x, n.y, n.z, -Dot(n, point)};
  return std::isfinite(plane.w);
}

// The three points given, when they span a plane.
bool PlaneThrough(const TVec3f& a, const TVec3f& b, const TVec3f& c, TVec4f& plane) {
  const TVec3f n = Cross(b - a, c - a);
  const float extent = std::fmax(SqrDistance(a, b), std::fmax(SqrDistance(a, c), SqrDistance(b, c)));
  // The cross product and the squared extent both grow with the square of the size, so the test
  // judges the shape and not the scale. Written as a negation, it also rejects NaN and three equal
  // points, where 0 > 0 fails.
  if (!(Length(n) > kCollinearRatio * extent)) return false;
  return MakePlane(n, a, plane);
}

}  // namespace

std::vector<TVec3f> TLineGL::Points() const {
  std::vector<TVec3f> points;
  points.reserve(static_cast<std::size_t>(VertexCount()));
  // Null entries are skipped, so the result can be shorter than VertexCount().
  for (int i = 0; i < VertexCount(); ++i)
    if (const TVertexGL* v = Vertex(i)) points.push_back(v->Position());
  return points;
}

void TLineGL::GetCenter(TVec3f& center, float& radius) {
  const std::vector<TVec3f> p = Points();
  // The outputs keep the caller's values in this case, so they need to be set beforehand.
  if (p.size() < 2) return;
  TVec3f low = p[0], high = p[0];
  for (const TVec3f& v : p) {
    low = Min(low, v);
    high = Max(high, v);
  }
  center = (low + high) * 0.5f;
  // Half the diagonal of the box: corners (0, 0, 0) and (6, 8, 0) give the centre (3, 4, 0) and
  // radius 5.
  radius = Distance(center, low);
}

void TLineGL::ProjectToPlane(const TVec4f& plane) {
  for (int i = 0; i < VertexCount(); ++i)
    if (TVertexGL* v = Vertex(i)) v->ProjectToPlane(plane);
}

float TLineGL::Length(const TMat4f* matrix) const {
  if (Kind() == TObjectKind::Perfab) return 0;
  std::vector<TVec3f> p = Points();
  if (p.size() < 2) return 0;
  // The points are transformed rather than the finished sum, because a matrix may scale each
  // direction differently.
  if (matrix != nullptr)
    for (TVec3f& v : p) v = TransformPoint(v, *matrix);
  double sum = 0;
  for (std::size_t i = 1; i < p.size(); ++i) sum += Distance(p[i - 1], p[i]);
  // Four corners of a unit square measure 3 as an open line and 4 as a closed one.
  if (IsClosed()) sum += Distance(p.back(), p.front());
  return std::isfinite(sum) ? static_cast<float>(sum) : 0.0f;
}

float TLineGL::Area() const {
  if (Kind() == TObjectKind::OpenLine || Kind() == TObjectKind::Perfab) return 0;
  const std::vector<TVec3f> p = Points();
  if (p.size() < 3) return 0;
  // Newell's normal: its length is twice the enclosed area of a planar polygon. Relative to the
  // first point, so that far-off coordinates do not swamp the sum.
  double nx = 0, ny = 0, nz = 0;
  // For the unit square (0,0), (1,0), (1,1), (0,1), the first and last terms vanish because they
  // contain the first point. The other two add 1 each to nz, so the area is half of 2.
  for (std::size_t i = 0; i < p.size(); ++i) {
    const TVec3f a = p[i] - p[0];
    const TVec3f b = p[(i + 1) % p.size()] - p[0];
    nx += double(a.y) * b.z - double(a.z) * b.y;
    ny += double(a.z) * b.x - double(a.x) * b.z;
    nz += double(a.x) * b.y - double(a.y) * b.x;
  }
  const double area = 0.5 * std::sqrt(nx * nx + ny * ny + nz * nz);
  return std::isfinite(area) ? static_cast<float>(area) : 0.0f;
}

namespace {

struct TFarthestPair {
  std::size_t a = 0, b = 0;
  float sqrDistance = 0;
};

// The two farthest points: exactly up to the limit, beyond it farthest from point 0, then
// farthest from that (close enough to the diameter).
TFarthestPair FarthestPair(std::span<const TVec3f> p) {
  TFarthestPair far;
  const std::size_t n = p.size();
  if (n <= static_cast<std::size_t>(kPlaneExactVertexLimit)) {
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j)
        if (SqrDistance(p[i], p[j]) > far.sqrDistance) far = {i, j, SqrDistance(p[i], p[j])};
    return far;
  }
  for (std::size_t i = 1; i < n; ++i)
    if (SqrDistance(p[0], p[i]) > far.sqrDistance) far = {0, i, SqrDistance(p[0], p[i])};
  // The second sweep starts from an end instead of an arbitrary point. Positions 2, 0, 5 on a line
  // first give 5, then 0, the true farthest pair.
  const std::size_t from = far.b;
  // Restarted with distance 0, so a set of equal points still reports 0, which callers test for.
  far = {from, from, 0};
  for (std::size_t i = 0; i < n; ++i)
    if (SqrDistance(p[from], p[i]) > far.sqrDistance) far = {from, i, SqrDistance(p[from], p[i])};
  return far;
}

}  // namespace

bool LargestTrianglePlane(std::span<const TVec3f> p, TVec4f& plane) {
  const std::size_t n = p.size();
  if (n < 3) return false;
  const TFarthestPair far = FarthestPair(p);
  if (!(far.sqrDistance > 0)) return false;  // a single distinct point
  TVec3f best{};
  std::size_t bestAt = 0;
  float bestLength = 0;
  auto consider = [&](std::size_t i, std::size_t j, std::size_t k) {
    // The length of this normal is twice the triangle's area, so the longest normal marks the
    // largest triangle.
    const TVec3f normal = Cross(p[j] - p[i], p[k] - p[i]);
    const float length = ::homara::Length(normal);
    // The corner is kept with its normal so that the plane passes through the winning triangle.
    // The strict comparison keeps the first of equal triangles and lets no NaN win.
    if (length > bestLength) bestLength = length, best = normal, bestAt = i;
  };
  if (n <= static_cast<std::size_t>(kPlaneExactVertexLimit)) {
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j)
        for (std::size_t k = j + 1; k < n; ++k) consider(i, j, k);
  } else {
    // When k meets either end of the pair the normal is zero and cannot win, so neither needs
    // skipping.
    for (std::size_t k = 0; k < n; ++k) consider(far.a, far.b, k);
  }
  // The largest triangle is measured against the longest distance squared. If it is too flat,
  // MakePlane is not called and the output stays untouched.
  return bestLength > kCollinearRatio * far.sqrDistance && MakePlane(best, p[bestAt], plane);
}

bool TLineGL::PlaneOf(TVec4f& plane) const {
  const std::vector<TVec3f> p = Points();
  const std::size_t n = p.size();
  switch (Kind()) {
    case TObjectKind::Rect:
      return n >= 3 && PlaneThrough(p[0], p[1], p[2], plane);
    case TObjectKind::Circle:
      // Points a third of the ring apart span a wide triangle: 0, 4 and 8 of 12 vertices.
      // Neighbouring ones would be nearly collinear.
      return n >= 3 && PlaneThrough(p[0], p[n / 3], p[2 * n / 3], plane);
    case TObjectKind::OpenLine:
    case TObjectKind::ClosedLine:
      break;
    default:
      return false;
  }
  if (n < 2) return false;
  if (LargestTrianglePlane(p, plane)) return true;
  const TFarthestPair far = FarthestPair(p);
  if (!(far.sqrDistance > 0)) return false;  // a single distinct point
  // All on one line: the plane through it that lies closest to horizontal.
  const TVec3f direction = Normalize(p[far.b] - p[far.a]);
  const TVec3f up{0, 0, 1};
  // Removes the part of up that runs along the line. A line along x keeps (0, 0, 1) and so gets a
  // horizontal plane.
  TVec3f normal = up - direction * Dot(up, direction);
  // A vertical line leaves nothing of up, so the x axis takes its place: direction (0, 0, 1) gives
  // the normal (1, 0, 0).
  if (SqrLength(normal) < kCollinearRatio) normal = TVec3f{1, 0, 0} - direction * direction.x;
  return MakePlane(normal, p[0], plane);
}

bool TLineGL::IntersectEdge(const TEdgeGL& edge, TIntersectInfoArray& hits) const {
  // Cleared before the early returns, so a rejected call leaves no hits from an earlier one.
  hits.clear();
  if (Kind() == TObjectKind::Perfab || edge.VertexA == nullptr || edge.VertexB == nullptr) return false;
  const std::vector<TVec3f> p = Points();
  const int n = static_cast<int>(p.size());
  if (n < 2) return false;
  const TVec3f& a = edge.VertexA->Position();
  const TVec3f& b = edge.VertexB->Position();
  const int segments = IsClosed() ? n : n - 1;
  for (int s = 0; s < segments; ++s) {
    // Wraps on the closing segment: with 4 vertices, segment 3 ends at index 0, and a hit there
    // reports 0.
    const int end = (s + 1) % n;
    TVec3f at;
    if (SegmentsMeet(p[static_cast<std::size_t>(s)], p[static_cast<std::size_t>(end)], a, b, true,
                     ViewTolerance(), at))
      hits.push_back({at.x, at.y, at.z, end});
  }
  return !hits.empty();
}

}  // namespace homara
