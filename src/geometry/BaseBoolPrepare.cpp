// TBaseBool::Prepare: the operands as rings of nodes, refused when they are not coplanar or cross
// themselves; one projection for both, both counter-clockwise in it; the reference vertices.
#include <cmath>

#include "geometry/BaseBool.h"
#include "geometry/BaseBoolWork.h"
#include "geometry/ExactPredicates.h"
#include "geometry/GeometryConstants.h"
#include "geometry/PolygonAnalysis.h"
#include "scene/VertexGL.h"

namespace homara {

// Builds and checks the two operands before any intersection is looked for, and holds the
// geometric tests that this and the insertion step rely on. Prepare makes the rings first, fits a
// plane to A and measures B against it, then picks the projection axes. The crossing, area and
// reference steps read coordinates through those axes, so they have to come after. Position and
// edge tests compare all three components, while distance from a line, orientation and containment
// are judged in the projection.
bool SamePosition(const TVec3f& p, const TVec3f& q, float tolerance) {
  const double half = 0.5 * double(tolerance);
  return std::fabs(double(p.x) - q.x) < half && std::fabs(double(p.y) - q.y) < half &&
         std::fabs(double(p.z) - q.z) < half;
}

bool InsideEdge(const TVec3f& p, const TVec3f& e0, const TVec3f& e1, float tolerance, double& t) {
  const double d[3] = {double(e1.x) - e0.x, double(e1.y) - e0.y, double(e1.z) - e0.z};
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (std::fabs(d[k]) > std::fabs(d[axis])) axis = k;
  const double lo = std::min(e0[axis], e1[axis]), hi = std::max(e0[axis], e1[axis]);
  // Strict on both sides, so an edge's own ends never count as inside it, and an edge of zero
  // length rejects every point because lo equals hi.
  if (!(double(p[axis]) > lo && double(p[axis]) < hi)) return false;
  const double length2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  if (!(length2 > 0)) return false;
  const double w[3] = {double(p.x) - e0.x, double(p.y) - e0.y, double(p.z) - e0.z};
  // Parameter of the foot along the edge: for an edge from (0,0,0) to (4,0,0) and p at (1,0,0) it
  // is 4 / 16 = 0.25. It is written before the distance check, so callers may use t only when the
  // result is true.
  t = (w[0] * d[0] + w[1] * d[1] + w[2] * d[2]) / length2;
  for (int k = 0; k < 3; ++k)
    if (!(std::fabs(e0[k] + t * d[k] - p[k]) < tolerance)) return false;
  return t > 0 && t < 1;
}

namespace {
bool OneSide(const TPoint2& p, const TPoint2& q, const TPoint2& r, const TPoint2& s, double tolerance) {
  const double du = double(q.u) - p.u, dv = double(q.v) - p.v;
  // The cross products below equal distance times edge length, so the limit is scaled by the
  // length instead of dividing. With an edge from (0,0) to (10,0) and tolerance 0.01 the limit is
  // 0.2; an end at v = 0.03 gives 0.3 and counts as clear. A zero-length edge gives 0 throughout
  // and is never reported apart.
  const double limit = 2 * tolerance * std::sqrt(du * du + dv * dv);
  const double dr = du * (double(r.v) - p.v) - dv * (double(r.u) - p.u);
  const double ds = du * (double(s.v) - p.v) - dv * (double(s.u) - p.u);
  return (dr > limit && ds > limit) || (dr < -limit && ds < -limit);
}
}  // namespace

bool FarApart(const TPoint2& a0, const TPoint2& a1, const TPoint2& b0, const TPoint2& b1, float tolerance) {
  // True is a reason to skip a pair, but false proves no contact: two collinear edges with a wide
  // gap between them also give false.
  return OneSide(a0, a1, b0, b1, tolerance) || OneSide(b0, b1, a0, a1, tolerance);
}

int PointInPolygon(const std::vector<TVec3f>& polygon, const TVec3f& point, int u, int v, float tolerance) {
  const std::size_t n = polygon.size();
  if (n == 0) return pip::Outside;
  const double half = 0.5 * double(tolerance);
  const double pu = point[u], pv = point[v];
  auto equal = [half](double x, double y) { return std::fabs(x - y) < half; };
  bool inside = false;
  const TVec3f* previous = &polygon[n - 1];
  // The first pass handles the edge leaving the last corner, so that corner is tested beforehand;
  // otherwise a point on it could be reported as OnEdge.
  if (equal(previous->operator[](u), pu) && equal(previous->operator[](v), pv)) return pip::AtVertex;
  for (std::size_t i = 0; i < n; ++i) {
    const TVec3f& q = polygon[i];
    const double qu = q[u], qv = q[v], ru = (*previous)[u], rv = (*previous)[v];
    previous = &q;
    if (equal(qu, pu) && equal(qv, pv)) return pip::AtVertex;
    if (equal(qv, pv) && equal(rv, pv)) {
      if (pu >= std::min(qu, ru) - half && pu <= std::max(qu, ru) + half) return pip::OnEdge;
      continue;
    }
    // Half-open in v, so a corner level with the point is counted once: for edges running 0 to 2
    // and 2 to 5 with pv = 2, only the second holds. It also guarantees qv differs from rv in the
    // division below.
    const bool holds = (rv <= pv && pv < qv) || (qv <= pv && pv < rv);
    if (!holds) continue;
    const double at = ru + (pv - rv) * (qu - ru) / (qv - rv);
    if (equal(at, pu)) return pip::OnEdge;
    // Parity of crossings towards greater u. In a square from 0 to 4 with the point at (1,2), the
    // side at 4 toggles and the side at 0 does not, giving inside.
    if (at > pu) inside = !inside;
  }
  return inside ? pip::Inside : pip::Outside;
}

namespace {

// The ring of a line's vertices as nodes: repeats in a row and a closing repeat dropped.
std::vector<int> Ring(TBaseBool::TWork& work, const TPolygonGL& operand, bool closed) {
  std::vector<int> ring;
  for (int i = 0; i < operand.Count(); ++i) {
    TVertexGL* vertex = operand.Vertex(i);
    if (vertex == nullptr) continue;
    const int node = work.Node(vertex);
    // Compared with the last node kept, not the last one skipped, so a run of tiny steps is not
    // swallowed whole once it has moved far enough.
    if (!ring.empty() &&
        (ring.back() == node || SamePosition(work.positions[std::size_t(ring.back())],
                                             work.positions[std::size_t(node)], work.tolerance)))
      continue;
    ring.push_back(node);
  }
  // Loops because dropping one closing repeat can expose another. An open line keeps an end that
  // meets its start.
  while (closed && ring.size() > 1 &&
         SamePosition(work.positions[std::size_t(ring.back())], work.positions[std::size_t(ring.front())],
                      work.tolerance))
    ring.pop_back();
  return ring;
}

double RingArea(const TBaseBool::TWork& work, const std::vector<int>& ring) {
  double sum = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const int p = ring[i], q = ring[(i + 1) % ring.size()];
    // Shoelace sum, positive when counter-clockwise in (u, v): the unit square (0,0), (1,0),
    // (1,1), (0,1) sums to 2, area 1.
    sum += double(work.U(p)) * work.V(q) - double(work.U(q)) * work.V(p);
  }
  return sum / 2;
}

TEdgeBox BoxOf(const TBaseBool::TWork& work, int p, int q) {
  const float grow = work.tolerance;
  return {std::min(work.U(p), work.U(q)) - grow, std::max(work.U(p), work.U(q)) + grow,
          std::min(work.V(p), work.V(q)) - grow, std::max(work.V(p), work.V(q)) + grow};
}

bool ProperCrossing(const TBaseBool::TWork& work, int a0, int a1, int b0, int b1) {
  const TPoint2 p = work.P(a0), q = work.P(a1), r = work.P(b0), s = work.P(b1);
  const int o1 = Orient(p.u, p.v, q.u, q.v, r.u, r.v), o2 = Orient(p.u, p.v, q.u, q.v, s.u, s.v);
  // An end exactly on the other's line is no proper crossing; the tolerance tests cover that
  // contact.
  if (o1 == 0 || o2 == 0 || o1 == o2) return false;
  const int o3 = Orient(r.u, r.v, s.u, s.v, p.u, p.v), o4 = Orient(r.u, r.v, s.u, s.v, q.u, q.v);
  return o3 != 0 && o4 != 0 && o3 != o4;
}

// Edges of one ring that cross, touch or run back over each other.
bool CrossesItself(const TBaseBool::TWork& work, const std::vector<int>& ring, bool closed) {
  const int n = static_cast<int>(ring.size());
  const int edges = closed ? n : n - 1;
  std::vector<TEdgeBox> boxes;
  for (int i = 0; i < edges; ++i)
    boxes.push_back(BoxOf(work, ring[std::size_t(i)], ring[std::size_t((i + 1) % n)]));
  const float tol = work.tolerance;
  auto pos = [&](int node) -> const TVec3f& { return work.positions[std::size_t(node)]; };
  bool crosses = false;
  ForEachSelfOverlap(boxes, [&](int i, int k) {
    // The sweep cannot be stopped early, so pairs after the first hit are passed over.
    if (crosses) return;
    const int p0 = ring[std::size_t(i)], p1 = ring[std::size_t((i + 1) % n)];
    const int q0 = ring[std::size_t(k)], q1 = ring[std::size_t((k + 1) % n)];
    double t;
    // The sweep hands over the smaller index first, so neighbours are either consecutive or, in a
    // closed ring, the first and last edge, which meet at p0.
    if (k == i + 1 || (closed && i == 0 && k == n - 1)) {
      // Neighbours meet at their shared corner only; the far ends must not fold onto the other edge.
      const int corner = k == i + 1 ? p1 : p0;
      const int far1 = corner == p1 ? p0 : p1;
      const int far2 = corner == q0 ? q1 : q0;
      // Catches a spike: with the corner at (0,0) and far ends at (4,0) and (2,0), the second lies
      // inside the first edge.
      crosses = SamePosition(pos(far1), pos(far2), tol) ||
                InsideEdge(pos(far1), pos(corner), pos(far2), tol, t) ||
                InsideEdge(pos(far2), pos(corner), pos(far1), tol, t);
      return;
    }
    if (FarApart(work.P(p0), work.P(p1), work.P(q0), work.P(q1), tol)) return;
    for (int x : {p0, p1})
      for (int y : {q0, q1})
        if (x == y || SamePosition(pos(x), pos(y), tol)) crosses = true;
    crosses = crosses || InsideEdge(pos(p0), pos(q0), pos(q1), tol, t) ||
              InsideEdge(pos(p1), pos(q0), pos(q1), tol, t) ||
              InsideEdge(pos(q0), pos(p0), pos(p1), tol, t) ||
              InsideEdge(pos(q1), pos(p0), pos(p1), tol, t) || ProperCrossing(work, p0, p1, q0, q1);
  });
  return crosses;
}

// The first of the ring's six extreme corners (least and greatest x, y, z) that is off the other
// polygon's boundary; -1 when all lie on it.
int Reference(const TBaseBool::TWork& work, const std::vector<int>& ring, const std::vector<int>& other,
              bool& outside) {
  // Needs a non-empty ring, which the size check in Prepare ensures.
  int extremes[6] = {ring[0], ring[0], ring[0], ring[0], ring[0], ring[0]};
  for (int node : ring)
    for (int axis = 0; axis < 3; ++axis) {
      const TVec3f& p = work.positions[std::size_t(node)];
      if (p[axis] < work.positions[std::size_t(extremes[2 * axis])][axis]) extremes[2 * axis] = node;
      if (p[axis] > work.positions[std::size_t(extremes[2 * axis + 1])][axis]) extremes[2 * axis + 1] = node;
    }
  std::vector<TVec3f> polygon;
  polygon.reserve(other.size());
  for (int node : other) polygon.push_back(work.positions[std::size_t(node)]);
  for (int node : extremes) {
    const int where =
        PointInPolygon(polygon, work.positions[std::size_t(node)], work.u, work.v, work.tolerance);
    // A node on the boundary says nothing about which side the ring is on, so the search moves on
    // to the next extreme.
    if (where == pip::Inside || where == pip::Outside) {
      outside = where == pip::Outside;
      return node;
    }
  }
  return -1;
}

}  // namespace

