// Integer helpers, colour and normal packing, fixed-point fractions and the 15-degree direction
// table. Conversions from reals round halves to even and never turn NaN or overflow into UB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/Geometry2D.h"
#include "foundation/Vectors.h"

namespace homara {

// value limited to [low, high]; a NaN value gives low.
template <class T>
constexpr T Clamp(T value, T low, T high) {
  if (!(value >= low)) return low;
  if (value > high) return high;
  return value;
}

// c lies between a and b inclusive, in either order.
template <class T>
constexpr bool Between(T a, T b, T c) {
  return a <= b ? (a <= c && c <= b) : (b <= c && c <= a);
}

// The index of the highest set bit among bits 30 down to 1; 0 when none is set.
int HighestBit(std::int32_t n);

// Cut toward zero after clamping to the int32 range; NaN gives 0.
std::int32_t TruncateToInt(double value);
// Nearest integer, halves to even, clamped to the int32 range; NaN gives 0.
std::int32_t RoundToInt(double value);

// Transparency percent of an alpha byte and back (integer division, inputs clamped).
int AlphaToPercent(int alpha);
std::uint8_t PercentToAlpha(int percent);

struct TRgb {
  std::uint8_t r = 0, g = 0, b = 0;
};
inline constexpr TRgb MakeRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b}; }
// All three bytes equal.
inline constexpr bool SameRgb(const TRgb& a, const TRgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
inline constexpr bool operator==(const TRgb& a, const TRgb& b) { return SameRgb(a, b); }

// R in the lowest byte, A in the highest.
inline constexpr std::uint32_t PackRgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16 | std::uint32_t(a) << 24;
}
inline constexpr std::uint32_t ReplaceTopByte(std::uint32_t value, std::uint8_t top) {
  return (value & 0x00FFFFFFu) | std::uint32_t(top) << 24;
}

// A unit normal as three signed bytes (x lowest), each component x 127 rounded half to even; the
// top byte is 0. Components are clamped to [-1, 1]; NaN components pack as 0.
std::uint32_t PackNormal(const TVec3f& normal);
TVec3f UnpackNormal(std::uint32_t packed);
// Each of the three signed bytes negated (-128 becomes 127); the top byte is kept.
std::uint32_t NegatePackedNormal(std::uint32_t packed);
void NegatePackedNormals(std::span<std::uint32_t> normals);

// Two 16-bit fixed-point fractions (value / 65535) as reals.
struct TFractionPair {
  float first = 0, second = 0;
};
TFractionPair FractionsToReals(std::uint16_t first, std::uint16_t second);

// (cos 15k deg, sin 15k deg) for k 0-23; other k wrap around the full turn.
TVec2f Direction15(int k);

}  // namespace homara
