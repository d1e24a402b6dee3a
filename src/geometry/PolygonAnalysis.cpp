// See PolygonAnalysis.h.
#include "geometry/PolygonAnalysis.h"

#include <cmath>
#include <cstddef>

#include "foundation/Predicates.h"
#include "geometry/OutlineNet.h"
#include "scene/VertexGL.h"
#include "scene/VertexListOps.h"

namespace homara {

// Each run of three neighbouring corners, wrapping at the ends, offers its cross product as
// normal; a second pass then tests the corners against the winner. With one or two points the
// products are zero, so the plane stays all-zero and the result is true.
bool FitPlane(std::span<const TVec3f> points, float tolerance, TVec4f& plane) {
  plane = {};
  const std::size_t n = points.size();
  if (n == 0) return true;
  double best = 0, nx = 0, ny = 0, nz = 0;
  std::size_t at = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const TVec3f& q = points[(i + n - 1) % n];
    const TVec3f& r = points[i];
    const TVec3f& s = points[(i + 1) % n];
    const double ax = double(r.x) - q.x, ay = double(r.y) - q.y, az = double(r.z) - q.z;
    const double bx = double(s.x) - q.x, by = double(s.y) - q.y, bz = double(s.z) - q.z;
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    const double length2 = cx * cx + cy * cy + cz * cz;
    // The negated comparison also drops a NaN length, and the strict one keeps the first of equal
    // candidates.
    if (!(length2 > best) || !std::isfinite(length2)) continue;
    // The corner kept is q, from which both edge vectors start, so the plane passes through a
    // point of the triangle that gave the normal.
    best = length2, nx = cx, ny = cy, nz = cz, at = (i + n - 1) % n;
  }
  if (best == 0) return true;
  const double length = std::sqrt(best);
  nx /= length, ny /= length, nz /= length;
  // Every corner against the final plane: one tested early against a plane that later turned
  // could otherwise stand several limits off it.
  const TVec3f& o = points[at];
  const double limit = double(kPlanarToleranceFactor) * tolerance;
  for (const TVec3f& p : points) {
    const double distance = nx * (double(p.x) - o.x) + ny * (double(p.y) - o.y) + nz * (double(p.z) - o.z);
    // The strict test fails for a NaN distance too. At tolerance 0 the limit is 0, which not even
    // an exact hit is below, hence the separate zero check.
    if (!(std::fabs(distance) < limit) && distance != 0) return false;  // in the plane even at no tolerance
  }
  // d makes the equation vanish at o: a counter-clockwise square at z = 2 gives (0, 0, 1, -2).
  plane = {float(nx), float(ny), float(nz), float(-(nx * o.x + ny * o.y + nz * o.z))};
  return true;
}

bool FitPlane(const TPolygonGL& polygon, float tolerance, TVec4f& plane) {
  const std::vector<TVec3f> points = PolygonPositions(polygon);
  return FitPlane(points, tolerance, plane);
}

// The dropped axis is one no other component exceeds, so the projected area does not collapse. The
// pairs are cyclic, so the projected winding follows the sign of the dropped component. In a tie
// such as (0.6, 0.6, 0.5) both tests fail and y is dropped.
void ChooseAxes(const TVec3f& normal, int& first, int& second) {
  const TVec3f n = Normalize(normal);
  const float x = std::fabs(n.x), y = std::fabs(n.y), z = std::fabs(n.z);
  if (x > y && x > z) {
    first = 1, second = 2;
  } else if (y < z) {
    first = 0, second = 1;
  } else {
    first = 2, second = 0;
  }
}

double SignedArea2D(const TPolygonGL& polygon, const TVec3f& a, const TVec3f& b, const TVec3f& c) {
  // Unset axes (0, 0) ask SignedArea for the 3D area.
  if (!polygon.Has(polyflag::Planar | polyflag::Projectable)) return SignedArea(a, b, c, 0, 0);
  return SignedArea(a, b, c, polygon.FirstAxis(), polygon.SecondAxis());
}

bool PolygonWinding(const TGLObjectList& vertices, int u, int v) {
  return IsCounterClockwise(vertices, u, v);
}

bool PolygonWinding(const TPolygonGL& polygon) {
  return PolygonWinding(polygon, polygon.FirstAxis(), polygon.SecondAxis());
}

bool AnalysePolygon(TPolygonGL& polygon, float tolerance) {
  TVec4f plane;
  if (!FitPlane(polygon, tolerance, plane)) {
    polygon.Set(polyflag::Planar, false);
    return false;
  }
  int first = 0, second = 1;
  ChooseAxes(AsVec3(plane), first, second);
  polygon.Set(polyflag::Planar, true);
  polygon.Set(polyflag::Projectable, false);
  // The axes must be stored before the winding is taken, as PolygonWinding reads them from the
  // polygon.
  polygon.SetAxes(first, second);
  polygon.Set(polyflag::CounterClockwise, PolygonWinding(polygon));
  return true;
}

