// The outline net: a face's rings (outer boundary and holes) projected on a coordinate pair,
// made into closed cycles that ear clipping can cut. Corners at one place are merged, corners on
// another ring's edge split that edge, edges walked there and back cancel, holes are bridged to
// the face around them and constraint segments split it. Every decision about sides and
// crossings is exact, so whatever the input, the cycles handed on bound the face and nothing
// else; what cannot be kept (a crossing outline, a hole outside the face, a constraint across
// another) is left out and said so.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/Vectors.h"
#include "geometry/CellGrid.h"

namespace homara {

// A corner of a cycle. Several nodes may stand at one place: where rings touch, where a bridge
// or a constraint leaves, or where a ring passes a corner twice.
struct TNetNode {
  float u = 0, v = 0;
  int prev = -1, next = -1;  // next == -1: the node left the net
  int place = -1;            // the first node standing at this position
  int point = -1;            // the input corner the node was made from
  int ring = -1;             // the input ring of the edge leaving the node; -1 a bridge or constraint
  int cycle = -1;
};

struct TNetInput {
  std::span<const TVec3f> points;
  // Ring 0 is the outer boundary, the others are holes; corners are indices into points.
  std::span<const std::vector<int>> rings;
  std::span<const std::array<int, 2>> constraints;
  int u = 0, v = 1;  // the coordinate pair
  // For an outline that is not planar: corners that meet in the projection must meet in space
  // too, or the projection is not usable.
  bool strict = false;
  float tolerance = 0;
};

enum class TNetVerdict : std::uint8_t {
  Ok,
  Degenerate,      // the outer boundary encloses nothing
  OutlineCrosses,  // the outer boundary crosses or overlaps itself in the projection
};

class TOutlineNet {
 public:
  TNetVerdict Build(const TNetInput& input);

  std::vector<TNetNode>& Nodes() { return nodes_; }
  // One node of every cycle to be triangulated; all run counter-clockwise in the nodes' (u, v).
  const std::vector<int>& Faces() const { return faces_; }
  // The input corner that stands for a place in the result.
  int PlacePoint(int place) const { return placePoint_[static_cast<std::size_t>(place)]; }
  // The projection's coordinates were swapped so that the outer boundary runs counter-clockwise.
  bool Swapped() const { return swapped_; }
  // Per ring: left out (a hole that crosses the face or another hole, lies outside the face or in
  // another hole, or cannot be bridged). Holes that enclose nothing are dropped silently.
  const std::vector<char>& RingLeftOut() const { return ringLeftOut_; }
  // Per constraint: an edge of the cycles (as an edge of a ring or as a split).
  const std::vector<char>& ConstraintKept() const { return constraintKept_; }
  // Part of the outer boundary could not be made into a cycle of the face.
  bool OuterIncomplete() const { return outerIncomplete_; }

  int Orient(int a, int b, int c) const;
  // Whether the direction from node k towards (u, v) lies strictly inside the face's angle at k.
  bool InSector(int k, float u, float v) const;

 private:
  struct TConflict {
    int ringA, ringB;
  };

  bool MakeRings(const TNetInput& input);
  bool Analyse();
  // Corners nearer than the tolerance (or at one place); a corner nearer to an edge's inside.
  bool Close(const TNetNode& x, const TNetNode& y) const;
  bool Near(const TNetNode& x, const TNetNode& p, const TNetNode& q) const;
  void TestPair(int a, int c);
  void Triage();
  // Each ring that meets itself, taken alone, makes a consistent outline; false for the outer one.
  bool AloneConsistent();
  // One attempt with the current set of rings; false after leaving out one more hole.
  bool Assemble(TNetVerdict& verdict);
  void MergePlaces();
  void SplitEdges();
  void RemoveSpikes();
  bool CancelEdges(TConflict& conflict);
  bool Relink(TConflict& conflict);
  bool Resolve(const TConflict& conflict, TNetVerdict& verdict);

  void TraceCycles();
  void BuildGrid();
  void ListPlaces();
  void ValidateCycles();
  bool FindWitness(int h, const std::vector<std::array<int, 2>>& extra, int& m) const;
  // The weight of the region corner h lies in, seen from witness m; cycles left of h known.
  int RegionWeight(int h, int m) const;
  // No other node of the net stands at node k's place.
  bool Alone(int k) const;
  int RegionOfGap(int place, float u, float v) const;
  int NodeAt(int place, float u, float v) const;
  bool Clear(int a, int b, const std::vector<std::array<int, 2>>& extra) const;
  // Whether an edge of the face's cycles runs between the two places.
  bool Joined(int a, int b) const;
  void ValidateConstraints();
  void BridgeHoles();
  void SplitConstraints();
  int Split(int a, int b);
  void CollectFaces();

  const TNetInput* input_ = nullptr;
  std::vector<TNetNode> base_;  // the rings as given, before any merging
  std::vector<int> ringStart_;  // first node of each ring in base_ (-1: dropped)
  std::vector<TNetNode> nodes_;
  std::vector<int> parent_;                              // union of nodes at one place
  std::vector<std::array<int, 2>> coincident_, onEdge_;  // node pairs; (edge, corner)
  std::vector<std::array<int, 2>> crossings_;            // ring pairs
  std::vector<char> ringLeftOut_, ringDropped_, ringConfirmed_;
  std::vector<int> placePoint_, placeHead_, nextAtPlace_;
  std::vector<int> cycleMin_, cycleSign_, cycleOuter_, cycleWeight_;
  std::vector<int> pointPlace_;
  std::vector<int> faceNode_;
  std::vector<std::array<int, 2>> accepted_, bridges_;  // place pairs; node pairs
  std::vector<int> acceptedConstraint_;
  std::vector<char> constraintKept_;
  std::vector<int> faces_;
  TCellGrid grid_;
  double minU_ = 0, minV_ = 0, maxU_ = 0, maxV_ = 0;
  double slack_ = 0;  // half the tolerance: "near" as the rest of the program means it
  bool swapped_ = false;
  bool outerCrosses_ = false;
  bool outerIncomplete_ = false;
  bool changed_ = false;  // the net differs from the rings as given
};

}  // namespace homara
