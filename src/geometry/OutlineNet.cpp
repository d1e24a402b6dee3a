// See OutlineNet.h. This half turns the rings into closed cycles: corners at one place merged,
// edges split where another corner lies on them, edges walked there and back cancelled, and the
// cycles relinked at shared places in the order of their directions. Rings that make this
// impossible are found by ring, so that a bad hole is left out and the rest goes on.
#include "geometry/OutlineNet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "foundation/Tolerance.h"
#include "geometry/ExactPredicates.h"

namespace homara {

namespace {

int Find(std::vector<int>& parent, int x) {
  while (parent[x] != x) x = parent[x] = parent[parent[x]];
  return x;
}

// Whether point p lies within tolerance of the segment ab in space.
bool NearSegment(const TVec3f& a, const TVec3f& b, const TVec3f& p, float tolerance) {
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, dz = double(b.z) - a.z;
  const double px = double(p.x) - a.x, py = double(p.y) - a.y, pz = double(p.z) - a.z;
  const double length2 = dx * dx + dy * dy + dz * dz;
  const double t = length2 > 0 ? std::clamp((px * dx + py * dy + pz * dz) / length2, 0.0, 1.0) : 0.0;
  const double ex = px - t * dx, ey = py - t * dy, ez = pz - t * dz;
  return ex * ex + ey * ey + ez * ez <= double(tolerance) * tolerance;
}

// Half the upper half-plane first, counting a direction along +u as upper.
int Half(double du, double dv) { return dv > 0 || (dv == 0 && du > 0) ? 0 : 1; }

}  // namespace

int TOutlineNet::Orient(int a, int b, int c) const {
  const TNetNode &p = nodes_[std::size_t(a)], &q = nodes_[std::size_t(b)], &r = nodes_[std::size_t(c)];
  return homara::Orient(p.u, p.v, q.u, q.v, r.u, r.v);
}

bool TOutlineNet::InSector(int k, float u, float v) const {
  const TNetNode& x = nodes_[std::size_t(k)];
  const TNetNode& p = nodes_[std::size_t(x.prev)];
  const TNetNode& n = nodes_[std::size_t(x.next)];
  // The face's angle runs counter-clockwise from the edge out (to n) to the edge in (from p).
  if (homara::Orient(x.u, x.v, n.u, n.v, p.u, p.v) > 0)
    return homara::Orient(x.u, x.v, n.u, n.v, u, v) > 0 && homara::Orient(x.u, x.v, u, v, p.u, p.v) > 0;
  return !(homara::Orient(x.u, x.v, p.u, p.v, u, v) >= 0 && homara::Orient(x.u, x.v, u, v, n.u, n.v) >= 0);
}

TNetVerdict TOutlineNet::Build(const TNetInput& input) {
  input_ = &input;
  nodes_.clear();
  faces_.clear();
  accepted_.clear();
  acceptedConstraint_.clear();
  bridges_.clear();
  coincident_.clear();
  onEdge_.clear();
  crossings_.clear();
  outerCrosses_ = outerIncomplete_ = changed_ = false;
  constraintKept_.assign(input.constraints.size(), 0);
  if (!MakeRings(input)) return outerCrosses_ ? TNetVerdict::OutlineCrosses : TNetVerdict::Degenerate;
  if (!Analyse()) return TNetVerdict::OutlineCrosses;
  Triage();
  if (!AloneConsistent()) return TNetVerdict::OutlineCrosses;
  TNetVerdict verdict = TNetVerdict::Ok;
  while (!Assemble(verdict)) {
  }
  if (verdict != TNetVerdict::Ok) return verdict;
  TraceCycles();
  if (input.constraints.empty() && cycleMin_.size() == 1 && cycleSign_[0] > 0 && cycleOuter_[0]) {
    // One outline, nothing to bridge or split: the cycle is the face.
    faceNode_.assign(nodes_.size(), 1);
    CollectFaces();
    return TNetVerdict::Ok;
  }
  ListPlaces();
  BuildGrid();
  ValidateCycles();
  if (outerCrosses_) return TNetVerdict::OutlineCrosses;
  ValidateConstraints();
  BridgeHoles();
  SplitConstraints();
  CollectFaces();
  return TNetVerdict::Ok;
}

// ---- rings ----

bool TOutlineNet::MakeRings(const TNetInput& in) {
  const std::size_t ringCount = in.rings.size();
  base_.clear();
  std::size_t total = 0;
  for (const auto& ring : in.rings) total += ring.size();
  base_.reserve(total);
  ringStart_.assign(ringCount, -1);
  ringLeftOut_.assign(ringCount, 0);
  ringDropped_.assign(ringCount, 1);
  swapped_ = false;
  const int ua = in.u, va = in.v;
  auto finite = [&](int p) {
    const TVec3f& x = in.points[std::size_t(p)];
    return std::isfinite(x.x) && std::isfinite(x.y) && std::isfinite(x.z);
  };
  slack_ = std::isfinite(in.tolerance) && in.tolerance > 0 ? 0.5 * in.tolerance : 0.0;
  auto same = [&](int a, int b) {
    const double du = double(in.points[std::size_t(a)][ua]) - in.points[std::size_t(b)][ua];
    const double dv = double(in.points[std::size_t(a)][va]) - in.points[std::size_t(b)][va];
    return (du == 0 && dv == 0) || (std::fabs(du) < slack_ && std::fabs(dv) < slack_);
  };
  // In the projection of a bent outline two corners at one place must be one point in space.
  auto meets = [&](int a, int b) {
    return !in.strict || NearEqual3(in.points[std::size_t(a)], in.points[std::size_t(b)], in.tolerance);
  };
  int outerSign = 0;
  for (std::size_t r = 0; r < ringCount; ++r) {
    std::vector<int> corners;
    bool usable = true;
    for (int p : in.rings[r]) {
      if (!finite(p)) usable = false;
      if (!corners.empty() && same(corners.back(), p)) {
        if (!meets(corners.back(), p)) usable = false;
        continue;
      }
      corners.push_back(p);
    }
    while (corners.size() > 1 && same(corners.back(), corners.front())) {
      if (!meets(corners.back(), corners.front())) usable = false;
      corners.pop_back();
    }
    if (!usable) {
      if (r == 0) {
        outerCrosses_ = in.strict;
        return false;
      }
      ringLeftOut_[r] = 1;
      continue;
    }
    if (corners.size() < 3) {
      if (r == 0) return false;
      continue;
    }
    // The winding is the sign of the area, which parts of no area (spikes, corners passed again)
    // leave alone; only a ring of no area at all, or as good as none, takes the turn at its
    // lowest-leftmost corner, which is exact for an outline that does not cross itself.
    auto coordinate = [&](int p, int axis) { return double(in.points[std::size_t(p)][axis]); };
    double area = 0, size = 0;
    const int o = corners[0];
    for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
      const double pu = coordinate(corners[k], ua) - coordinate(o, ua);
      const double pv = coordinate(corners[k], va) - coordinate(o, va);
      const double qu = coordinate(corners[k + 1], ua) - coordinate(o, ua);
      const double qv = coordinate(corners[k + 1], va) - coordinate(o, va);
      area += pu * qv - qu * pv;
      size = std::max({size, std::fabs(pu), std::fabs(pv)});
    }
    int sign = (area > 0) - (area < 0);
    if (!(std::fabs(area) > 1e-9 * size * size)) {
      std::size_t low = 0;
      for (std::size_t k = 1; k < corners.size(); ++k) {
        const double ku = coordinate(corners[k], ua), lu = coordinate(corners[low], ua);
        if (ku < lu || (ku == lu && coordinate(corners[k], va) < coordinate(corners[low], va))) low = k;
      }
      const int a = corners[(low + corners.size() - 1) % corners.size()], b = corners[low],
                c = corners[(low + 1) % corners.size()];
      sign = homara::Orient(coordinate(a, ua), coordinate(a, va), coordinate(b, ua), coordinate(b, va),
                            coordinate(c, ua), coordinate(c, va));
    }
    if (sign == 0) {
      if (r == 0) return false;
      continue;  // a hole that encloses nothing
    }
    if (r == 0) {
      outerSign = sign;
      swapped_ = sign < 0;
    } else if (sign == outerSign) {
      // Holes run against the outer boundary, so that the face lies left of every edge.
      std::reverse(corners.begin(), corners.end());
    }
    ringDropped_[r] = 0;
    const int first = static_cast<int>(base_.size());
    ringStart_[r] = first;
    const int n = static_cast<int>(corners.size());
    for (int k = 0; k < n; ++k) {
      TNetNode node;
      const TVec3f& p = in.points[std::size_t(corners[std::size_t(k)])];
      node.u = swapped_ ? p[va] : p[ua];
      node.v = swapped_ ? p[ua] : p[va];
      node.prev = first + (k + n - 1) % n;
      node.next = first + (k + 1) % n;
      node.point = corners[std::size_t(k)];
      node.ring = static_cast<int>(r);
      base_.push_back(node);
    }
  }
  return true;
}

