// See EarClipper.h.
#include "geometry/EarClipper.h"

#include <algorithm>
#include <limits>

#include <cmath>

#include "geometry/ExactPredicates.h"

namespace homara {

bool TEarClipper::Run(std::vector<TNetNode>& nodes, std::span<const int> faces, float tolerance,
                      std::vector<std::array<int, 3>>& triangles) {
  nodes_ = &nodes;
  slack_ = std::isfinite(tolerance) && tolerance > 0 ? 0.5 * tolerance : 0.0;
  const std::size_t n = nodes.size();
  candidate_.assign(n, 0);
  touched_.assign(n, -1);
  queued_.assign(n, -1);
  gridded_.clear();
  entries_.clear();
  live_ = 0;
  later_.clear();
  for (int start : faces) {
    int k = start;
    do {
      const TNetNode& x = nodes[std::size_t(k)];
      if (Orient(x.prev, k, x.next) <= 0) candidate_[std::size_t(k)] = 1, ++live_;
      k = x.next;
    } while (k != start);
  }
  BuildIndex();
  bool complete = true;
  for (int start : faces) complete = Clip(start, triangles) && complete;
  return complete;
}

void TEarClipper::BuildIndex() {
  const std::vector<TNetNode>& n = *nodes_;
  std::vector<int> found;
  if (gridded_.empty()) {
    gridded_.assign(n.size(), 0);
    for (std::size_t k = 0; k < n.size(); ++k)
      if (candidate_[k]) found.push_back(static_cast<int>(k));
  } else {
    // Again: the candidates among those listed so far.
    for (const TEntry& e : entries_) {
      gridded_[std::size_t(e.node)] = 0;
      if (candidate_[std::size_t(e.node)]) found.push_back(e.node);
    }
    for (int k : later_)
      if (candidate_[std::size_t(k)]) found.push_back(k);
  }
  dead_ = 0;
  wasted_ = 0;
  box_ = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  for (int k : found) {
    const TNetNode& x = n[std::size_t(k)];
    gridded_[std::size_t(k)] = 1;
    box_ = {std::min(box_[0], x.u), std::min(box_[1], x.v), std::max(box_[2], x.u), std::max(box_[3], x.v)};
  }
  later_.clear();
  entries_.clear();
  cellStart_.assign(2, 0);
  columns_ = rows_ = 1;
  if (found.empty()) return;
  // About two cells a candidate over the candidates' own box.
  const double width = double(box_[2]) - box_[0], height = double(box_[3]) - box_[1];
  const double cells = 2.0 * double(found.size());
  const double extent = std::max(width, height);
  cellSize_ = width > 0 && height > 0 ? std::sqrt(width * height / cells) : extent / cells;
  cellSize_ = std::max(cellSize_, extent / cells);
  if (!(cellSize_ > 0) || !std::isfinite(cellSize_)) cellSize_ = 1;
  columns_ = std::clamp(static_cast<int>(width / cellSize_) + 1, 1, static_cast<int>(cells) + 1);
  rows_ = std::clamp(static_cast<int>(height / cellSize_) + 1, 1, static_cast<int>(cells) + 1);
  cellStart_.assign(std::size_t(columns_) * std::size_t(rows_) + 1, 0);
  for (int k : found) ++cellStart_[std::size_t(Cell(n[std::size_t(k)].u, n[std::size_t(k)].v)) + 1];
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  entries_.resize(found.size());
  std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (int k : found) {
    const TNetNode& x = n[std::size_t(k)];
    entries_[std::size_t(fill[std::size_t(Cell(x.u, x.v))]++)] = {x.u, x.v, k};
  }
}

bool TEarClipper::Span(const TNetNode& a, const TNetNode& b, const TNetNode& c, double low, double high,
                       double& from, double& to) {
  // The triangle cut to the band low <= v <= high: its corners in the band and where its edges
  // cross the band's lines. A little slack keeps rounding from losing a candidate on the edge.
  from = std::numeric_limits<double>::infinity(), to = -from;
  const TNetNode* corners[3] = {&a, &b, &c};
  const double slack = 1e-9 * (std::fabs(low) + std::fabs(high) + 1);
  for (int i = 0; i < 3; ++i) {
    const TNetNode& p = *corners[i];
    const TNetNode& q = *corners[(i + 1) % 3];
    if (p.v >= low - slack && p.v <= high + slack)
      from = std::min(from, double(p.u)), to = std::max(to, double(p.u));
    if (p.v == q.v) continue;
    for (double line : {low, high}) {
      const double t = (line - p.v) / (double(q.v) - p.v);
      if (t < 0 || t > 1) continue;
      const double u = p.u + t * (double(q.u) - p.u);
      from = std::min(from, u), to = std::max(to, u);
    }
  }
  if (from > to) return false;
  const double pad = 1e-9 * (std::fabs(from) + std::fabs(to) + 1) + 1e-6 * (to - from);
  from -= pad, to += pad;
  return true;
}

int TEarClipper::Column(double u) const {
  const double c = (u - box_[0]) / cellSize_;
  return !(c > 0) ? 0 : (c >= columns_ ? columns_ - 1 : static_cast<int>(c));
}

int TEarClipper::Row(double v) const {
  const double r = (v - box_[1]) / cellSize_;
  return !(r > 0) ? 0 : (r >= rows_ ? rows_ - 1 : static_cast<int>(r));
}

void TEarClipper::Unlink(int k) {
  std::vector<TNetNode>& n = *nodes_;
  TNetNode& x = n[std::size_t(k)];
  n[std::size_t(x.prev)].next = x.next;
  n[std::size_t(x.next)].prev = x.prev;
  x.next = x.prev = -1;
  Mark(k, false);
}

void TEarClipper::Mark(int k, bool candidate) {
  if (bool(candidate_[std::size_t(k)]) == candidate) return;
  candidate_[std::size_t(k)] = candidate;
  live_ += candidate ? 1 : -1;
  if (gridded_[std::size_t(k)]) dead_ += candidate ? -1 : 1;
}

void TEarClipper::Update(int k) {
  // Cutting an ear only turns its neighbours further left; removing a fold may not.
  const TNetNode& x = (*nodes_)[std::size_t(k)];
  const bool left = Orient(x.prev, k, x.next) > 0;
  const bool was = candidate_[std::size_t(k)];
  Mark(k, !left);
  if (!left && !was && !gridded_[std::size_t(k)]) later_.push_back(k);
  // Entries of corners cut off or turned left pile up where ears keep growing (a fan along a
  // comb's base): rebuilt without them once they outnumber the rest or cost more to pass over
  // than a rebuild.
  if (later_.size() > 64 + entries_.size() / 4 || dead_ > live_ + 64 ||
      (dead_ > 0 && wasted_ > 64 + static_cast<long>(entries_.size())))
    BuildIndex();
}

bool TEarClipper::IsEar(int b) const {
  const TNetNode& x = (*nodes_)[std::size_t(b)];
  const int a = x.prev, c = x.next;
  if (Orient(a, b, c) <= 0) return false;
  const std::vector<TNetNode>& n = *nodes_;
  const TNetNode &pa = n[std::size_t(a)], &pb = n[std::size_t(b)], &pc = n[std::size_t(c)];
  if (!flat_ && slack_ > 0) {
    const double du = double(pc.u) - pa.u, dv = double(pc.v) - pa.v;
    const double cross = (double(pb.u) - pa.u) * dv - (double(pb.v) - pa.v) * du;
    if (cross * cross <= slack_ * slack_ * (du * du + dv * dv)) return false;
  }
  if (live_ == 0) return true;
  const float u0 = std::min({pa.u, pb.u, pc.u}), u1 = std::max({pa.u, pb.u, pc.u});
  const float v0 = std::min({pa.v, pb.v, pc.v}), v1 = std::max({pa.v, pb.v, pc.v});
  auto blocks = [&](int k) {
    if (!candidate_[std::size_t(k)]) {
      ++wasted_;
      return false;
    }
    if (k == a || k == c || Same(k, a) || Same(k, b) || Same(k, c)) return false;
    const TNetNode& p = n[std::size_t(k)];
    return homara::Orient(pa.u, pa.v, pb.u, pb.v, p.u, p.v) >= 0 &&
           homara::Orient(pb.u, pb.v, pc.u, pc.v, p.u, p.v) >= 0 &&
           homara::Orient(pc.u, pc.v, pa.u, pa.v, p.u, p.v) >= 0;
  };
  if (u1 >= box_[0] && u0 <= box_[2] && v1 >= box_[1] && v0 <= box_[3]) {
    // Row by row, only the stretch of cells the triangle itself covers in the row's band: a
    // long thin ear (a fan along a comb's base) passes over the candidates beside it.
    const int r0 = Row(v0), r1 = Row(v1), c0 = Column(u0), c1 = Column(u1);
    const bool narrow = c1 - c0 < 4;
    for (int r = r0; r <= r1; ++r) {
      int first = c0, last = c1;
      if (!narrow) {
        const double low = std::max({double(v0), double(box_[1]), box_[1] + r * cellSize_});
        const double high = std::min({double(v1), double(box_[3]), box_[1] + (r + 1) * cellSize_});
        double from, to;
        if (!Span(pa, pb, pc, low, high, from, to)) continue;
        first = std::max(c0, Column(from)), last = std::min(c1, Column(to));
      }
      const std::size_t row = std::size_t(r) * std::size_t(columns_);
      for (int i = cellStart_[row + std::size_t(first)], end = cellStart_[row + std::size_t(last) + 1];
           i < end; ++i) {
        const TEntry& e = entries_[std::size_t(i)];
        if (e.u >= u0 && e.u <= u1 && e.v >= v0 && e.v <= v1 && blocks(e.node)) return false;
      }
    }
  }
  for (int k : later_)
    if (blocks(k)) return false;
  return true;
}

bool TEarClipper::Flat(int start) const {
  const std::vector<TNetNode>& n = *nodes_;
  const int second = n[std::size_t(start)].next;
  for (int k = n[std::size_t(second)].next; k != start; k = n[std::size_t(k)].next)
    if (Orient(start, second, k) != 0) return false;
  return true;
}

bool TEarClipper::Unfold(int k) {
  std::vector<TNetNode>& n = *nodes_;
  const int p = n[std::size_t(k)].prev, q = n[std::size_t(k)].next;
  if (p == q || !Same(p, q)) return false;
  // The outline goes out to k and straight back: no area, and q stands where p does.
  Unlink(k);
  Unlink(q);
  Update(p);
  Update(n[std::size_t(p)].next);
  return true;
}

bool TEarClipper::Clip(int start, std::vector<std::array<int, 3>>& triangles) {
  // Ears wait in rounds, in the order of the outline. Cutting one changes only its neighbours:
  // another corner's triangle loses no candidate when a corner that turns left goes, and one
  // that a candidate stops being one for still holds a candidate then. So only the neighbours
  // are tested again, in the next round; an ear whose neighbour was cut in this round waits for
  // the next one too, which cuts every other corner of a convex run, as earcut does, rather than
  // a fan.
  std::vector<TNetNode>& n = *nodes_;
  std::vector<int> now, later;
  int round = 0;
  // Once per round at most: a corner met again in the round it was queued in (the apex of a
  // fan, touched by every cut) would otherwise pile up a copy per round.
  auto queue = [&](int k) {
    if (queued_[std::size_t(k)] == round + 1) return;
    queued_[std::size_t(k)] = round + 1;
    later.push_back(k);
  };
  auto lap = [&](int from) {
    int k = from;
    do {
      now.push_back(k);
      k = n[std::size_t(k)].next;
    } while (k != from);
  };
  int handle = start;
  lap(handle);
  std::size_t at = 0;
  bool stuck = false;  // a lap allowing nearly flat ears found none
  flat_ = false;
  while (n[std::size_t(handle)].prev != n[std::size_t(handle)].next) {
    if (at == now.size()) {
      now.swap(later);
      later.clear();
      at = 0;
      ++round;
      if (!now.empty()) continue;
      // No ear left: what is left may enclose nothing, or hide a fold.
      std::vector<int> ring;
      int k = handle;
      do {
        ring.push_back(k);
        k = n[std::size_t(k)].next;
      } while (k != handle);
      if (Flat(handle)) {
        for (int x : ring) Unlink(x);
        return true;
      }
      bool unfolded = false;
      for (int x : ring)
        if (n[std::size_t(x)].next >= 0 && Unfold(x)) unfolded = true;
      handle = -1;
      for (int x : ring)
        if (n[std::size_t(x)].next >= 0) handle = x;
      if (handle < 0) return true;
      // Nearly flat ears are the last resort; a lap that cuts nothing even then ends it.
      if (!unfolded) {
        if (flat_ && stuck) return false;
        stuck = flat_;
        flat_ = true;
      }
      lap(handle);
      continue;
    }
    const int ear = now[at++];
    if (n[std::size_t(ear)].next < 0) continue;
    if (touched_[std::size_t(ear)] == round) {
      queue(ear);
      continue;
    }
    if (!IsEar(ear)) continue;
    stuck = false;
    const int prev = n[std::size_t(ear)].prev, next = n[std::size_t(ear)].next;
    triangles.push_back({prev, ear, next});
    Unlink(ear);
    Update(prev);
    Update(next);
    // A cut may leave a corner whose neighbours stand at one place: a fold of no area.
    const int before = n[std::size_t(prev)].prev;
    handle = prev;
    if (Unfold(prev))
      handle = before;
    else
      Unfold(next);
    for (int k : {handle, n[std::size_t(handle)].next}) {
      touched_[std::size_t(k)] = round;
      queue(k);
    }
  }
  return true;
}

}  // namespace homara
