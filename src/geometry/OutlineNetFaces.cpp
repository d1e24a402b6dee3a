// See OutlineNet.h. This half decides which cycles bound the face, joins each hole to the face
// around it by a bridge and splits the face along the constraint segments. A hole's side is
// found from a corner it sees to its left (lower in u, then v): that corner's cycles are already
// known, so one pass in that order settles every cycle.
#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/ExactPredicates.h"
#include "geometry/OutlineNet.h"

namespace homara {

namespace {

constexpr int kUnknown = std::numeric_limits<int>::min();

bool Before(const TNetNode& a, const TNetNode& b) { return a.u < b.u || (a.u == b.u && a.v < b.v); }

bool Crosses(const TNetNode& a, const TNetNode& b, const TNetNode& c, const TNetNode& d) {
  const int o1 = Orient(a.u, a.v, b.u, b.v, c.u, c.v), o2 = Orient(a.u, a.v, b.u, b.v, d.u, d.v);
  if (o1 * o2 >= 0) return false;
  const int o3 = Orient(c.u, c.v, d.u, d.v, a.u, a.v), o4 = Orient(c.u, c.v, d.u, d.v, b.u, b.v);
  return o3 * o4 < 0;
}

bool Same(const TNetNode& a, const TNetNode& b) { return a.u == b.u && a.v == b.v; }

// Counter-clockwise angle order around o, starting at the direction of ref: whether a comes
// before b.
bool AngleBefore(const TNetNode& o, const TNetNode& ref, const TNetNode& a, const TNetNode& b) {
  auto half = [&](const TNetNode& x) {
    const int side = Orient(o.u, o.v, ref.u, ref.v, x.u, x.v);
    if (side > 0) return 0;
    if (side < 0) return 1;
    // On the line of ref: its own direction first, the opposite one starts the second half.
    const double dot =
        (double(ref.u) - o.u) * (double(x.u) - o.u) + (double(ref.v) - o.v) * (double(x.v) - o.v);
    return dot > 0 ? -1 : 1;
  };
  const int ha = half(a), hb = half(b);
  if (ha != hb) return ha < hb;
  return Orient(o.u, o.v, a.u, a.v, b.u, b.v) > 0;
}

}  // namespace

void TOutlineNet::TraceCycles() {
  const int n = static_cast<int>(nodes_.size());
  cycleMin_.clear(), cycleSign_.clear(), cycleOuter_.clear();
  for (TNetNode& node : nodes_) node.cycle = -1;
  for (int k = 0; k < n; ++k) {
    if (nodes_[std::size_t(k)].next < 0 || nodes_[std::size_t(k)].cycle >= 0) continue;
    const int id = static_cast<int>(cycleMin_.size());
    int low = k;
    bool outer = false;
    int x = k;
    do {
      TNetNode& node = nodes_[std::size_t(x)];
      node.cycle = id;
      outer = outer || node.ring == 0;
      if (Before(node, nodes_[std::size_t(low)])) low = x;
      x = node.next;
    } while (x != k);
    cycleMin_.push_back(low);
    cycleSign_.push_back(Orient(nodes_[std::size_t(low)].prev, low, nodes_[std::size_t(low)].next));
    cycleOuter_.push_back(outer);
  }
}

void TOutlineNet::ListPlaces() {
  const int n = static_cast<int>(nodes_.size());
  placeHead_.assign(std::size_t(n), -1);
  nextAtPlace_.assign(std::size_t(n), -1);
  pointPlace_.assign(input_->points.size(), -1);
  for (int k = n - 1; k >= 0; --k) {
    const TNetNode& x = nodes_[std::size_t(k)];
    if (x.next < 0) continue;
    nextAtPlace_[std::size_t(k)] = placeHead_[std::size_t(x.place)];
    placeHead_[std::size_t(x.place)] = k;
    pointPlace_[std::size_t(x.point)] = x.place;
  }
}

void TOutlineNet::BuildGrid() {
  if (!changed_) return;  // the edges are those the rings were analysed with
  grid_.BuildSegments(static_cast<int>(nodes_.size()),
                      [&](int k, double& u0, double& v0, double& u1, double& v1) {
                        const TNetNode& a = nodes_[std::size_t(k)];
                        if (a.next < 0) return false;
                        const TNetNode& b = nodes_[std::size_t(a.next)];
                        u0 = a.u, v0 = a.v, u1 = b.u, v1 = b.v;
                        return true;
                      });
}

int TOutlineNet::NodeAt(int place, float u, float v) const {
  for (int k = placeHead_[std::size_t(place)]; k >= 0; k = nextAtPlace_[std::size_t(k)])
    if (nodes_[std::size_t(k)].next >= 0 && InSector(k, u, v)) return k;
  return -1;
}

int TOutlineNet::RegionOfGap(int place, float u, float v) const {
  // Outside every node's angle: the gap belongs to the right side of the edge that comes in
  // first clockwise from the direction.
  TNetNode target;
  target.u = u, target.v = v;
  const TNetNode& at = nodes_[std::size_t(place)];
  int best = -1;
  for (int k = placeHead_[std::size_t(place)]; k >= 0; k = nextAtPlace_[std::size_t(k)]) {
    if (nodes_[std::size_t(k)].next < 0) continue;
    if (best < 0 || AngleBefore(at, target, nodes_[std::size_t(nodes_[std::size_t(best)].prev)],
                                nodes_[std::size_t(nodes_[std::size_t(k)].prev)]))
      best = k;
  }
  return best;
}

bool TOutlineNet::Clear(int a, int b, const std::vector<std::array<int, 2>>& extra) const {
  const TNetNode &pa = nodes_[std::size_t(a)], &pb = nodes_[std::size_t(b)];
  bool clear = true;
  grid_.ForSegmentCells(pa.u, pa.v, pb.u, pb.v, [&](TCellGrid::TKey key) {
    if (!clear) return;
    for (int k : grid_.Items(key)) {
      const TNetNode& p = nodes_[std::size_t(k)];
      if (p.next < 0) continue;
      const TNetNode& q = nodes_[std::size_t(p.next)];
      // A corner on the segment, or nearer to it than the tolerance, stands in its way.
      if (!Close(p, pa) && !Close(p, pb) && Near(p, pa, pb)) {
        clear = false;
        return;
      }
      if (Same(p, pa) || Same(p, pb) || Same(q, pa) || Same(q, pb)) continue;
      if (Crosses(pa, pb, p, q)) {
        clear = false;
        return;
      }
    }
  });
  if (!clear) return false;
  for (const auto& [x, y] : extra) {
    const TNetNode &p = nodes_[std::size_t(x)], &q = nodes_[std::size_t(y)];
    if (Same(p, pa) || Same(p, pb) || Same(q, pa) || Same(q, pb)) continue;
    if (Crosses(pa, pb, p, q)) return false;
  }
  return true;
}

bool TOutlineNet::FindWitness(int h, const std::vector<std::array<int, 2>>& extra, int& m) const {
  const TNetNode& at = nodes_[std::size_t(h)];
  // The nearest edge the ray from the corner to the left meets, as earcut finds it: the end
  // further left, or a corner inside the triangle it spans that is seen at a smaller angle.
  TNetNode far = at;
  far.u = std::nextafter(float(minU_), -std::numeric_limits<float>::infinity());
  double bestU = -std::numeric_limits<double>::infinity();
  int candidate = -1;
  bool exact = false;
  const std::int64_t row = grid_.Row(at.v);
  for (std::int64_t column = grid_.Column(at.u); column >= 0; --column) {
    if (bestU >= grid_.MinU() + double(column + 1) * grid_.CellSize()) break;
    for (int k : grid_.Items(grid_.Key(column, row))) {
      const TNetNode& p = nodes_[std::size_t(k)];
      if (p.next < 0) continue;
      const TNetNode& q = nodes_[std::size_t(p.next)];
      if (p.place == at.place || q.place == at.place) continue;
      const int op = homara::Orient(at.u, at.v, far.u, far.v, p.u, p.v);
      const int oq = homara::Orient(at.u, at.v, far.u, far.v, q.u, q.v);
      if (op * oq > 0) continue;
      if (op != 0 || oq != 0) {
        const int oa = homara::Orient(p.u, p.v, q.u, q.v, at.u, at.v),
                  of = homara::Orient(p.u, p.v, q.u, q.v, far.u, far.v);
        if (oa * of > 0) continue;
      } else if (std::max(p.u, q.u) >= at.u) {
        continue;
      }
      double hit;
      int end = -1;
      if (op == 0 && (oq != 0 || p.u >= q.u)) {
        hit = p.u, end = k;
      } else if (oq == 0) {
        hit = q.u, end = p.next;
      } else {
        hit = p.u + (double(at.v) - p.v) * (double(q.u) - p.u) / (double(q.v) - p.v);
        end = p.u < q.u ? k : p.next;
      }
      if (hit > bestU) bestU = hit, candidate = end, exact = op == 0 || oq == 0;
    }
  }
  if (candidate < 0) return false;
  if (!exact) {
    // Corners inside the triangle (corner, hit, candidate) may hide the candidate.
    const TNetNode& c = nodes_[std::size_t(candidate)];
    const double hu = bestU, hv = at.v;
    auto side = [](double au, double av, double bu, double bv, double pu, double pv) {
      const double o = (bu - au) * (pv - av) - (bv - av) * (pu - au);
      return (o > 0) - (o < 0);
    };
    const int turn = side(at.u, at.v, hu, hv, c.u, c.v);
    double bestTan = std::numeric_limits<double>::infinity(), bestDistance = 0;
    auto consider = [&](int k) {
      const TNetNode& s = nodes_[std::size_t(k)];
      if (s.next < 0 || s.place == at.place || !(s.u < at.u)) return;
      if (side(at.u, at.v, hu, hv, s.u, s.v) * turn < 0 || side(hu, hv, c.u, c.v, s.u, s.v) * turn < 0 ||
          side(c.u, c.v, at.u, at.v, s.u, s.v) * turn < 0)
        return;
      const double du = double(at.u) - s.u, dv = std::fabs(double(s.v) - at.v);
      const double tangent = dv / du;
      if (tangent < bestTan || (tangent == bestTan && du < bestDistance))
        bestTan = tangent, bestDistance = du, candidate = k;
    };
    const double u0 = std::min(double(c.u), hu), v0 = std::min(double(c.v), hv),
                 v1 = std::max(double(c.v), hv);
    if (grid_.BoxCells(u0, v0, at.u, v1) > double(nodes_.size())) {
      for (std::size_t k = 0; k < nodes_.size(); ++k) consider(static_cast<int>(k));
    } else {
      grid_.ForBoxCells(u0, v0, at.u, v1, [&](TCellGrid::TKey key) {
        for (int k : grid_.Items(key)) consider(k);
      });
    }
  }
  if (Clear(h, candidate, extra)) {
    m = candidate;
    return true;
  }
  // Rounding chose a corner that is not seen: try the corners to the left, nearest first.
  std::vector<std::pair<double, int>> near;
  for (std::size_t k = 0; k < nodes_.size(); ++k) {
    const TNetNode& s = nodes_[k];
    if (s.next < 0 || s.place == at.place || !Before(s, at) || placeHead_[std::size_t(s.place)] != int(k))
      continue;
    const double du = double(s.u) - at.u, dv = double(s.v) - at.v;
    near.push_back({du * du + dv * dv, static_cast<int>(k)});
  }
  std::sort(near.begin(), near.end());
  for (const auto& [distance, k] : near)
    if (Clear(h, k, extra)) {
      m = k;
      return true;
    }
  return false;
}

bool TOutlineNet::Alone(int k) const {
  const int place = nodes_[std::size_t(k)].place;
  for (int x = placeHead_[std::size_t(place)]; x >= 0; x = nextAtPlace_[std::size_t(x)])
    if (x != k && nodes_[std::size_t(x)].next >= 0) return false;
  return true;
}

int TOutlineNet::RegionWeight(int h, int m) const {
  // Inside a node's angle at the witness: that node's cycle; in a gap between them: outside the
  // cycle of the edge that comes in first clockwise.
  const TNetNode& at = nodes_[std::size_t(h)];
  const int place = nodes_[std::size_t(m)].place;
  const int k = NodeAt(place, at.u, at.v);
  const int from = k >= 0 ? k : RegionOfGap(place, at.u, at.v);
  const int known = from < 0 ? kUnknown : cycleWeight_[std::size_t(nodes_[std::size_t(from)].cycle)];
  return known == kUnknown ? 0 : known - (k < 0 ? 1 : 0);
}

void TOutlineNet::ValidateCycles() {
  const int cycles = static_cast<int>(cycleMin_.size());
  cycleWeight_.assign(std::size_t(cycles), kUnknown);
  ringConfirmed_.assign(ringLeftOut_.size(), 0);
  std::vector<int> order(static_cast<std::size_t>(cycles));
  for (int c = 0; c < cycles; ++c) order[std::size_t(c)] = c;
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    const TNetNode &x = nodes_[std::size_t(cycleMin_[std::size_t(a)])],
                   &y = nodes_[std::size_t(cycleMin_[std::size_t(b)])];
    if (x.u != y.u || x.v != y.v) return Before(x, y);
    return cycleSign_[std::size_t(a)] < cycleSign_[std::size_t(b)];  // holes first
  });
  auto rings = [&](int c, auto&& visit) {
    const int start = cycleMin_[std::size_t(c)];
    int x = start;
    do {
      visit(nodes_[std::size_t(x)].ring);
      x = nodes_[std::size_t(x)].next;
    } while (x != start);
  };
  const std::vector<std::array<int, 2>> none;
  for (int c : order) {
    const int sign = cycleSign_[std::size_t(c)];
    int weight = 0;
    if (sign > 0 && cycleOuter_[std::size_t(c)]) {
      weight = 1;
      // A lobe of the outline lying inside the face drawn by another lobe covers it twice: the
      // outline overlaps itself. A lobe whose lowest corner is shared starts in its own sector
      // there, which the merging already keeps apart from the others'.
      const int h = cycleMin_[std::size_t(c)];
      int m = -1;
      if (Alone(h) && FindWitness(h, none, m) && RegionWeight(h, m) > 0) outerCrosses_ = true;
    } else if (sign > 0) {
      // A pocket closed off by a hole that touches itself: part of the face when the hole is.
      bool confirmed = true;
      rings(c, [&](int r) { confirmed = confirmed && (r < 0 || ringConfirmed_[std::size_t(r)]); });
      weight = confirmed ? 1 : 0;
    } else if (sign < 0) {
      const int h = cycleMin_[std::size_t(c)];
      int m = -1;
      if (FindWitness(h, none, m)) {
        weight = RegionWeight(h, m);
        if (weight == 1) bridges_.push_back({h, nodes_[std::size_t(m)].place});
      }
    }
    cycleWeight_[std::size_t(c)] = weight;
    if (weight == 1)
      rings(c, [&](int r) {
        if (r >= 0) ringConfirmed_[std::size_t(r)] = 1;
      });
  }
  const int n = static_cast<int>(nodes_.size());
  faceNode_.assign(std::size_t(n), 0);
  for (int k = 0; k < n; ++k) {
    const TNetNode& x = nodes_[std::size_t(k)];
    if (x.next < 0) continue;
    const bool face = cycleWeight_[std::size_t(x.cycle)] == 1;
    faceNode_[std::size_t(k)] = face;
    if (face || cycleSign_[std::size_t(x.cycle)] == 0) continue;  // a flat cycle loses nothing
    if (x.ring == 0)
      outerIncomplete_ = true;
    else if (x.ring > 0)
      ringLeftOut_[std::size_t(x.ring)] = 1;
  }
}