// ---- where rings meet ----

bool TOutlineNet::Analyse() {
  minU_ = minV_ = std::numeric_limits<double>::infinity();
  maxU_ = maxV_ = -std::numeric_limits<double>::infinity();
  for (const TNetNode& node : base_) {
    minU_ = std::min(minU_, double(node.u)), maxU_ = std::max(maxU_, double(node.u));
    minV_ = std::min(minV_, double(node.v)), maxV_ = std::max(maxV_, double(node.v));
  }
  const int n = static_cast<int>(base_.size());
  // Cells twice the mean edge: each edge touches a few, and a cell holds a few edges even where
  // the outline is divided finely.
  double length = 0;
  for (const TNetNode& a : base_) {
    const TNetNode& b = base_[std::size_t(a.next)];
    const double du = double(b.u) - a.u, dv = double(b.v) - a.v;
    length += std::sqrt(du * du + dv * dv);
  }
  grid_.Frame(minU_, minV_, maxU_, maxV_, 2 * length / std::max(n, 1), slack_);
  grid_.BuildSegments(n, [&](int k, double& u0, double& v0, double& u1, double& v1) {
    const TNetNode &a = base_[std::size_t(k)], &b = base_[std::size_t(a.next)];
    u0 = a.u, v0 = a.v, u1 = b.u, v1 = b.v;
    return true;
  });
  for (int cell = 0; cell < grid_.Cells(); ++cell) {
    const std::span<const int> items = grid_.CellItems(cell);
    for (std::size_t i = 0; i < items.size(); ++i)
      for (std::size_t j = i + 1; j < items.size(); ++j) {
        TestPair(items[i], items[j]);
        if (outerCrosses_) return false;
      }
  }
  return true;
}

