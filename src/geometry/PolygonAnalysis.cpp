// See PolygonAnalysis.h.
#include "geometry/PolygonAnalysis.h"

#include <cmath>
#include <cstddef>

#include "foundation/Predicates.h"
#include "foundation/Tolerance.h"
#include "scene/VertexGL.h"
#include "scene/VertexListOps.h"

namespace homara {

namespace {

// Even-odd test of p against the closed outline of points, skipping the corner at index skip.
bool InsideWithout(std::span<const TVec3f> points, std::size_t skip, const TVec3f& p, int u, int v) {
  const std::size_t n = points.size();
  bool inside = false;
  std::size_t previous = skip == n - 1 ? n - 2 : n - 1;
  for (std::size_t i = 0; i < n; ++i) {
    if (i == skip) continue;
    const TVec3f& a = points[previous];
    const TVec3f& b = points[i];
    previous = i;
    if ((a[v] > p[v]) == (b[v] > p[v])) continue;
    const double t = (double(p[v]) - a[v]) / (double(b[v]) - a[v]);
    const double x = a[u] + t * (double(b[u]) - a[u]);
    if (double(p[u]) < x) inside = !inside;
  }
  return inside;
}

}  // namespace

bool FitPlane(std::span<const TVec3f> points, float tolerance, TVec4f& plane) {
  plane = {};
  const std::size_t n = points.size();
  if (n == 0) return true;
  const double limit = double(kPlanarToleranceFactor) * tolerance;
  double best = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const TVec3f& q = points[(i + n - 1) % n];
    const TVec3f& r = points[i];
    const TVec3f& s = points[(i + 1) % n];
    const double distance = double(plane.x) * s.x + double(plane.y) * s.y + double(plane.z) * s.z + plane.w;
    if (!(std::fabs(distance) < limit)) return false;
    const TVec3f qr = r - q, qs = s - q;
    if (IsNull(qr) || IsNull(qs)) continue;
    const double cx = double(qr.y) * qs.z - double(qr.z) * qs.y;
    const double cy = double(qr.z) * qs.x - double(qr.x) * qs.z;
    const double cz = double(qr.x) * qs.y - double(qr.y) * qs.x;
    const double length2 = cx * cx + cy * cy + cz * cz;
    if (!(length2 > best) || !std::isfinite(length2)) continue;
    best = length2;
    const double length = std::sqrt(length2);
    const TVec3f normal{float(cx / length), float(cy / length), float(cz / length)};
    plane = {normal.x, normal.y, normal.z, -(normal.x * q.x + normal.y * q.y + normal.z * q.z)};
  }
  return true;
}

bool FitPlane(const TPolygonGL& polygon, TVec4f& plane) {
  const std::vector<TVec3f> points = PolygonPositions(polygon);
  return FitPlane(points, ViewTolerance(), plane);
}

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

bool AnalysePolygon(TPolygonGL& polygon) {
  TVec4f plane;
  if (!FitPlane(polygon, plane)) {
    polygon.Set(polyflag::Planar, false);
    return false;
  }
  int first = 0, second = 1;
  ChooseAxes(AsVec3(plane), first, second);
  polygon.Set(polyflag::Planar, true);
  polygon.Set(polyflag::Projectable, false);
  polygon.SetAxes(first, second);
  polygon.Set(polyflag::CounterClockwise, PolygonWinding(polygon));
  return true;
}

bool ProjectsWithoutFolding(std::span<const TVec3f> points, bool counterClockwise, int u, int v,
                            float tolerance) {
  const std::size_t n = points.size();
  if (n <= 3) return true;
  for (std::size_t k = 0; k < n; ++k) {
    const TVec3f& r = points[k];
    const std::size_t at = (k + 1) % n;
    const TVec3f& q = points[at];
    const TVec3f& p = points[(k + 2) % n];
    const double area = SignedArea(r, q, p, u, v);
    if (std::fabs(area) < tolerance) {
      const double e1u = double(r[u]) - q[u], e1v = double(r[v]) - q[v];
      const double e2u = double(p[u]) - q[u], e2v = double(p[v]) - q[v];
      const double dot = e1u * e2u + e1v * e2v;
      const double lengths = (e1u * e1u + e1v * e1v) * (e2u * e2u + e2v * e2v);
      const bool touches = (e1u == 0 && e1v == 0) || (e2u == 0 && e2v == 0);
      // Both edges leave q the same way: the outline runs back over itself. The relative slack
      // stands in for exact equality of dot^2 and the squared lengths, which floats rarely meet.
      if ((dot == 0 && touches) || (dot > 0 && dot * dot >= lengths * (1 - 1e-9))) return false;
      continue;
    }
    if ((area > 0) == counterClockwise) continue;
    // A reflex corner of a simple outline lies inside the outline without it; one outside it
    // means the outline has flipped over in this projection.
    if (!InsideWithout(points, at, q, u, v)) return false;
  }
  return true;
}

bool FindProjection(TPolygonGL& polygon) {
  if (!polygon.AxesUnset()) return polygon.Has(polyflag::Projectable);
  static constexpr int kPairs[3][2] = {{0, 1}, {1, 2}, {2, 0}};
  const std::vector<TVec3f> points = PolygonPositions(polygon);
  for (const auto& pair : kPairs) {
    const bool ccw = PolygonWinding(polygon, pair[0], pair[1]);
    if (!ProjectsWithoutFolding(points, ccw, pair[0], pair[1], ViewTolerance())) continue;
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
  const TVertexGL* p = polygon.Vertex((index + n - 1) % n);
  TVertexGL* q = polygon.Vertex(index);
  const TVertexGL* r = polygon.Vertex((index + 1) % n);
  const bool left = SignedArea2D(polygon, p->Position(), q->Position(), r->Position()) > 0;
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
