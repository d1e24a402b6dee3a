// See BentTriangulator.h. Ears wait in a queue by the length of their diagonal; an ear whose
// neighbourhood changes is offered again, so each cut costs a logarithm.
#include "geometry/BentTriangulator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "geometry/GeometryConstants.h"

namespace homara {

// Joins the holes to the outer ring, splits that outline along the constraints, then cuts the
// parts into triangles by a rule on edge directions. Corners are nodes in doubly linked loops; a
// corner on a bridge or diagonal is copied, so several nodes may share a point, and a next of -1
// marks a node that is gone. The order in Run matters: stamps and piece sizes are allocated from
// the nodes and pieces that joining and splitting leave. CutAll then drains one queue, to which
// clips and cuts add fresh ears, and the triangles go straight into the caller's result.
bool ValidBy3DRule(const TVec3f& a1, const TVec3f& a0, const TVec3f& b0, const TVec3f& b1) {
  if (IsNull(a1) || IsNull(a0) || IsNull(b0) || IsNull(b1)) return false;
  // e and g pair directions on the same side of the diagonal, d and f pair directions across it.
  // Between corners (0,0) and (1,1) of a unit square, a1 = (1,0), a0 = (0,1), b0 = (0,-1) and b1 =
  // (-1,0), so e = g = 0 and d = f = -1, which passes.
  const float e = Dot(a1, b0), d = Dot(a1, b1), f = Dot(a0, b0), g = Dot(a0, b1);
  return (e > d && e > f && e >= g) || (g >= e && g > d && g > f);
}

namespace {

struct TBentNode {
  int point, prev, next, piece;
};

class TBentCutter {
 public:
  TBentCutter(std::span<const TVec3f> points, TBentResult& result) : points_(points), result_(result) {}

  void Run(std::span<const std::vector<int>> rings, std::span<const std::array<int, 2>> constraints);

 private:
  const TVec3f& At(int node) const { return points_[std::size_t(nodes_[std::size_t(node)].point)]; }
  int AddRing(const std::vector<int>& ring);
  int Split(int a, int b);
  void JoinHole(int hole, std::span<const std::array<int, 2>> constraints);
  void SplitConstraints(std::span<const std::array<int, 2>> constraints);
  double Key(int a, int b) const;
  bool RuleAccepts(int a, int b) const;
  bool Flat(int k) const;
  void Offer(int k);
  void Finish(int piece, int k);
  void Clip(int k);
  void Cut(int a, int b);
  void CutAll();

  // Ears (b == -1, valid while the stamp holds) and diagonals, shortest on top.
  struct TEntry {
    double key;
    int a, b, stamp;
    // The priority queue keeps its greatest element on top, so the comparison is reversed to bring
    // up the smallest key.
    bool operator<(const TEntry& other) const { return key > other.key; }
  };
  std::priority_queue<TEntry> queue_;
  // Corners left in each part, set in CutAll and kept in step by Clip and Cut; 0 once the part is
  // finished.
  std::vector<int> pieceSize_;