bool TOutlineNet::Close(const TNetNode& x, const TNetNode& y) const {
  return (x.u == y.u && x.v == y.v) ||
         (std::fabs(double(x.u) - y.u) < slack_ && std::fabs(double(x.v) - y.v) < slack_);
}

bool TOutlineNet::Near(const TNetNode& x, const TNetNode& p, const TNetNode& q) const {
  const double du = double(q.u) - p.u, dv = double(q.v) - p.v;
  const double length2 = du * du + dv * dv;
  const double xu = double(x.u) - p.u, xv = double(x.v) - p.v;
  const double t = xu * du + xv * dv;
  if (!(t > 0 && t < length2)) return false;
  const double cross = xu * dv - xv * du;
  return cross * cross < slack_ * slack_ * length2 || homara::Orient(p.u, p.v, q.u, q.v, x.u, x.v) == 0;
}

void TOutlineNet::TestPair(int e, int f) {
  const TNetNode &a = base_[std::size_t(e)], &b = base_[std::size_t(a.next)];
  const TNetNode &c = base_[std::size_t(f)], &d = base_[std::size_t(c.next)];
  if (std::max(a.u, b.u) + slack_ < std::min(c.u, d.u) || std::max(c.u, d.u) + slack_ < std::min(a.u, b.u) ||
      std::max(a.v, b.v) + slack_ < std::min(c.v, d.v) || std::max(c.v, d.v) + slack_ < std::min(a.v, b.v))
    return;
  // Edges in a row meet at their shared corner; they can only overlap when they fold back, both
  // leaving that corner the same way.
  auto apart = [](const TNetNode& x, const TNetNode& at, const TNetNode& y) {
    return (double(x.u) - at.u) * (double(y.u) - at.u) + (double(x.v) - at.v) * (double(y.v) - at.v) <= 0;
  };
  if (a.next == f && (apart(a, b, d) || (!Near(d, a, b) && !Near(a, c, d) && !Close(a, d)))) return;
  if (c.next == e && (apart(c, d, b) || (!Near(b, c, d) && !Near(c, a, b) && !Close(c, b)))) return;
  const TNetInput& in = *input_;
  auto point = [&](const TNetNode& x) -> const TVec3f& { return in.points[std::size_t(x.point)]; };
  auto cross = [&](int ringA, int ringB) {
    crossings_.push_back({std::min(ringA, ringB), std::max(ringA, ringB)});
    if (ringA == 0 && ringB == 0) outerCrosses_ = true;
  };
  // Corners at one place, or nearer than the tolerance; in a projected bent outline they must
  // be one point in space.
  bool touch = false;
  const int ends[2][2] = {{e, a.next}, {f, c.next}};
  for (int x : ends[0])
    for (int y : ends[1]) {
      const TNetNode &p = base_[std::size_t(x)], &q = base_[std::size_t(y)];
      if (x == y || !Close(p, q)) continue;
      touch = true;
      coincident_.push_back({x, y});
      if (in.strict && !NearEqual3(point(p), point(q), in.tolerance)) cross(p.ring, q.ring);
    }
  // A corner on the other edge, or nearer to it than the tolerance: the edge will pass through it.
  auto onEdge = [&](int edge, const TNetNode& p, const TNetNode& q, int corner) {
    const TNetNode& x = base_[std::size_t(corner)];
    if (Close(x, p) || Close(x, q) || !Near(x, p, q)) return;
    touch = true;
    onEdge_.push_back({edge, corner});
    if (in.strict && !NearSegment(point(p), point(q), point(x), in.tolerance)) cross(p.ring, x.ring);
  };
  onEdge(e, a, b, f);
  onEdge(e, a, b, c.next);
  onEdge(f, c, d, e);
  onEdge(f, c, d, a.next);
  if (touch) return;
  const int o1 = homara::Orient(a.u, a.v, b.u, b.v, c.u, c.v);
  const int o2 = homara::Orient(a.u, a.v, b.u, b.v, d.u, d.v);
  if (o1 * o2 >= 0) return;
  const int o3 = homara::Orient(c.u, c.v, d.u, d.v, a.u, a.v);
  const int o4 = homara::Orient(c.u, c.v, d.u, d.v, b.u, b.v);
  if (o3 * o4 < 0) cross(a.ring, c.ring);
}