bool TOutlineNet::Joined(int a, int b) const {
  for (int k = placeHead_[std::size_t(a)]; k >= 0; k = nextAtPlace_[std::size_t(k)]) {
    const TNetNode& x = nodes_[std::size_t(k)];
    if (x.next < 0) continue;
    if (faceNode_[std::size_t(k)] && nodes_[std::size_t(x.next)].place == b) return true;
    if (faceNode_[std::size_t(x.prev)] && nodes_[std::size_t(x.prev)].place == b) return true;
  }
  return false;
}

void TOutlineNet::ValidateConstraints() {
  const auto& constraints = input_->constraints;
  for (std::size_t i = 0; i < constraints.size(); ++i) {
    const auto [pa, pb] = constraints[i];
    if (pa < 0 || pb < 0 || std::size_t(pa) >= pointPlace_.size() || std::size_t(pb) >= pointPlace_.size())
      continue;
    const int a = pointPlace_[std::size_t(pa)], b = pointPlace_[std::size_t(pb)];
    if (a < 0 || b < 0 || a == b) continue;
    const std::array<int, 2> pair{std::min(a, b), std::max(a, b)};
    const bool twice = std::find(accepted_.begin(), accepted_.end(), pair) != accepted_.end();
    if (Joined(a, b) || twice) {
      constraintKept_[i] = 1;
      continue;
    }
    const TNetNode& to = nodes_[std::size_t(b)];
    const int k = NodeAt(a, to.u, to.v);
    if (k < 0 || !faceNode_[std::size_t(k)] || !Clear(a, b, accepted_)) continue;
    accepted_.push_back(pair);
    acceptedConstraint_.push_back(static_cast<int>(i));
  }
}

