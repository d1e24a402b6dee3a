// Triangulation of an outline that no coordinate plane shows without folding (a band bent round
// a corner, a twisted loft): no projection can judge a diagonal, so ears are cut shortest first
// where the edges at both ends of their diagonal agree (ValidBy3DRule).
#pragma once

#include <array>
#include <span>
#include <vector>

#include "foundation/Vectors.h"

namespace homara {

// The 3D rule for a diagonal of a polygon that has no usable projection, from the unit
// directions at its ends: a1 and a0 from vi to its successor and predecessor, b0 and b1 from vj
// to its predecessor and successor. False when any of them is zero.
bool ValidBy3DRule(const TVec3f& a1, const TVec3f& a0, const TVec3f& b0, const TVec3f& b1);

struct TBentResult {
  std::vector<std::array<int, 3>> triangles;  // corners, in the winding of the outer ring
  std::vector<char> constraintKept;
  bool fallback = false;  // some ear was cut although the rule accepted none
};

// Ring 0 is the outer boundary; holes are joined to it by a constraint that reaches them, else
// by their shortest bridge; constraints then split the outline, as given.
void TriangulateBent(std::span<const TVec3f> points, std::span<const std::vector<int>> rings,
                     std::span<const std::array<int, 2>> constraints, TBentResult& result);

}  // namespace homara