void TOutlineNet::Triage() {
  std::sort(crossings_.begin(), crossings_.end());
  crossings_.erase(std::unique(crossings_.begin(), crossings_.end()), crossings_.end());
  // A hole that crosses itself, the outer boundary or a hole kept before it is left out.
  for (const auto& [a, b] : crossings_)
    if (a == b || a == 0) ringLeftOut_[std::size_t(b)] = 1;
  for (const auto& [a, b] : crossings_)
    if (a != b && a != 0 && !ringLeftOut_[std::size_t(a)]) ringLeftOut_[std::size_t(b)] = 1;
}

bool TOutlineNet::AloneConsistent() {
  // A ring that meets itself must be an outline on its own: lobes that lie on each other could
  // otherwise pass when the edges of another ring happen to cancel theirs.
  std::vector<char> self(ringLeftOut_.size(), 0);
  for (const auto& pairs : {&coincident_, &onEdge_})
    for (const auto& [x, y] : *pairs)
      if (base_[std::size_t(x)].ring == base_[std::size_t(y)].ring)
        self[std::size_t(base_[std::size_t(x)].ring)] = 1;
  for (std::size_t r = 0; r < self.size(); ++r) {
    if (!self[r] || ringLeftOut_[r]) continue;
    const std::vector<char> kept = ringLeftOut_;
    std::fill(ringLeftOut_.begin(), ringLeftOut_.end(), 1);
    ringLeftOut_[r] = 0;
    TNetVerdict verdict = TNetVerdict::Ok;
    const bool consistent = Assemble(verdict) && verdict == TNetVerdict::Ok;
    ringLeftOut_ = kept;
    if (consistent) continue;
    if (r == 0) return false;
    ringLeftOut_[r] = 1;
  }
  return true;
}

