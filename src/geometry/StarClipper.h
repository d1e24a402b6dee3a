// The quick way for the commonest face: one outline, no holes, no constraints, whose corners all
// go round one point of its inside in order (circles, convex outlines, stars). Seen from that
// point no corner can hide in an ear that keeps the point on its inner side, so each ear costs
// two turn tests and no search.
#pragma once

#include <array>
#include <vector>

#include "geometry/OutlineNet.h"

namespace homara {

// Triangles (input corners, in the outline's winding) of ring 0 when the outline qualifies;
// false, with nothing appended, when it does not or no ear is found, and the general way must go.
bool ClipStarShaped(const TNetInput& input, std::vector<std::array<int, 3>>& triangles);

}  // namespace homara