bool TBaseBool::Prepare(TWork& work) {
  work.a = Ring(work, a_, true);
  work.b = Ring(work, b_, !work.openB);
  // An open B may be a single edge, hence two nodes are enough for it.
  if (work.a.size() < 3 || work.b.size() < (work.openB ? 2u : 3u)) {
    Fail(TBoolFailure::TooFewVertices);
    return false;
  }
  // A corner met twice makes an outline that touches itself.
  for (int which = 0; which < 2; ++which) {
    std::vector<int>& ring = which == 0 ? work.a : work.b;
    std::vector<int>& place = which == 0 ? work.inA : work.inB;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      // Repeats in a row are already gone, so a filled place means the outline returns to an
      // earlier corner. Each operand has its own table, so a node shared by A and B is allowed.
      if (place[std::size_t(ring[i])] >= 0) {
        Fail(TBoolFailure::CrossesItself);
        return false;
      }
      place[std::size_t(ring[i])] = int(i);
    }
  }

  std::vector<TVec3f> points;
  for (int node : work.a) points.push_back(work.positions[std::size_t(node)]);
  TVec4f plane;
  if (!FitPlane(points, work.tolerance, plane) || IsNull(AsVec3(plane))) {
    Fail(TBoolFailure::NotCoplanar);
    return false;
  }
  const double limit = double(kPlanarToleranceFactor) * work.tolerance;
  for (int node : work.b) {
    const TVec3f& p = work.positions[std::size_t(node)];
    const double distance = double(plane.x) * p.x + double(plane.y) * p.y + double(plane.z) * p.z + plane.w;
    // The negated comparison also refuses a NaN distance, and the test against 0 lets exactly
    // coplanar points through when the tolerance is 0.
    if (!(std::fabs(distance) < limit) && distance != 0) {
      Fail(TBoolFailure::NotCoplanar);
      return false;
    }
  }
  ChooseAxes(AsVec3(plane), work.u, work.v);

  if (CrossesItself(work, work.a, true) || CrossesItself(work, work.b, !work.openB)) {
    Fail(TBoolFailure::CrossesItself);
    return false;
  }
  const double areaA = RingArea(work, work.a);
  // An open line has no area; 1.0 carries it past the zero test and leaves its direction as given.
  const double areaB = work.openB ? 1.0 : RingArea(work, work.b);
  if (areaA == 0 || areaB == 0) {
    Fail(TBoolFailure::NotCoplanar);
    return false;
  }
  // Both counter-clockwise: the sector tests read A's interior on the left.
  auto reverse = [](std::vector<int>& ring, std::vector<int>& place) {
    std::reverse(ring.begin(), ring.end());
    // Places index into the ring, so they must be renumbered after turning it.
    for (std::size_t i = 0; i < ring.size(); ++i) place[std::size_t(ring[i])] = int(i);
  };
  if (areaA < 0) {
    reverse(work.a, work.inA);
    work.reversedA = true;
  }
  if (areaB < 0) reverse(work.b, work.inB);

  // In a cut, A's reference and its outside flag keep the values they had on entry.
  if (!work.cut) work.referenceA = Reference(work, work.a, work.b, work.referenceAOutside);
  work.referenceB = Reference(work, work.b, work.a, work.referenceBOutside);
  // Axes and flags are set on the operands only after every check has passed, so a refusal leaves
  // them as they were.
  a_.SetAxes(work.u, work.v);
  b_.SetAxes(work.u, work.v);
  a_.Set(polyflag::ReferenceOutside, work.referenceAOutside);
  b_.Set(polyflag::ReferenceOutside, work.referenceBOutside);
  return true;
}

}  // namespace homara