bool TOutlineNet::Assemble(TNetVerdict& verdict) {
  TConflict conflict{};
  MergePlaces();
  if (coincident_.empty() && onEdge_.empty()) return true;  // no place holds two corners
  SplitEdges();
  RemoveSpikes();
  if (!CancelEdges(conflict) || !Relink(conflict)) return Resolve(conflict, verdict);
  return true;
}

bool TOutlineNet::Resolve(const TConflict& conflict, TNetVerdict& verdict) {
  const int worst = std::max(conflict.ringA, conflict.ringB);
  if (worst <= 0) {
    verdict = TNetVerdict::OutlineCrosses;
    return true;
  }
  ringLeftOut_[std::size_t(worst)] = 1;
  return false;
}

void TOutlineNet::MergePlaces() {
  // Without corners at one place or on another edge nothing can go wrong that needs the rings
  // again.
  if (coincident_.empty() && onEdge_.empty())
    nodes_.swap(base_);
  else
    nodes_ = base_;
  auto alive = [&](int k) { return !ringLeftOut_[std::size_t(nodes_[std::size_t(k)].ring)]; };
  const int n = static_cast<int>(nodes_.size());
  for (int k = 0; k < n; ++k)
    if (!alive(k)) nodes_[std::size_t(k)].next = nodes_[std::size_t(k)].prev = -1;
  changed_ = std::any_of(ringLeftOut_.begin(), ringLeftOut_.end(), [](char c) { return c != 0; });
  placePoint_.assign(std::size_t(n), -1);
  if (coincident_.empty()) {
    for (int k = 0; k < n; ++k) {
      nodes_[std::size_t(k)].place = k;
      placePoint_[std::size_t(k)] = nodes_[std::size_t(k)].point;
    }
    return;
  }
  parent_.resize(std::size_t(n));
  std::iota(parent_.begin(), parent_.end(), 0);
  for (const auto& [x, y] : coincident_) {
    if (!alive(x) || !alive(y)) continue;
    const int rx = Find(parent_, x), ry = Find(parent_, y);
    if (rx != ry) parent_[std::size_t(std::max(rx, ry))] = std::min(rx, ry);
  }
  for (int k = 0; k < n; ++k) {
    TNetNode& node = nodes_[std::size_t(k)];
    node.place = Find(parent_, k);
    if (node.place == k) placePoint_[std::size_t(k)] = node.point;
  }
  // Corners within the tolerance of each other stand where the first of them does.
  for (TNetNode& node : nodes_)
    node.u = nodes_[std::size_t(node.place)].u, node.v = nodes_[std::size_t(node.place)].v;
}

void TOutlineNet::SplitEdges() {
  std::vector<std::array<int, 2>> splits;
  for (const auto& [edge, corner] : onEdge_)
    if (nodes_[std::size_t(edge)].next >= 0 && nodes_[std::size_t(corner)].next >= 0)
      splits.push_back({edge, nodes_[std::size_t(corner)].place});
  if (splits.empty()) return;
  changed_ = true;
  std::sort(splits.begin(), splits.end());
  splits.erase(std::unique(splits.begin(), splits.end()), splits.end());
  for (std::size_t s = 0; s < splits.size();) {
    const int edge = splits[s][0];
    std::size_t t = s;
    std::vector<int> places;
    while (t < splits.size() && splits[t][0] == edge) places.push_back(splits[t++][1]);
    s = t;
    const TNetNode from = nodes_[std::size_t(edge)];
    const TNetNode& to = nodes_[std::size_t(from.next)];
    // Along the edge, on the axis it moves most on; the corners lie on it exactly.
    const bool alongU = from.u != to.u;
    const bool increasing = alongU ? from.u < to.u : from.v < to.v;
    std::sort(places.begin(), places.end(), [&](int x, int y) {
      const TNetNode &px = nodes_[std::size_t(x)], &py = nodes_[std::size_t(y)];
      const float kx = alongU ? px.u : px.v, ky = alongU ? py.u : py.v;
      return increasing ? kx < ky : kx > ky;
    });
    int last = edge;
    const int end = from.next;
    for (int place : places) {
      TNetNode node = nodes_[std::size_t(place)];
      node.place = place;
      node.ring = from.ring;
      node.prev = last;
      node.next = end;
      const int index = static_cast<int>(nodes_.size());
      nodes_.push_back(node);
      nodes_[std::size_t(last)].next = index;
      nodes_[std::size_t(end)].prev = index;
      last = index;
    }
  }
}

