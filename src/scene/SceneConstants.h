// Kind codes, change-flag bits and selection-state bits shared by every scene object, in one
// place so that the numbers stored in project files are spelled out once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scene/ObjectKind.h"

namespace homara {

// ChangeFlags bits: what changed since the last redraw.
namespace change {
inline constexpr std::uint8_t Name = 1;
inline constexpr std::uint8_t Appearance = 4;
// Also the guard against transforming a shared object twice in one operation.
inline constexpr std::uint8_t Geometry = 8;
}  // namespace change

// EditState bits, owned by the selection manager.
namespace edit {
inline constexpr std::uint8_t PendingPartial = 0x01;
inline constexpr std::uint8_t Partial = 0x02;
inline constexpr std::uint8_t PendingMember = 0x04;
inline constexpr std::uint8_t Member = 0x08;
inline constexpr std::uint8_t PendingComplete = 0x10;
inline constexpr std::uint8_t Complete = 0x20;
inline constexpr std::uint8_t PendingPrimary = 0x40;
inline constexpr std::uint8_t Primary = 0x80;
// Drawn as a whole during an edit when the state is exactly one of these.
inline constexpr bool IsWhole(std::uint8_t s) { return s == Primary || s == Complete || s == Member; }
}  // namespace edit

// UndoState values, owned by the undo manager.
namespace recycle {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t Changed = 1;
inline constexpr std::uint8_t Added = 2;
inline constexpr std::uint8_t Removed = 3;
}  // namespace recycle

inline constexpr std::size_t kNameBytes = 7;
inline constexpr std::size_t kCaptionBytes = 8;
inline constexpr std::size_t kBaseImageSize = 24;

// Vertices and lines.
inline constexpr int kVertexPointSize = 3;           // the batch of all vertices
inline constexpr int kVertexHighlightPointSize = 5;  // a selected vertex
inline constexpr std::uint8_t kMinLineWidth = 1;     // pixels
inline constexpr std::uint8_t kMaxLineWidth = 8;
inline constexpr std::uint8_t kMinStippleFactor = 1;
inline constexpr std::uint8_t kMaxStippleFactor = 32;
inline constexpr std::uint16_t kSolidPattern = 0xFFFF;  // stipple off
inline constexpr std::size_t kVertexImageSize = 36;
inline constexpr std::size_t kLineImageSize = 36;
// Default names: a prefix and a random number below these.
inline constexpr int kVertexNameRange = 1000;
inline constexpr int kBareVertexNameRange = 255;
inline constexpr int kLineNameRange = 1000;
inline constexpr int kFaceNameRange = 1000;

// Faces.
inline constexpr std::size_t kFaceImageSize = 52;
// Polygon offset that keeps edges visible on the faces they bound.
inline constexpr float kFaceOffsetFactor = 1.0f;
inline constexpr float kFaceOffsetUnits = 1.0f;
// Unfolding a textured face: a normal this close to +-Z takes the X axis as its first axis.
inline constexpr float kTextureAxisEpsilon = 0.00001f;
// Lofts: the record image adds the relative angle.
inline constexpr std::size_t kLoftImageSize = 56;
// A mitre plane whose normal (the sum of two unit directions) is shorter than this has folded
// back on itself; the plane across the incoming segment stands in for it.
inline constexpr float kLoftMitreEpsilon = 1e-4f;
// Below this angle (radians) the profile already faces along the path.
inline constexpr float kLoftAngleEpsilon = 1e-6f;
// A line's plane: all vertex triples are tried up to this many vertices; beyond, the search over
// triples would freeze the program and an extreme-point triangle stands in for it.
inline constexpr int kPlaneExactVertexLimit = 150;
// Triangles whose doubled area is below this fraction of the squared extent count as flat
// (collinear points computed in floats rarely give exactly 0).
inline constexpr float kCollinearRatio = 1e-6f;
// OrderWithoutCrossing gives up after this many segment-against-edge tests: its search is
// exponential in the worst case and a large selection must not freeze the program.
inline constexpr long kOrderWithoutCrossingBudget = 5'000'000;

}  // namespace homara
