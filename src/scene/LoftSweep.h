// The sweep of a loft: a profile faced along a path and carried from mitre plane to mitre plane,
// one full ring of profile points at every path vertex.
#pragma once

#include <vector>

#include "foundation/Vectors.h"

namespace homara {

struct TSweepInput {
  std::vector<TVec3f> path;
  bool pathClosed = false;
  std::vector<TVec3f> profile;
  bool profileClosed = false;
  int relativeAngle = 0;  // degrees
};

// The first non-zero step between consecutive path points; false when there is none.
bool SweepDirection(const std::vector<TVec3f>& path, TVec3f& direction);

// Ring k (profile.size() points) at path point k, rings in path order. False, and nothing in
// rings, without a path direction, with fewer than two points on either line, or when a point
// would not be finite. mitreEpsilon: below this length a mitre normal counts as folded back.
bool SweepProfile(const TSweepInput& input, float mitreEpsilon, float angleEpsilon,
                  std::vector<TVec3f>& rings);

}  // namespace homara