int TOutlineNet::Split(int a, int b) {
  // Earcut's split: a and b are joined both ways, a copy of each carries the other side.
  const int a2 = static_cast<int>(nodes_.size()), b2 = a2 + 1;
  TNetNode na = nodes_[std::size_t(a)], nb = nodes_[std::size_t(b)];
  const int an = na.next, bp = nb.prev;
  nodes_.push_back(na);
  nodes_.push_back(nb);
  nodes_[std::size_t(a)].next = b;
  nodes_[std::size_t(b)].prev = a;
  nodes_[std::size_t(a2)].next = an;
  nodes_[std::size_t(an)].prev = a2;
  nodes_[std::size_t(b2)].next = a2;
  nodes_[std::size_t(a2)].prev = b2;
  nodes_[std::size_t(bp)].next = b2;
  nodes_[std::size_t(b2)].prev = bp;
  nodes_[std::size_t(a)].ring = -1;
  nodes_[std::size_t(b2)].ring = -1;
  for (int k : {a2, b2}) {
    const int place = nodes_[std::size_t(k)].place;
    nextAtPlace_.push_back(placeHead_[std::size_t(place)]);
    placeHead_[std::size_t(place)] = k;
    faceNode_.push_back(1);
  }
  return a2;
}

void TOutlineNet::BridgeHoles() {
  std::vector<std::array<int, 2>> extra = accepted_;
  for (const auto& [h, place] : bridges_) {
    int m = placeHead_[std::size_t(place)];
    const TNetNode at = nodes_[std::size_t(h)];  // a copy: splitting grows the nodes
    auto bridge = [&](int target) {
      const TNetNode& to = nodes_[std::size_t(target)];
      const int a = NodeAt(to.place, at.u, at.v), b = NodeAt(at.place, to.u, to.v);
      if (a < 0 || b < 0 || !faceNode_[std::size_t(a)] || !faceNode_[std::size_t(b)]) return false;
      if (nodes_[std::size_t(a)].cycle == nodes_[std::size_t(b)].cycle && nodes_[std::size_t(a)].cycle >= 0)
        return false;
      if (!Clear(a, b, extra)) return false;
      const int copy = Split(a, b);
      extra.push_back({a, b});
      // The hole's nodes, from b round to the copy of a, now belong to the cycle around it.
      const int from = nodes_[std::size_t(b)].cycle, into = nodes_[std::size_t(a)].cycle;
      for (int x = b; x != copy; x = nodes_[std::size_t(x)].next)
        if (nodes_[std::size_t(x)].cycle == from) nodes_[std::size_t(x)].cycle = into;
      return true;
    };
    if (bridge(m)) continue;
    if (FindWitness(h, extra, m) && bridge(m)) continue;
    // No bridge: the hole's cycle cannot be cut as it stands.
    int x = h;
    do {
      faceNode_[std::size_t(x)] = 0;
      if (nodes_[std::size_t(x)].ring > 0) ringLeftOut_[std::size_t(nodes_[std::size_t(x)].ring)] = 1;
      if (nodes_[std::size_t(x)].ring == 0) outerIncomplete_ = true;
      x = nodes_[std::size_t(x)].next;
    } while (x != h);
  }
}

