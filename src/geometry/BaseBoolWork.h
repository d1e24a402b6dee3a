// The working state of one boolean run, shared by the files of TBaseBool: every distinct vertex
// of both operands once (a node), the operands as rings of node numbers, and the chains.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/Vectors.h"
#include "geometry/BaseBool.h"

namespace homara {

// Intersection types of a node while a run lasts (0: not on the other operand).
namespace crosstype {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t Crossing = 1;  // a proper crossing, a new vertex
inline constexpr std::uint8_t BOnAEdge = 2;  // B's vertex inside A's edge
inline constexpr std::uint8_t AOnBEdge = 3;  // A's vertex inside B's edge
inline constexpr std::uint8_t AtAStart = 4;  // B's vertex at A's edge start; after MarkOverlaps: a cut
inline constexpr std::uint8_t AtAEnd = 5;    // B's vertex at A's edge end; after: inside a shared run
inline constexpr bool Touches(std::uint8_t t) { return t >= BOnAEdge && t <= AtAEnd; }
}  // namespace crosstype

// A point lies inside an edge when, along the axis of the edge's largest extent, it lies strictly
// between the ends and its foot on the edge's line is within tolerance in every component.
bool InsideEdge(const TVec3f& p, const TVec3f& e0, const TVec3f& e1, float tolerance, double& t);
// Every component within half the tolerance.
bool SamePosition(const TVec3f& p, const TVec3f& q, float tolerance);

// Two edges lie too far apart in the projection to touch within the tolerance: one edge's ends
// both stand off the other's line, on one side, by more than twice the tolerance.
bool FarApart(const TPoint2& a0, const TPoint2& a1, const TPoint2& b0, const TPoint2& b1, float tolerance);

// Box pairs of two edge lists in the projection whose boxes (grown by the tolerance) overlap, by a
// sweep along the first axis: f(i, k) for edge i of the first list and k of the second.
struct TEdgeBox {
  float u0, u1, v0, v1;
};
template <class F>
void ForEachOverlap(const std::vector<TEdgeBox>& first, const std::vector<TEdgeBox>& second, F&& f);
template <class F>
void ForEachSelfOverlap(const std::vector<TEdgeBox>& boxes, F&& f);

struct TBaseBool::TWork {
  float tolerance = 0;
  int u = 0, v = 1;        // projection axes
  bool reversedA = false;  // A turned clockwise: run counter-clockwise, results turned back
  bool openB = false;
  bool cut = false;

  std::vector<TVertexGL*> nodes;
  std::vector<TVec3f> positions;
  std::vector<std::uint8_t> type;
  std::vector<int> a, b;      // the operands as node numbers, A and closed B counter-clockwise
  std::vector<int> inA, inB;  // a node's place in a and b, -1 when absent

  int referenceA = -1, referenceB = -1;  // nodes off the other operand's boundary
  bool referenceAOutside = false, referenceBOutside = false;

  struct TChain {
    std::vector<int> nodes;
    int shared = 0;              // 1-based number of the matching chain of A, 0 when none
    bool sameDirection = false;  // shared, and both operands run it the same way
    std::int8_t side = -1;       // 0 inside the other operand, 1 outside, -1 not known
    bool keep = false;
    bool reversed = false;  // kept, walked backwards (B in a difference, cut copies)
  };
  std::vector<TChain> chainsA, chainsB;
  std::vector<int> chainOfA, chainOfB;  // the chain holding each place of a and b (-1: none)

  // Node number of a scene vertex, added when new.
  int Node(TVertexGL* vertex);
  int AddNode(TVertexGL* vertex, const TVec3f& position);
  float U(int node) const { return positions[std::size_t(node)][u]; }
  float V(int node) const { return positions[std::size_t(node)][v]; }
  TPoint2 P(int node) const { return {U(node), V(node)}; }
  // Neighbours of a node in an operand ring (open B: -1 past its ends).
  int PrevA(int node) const;
  int NextA(int node) const;
  int PrevB(int node) const;
  int NextB(int node) const;
  void ClearTags();
};

// ---- template bodies ----

template <class F>
void ForEachOverlap(const std::vector<TEdgeBox>& first, const std::vector<TEdgeBox>& second, F&& f) {
  std::vector<int> order1(first.size()), order2(second.size());
  for (std::size_t i = 0; i < first.size(); ++i) order1[i] = int(i);
  for (std::size_t i = 0; i < second.size(); ++i) order2[i] = int(i);
  auto byStart = [](const std::vector<TEdgeBox>& boxes) {
    return [&boxes](int x, int y) { return boxes[std::size_t(x)].u0 < boxes[std::size_t(y)].u0; };
  };
  std::sort(order1.begin(), order1.end(), byStart(first));
  std::sort(order2.begin(), order2.end(), byStart(second));
  std::vector<int> active1, active2;
  std::size_t i1 = 0, i2 = 0;
  auto visit = [](std::vector<int>& active, const std::vector<TEdgeBox>& boxes, const TEdgeBox& box,
                  auto&& pair) {
    std::size_t kept = 0;
    for (std::size_t k = 0; k < active.size(); ++k) {
      const TEdgeBox& other = boxes[std::size_t(active[k])];
      if (other.u1 < box.u0) continue;  // ended before this one starts: leaves the sweep
      active[kept++] = active[k];
      if (other.v1 >= box.v0 && box.v1 >= other.v0) pair(active[k]);
    }
    active.resize(kept);
  };
  while (i1 < order1.size() || i2 < order2.size()) {
    const bool takeFirst =
        i2 >= order2.size() ||
        (i1 < order1.size() && first[std::size_t(order1[i1])].u0 <= second[std::size_t(order2[i2])].u0);
    if (takeFirst) {
      const int e = order1[i1++];
      visit(active2, second, first[std::size_t(e)], [&](int k) { f(e, k); });
      active1.push_back(e);
    } else {
      const int e = order2[i2++];
      visit(active1, first, second[std::size_t(e)], [&](int k) { f(k, e); });
      active2.push_back(e);
    }
  }
}

template <class F>
void ForEachSelfOverlap(const std::vector<TEdgeBox>& boxes, F&& f) {
  std::vector<int> order(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) order[i] = int(i);
  std::sort(order.begin(), order.end(),
            [&](int x, int y) { return boxes[std::size_t(x)].u0 < boxes[std::size_t(y)].u0; });
  std::vector<int> active;
  for (int e : order) {
    const TEdgeBox& box = boxes[std::size_t(e)];
    std::size_t kept = 0;
    for (std::size_t k = 0; k < active.size(); ++k) {
      const TEdgeBox& other = boxes[std::size_t(active[k])];
      if (other.u1 < box.u0) continue;
      active[kept++] = active[k];
      if (other.v1 >= box.v0 && box.v1 >= other.v0) f(std::min(e, active[k]), std::max(e, active[k]));
    }
    active.resize(kept);
    active.push_back(e);
  }
}

}  // namespace homara
