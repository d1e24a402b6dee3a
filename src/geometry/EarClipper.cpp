// See EarClipper.h.
#include "geometry/EarClipper.h"

#include <algorithm>
#include <limits>

#include "geometry/ExactPredicates.h"

namespace homara {

int TEarClipper::Orient(int a, int b, int c) const {
  const std::vector<TNetNode>& n = *nodes_;
  const TNetNode &p = n[std::size_t(a)], &q = n[std::size_t(b)], &r = n[std::size_t(c)];
  return homara::Orient(p.u, p.v, q.u, q.v, r.u, r.v);
}

bool TEarClipper::Same(int a, int b) const {
  const TNetNode &p = (*nodes_)[std::size_t(a)], &q = (*nodes_)[std::size_t(b)];
  return p.u == q.u && p.v == q.v;
}

bool TEarClipper::Run(std::vector<TNetNode>& nodes, std::span<const int> faces,
                      std::vector<std::array<int, 3>>& triangles) {
  nodes_ = &nodes;
  candidate_.assign(nodes.size(), 0);
  cell_.clear();
  allHead_ = -1, live_ = 0;
  minU_ = minV_ = std::numeric_limits<double>::infinity();
  maxU_ = maxV_ = -minU_;
  std::vector<int> found;
  for (int start : faces) {
    int k = start;
    do {
      const TNetNode& x = nodes[std::size_t(k)];
      minU_ = std::min(minU_, double(x.u)), maxU_ = std::max(maxU_, double(x.u));
      minV_ = std::min(minV_, double(x.v)), maxV_ = std::max(maxV_, double(x.v));
      if (Orient(x.prev, k, x.next) <= 0) found.push_back(k);
      k = x.next;
    } while (k != start);
  }
  if (!found.empty()) Index(static_cast<int>(found.size()));
  for (int k : found) Add(k);
  bool complete = true;
  for (int start : faces) complete = Clip(start, triangles) && complete;
  return complete;
}

void TEarClipper::Index(int expected) {
  const std::size_t n = nodes_->size();
  cell_.assign(n, -1), cellNext_.assign(n, -1), cellPrev_.assign(n, -1);
  allNext_.assign(n, -1), allPrev_.assign(n, -1);
  grid_.Frame(minU_, minV_, maxU_, maxV_, std::max(expected, 16));
  cellHead_.assign(std::size_t(grid_.CellCount()), -1);
}

void TEarClipper::Add(int k) {
  if (candidate_[std::size_t(k)]) return;
  if (cell_.empty()) Index(16);
  const TNetNode& x = (*nodes_)[std::size_t(k)];
  const int c = grid_.Cell(x.u, x.v);
  candidate_[std::size_t(k)] = 1;
  cell_[std::size_t(k)] = c;
  cellPrev_[std::size_t(k)] = -1;
  cellNext_[std::size_t(k)] = cellHead_[std::size_t(c)];
  if (cellHead_[std::size_t(c)] >= 0) cellPrev_[std::size_t(cellHead_[std::size_t(c)])] = k;
  cellHead_[std::size_t(c)] = k;
  allPrev_[std::size_t(k)] = -1;
  allNext_[std::size_t(k)] = allHead_;
  if (allHead_ >= 0) allPrev_[std::size_t(allHead_)] = k;
  allHead_ = k;
  ++live_;
}

void TEarClipper::Drop(int k) {
  if (!candidate_[std::size_t(k)]) return;
  candidate_[std::size_t(k)] = 0;
  --live_;
  const int c = cell_[std::size_t(k)];
  const int cn = cellNext_[std::size_t(k)], cp = cellPrev_[std::size_t(k)];
  if (cp >= 0)
    cellNext_[std::size_t(cp)] = cn;
  else
    cellHead_[std::size_t(c)] = cn;
  if (cn >= 0) cellPrev_[std::size_t(cn)] = cp;
  const int an = allNext_[std::size_t(k)], ap = allPrev_[std::size_t(k)];
  if (ap >= 0)
    allNext_[std::size_t(ap)] = an;
  else
    allHead_ = an;
  if (an >= 0) allPrev_[std::size_t(an)] = ap;
}

void TEarClipper::Unlink(int k) {
  std::vector<TNetNode>& n = *nodes_;
  TNetNode& x = n[std::size_t(k)];
  n[std::size_t(x.prev)].next = x.next;
  n[std::size_t(x.next)].prev = x.prev;
  x.next = x.prev = -1;
  Drop(k);
}

void TEarClipper::Update(int k) {
  // Cutting an ear only turns its neighbours further left; removing a fold may not.
  const TNetNode& x = (*nodes_)[std::size_t(k)];
  if (Orient(x.prev, k, x.next) > 0)
    Drop(k);
  else
    Add(k);
}

bool TEarClipper::IsEar(int b) const {
  const TNetNode& x = (*nodes_)[std::size_t(b)];
  const int a = x.prev, c = x.next;
  if (Orient(a, b, c) <= 0) return false;
  if (live_ == 0) return true;
  const std::vector<TNetNode>& n = *nodes_;
  const TNetNode &pa = n[std::size_t(a)], &pb = n[std::size_t(b)], &pc = n[std::size_t(c)];
  auto blocks = [&](int k) {
    if (k == a || k == b || k == c || Same(k, a) || Same(k, b) || Same(k, c)) return false;
    const TNetNode& p = n[std::size_t(k)];
    return homara::Orient(pa.u, pa.v, pb.u, pb.v, p.u, p.v) >= 0 &&
           homara::Orient(pb.u, pb.v, pc.u, pc.v, p.u, p.v) >= 0 &&
           homara::Orient(pc.u, pc.v, pa.u, pa.v, p.u, p.v) >= 0;
  };
  const float u0 = std::min({pa.u, pb.u, pc.u}), u1 = std::max({pa.u, pb.u, pc.u});
  const float v0 = std::min({pa.v, pb.v, pc.v}), v1 = std::max({pa.v, pb.v, pc.v});
  const long cells = long(grid_.Column(u1) - grid_.Column(u0) + 1) * (grid_.Row(v1) - grid_.Row(v0) + 1);
  if (cells > live_) {
    for (int k = allHead_; k >= 0; k = allNext_[std::size_t(k)]) {
      const TNetNode& p = n[std::size_t(k)];
      if (p.u >= u0 && p.u <= u1 && p.v >= v0 && p.v <= v1 && blocks(k)) return false;
    }
    return true;
  }
  bool ear = true;
  grid_.ForBoxCells(u0, v0, u1, v1, [&](int cell) {
    for (int k = ear ? cellHead_[std::size_t(cell)] : -1; k >= 0; k = cellNext_[std::size_t(k)])
      if (blocks(k)) {
        ear = false;
        return;
      }
  });
  return ear;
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
  return true;
}

bool TEarClipper::Clip(int start, std::vector<std::array<int, 3>>& triangles) {
  std::vector<TNetNode>& n = *nodes_;
  int ear = start, stop = start;
  while (n[std::size_t(ear)].prev != n[std::size_t(ear)].next) {
    const int prev = n[std::size_t(ear)].prev, next = n[std::size_t(ear)].next;
    if (IsEar(ear)) {
      triangles.push_back({prev, ear, next});
      Unlink(ear);
      Update(prev);
      Update(next);
      // Earcut goes on two corners further, which keeps the fan of a convex run from forming.
      const int before = n[std::size_t(prev)].prev;
      int handle = prev;
      if (Unfold(prev))
        handle = before;
      else
        Unfold(next);
      ear = stop = n[std::size_t(n[std::size_t(handle)].next)].next;
      continue;
    }
    ear = next;
    if (ear != stop) continue;
    // A whole lap without an ear: what is left may enclose nothing, or hide a fold.
    if (Flat(ear)) {
      std::vector<int> rest;
      int k = ear;
      do {
        rest.push_back(k);
        k = n[std::size_t(k)].next;
      } while (k != ear);
      for (int x : rest) Unlink(x);
      return true;
    }
    std::vector<int> ring;
    int k = ear;
    do {
      ring.push_back(k);
      k = n[std::size_t(k)].next;
    } while (k != ear);
    bool unfolded = false;
    for (int x : ring)
      if (n[std::size_t(x)].next >= 0 && Unfold(x)) unfolded = true;
    if (!unfolded) return false;
    ear = -1;
    for (int x : ring)
      if (n[std::size_t(x)].next >= 0) ear = x;
    if (ear < 0) return true;
    stop = ear;
  }
  return true;
}

}  // namespace homara
