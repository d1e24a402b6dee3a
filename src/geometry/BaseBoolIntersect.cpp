// TBaseBool::InsertIntersections and MarkOverlaps: where the outlines meet, found for all edge
// pairs on the operands as given and then inserted along each edge in order, so that both
// operands pass through the very same vertex objects wherever they meet.
#include <cmath>

#include "geometry/BaseBool.h"
#include "geometry/BaseBoolWork.h"
#include "geometry/ExactPredicates.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

struct TInsert {
  double t;
  int node;
};

TEdgeBox Box(const TBaseBool::TWork& work, int p, int q) {
  const float grow = work.tolerance;
  return {std::min(work.U(p), work.U(q)) - grow, std::max(work.U(p), work.U(q)) + grow,
          std::min(work.V(p), work.V(q)) - grow, std::max(work.V(p), work.V(q)) + grow};
}

// The ring with each edge's inserts in order along it; a node met twice in a row is kept once.
std::vector<int> Rebuild(const std::vector<int>& ring, std::vector<std::vector<TInsert>>& inserts,
                         bool closed) {
  std::vector<int> out;
  out.reserve(ring.size() * 2);
  auto push = [&out](int node) {
    if (out.empty() || out.back() != node) out.push_back(node);
  };
  for (std::size_t i = 0; i < ring.size(); ++i) {
    push(ring[i]);
    if (i < inserts.size()) {
      auto& list = inserts[i];
      std::stable_sort(list.begin(), list.end(),
                       [](const TInsert& x, const TInsert& y) { return x.t < y.t; });
      const int end = closed || i + 1 < ring.size() ? ring[(i + 1) % ring.size()] : -1;
      for (const TInsert& insert : list)
        if (insert.node != end) push(insert.node);
    }
  }
  while (closed && out.size() > 1 && out.back() == out.front()) out.pop_back();
  return out;
}

}  // namespace