// A small area only says the corners are nearly in line; the dot product tells a fold from a
// straight run. With q = (0, 0), r = (2, 0), p = (1, 0) the dot is 2 and 4 >= 4, a fold; with p =
// (-1, 0) it is -2, none.
bool FoldsAt(const TVec3f& r, const TVec3f& q, const TVec3f& p, int u, int v, float tolerance) {
  if (!(std::fabs(SignedArea(r, q, p, u, v)) < tolerance)) return false;
  const double e1u = double(r[u]) - q[u], e1v = double(r[v]) - q[v];
  const double e2u = double(p[u]) - q[u], e2v = double(p[v]) - q[v];
  const double dot = e1u * e2u + e1v * e2v;
  const double lengths = (e1u * e1u + e1v * e1v) * (e2u * e2u + e2v * e2v);
  // An edge of projected length zero has no direction, so a corner that coincides with its
  // neighbour counts as a fold.
  const bool touches = (e1u == 0 && e1v == 0) || (e2u == 0 && e2v == 0);
  // Both edges leave q the same way: the outline runs back over itself. The relative slack stands
  // in for exact equality of dot^2 and the squared lengths, which floats rarely meet.
  return (dot == 0 && touches) || (dot > 0 && dot * dot >= lengths * (1 - 1e-9));
}

bool ProjectsWithoutFolding(std::span<const TVec3f> points, bool /*counterClockwise*/, int u, int v,
                            float tolerance) {
  const std::size_t n = points.size();
  if (n <= 3) return true;
  for (std::size_t k = 0; k < n; ++k)
    if (FoldsAt(points[k], points[(k + 1) % n], points[(k + 2) % n], u, v, tolerance)) return false;
  // A reflex corner lying outside the rest is only the local sign of a flip; a spiral wound more
  // than once shows none, so the whole outline is checked for crossings.
  std::vector<int> ring(n);
  for (std::size_t k = 0; k < n; ++k) ring[k] = static_cast<int>(k);
  // The net reads this array through a span, so it must outlive Build. The single ring is the
  // outer boundary, without holes.
  const std::vector<int> rings[1] = {std::move(ring)};
  TNetInput input;
  input.points = points;
  input.rings = rings;
  input.u = u, input.v = v;
  input.strict = true;
  input.tolerance = tolerance;
  TOutlineNet net;
  // Build can return Ok while part of the boundary was left out, so both answers are needed.
  return net.Build(input) == TNetVerdict::Ok && !net.OuterIncomplete();
}

bool FindProjection(TPolygonGL& polygon, float tolerance) {
  // After AnalysePolygon has found a plane this returns false, since that call sets axes and
  // clears Projectable.
  if (!polygon.AxesUnset()) return polygon.Has(polyflag::Projectable);
  static constexpr int kPairs[3][2] = {{0, 1}, {1, 2}, {2, 0}};
  const std::vector<TVec3f> points = PolygonPositions(polygon);
  for (const auto& pair : kPairs) {
    // The polygon has no axes yet, so the winding is taken on the candidate pair; polygon state
    // changes only once a pair passes.
    const bool ccw = PolygonWinding(polygon, pair[0], pair[1]);
    if (!ProjectsWithoutFolding(points, ccw, pair[0], pair[1], tolerance)) continue;
    polygon.SetAxes(pair[0], pair[1]);
    polygon.Set(polyflag::CounterClockwise, ccw);
    polygon.Set(polyflag::Projectable, true);
    return true;
  }
  polygon.Set(polyflag::Projectable, false);
  return false;
}

void MarkConvexAt(TPolygonGL& polygon, int index) {
  const int n = polygon.Count();
  if (n == 0) return;
  // Adding n keeps the dividend from going negative at index 0; index itself must lie in 0 to n -
  // 1.
  const TVertexGL* p = polygon.Vertex((index + n - 1) % n);
  TVertexGL* q = polygon.Vertex(index);
  const TVertexGL* r = polygon.Vertex((index + 1) % n);
  const bool left = SignedArea2D(polygon, p->Position(), q->Position(), r->Position()) > 0;
  // Comparing with the winding flag serves both directions: in a clockwise polygon a right turn
  // gives false == false, so convex. Axes and winding must therefore be set before this runs.
  vstate::SetConvex(*q, left == polygon.Has(polyflag::CounterClockwise));
}

void MarkConvex(TPolygonGL& polygon) {
  for (int i = 0; i < polygon.Count(); ++i) MarkConvexAt(polygon, i);
}

std::vector<TVec3f> PolygonPositions(const TPolygonGL& polygon) {
  std::vector<TVec3f> points(static_cast<std::size_t>(polygon.Count()));
  for (int i = 0; i < polygon.Count(); ++i)
    points[static_cast<std::size_t>(i)] = polygon.Vertex(i)->Position();
  return points;
}

}  // namespace homara