void TOutlineNet::RemoveSpikes() {
  // An edge walked out and straight back along itself encloses nothing: the tip goes, and the
  // corner it returns to is the one it left from. Removing one may expose the next.
  const int n = static_cast<int>(nodes_.size());
  std::vector<int> work;
  for (int k = 0; k < n; ++k)
    if (nodes_[std::size_t(k)].next >= 0) work.push_back(k);
  while (!work.empty()) {
    const int k = work.back();
    work.pop_back();
    TNetNode& x = nodes_[std::size_t(k)];
    if (x.next < 0) continue;
    const int p = x.prev, q = x.next;
    if (nodes_[std::size_t(q)].place == x.place && q != k) {
      // Corners merged into one place in a row: one of them is enough.
      changed_ = true;
      const int after = nodes_[std::size_t(q)].next;
      x.next = after;
      nodes_[std::size_t(after)].prev = k;
      nodes_[std::size_t(q)].next = nodes_[std::size_t(q)].prev = -1;
      if (after == k) x.next = x.prev = -1;
      work.push_back(k);
      continue;
    }
    if (nodes_[std::size_t(p)].place != nodes_[std::size_t(q)].place) continue;
    changed_ = true;
    if (p == q) {  // two corners left: nothing at all
      x.next = x.prev = -1;
      nodes_[std::size_t(p)].next = nodes_[std::size_t(p)].prev = -1;
      continue;
    }
    const int after = nodes_[std::size_t(q)].next;
    nodes_[std::size_t(p)].next = after;
    nodes_[std::size_t(after)].prev = p;
    x.next = x.prev = -1;
    nodes_[std::size_t(q)].next = nodes_[std::size_t(q)].prev = -1;
    work.push_back(p);
    work.push_back(after);
  }
}

bool TOutlineNet::CancelEdges(TConflict& conflict) {
  const int n = static_cast<int>(nodes_.size());
  std::vector<int> count(std::size_t(n), 0);
  for (const TNetNode& node : nodes_)
    if (node.next >= 0) ++count[std::size_t(node.place)];
  struct TEdge {
    int low, high, direction, node;
  };
  std::vector<TEdge> edges;
  for (int k = 0; k < n; ++k) {
    const TNetNode& x = nodes_[std::size_t(k)];
    if (x.next < 0) continue;
    const int a = x.place, b = nodes_[std::size_t(x.next)].place;
    if (count[std::size_t(a)] > 1 && count[std::size_t(b)] > 1)
      edges.push_back({std::min(a, b), std::max(a, b), a < b ? 1 : -1, k});
  }
  std::sort(edges.begin(), edges.end(), [](const TEdge& x, const TEdge& y) {
    return x.low != y.low ? x.low < y.low : (x.high != y.high ? x.high < y.high : x.node < y.node);
  });
  for (std::size_t s = 0; s < edges.size();) {
    std::size_t t = s;
    int sum = 0;
    while (t < edges.size() && edges[t].low == edges[s].low && edges[t].high == edges[s].high)
      sum += edges[t++].direction;
    if (t - s > 1) {
      if (std::abs(sum) > 1) {
        // Two edges on one side of the same stretch: the face would lie there twice.
        conflict = {-1, -1};
        for (std::size_t k = s; k < t; ++k) {
          const int ring = nodes_[std::size_t(edges[k].node)].ring;
          conflict.ringB = std::max(conflict.ringB, ring);
        }
        conflict.ringA = 0;
        return false;
      }
      // Pairs walked in opposite directions cancel; one edge stays when the walk is uneven.
      bool keep = sum != 0;
      for (std::size_t k = s; k < t; ++k) {
        if (keep && edges[k].direction == sum) {
          keep = false;
          continue;
        }
        nodes_[std::size_t(edges[k].node)].next = -1;
      }
      changed_ = true;
    }
    s = t;
  }
  return true;
}

