// The camera's 81-byte persistent record, as stored in project files and saved views, and its
// field-by-field little-endian encoding.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/Vectors.h"
#include "render/RenderConstants.h"

namespace homara {

inline constexpr std::size_t kCameraStateSize = 81;

struct TCameraState {
  TVec3f eye{kDefaultEyeDistance, 0, 0};  // offset 0
  TVec3f target{};                        // 12
  TVec3f up{0, 1, 0};                     // 24, unit length
  TVec3f right{0, 0, -1};                 // 36, direction x up
  TVec3f direction{-1, 0, 0};             // 48, unit vector from eye to target
  float focal = kDefaultFocal;            // 60, millimetres
  float depth = kDefaultDepth;            // 64, depth range beyond the near plane
  float nearPlane = 0;                    // 68, derived by the projection
  float scale = kDefaultScale;            // 72
  float zoom = kDefaultZoom;              // 76
  std::uint8_t parallel = 1;              // 80, 1 parallel, 0 perspective
};

using TCameraStateBytes = std::array<std::uint8_t, kCameraStateSize>;

TCameraStateBytes EncodeCameraState(const TCameraState& state);
// Takes the first 81 bytes; throws std::invalid_argument when fewer are given. The values are
// taken as they stand: whether they make a usable view is the camera's business (RestoreState).
TCameraState DecodeCameraState(std::span<const std::uint8_t> bytes);

bool operator==(const TCameraState& a, const TCameraState& b);

}  // namespace homara
