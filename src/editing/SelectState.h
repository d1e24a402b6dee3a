// The selection state byte of scene objects (pending and committed levels) and the colour codes
// of the pick buffer. Pure functions: the selection manager is their only writer.
#pragma once

#include <cstdint>

#include "scene/SceneConstants.h"

namespace homara {

namespace selectstate {

// A level is one of the pending bits edit::PendingPartial ... edit::PendingPrimary.
inline constexpr std::uint8_t kPendingMask = 0x55;
inline constexpr std::uint8_t kCommittedMask = 0xAA;

inline constexpr std::uint8_t Pending(std::uint8_t state) { return state & kPendingMask; }
inline constexpr std::uint8_t Committed(std::uint8_t state) { return state & kCommittedMask; }

// Raising never lowers: a field already at the level or above stays; otherwise it holds exactly
// the new level, so a field never carries two bits.
inline constexpr std::uint8_t RaisePending(std::uint8_t state, std::uint8_t level) {
  if (Pending(state) >= level) return state;
  return static_cast<std::uint8_t>(Committed(state) | level);
}
inline constexpr std::uint8_t RaiseCommitted(std::uint8_t state, std::uint8_t committedLevel) {
  if (Committed(state) >= committedLevel) return state;
  return static_cast<std::uint8_t>(Pending(state) | committedLevel);
}
inline constexpr std::uint8_t ClearPending(std::uint8_t state) { return Committed(state); }
inline constexpr std::uint8_t ClearCommitted(std::uint8_t state) { return Pending(state); }
// Each pending level becomes the same committed level; the pending field empties.
inline constexpr std::uint8_t Commit(std::uint8_t state) {
  return static_cast<std::uint8_t>(Pending(state) << 1);
}
// Pending merged into committed, the higher level winning (add mode).
inline constexpr std::uint8_t Merge(std::uint8_t state) {
  const std::uint8_t pending = static_cast<std::uint8_t>(Pending(state) << 1);
  return Committed(state) >= pending ? Committed(state) : pending;
}
inline constexpr bool IsSelected(std::uint8_t state) { return (state & edit::Primary) != 0; }
inline constexpr bool IsPrimarySelected(std::uint8_t state) { return state == edit::Primary; }

}  // namespace selectstate

// Bit counts of the pick framebuffer's red, green and blue channels (1 ... 8 each).
struct TPickBits {
  int Red = 8, Green = 8, Blue = 8;
  int Total() const { return Red + Green + Blue; }
  // How many codes the buffer can tell apart, code 0 (nothing) excluded.
  std::int64_t Capacity() const { return (std::int64_t{1} << Total()) - 1; }
};

struct TPickColour {
  std::uint8_t R = 0, G = 0, B = 0;
  bool operator==(const TPickColour&) const = default;
};

// Code n (1-based table index) split over the channels, each part placed in the channel's top
// bits so that the framebuffer keeps it exactly.
inline TPickColour EncodePickCode(std::uint32_t n, const TPickBits& bits) {
  const auto part = [](std::uint32_t v, int count) {
    return static_cast<std::uint8_t>((v & ((1u << count) - 1)) << (8 - count));
  };
  return {part(n, bits.Red), part(n >> bits.Red, bits.Green), part(n >> (bits.Red + bits.Green), bits.Blue)};
}

inline std::uint32_t DecodePickCode(const TPickColour& c, const TPickBits& bits) {
  return (static_cast<std::uint32_t>(c.R) >> (8 - bits.Red)) +
         ((static_cast<std::uint32_t>(c.G) >> (8 - bits.Green)) << bits.Red) +
         ((static_cast<std::uint32_t>(c.B) >> (8 - bits.Blue)) << (bits.Red + bits.Green));
}

// The first line's stipple in the pick pass.
constexpr std::uint16_t kPickStipple = 0x8490;

// The line stipple of the index-th line in the pick pass: rotated right by 2 bits per line so
// that coincident lines interleave their dashes and each stays hittable.
inline std::uint16_t PickStipple(std::uint32_t index) {
  const unsigned shift = (2 * index) % 16;
  const std::uint16_t p = kPickStipple;
  return static_cast<std::uint16_t>(shift == 0 ? p : ((p >> shift) | (p << (16 - shift))));
}

}  // namespace homara