bool TOutlineNet::Relink(TConflict& conflict) {
  const int n = static_cast<int>(nodes_.size());
  // Nodes by place, for the places where more than one stands.
  std::vector<int> head(std::size_t(n), -1), link(std::size_t(n), -1), count(std::size_t(n), 0);
  for (int k = 0; k < n; ++k) {
    const TNetNode& x = nodes_[std::size_t(k)];
    if (x.prev < 0 && x.next < 0) continue;
    ++count[std::size_t(x.place)];
  }
  for (int k = n - 1; k >= 0; --k) {
    const TNetNode& x = nodes_[std::size_t(k)];
    if ((x.prev < 0 && x.next < 0) || count[std::size_t(x.place)] < 2) continue;
    link[std::size_t(k)] = head[std::size_t(x.place)];
    head[std::size_t(x.place)] = k;
  }
  struct TDirection {
    float u, v;
    int node;
    bool out;
  };
  std::vector<TDirection> around;
  for (int place = 0; place < n; ++place) {
    if (head[std::size_t(place)] < 0) continue;
    around.clear();
    for (int k = head[std::size_t(place)]; k >= 0; k = link[std::size_t(k)]) {
      const TNetNode& x = nodes_[std::size_t(k)];
      if (x.next >= 0)
        around.push_back({nodes_[std::size_t(x.next)].u, nodes_[std::size_t(x.next)].v, k, true});
      if (x.prev >= 0 && nodes_[std::size_t(x.prev)].next == k)
        around.push_back({nodes_[std::size_t(x.prev)].u, nodes_[std::size_t(x.prev)].v, x.prev, false});
    }
    const TNetNode& at = nodes_[std::size_t(place)];
    auto fail = [&] {
      conflict = {0, -1};
      for (const TDirection& d : around)
        conflict.ringB = std::max(conflict.ringB, nodes_[std::size_t(d.node)].ring);
      return false;
    };
    std::size_t outs = 0;
    for (const TDirection& d : around) outs += d.out;
    if (outs * 2 != around.size()) return fail();
    if (around.size() == 2) {
      const int in = around[0].out ? around[1].node : around[0].node;
      const int out = around[0].out ? around[0].node : around[1].node;
      nodes_[std::size_t(in)].next = out;
      nodes_[std::size_t(out)].prev = in;
    } else if (!around.empty()) {
      bool tie = false;
      std::sort(around.begin(), around.end(), [&](const TDirection& x, const TDirection& y) {
        const int hx = Half(double(x.u) - at.u, double(x.v) - at.v);
        const int hy = Half(double(y.u) - at.u, double(y.v) - at.v);
        if (hx != hy) return hx < hy;
        const int o = homara::Orient(at.u, at.v, x.u, x.v, y.u, y.v);
        if (o == 0 && (x.u != y.u || x.v != y.v || x.node != y.node)) tie = true;
        return o > 0;
      });
      // Counter-clockwise the directions must alternate: an edge out, then the edge in whose
      // face lies between them.
      const std::size_t m = around.size();
      std::size_t start = around[0].out ? 0 : 1;
      for (std::size_t k = 0; k < m; ++k)
        if (around[k].out != ((k + m - start) % 2 == 0)) tie = true;
      if (tie) return fail();
      for (std::size_t k = 0; k < m; ++k) {
        if (around[k].out) continue;
        const int in = around[k].node, out = around[(k + m - 1) % m].node;
        nodes_[std::size_t(in)].next = out;
        nodes_[std::size_t(out)].prev = in;
      }
    }
    // Nodes left without an edge out are gone.
    for (int k = head[std::size_t(place)]; k >= 0; k = link[std::size_t(k)])
      if (nodes_[std::size_t(k)].next < 0) nodes_[std::size_t(k)].prev = -1;
  }
  return true;
}

}  // namespace homara
