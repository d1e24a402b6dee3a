// Fixed numbers of the geometry algorithms: tolerance factors, list caps and the codes the
// triangulator reports its fallbacks under.
#pragma once

#include <cstdint>

namespace homara {

// A corner may stand this many tolerances off a polygon's plane and still count as in it.
inline constexpr float kPlanarToleranceFactor = 20.0f;

// The shortest candidate diagonals a segment list keeps.
inline constexpr int kMaxCandidates = 20000;

// The fatal code of a failure inside the triangulation.
inline constexpr std::uint8_t kTesserFatalCode = 2;

// Sub-codes of the run-log entries the triangulator writes when it could not keep a face as
// given (the undo history uses 1 to 6).
namespace tesslog {
inline constexpr std::uint8_t OutlineRefused = 16;     // crosses itself or encloses nothing
inline constexpr std::uint8_t HoleLeftOut = 17;        // no bridge, or outside the face
inline constexpr std::uint8_t ConstraintDropped = 18;  // crosses another, or leaves the face
inline constexpr std::uint8_t RuleFallback = 19;       // the 3D rule found no diagonal
inline constexpr std::uint8_t Incomplete = 20;         // part of the face stayed uncovered
}  // namespace tesslog

// Sub-code of the run-log entry a boolean operation writes when an error inside stopped it.
namespace boollog {
inline constexpr std::uint8_t Failed = 21;
}  // namespace boollog

// A face whose corners all lie within this part of its size from its mean plane is bent so little
// that it is triangulated in that plane (and refused when it crosses itself there).
inline constexpr double kNearlyFlatRatio = 0.01;

// Hole bridges of a bent face are searched among at most this many corner pairs per hole; larger
// products take every n-th corner of the joined outline.
inline constexpr long kBentBridgePairs = 4'000'000;

// Parts of a bent face up to this many corners offer every diagonal to the 3D rule, shortest
// first (a strip folded round a corner is cut along its fold); larger ones offer their ears only
// and are cut along the band from its ends, for the rule also accepts a short diagonal between
// far parts of a long outline, such as a ramp's end lying over its start.
inline constexpr int kBentAllPairs = 16;

}  // namespace homara