  std::span<const TVec3f> points_;
  TBentResult& result_;
  std::vector<TBentNode> nodes_;
  // pointHead_ holds a corner's newest node and pointNext_ the one added before it, with -1 as the
  // end.
  std::vector<int> pointHead_, pointNext_;  // the nodes of each corner
  std::vector<char> joined_;                // per node: part of the joined outline
  std::vector<int> stamps_;                 // per node: bumped when its neighbours change
  int pieces_ = 1;
};

int TBentCutter::AddRing(const std::vector<int>& ring) {
  const int first = static_cast<int>(nodes_.size());
  const int n = static_cast<int>(ring.size());
  for (int k = 0; k < n; ++k) {
    nodes_.push_back({ring[std::size_t(k)], first + (k + n - 1) % n, first + (k + 1) % n, 0});
    pointNext_.push_back(pointHead_[std::size_t(ring[std::size_t(k)])]);
    pointHead_[std::size_t(ring[std::size_t(k)])] = first + k;
    joined_.push_back(0);
  }
  return first;
}

// Links a to b and the copy b2 to the copy a2, which cuts one loop in two or, when a and b lie in
// different loops, makes them one. In the loop 0 1 2 3, Split(0, 2) adds nodes 4 and 5 and leaves
// the loops 0 2 3 and 4 1 5. The copies inherit the piece, so after a cut the caller has to
// renumber one side. Neighbours must not be passed.
int TBentCutter::Split(int a, int b) {
  const int a2 = static_cast<int>(nodes_.size()), b2 = a2 + 1;
  // Copied by value: push_back may move nodes_, and the old links are still needed after a and b
  // are relinked.
  const TBentNode na = nodes_[std::size_t(a)], nb = nodes_[std::size_t(b)];
  nodes_.push_back(na);
  nodes_.push_back(nb);
  for (int k : {a2, b2}) {
    const int point = nodes_[std::size_t(k)].point;
    pointNext_.push_back(pointHead_[std::size_t(point)]);
    pointHead_[std::size_t(point)] = k;
    joined_.push_back(1);
  }
  nodes_[std::size_t(a)].next = b;
  nodes_[std::size_t(b)].prev = a;
  nodes_[std::size_t(a2)].next = na.next;
  nodes_[std::size_t(na.next)].prev = a2;
  nodes_[std::size_t(b2)].next = a2;
  nodes_[std::size_t(a2)].prev = b2;
  nodes_[std::size_t(nb.prev)].next = b2;
  nodes_[std::size_t(b2)].prev = nb.prev;
  return a2;
}

void TBentCutter::JoinHole(int hole, std::span<const std::array<int, 2>> constraints) {
  int n = 0;
  for (int k = hole;; k = nodes_[std::size_t(k)].next) {
    ++n;
    if (nodes_[std::size_t(k)].next == hole) break;
  }
  // AddRing has just appended the hole, so its nodes are the n consecutive indices from hole on.
  auto inHole = [&](int node) { return !joined_[std::size_t(node)] && node >= hole && node < hole + n; };
  int a = -1, b = -1;
  // A constraint between the joined outline and the hole is the bridge, as drawn.
  for (std::size_t c = 0; c < constraints.size() && a < 0; ++c) {
    const auto [p, q] = constraints[c];
    for (int x = pointHead_[std::size_t(p)]; x >= 0 && a < 0; x = pointNext_[std::size_t(x)])
      for (int y = pointHead_[std::size_t(q)]; y >= 0 && a < 0; y = pointNext_[std::size_t(y)]) {
        if (joined_[std::size_t(x)] && inHole(y)) a = x, b = y, result_.constraintKept[c] = 1;
        if (a < 0 && joined_[std::size_t(y)] && inHole(x)) a = y, b = x, result_.constraintKept[c] = 1;
      }
  }
  if (a < 0) {
    // Otherwise the shortest bridge; a long outline is sampled to bound the work.
    std::vector<int> outline;
    for (std::size_t k = 0; k < joined_.size(); ++k)
      if (joined_[k] && nodes_[k].next >= 0) outline.push_back(static_cast<int>(k));
    const long pairs = long(outline.size()) * n;
    // Below twice the limit the stride is 1 and every pair is tried; at three times the limit
    // every third outline node is. The hole's own corners are not skipped.
    const std::size_t stride = std::size_t(std::max(1L, pairs / kBentBridgePairs));
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < outline.size(); i += stride)
      for (int y = hole; y < hole + n; ++y) {
        const TVec3f& p = At(outline[i]);
        const TVec3f& q = At(y);
        const double dx = double(p.x) - q.x, dy = double(p.y) - q.y, dz = double(p.z) - q.z;
        const double d = dx * dx + dy * dy + dz * dz;
        if (d < best) best = d, a = outline[i], b = y;
      }
  }
  for (int y = hole; y < hole + n; ++y) joined_[std::size_t(y)] = 1;
  if (a >= 0) Split(a, b);
}

// Constraints are taken in the order given, so an earlier one wins over a later one that it
// separates. A corner may have several nodes, so live pairs in the same part are tried until one
// is already an edge or can be split.
void TBentCutter::SplitConstraints(std::span<const std::array<int, 2>> constraints) {
  for (std::size_t c = 0; c < constraints.size(); ++c) {
    if (result_.constraintKept[c]) continue;
    const auto [p, q] = constraints[c];
    int a = -1, b = -1;
    bool edge = false;
    for (int x = pointHead_[std::size_t(p)]; x >= 0 && a < 0 && !edge; x = pointNext_[std::size_t(x)]) {
      if (nodes_[std::size_t(x)].next < 0) continue;
      for (int y = pointHead_[std::size_t(q)]; y >= 0 && a < 0 && !edge; y = pointNext_[std::size_t(y)]) {
        if (nodes_[std::size_t(y)].next < 0 || nodes_[std::size_t(x)].piece != nodes_[std::size_t(y)].piece)
          continue;
        if (nodes_[std::size_t(x)].next == y || nodes_[std::size_t(y)].next == x)
          edge = true;
        else
          a = x, b = y;
      }
    }
    if (edge) {
      result_.constraintKept[c] = 1;
      continue;
    }
    if (a < 0) continue;  // the ends lie in different parts: it crosses an earlier one
    result_.constraintKept[c] = 1;
    const int a2 = Split(a, b);
    // The smaller side takes a new number, found by walking both sides at once.
    int x = a, y = a2;
    while (true) {
      x = nodes_[std::size_t(x)].next;
      y = nodes_[std::size_t(y)].next;
      if (x == a || y == a2) break;
    }
    const int start = x == a ? a : a2;
    const int id = pieces_++;
    int k = start;
    do {
      nodes_[std::size_t(k)].piece = id;
      k = nodes_[std::size_t(k)].next;
    } while (k != start);
  }
}

double TBentCutter::Key(int a, int b) const {
  const TVec3f& p = At(a);
  const TVec3f& q = At(b);
  const double dx = double(p.x) - q.x, dy = double(p.y) - q.y, dz = double(p.z) - q.z;
  return dx * dx + dy * dy + dz * dz;
}

bool TBentCutter::Flat(int k) const {
  const TBentNode& x = nodes_[std::size_t(k)];
  return IsNull(Cross(At(x.prev) - At(k), At(x.next) - At(k)));
}

// For an ear, a and b are its two neighbours: a's successor and b's predecessor are then both the
// ear itself, while the other two directions reach one corner further out.
bool TBentCutter::RuleAccepts(int a, int b) const {
  const TVec3f& va = At(a);
  const TVec3f& vb = At(b);
  const TVec3f a1 = Normalize(At(nodes_[std::size_t(a)].next) - va);
  const TVec3f a0 = Normalize(At(nodes_[std::size_t(a)].prev) - va);
  const TVec3f b0 = Normalize(At(nodes_[std::size_t(b)].prev) - vb);
  const TVec3f b1 = Normalize(At(nodes_[std::size_t(b)].next) - vb);
  return ValidBy3DRule(a1, a0, b0, b1);
}

// Bumping the stamp voids any ear entry the corner still has in the queue, which saves finding and
// removing it. k must still be linked, since its prev is followed at once.
void TBentCutter::Offer(int k) {
  // The rule at an ear looks two corners each way: all of them are offered again.
  for (int step = 0, x = nodes_[std::size_t(nodes_[std::size_t(k)].prev)].prev; step < 5; ++step) {
    if (nodes_[std::size_t(x)].next < 0) break;
    const TBentNode& node = nodes_[std::size_t(x)];
    queue_.push({Key(node.prev, node.next), x, -1, ++stamps_[std::size_t(x)]});
    x = node.next;
  }
}

void TBentCutter::Finish(int piece, int k) {
  // Three corners left: the last triangle of the part.
  if (pieceSize_[std::size_t(piece)] != 3) return;
  const TBentNode& x = nodes_[std::size_t(k)];
  if (!Flat(k))
    result_.triangles.push_back(
        {nodes_[std::size_t(x.prev)].point, x.point, nodes_[std::size_t(x.next)].point});
  const int p = x.prev, n = x.next;
  // With all three unlinked, entries still queued for them fail the test of next in CutAll.
  for (int y : {p, k, n}) nodes_[std::size_t(y)].next = nodes_[std::size_t(y)].prev = -1;
  pieceSize_[std::size_t(piece)] = 0;
}

void TBentCutter::Clip(int k) {
  TBentNode& x = nodes_[std::size_t(k)];
  const int a = x.prev, c = x.next, piece = x.piece;
  if (!Flat(k))
    result_.triangles.push_back({nodes_[std::size_t(a)].point, x.point, nodes_[std::size_t(c)].point});
  nodes_[std::size_t(a)].next = c;
  nodes_[std::size_t(c)].prev = a;
  x.next = x.prev = -1;
  --pieceSize_[std::size_t(piece)];
  // Finish unlinks the whole part, so a and c must not be offered after it.
  if (pieceSize_[std::size_t(piece)] == 3) return Finish(piece, a);
  Offer(a);
  Offer(c);
}

void TBentCutter::Cut(int a, int b) {
  const int piece = nodes_[std::size_t(a)].piece;
  const int a2 = Split(a, b), b2 = a2 + 1;
  // The smaller side takes a new number, found by walking both sides at once.
  int x = a, y = a2, steps = 1;
  while (true) {
    x = nodes_[std::size_t(x)].next;
    y = nodes_[std::size_t(y)].next;
    if (x == a || y == a2) break;
    ++steps;
  }
  const int start = x == a ? a : a2;
  const int id = static_cast<int>(pieceSize_.size());
  pieceSize_.push_back(steps);
  // The cut adds two copies to the total: a part of eight corners whose smaller side has four
  // keeps 8 + 2 - 4 = 6.
  pieceSize_[std::size_t(piece)] += 2 - steps;
  int k = start;
  do {
    nodes_[std::size_t(k)].piece = id;
    k = nodes_[std::size_t(k)].next;
  } while (k != start);
  stamps_.resize(nodes_.size(), 0);
  for (int p : {piece, id}) {
    const int at = p == id ? start : (start == a ? a2 : a);
    if (pieceSize_[std::size_t(p)] == 3) {
      Finish(p, at);
      continue;
    }
    // Two of these four ends lie in each part, and Finish may already have unlinked those of the
    // other one, hence the test of next.
    for (int z : {a, b, a2, b2})
      if (nodes_[std::size_t(z)].next >= 0 && nodes_[std::size_t(z)].piece == p) Offer(z);
  }
}

void TBentCutter::CutAll() {
  // Small parts offer every diagonal, so that the shortest one the rule accepts goes first; in
  // larger ones only ears are offered, which keeps the work near n log n.
  std::vector<char> seen(nodes_.size(), 0);
  for (std::size_t k = 0; k < nodes_.size(); ++k) {
    if (seen[k] || nodes_[k].next < 0) continue;
    std::vector<int> part;
    int x = static_cast<int>(k);
    do {
      seen[std::size_t(x)] = 1;
      part.push_back(x);
      x = nodes_[std::size_t(x)].next;
    } while (x != static_cast<int>(k));
    const int piece = nodes_[k].piece;
    pieceSize_[std::size_t(piece)] = static_cast<int>(part.size());
    if (part.size() == 3) {
      Finish(piece, part[0]);
      continue;
    }
    if (part.size() < 3) {
      for (int y : part) nodes_[std::size_t(y)].next = nodes_[std::size_t(y)].prev = -1;
      continue;
    }
    // Stamp 0 matches what Run put in stamps_, so these entries hold until Offer first bumps the
    // corner.
    for (int y : part) queue_.push({Key(nodes_[std::size_t(y)].prev, nodes_[std::size_t(y)].next), y, -1, 0});
    if (part.size() <= std::size_t(kBentAllPairs))
      for (std::size_t i = 0; i < part.size(); ++i)
        for (std::size_t j = i + 2; j < part.size(); ++j)
          if (i > 0 || j + 1 < part.size()) queue_.push({Key(part[i], part[j]), part[i], part[j], 0});
  }
  while (true) {
    while (!queue_.empty()) {
      const TEntry e = queue_.top();
      queue_.pop();
      const TBentNode& x = nodes_[std::size_t(e.a)];
      if (x.next < 0) continue;
      if (e.b < 0) {
        if (e.stamp == stamps_[std::size_t(e.a)] && !Flat(e.a) && RuleAccepts(x.prev, x.next)) Clip(e.a);
        continue;
      }
      const TBentNode& y = nodes_[std::size_t(e.b)];
      // Diagonals carry no stamp, so what may have changed since they were queued is checked here:
      // both ends must be live, in one part and not neighbours.
      if (y.next < 0 || x.piece != y.piece || x.next == e.b || y.next == e.a) continue;
      // Cut grows nodes_, which may leave x and y dangling, so nothing may read them after it.
      if (RuleAccepts(e.a, e.b)) Cut(e.a, e.b);
    }
    // No ear passes anywhere: cut the shortest one that encloses something in some part left.
    int best = -1;
    double bestKey = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < nodes_.size(); ++k) {
      const TBentNode& x = nodes_[k];
      if (x.next < 0 || Flat(static_cast<int>(k))) continue;
      const double key = Key(x.prev, x.next);
      if (key < bestKey) bestKey = key, best = static_cast<int>(k);
    }
    // Each round clips a corner before going back to the queue, so the loop ends, at the latest
    // when no corner left encloses anything.
    if (best < 0) return;
    result_.fallback = true;
    Clip(best);
  }
}

void TBentCutter::Run(std::span<const std::vector<int>> rings,
                      std::span<const std::array<int, 2>> constraints) {
  pointHead_.assign(points_.size(), -1);
  result_.constraintKept.assign(constraints.size(), 0);
  if (rings.empty() || rings[0].size() < 3) return;
  const int outer = AddRing(rings[0]);
  for (int k = outer; k < outer + int(rings[0].size()); ++k) joined_[std::size_t(k)] = 1;
  for (std::size_t h = 1; h < rings.size(); ++h) {
    if (rings[h].size() < 3) continue;
    JoinHole(AddRing(rings[h]), constraints);
  }
  SplitConstraints(constraints);
  stamps_.assign(nodes_.size(), 0);
  pieceSize_.assign(std::size_t(pieces_), 0);
  CutAll();
}

}  // namespace

// Whatever result held is dropped first. The cutter refers to the caller's points and result and
// lives only for this call.
void TriangulateBent(std::span<const TVec3f> points, std::span<const std::vector<int>> rings,
                     std::span<const std::array<int, 2>> constraints, TBentResult& result) {
  result = {};
  TBentCutter(points, result).Run(rings, constraints);
}

}  // namespace homara
