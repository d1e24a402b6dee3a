// TBaseBool's chain steps: the operands cut into chains at the meeting points, chains both run
// matched, each chain's side of the other operand, the chains the operation keeps, and the loops.
#include <cmath>
#include <unordered_map>

#include "geometry/BaseBool.h"
#include "geometry/BaseBoolWork.h"
#include "geometry/ExactPredicates.h"
#include "scene/VertexGL.h"

namespace homara {

// ---- sector tests ----

bool InsideSector(const TPoint2& vertex, const TPoint2& prev, const TPoint2& next, const TPoint2& x) {
  const int turn = Orient(vertex.u, vertex.v, next.u, next.v, prev.u, prev.v);
  const bool leftOfNext = Orient(vertex.u, vertex.v, next.u, next.v, x.u, x.v) > 0;
  const bool rightOfPrev = Orient(vertex.u, vertex.v, x.u, x.v, prev.u, prev.v) > 0;
  if (turn > 0) return leftOfNext && rightOfPrev;  // a convex corner: between both edges
  if (turn < 0) return leftOfNext || rightOfPrev;  // a reflex corner: off both outside halves
  return leftOfNext;                               // straight on
}

bool SectorsCross(const TPoint2& vertex, const TPoint2& prevA, const TPoint2& nextA, const TPoint2& prevB,
                  const TPoint2& nextB) {
  return InsideSector(vertex, prevA, nextA, prevB) != InsideSector(vertex, prevA, nextA, nextB);
}

bool RunSectorsCross(const TPoint2& f, const TPoint2& beforeF, const TPoint2& afterF, const TPoint2& offF,
                     const TPoint2& l, const TPoint2& beforeL, const TPoint2& afterL, const TPoint2& offL) {
  return InsideSector(f, beforeF, afterF, offF) != InsideSector(l, beforeL, afterL, offL);
}

namespace {

using TWork = TBaseBool::TWork;
using TChain = TBaseBool::TWork::TChain;

bool IsCut(const TWork& work, int node) {
  const std::uint8_t t = work.type[std::size_t(node)];
  return t == crosstype::Crossing || t == crosstype::AtAStart;
}

// Whether the outlines change sides at a cut between two chains that are not shared.
bool CrossesAt(const TWork& work, int node) {
  if (work.type[std::size_t(node)] == crosstype::Crossing) return true;
  const int pb = work.PrevB(node), nb = work.NextB(node);
  if (pb < 0 || nb < 0) return true;  // an open line's end
  return SectorsCross(work.P(node), work.P(work.PrevA(node)), work.P(work.NextA(node)), work.P(pb),
                      work.P(nb));
}

// Whether the outlines change sides along a shared stretch; `first` and `second` are its first two
// nodes and `last` its last, in either operand's order.
bool RunCrosses(const TWork& work, int first, int second, int last) {
  int f = first, l = last;
  if (work.NextA(first) != second) std::swap(f, l);  // walked against A
  const int alongF = work.NextA(f), alongL = work.PrevA(l);
  const int pf = work.PrevB(f), nf = work.NextB(f), pl = work.PrevB(l), nl = work.NextB(l);
  if (pf < 0 || nf < 0 || pl < 0 || nl < 0) return true;  // an open line ends on the stretch
  const int offF = pf == alongF ? nf : pf;
  const int offL = pl == alongL ? nl : pl;
  return RunSectorsCross(work.P(f), work.P(work.PrevA(f)), work.P(alongF), work.P(offF), work.P(l),
                         work.P(alongL), work.P(work.NextA(l)), work.P(offL));
}

// Sides of an operand's chains: from the reference vertex (or the first edge midpoint that is
// clearly inside or outside the other operand) along the chains, changing at every crossing.
bool AssignSides(const TWork& work, std::vector<TChain>& chains, const std::vector<int>& chainOf,
                 const std::vector<int>& ring, const std::vector<int>& other, int reference,
                 bool referenceOutside, bool closed, const std::vector<int>& placeOf) {
  const int k = static_cast<int>(chains.size());
  std::vector<int> open;  // chains that are not shared, in order
  for (int i = 0; i < k; ++i)
    if (chains[std::size_t(i)].shared == 0) open.push_back(i);
  if (open.empty()) return true;
  int anchor = -1;
  bool outside = referenceOutside;
  if (reference >= 0) {
    const int place = placeOf[std::size_t(reference)];
    if (place >= 0 && chainOf[std::size_t(place)] >= 0 &&
        chains[std::size_t(chainOf[std::size_t(place)])].shared == 0)
      anchor = chainOf[std::size_t(place)];
  }
  if (anchor < 0) {
    std::vector<TVec3f> polygon;
    for (int node : other) polygon.push_back(work.positions[std::size_t(node)]);
    for (int i : open) {
      const std::vector<int>& nodes = chains[std::size_t(i)].nodes;
      for (std::size_t e = 0; e + 1 < nodes.size() && anchor < 0; ++e) {
        const TVec3f& p = work.positions[std::size_t(nodes[e])];
        const TVec3f& q = work.positions[std::size_t(nodes[e + 1])];
        const TVec3f mid = (p + q) * 0.5f;
        const int where = PointInPolygon(polygon, mid, work.u, work.v, work.tolerance);
        if (where == pip::Inside || where == pip::Outside) anchor = i, outside = where == pip::Outside;
      }
      if (anchor >= 0) break;
    }
    if (anchor < 0) return false;
  }
  (void)ring;
  // Parity of each open chain from the first; a closed operand must come back to where it began.
  const int count = static_cast<int>(open.size());
  std::vector<char> parity(std::size_t(count), 0);
  auto flipBetween = [&](int from, int to) {
    const int next = (from + 1) % k;
    if (next == to) return CrossesAt(work, chains[std::size_t(from)].nodes.back());
    const std::vector<int>& run = chains[std::size_t(next)].nodes;
    const int before = (to + k - 1) % k;
    return RunCrosses(work, run[0], run[1], chains[std::size_t(before)].nodes.back());
  };
  for (int t = 0; t + 1 < count; ++t)
    parity[std::size_t(t + 1)] =
        char(parity[std::size_t(t)] ^ (flipBetween(open[std::size_t(t)], open[std::size_t(t + 1)]) ? 1 : 0));
  if (closed) {
    const bool wrap = flipBetween(open[std::size_t(count - 1)], open[0]);
    if ((parity[std::size_t(count - 1)] ^ (wrap ? 1 : 0)) != 0) return false;
  }
  int at = 0;
  while (open[std::size_t(at)] != anchor) ++at;
  for (int t = 0; t < count; ++t)
    chains[std::size_t(open[std::size_t(t)])].side =
        std::int8_t((outside ? 1 : 0) ^ parity[std::size_t(t)] ^ parity[std::size_t(at)]);
  return true;
}

}  // namespace

void TBaseBool::SplitIntoChains(TWork& work, bool operandA) {
  const std::vector<int>& ring = operandA ? work.a : work.b;
  std::vector<TChain>& chains = operandA ? work.chainsA : work.chainsB;
  std::vector<int>& chainOf = operandA ? work.chainOfA : work.chainOfB;
  const bool closed = operandA || !work.openB;
  const int n = static_cast<int>(ring.size());
  chains.clear();
  chainOf.assign(std::size_t(n), -1);
  if (n < 2) return;
  if (closed) {
    int start = -1;
    for (int i = 0; i < n && start < 0; ++i)
      if (IsCut(work, ring[std::size_t(i)])) start = i;
    if (start < 0) return;  // nothing cuts it
    chains.emplace_back().nodes.push_back(ring[std::size_t(start)]);
    for (int step = 1; step <= n; ++step) {
      const int place = (start + step) % n;
      const int node = ring[std::size_t(place)];
      chains.back().nodes.push_back(node);
      if (IsCut(work, node)) {
        if (step < n) chains.emplace_back().nodes.push_back(node);
        chainOf[std::size_t(place)] = static_cast<int>(chains.size()) - 1;
      } else {
        chainOf[std::size_t(place)] = static_cast<int>(chains.size()) - 1;
      }
    }
    return;
  }
  chains.emplace_back().nodes.push_back(ring[0]);
  chainOf[0] = 0;
  for (int place = 1; place < n; ++place) {
    const int node = ring[std::size_t(place)];
    chains.back().nodes.push_back(node);
    chainOf[std::size_t(place)] = static_cast<int>(chains.size()) - 1;
    if (IsCut(work, node) && place + 1 < n) {
      chains.emplace_back().nodes.push_back(node);
      chainOf[std::size_t(place)] = static_cast<int>(chains.size()) - 1;
    }
  }
}

void TBaseBool::MatchSharedChains(TWork& work) {
  auto key = [](int x, int y) {
    return (std::uint64_t(std::uint32_t(std::min(x, y))) << 32) | std::uint32_t(std::max(x, y));
  };
  std::unordered_multimap<std::uint64_t, int> byEnds;
  for (std::size_t i = 0; i < work.chainsA.size(); ++i) {
    const std::vector<int>& nodes = work.chainsA[i].nodes;
    byEnds.emplace(key(nodes.front(), nodes.back()), int(i));
  }
  for (TChain& chainB : work.chainsB) {
    const std::vector<int>& nodes = chainB.nodes;
    const auto [from, to] = byEnds.equal_range(key(nodes.front(), nodes.back()));
    for (auto it = from; it != to; ++it) {
      TChain& chainA = work.chainsA[std::size_t(it->second)];
      if (chainA.shared != 0 || chainA.nodes.size() != nodes.size()) continue;
      const bool same = std::equal(nodes.begin(), nodes.end(), chainA.nodes.begin());
      const bool reversed = !same && std::equal(nodes.rbegin(), nodes.rend(), chainA.nodes.begin());
      if (!same && !reversed) continue;
      chainA.shared = chainB.shared = it->second + 1;
      chainA.sameDirection = chainB.sameDirection = same;
      break;
    }
  }
}

bool TBaseBool::ClassifyChainStarts(TWork& work) {
  const bool sidesA = work.cut || AssignSides(work, work.chainsA, work.chainOfA, work.a, work.b,
                                              work.referenceA, work.referenceAOutside, true, work.inA);
  const bool sidesB = AssignSides(work, work.chainsB, work.chainOfB, work.b, work.a, work.referenceB,
                                  work.referenceBOutside, !work.openB, work.inB);
  if (!sidesA || !sidesB) {
    Fail(TBoolFailure::Inconsistent);
    return false;
  }
  return true;
}

void TBaseBool::SelectChains(TWork& work) {
  for (TChain& chain : work.chainsA) {
    const bool shared = chain.shared != 0;
    switch (operation_) {
      case boolop::Union:
        chain.keep = shared ? chain.sameDirection : chain.side == 1;
        break;
      case boolop::Intersection:
        chain.keep = shared ? chain.sameDirection : chain.side == 0;
        break;
      case boolop::Difference:
        chain.keep = shared ? !chain.sameDirection : chain.side == 1;
        break;
      default:
        chain.keep = true;
    }
  }
  for (TChain& chain : work.chainsB) {
    const bool inside = chain.shared == 0 && chain.side == 0;
    switch (operation_) {
      case boolop::Union:
        chain.keep = chain.shared == 0 && chain.side == 1;
        break;
      case boolop::Intersection:
        chain.keep = inside;
        break;
      case boolop::Difference:
        chain.keep = inside;
        chain.reversed = true;
        break;
      default:
        // A cut line's piece that stops inside A divides nothing.
        chain.keep = inside && work.inA[std::size_t(chain.nodes.front())] >= 0 &&
                     work.inA[std::size_t(chain.nodes.back())] >= 0;
    }
  }
}

bool TBaseBool::AssembleLoops(TWork& work) {
  struct TPiece {
    std::vector<int> nodes;
    bool used = false;
  };
  std::vector<TPiece> pieces;
  for (const TChain& chain : work.chainsA)
    if (chain.keep) pieces.push_back({chain.nodes});
  for (const TChain& chain : work.chainsB) {
    if (!chain.keep) continue;
    std::vector<int> nodes = chain.nodes;
    if (chain.reversed) std::reverse(nodes.begin(), nodes.end());
    pieces.push_back({nodes});
    if (work.cut) pieces.push_back({std::vector<int>(nodes.rbegin(), nodes.rend())});
  }
  // Pieces by their first node: a list through `following`, in the order they were made.
  std::vector<int> firstAt(work.nodes.size(), -1), following(pieces.size(), -1);
  for (int p = static_cast<int>(pieces.size()) - 1; p >= 0; --p) {
    int& head = firstAt[std::size_t(pieces[std::size_t(p)].nodes.front())];
    following[std::size_t(p)] = head;
    head = p;
  }

  std::vector<int> placeOnStack(work.nodes.size(), -1);
  auto emit = [&](std::vector<int> loop) {
    if (loop.size() < 3) return;  // a loop of no area
    if (work.reversedA) std::reverse(loop.begin(), loop.end());
    TPolygonGL* polygon = result_.AddNew();
    for (int node : loop) polygon->AddVertex(work.nodes[std::size_t(node)]);
    polygon->SetAxes(work.u, work.v);
  };
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    if (pieces[p].used) continue;
    pieces[p].used = true;
    std::vector<int> loop = pieces[p].nodes;
    const int first = loop.front();
    std::size_t steps = 0;
    while (loop.back() != first || loop.size() < 2) {
      if (++steps > pieces.size()) return Fail(TBoolFailure::LoopNotClosed), false;
      const int at = loop.back();
      // Where several pieces leave one node (outlines touching there), the loop takes the first
      // one clockwise from the way it came: the result lies to the left of every loop, so that
      // piece bounds the same part and the loop does not run on into a part touching it there.
      const int from = loop[loop.size() - 2];
      const double back = std::atan2(double(work.V(from)) - work.V(at), double(work.U(from)) - work.U(at));
      int chosen = -1;
      double best = 0;
      for (int candidate = firstAt[std::size_t(at)]; candidate >= 0;
           candidate = following[std::size_t(candidate)]) {
        const TPiece& piece = pieces[std::size_t(candidate)];
        if (piece.used) continue;
        const int to = piece.nodes[1];
        const double out = std::atan2(double(work.V(to)) - work.V(at), double(work.U(to)) - work.U(at));
        double turn = std::fmod(back - out + 4 * kPi, 2 * kPi);
        if (turn == 0) turn = 2 * kPi;  // straight back along the way it came: the last resort
        if (chosen < 0 || turn < best) chosen = candidate, best = turn;
      }
      if (chosen < 0) return Fail(TBoolFailure::LoopNotClosed), false;
      TPiece& next = pieces[std::size_t(chosen)];
      next.used = true;
      loop.insert(loop.end(), next.nodes.begin() + 1, next.nodes.end());
    }
    loop.pop_back();
    // A loop through one node twice (a hole touching the outline there) is two loops meeting at
    // that node: the same edges, and each loop a line that does not touch itself.
    std::vector<int> stack;
    for (int node : loop) {
      int& at = placeOnStack[std::size_t(node)];
      if (at >= 0) {
        emit(std::vector<int>(stack.begin() + at, stack.end()));
        for (std::size_t k = std::size_t(at) + 1; k < stack.size(); ++k)
          placeOnStack[std::size_t(stack[k])] = -1;
        stack.resize(std::size_t(at) + 1);
        continue;
      }
      at = static_cast<int>(stack.size());
      stack.push_back(node);
    }
    for (int node : stack) placeOnStack[std::size_t(node)] = -1;
    emit(stack);
  }
  if (result_.Count() == 0) return Fail(TBoolFailure::EmptyResult), false;
  return true;
}

}  // namespace homara
