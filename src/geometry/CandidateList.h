// Candidate diagonals kept shortest first: a segment list that holds at most kMaxCandidates of
// them, filled one by one or in bulk.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/GeometryConstants.h"
#include "geometry/Topology.h"

namespace homara {

class TVertexGL;

// Keeps the kMaxCandidates shortest segments of a list that holds candidates only (non-negative
// keys): appends below the cap, sorts at the cap, then inserts a shorter one in order and lets the
// longest go.
void AddCandidate(TSegmentList& list, TVertexGL* a, TVertexGL* b);

// The same selection for many offers at once: keeps the kMaxCandidates shortest in amortised
// linear time, then hands them over as candidate segments, longest first.
class TCandidateCollector {
 public:
  void Offer(TVertexGL* a, TVertexGL* b);
  // Appends the kept segments to the list (sorted when they are the only items) and empties.
  void MoveInto(TSegmentList& list);

 private:
  struct TOffer {
    std::int32_t Key;
    TVertexGL* A;
    TVertexGL* B;
  };
  void Trim();
  std::vector<TOffer> offers_;
};

}  // namespace homara