void TOutlineNet::SplitConstraints() {
  for (std::size_t i = 0; i < accepted_.size(); ++i) {
    const auto [a, b] = accepted_[i];
    if (Joined(a, b)) {  // a bridge took the same way
      constraintKept_[std::size_t(acceptedConstraint_[i])] = 1;
      continue;
    }
    const TNetNode pa = nodes_[std::size_t(a)], pb = nodes_[std::size_t(b)];
    const int x = NodeAt(a, pb.u, pb.v), y = NodeAt(b, pa.u, pa.v);
    if (x < 0 || y < 0 || !faceNode_[std::size_t(x)] || !faceNode_[std::size_t(y)]) continue;
    Split(x, y);
    constraintKept_[std::size_t(acceptedConstraint_[i])] = 1;
  }
}

void TOutlineNet::CollectFaces() {
  std::vector<char> seen(nodes_.size(), 0);
  for (std::size_t k = 0; k < nodes_.size(); ++k) {
    if (seen[k] || nodes_[k].next < 0 || !faceNode_[k]) continue;
    int x = static_cast<int>(k);
    do {
      seen[std::size_t(x)] = 1;
      x = nodes_[std::size_t(x)].next;
    } while (x != static_cast<int>(k));
    faces_.push_back(static_cast<int>(k));
  }
}

}  // namespace homara