bool TBaseBool::InsertIntersections(TWork& work) {
  const int n = static_cast<int>(work.a.size()), m = static_cast<int>(work.b.size());
  const int edgesB = work.openB ? m - 1 : m;
  std::vector<TEdgeBox> boxesA, boxesB;
  for (int i = 0; i < n; ++i)
    boxesA.push_back(Box(work, work.a[std::size_t(i)], work.a[std::size_t((i + 1) % n)]));
  for (int j = 0; j < edgesB; ++j)
    boxesB.push_back(Box(work, work.b[std::size_t(j)], work.b[std::size_t((j + 1) % m)]));
  std::vector<std::vector<TInsert>> insA(static_cast<std::size_t>(n)), insB(static_cast<std::size_t>(edgesB));
  std::vector<int> replace(work.nodes.size(), -1);  // a B node at an A node's position
  const float tol = work.tolerance;
  auto mark = [&work](int node, std::uint8_t type) {
    if (work.type[std::size_t(node)] == crosstype::None) work.type[std::size_t(node)] = type;
  };

  ForEachOverlap(boxesA, boxesB, [&](int i, int j) {
    const int a0 = work.a[std::size_t(i)], a1 = work.a[std::size_t((i + 1) % n)];
    const int b0 = work.b[std::size_t(j)], b1 = work.b[std::size_t((j + 1) % m)];
    if (FarApart(work.P(a0), work.P(a1), work.P(b0), work.P(b1), tol)) return;
    const TVec3f &pa0 = work.positions[std::size_t(a0)], &pa1 = work.positions[std::size_t(a1)];
    const TVec3f &pb0 = work.positions[std::size_t(b0)], &pb1 = work.positions[std::size_t(b1)];
    // 1. Coincidences of the ends.
    bool coincidence = false;
    int outputs = 0;
    bool taken[2] = {false, false};  // B0, B1 an output or the same object as an end of A
    const int bs[2] = {b0, b1};
    const int as[2] = {a0, a1};
    for (int ai = 0; ai < 2; ++ai)
      for (int bi = 0; bi < 2; ++bi) {
        const int x = bs[bi], y = as[ai];
        if (x == y) {
          coincidence = taken[bi] = true;
          mark(y, crosstype::AtAEnd);
        } else if (SamePosition(work.positions[std::size_t(x)], work.positions[std::size_t(y)], tol)) {
          coincidence = taken[bi] = true;
          replace[std::size_t(x)] = y;
          mark(y, ai == 0 ? crosstype::AtAStart : crosstype::AtAEnd);
          ++outputs;
        }
      }
    double t = 0;
    if (coincidence) {
      // 2. The other B end may still lie inside A's edge.
      if (outputs < 2)
        for (int bi = 0; bi < 2; ++bi) {
          if (taken[bi]) continue;
          const int x = bs[bi];
          if (InsideEdge(work.positions[std::size_t(x)], pa0, pa1, tol, t)) {
            insA[std::size_t(i)].push_back({t, x});
            mark(x, crosstype::BOnAEdge);
            break;
          }
        }
      return;
    }
    // 3. Ends lying inside the other's edge.
    double t0 = 0, t1 = 0;
    const bool in0 = InsideEdge(pb0, pa0, pa1, tol, t0), in1 = InsideEdge(pb1, pa0, pa1, tol, t1);
    if (in0) insA[std::size_t(i)].push_back({t0, b0}), mark(b0, crosstype::BOnAEdge);
    if (in1) insA[std::size_t(i)].push_back({t1, b1}), mark(b1, crosstype::BOnAEdge);
    if (in0 && in1) return;
    bool any = in0 || in1;
    for (int ai = 0; ai < 2; ++ai) {
      const int y = as[ai];
      if (InsideEdge(work.positions[std::size_t(y)], pb0, pb1, tol, t)) {
        insB[std::size_t(j)].push_back({t, y});
        mark(y, crosstype::AOnBEdge);
        if (any) return;  // with one B end inside, one A end completes the pair
        any = true;
      }
    }
    if (any) return;
    // 4. A proper crossing, decided exactly in the projection.
    const TPoint2 p = work.P(a0), q = work.P(a1), r = work.P(b0), s = work.P(b1);
    const int o1 = Orient(p.u, p.v, q.u, q.v, r.u, r.v), o2 = Orient(p.u, p.v, q.u, q.v, s.u, s.v);
    if (o1 == 0 || o2 == 0 || o1 == o2) return;
    const int o3 = Orient(r.u, r.v, s.u, s.v, p.u, p.v), o4 = Orient(r.u, r.v, s.u, s.v, q.u, q.v);
    if (o3 == 0 || o4 == 0 || o3 == o4) return;
    const double du = double(q.u) - p.u, dv = double(q.v) - p.v;
    const double eu = double(s.u) - r.u, ev = double(s.v) - r.v;
    const double wu = double(r.u) - p.u, wv = double(r.v) - p.v;
    const double denominator = du * ev - dv * eu;
    if (denominator == 0) return;
    const double ta = std::clamp((wu * ev - wv * eu) / denominator, 0.0, 1.0);
    const double tb = std::clamp((wu * dv - wv * du) / denominator, 0.0, 1.0);
    const TVec3f at{float(pa0.x + ta * (double(pa1.x) - pa0.x)), float(pa0.y + ta * (double(pa1.y) - pa0.y)),
                    float(pa0.z + ta * (double(pa1.z) - pa0.z))};
    // A crossing that rounds onto an end would make a second vertex at that corner.
    for (const TVec3f* end : {&pa0, &pa1, &pb0, &pb1})
      if (SamePosition(at, *end, tol)) return;
    auto* vertex = new TVertexGL(at, nullptr);
    created_.push_back(vertex);
    const int x = work.AddNode(vertex, at);
    replace.push_back(-1);
    work.type[std::size_t(x)] = crosstype::Crossing;
    insA[std::size_t(i)].push_back({ta, x});
    insB[std::size_t(j)].push_back({tb, x});
  });

  work.a = Rebuild(work.a, insA, true);
  for (int& node : work.b)
    if (replace[std::size_t(node)] >= 0) node = replace[std::size_t(node)];
  for (auto& list : insB)
    for (TInsert& insert : list)
      if (replace[std::size_t(insert.node)] >= 0) insert.node = replace[std::size_t(insert.node)];
  work.b = Rebuild(work.b, insB, !work.openB);

  // Each node once per operand, or the meeting points did not come out as one set.
  std::fill(work.inA.begin(), work.inA.end(), -1);
  std::fill(work.inB.begin(), work.inB.end(), -1);
  for (std::size_t k = 0; k < work.a.size(); ++k) {
    int& place = work.inA[std::size_t(work.a[k])];
    if (place >= 0) return Fail(TBoolFailure::Inconsistent), false;
    place = int(k);
  }
  for (std::size_t k = 0; k < work.b.size(); ++k) {
    int& place = work.inB[std::size_t(work.b[k])];
    if (place >= 0) return Fail(TBoolFailure::Inconsistent), false;
    place = int(k);
  }
  if (work.a.size() < 3 || work.b.size() < 2) return Fail(TBoolFailure::Inconsistent), false;
  int common = 0;
  for (std::size_t node = 0; node < work.nodes.size(); ++node) {
    const bool both = work.inA[node] >= 0 && work.inB[node] >= 0;
    if (!both) {
      work.type[node] = crosstype::None;
      continue;
    }
    if (work.type[node] == crosstype::None) work.type[node] = crosstype::AtAEnd;
    ++common;
  }
  if (common < 2) return Fail(TBoolFailure::TooFewCrossings), false;
  return true;
}

void TBaseBool::MarkOverlaps(TWork& work) {
  const std::vector<std::uint8_t> before = work.type;
  const int n = static_cast<int>(work.a.size());
  for (int k = 0; k < n; ++k) {
    const int x = work.a[std::size_t(k)];
    if (!crosstype::Touches(before[std::size_t(x)])) continue;
    const int p = work.a[std::size_t((k + n - 1) % n)], q = work.a[std::size_t((k + 1) % n)];
    const int bp = work.PrevB(x), bq = work.NextB(x);
    // Inside a stretch both outlines share, no chain is cut.
    const bool inner = crosstype::Touches(before[std::size_t(p)]) &&
                       crosstype::Touches(before[std::size_t(q)]) &&
                       ((bp == p && bq == q) || (bp == q && bq == p));
    work.type[std::size_t(x)] = inner ? crosstype::AtAEnd : crosstype::AtAStart;
  }
}

}  // namespace homara
