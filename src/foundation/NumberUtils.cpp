// See NumberUtils.h.
#include "foundation/NumberUtils.h"

#include <array>
#include <cmath>
#include <limits>

namespace homara {

// Converts between reals, bytes and packed forms so that the value handed to a narrowing cast
// already fits its target: it is rounded or cut, then clamped, then cast. The normal functions
// treat a packed word as signed bytes at shifts 0, 8 and 16, and negation works on those bytes
// directly, without a trip through floats. HighestBit looks at neither bit 0 nor the sign bit, so
// 1 gives 0 just as 0 does, while 6 gives 2.
int HighestBit(std::int32_t n) {
  for (int bit = 30; bit >= 1; --bit)
    if (n & (std::int32_t(1) << bit)) return bit;
  return 0;
}

namespace {
std::int32_t ClampedToInt(double integral) {
  // Tested first because Clamp would turn NaN into the low limit instead of 0. Both limits are
  // exact as doubles, so the cast below stays in range.
  if (std::isnan(integral)) return 0;
  constexpr double low = std::numeric_limits<std::int32_t>::min();
  constexpr double high = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(Clamp(integral, low, high));
}
}  // namespace

std::int32_t TruncateToInt(double value) { return ClampedToInt(std::trunc(value)); }
// nearbyint follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
std::int32_t RoundToInt(double value) { return ClampedToInt(std::nearbyint(value)); }

// Integer division loses steps, so the pair is not an exact inverse: alpha 1 gives 100 percent,
// which comes back as alpha 0.
int AlphaToPercent(int alpha) { return 100 - Clamp(alpha, 0, 255) * 100 / 255; }
std::uint8_t PercentToAlpha(int percent) {
  return static_cast<std::uint8_t>(255 - Clamp(percent, 0, 100) * 255 / 100);
}

namespace {
std::uint32_t PackComponent(float c) {
  const std::int32_t v = RoundToInt(double(Clamp(c, -1.0f, 1.0f)) * 127);
  // Going through an unsigned byte stops sign extension from spilling into the neighbouring
  // components: -1.0 becomes -127, stored as 0x81.
  return static_cast<std::uint8_t>(static_cast<std::int8_t>(v));
}
float UnpackComponent(std::uint32_t packed, int shift) {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(packed >> shift)) / 127.0f;
}
std::uint32_t NegateComponent(std::uint32_t packed, int shift) {
  const int v = static_cast<std::int8_t>(static_cast<std::uint8_t>(packed >> shift));
  const int negated = Clamp(-v, -128, 127);
  return std::uint32_t(static_cast<std::uint8_t>(static_cast<std::int8_t>(negated))) << shift;
}
}  // namespace

std::uint32_t PackNormal(const TVec3f& normal) {
  // Clamp(NaN) gives the low end; a NaN component is meaningless, so it packs as 0 instead.
  auto component = [](float c) { return std::isnan(c) ? 0u : PackComponent(c); };
  return component(normal.x) | component(normal.y) << 8 | component(normal.z) << 16;
}

TVec3f UnpackNormal(std::uint32_t packed) {
  return {UnpackComponent(packed, 0), UnpackComponent(packed, 8), UnpackComponent(packed, 16)};
}

std::uint32_t NegatePackedNormal(std::uint32_t packed) {
  return (packed & 0xFF000000u) | NegateComponent(packed, 0) | NegateComponent(packed, 8) |
         NegateComponent(packed, 16);
}

void NegatePackedNormals(std::span<std::uint32_t> normals) {
  for (std::uint32_t& n : normals) n = NegatePackedNormal(n);
}

TFractionPair FractionsToReals(std::uint16_t first, std::uint16_t second) {
  return {first / 65535.0f, second / 65535.0f};
}

TVec2f Direction15(int k) {
  static const std::array<TVec2f, 24> table = [] {
    std::array<TVec2f, 24> t{};
    for (int i = 0; i < 24; ++i) {
      // Exact axis values: cos 90 deg in floating point is not 0.
      switch (i) {
        case 0:
          t[i] = {1, 0};
          break;
        case 6:
          t[i] = {0, 1};
          break;
        case 12:
          t[i] = {-1, 0};
          break;
        case 18:
          t[i] = {0, -1};
          break;
        default: {
          const double angle = i * 15.0 * 3.14159265358979323846 / 180.0;
          t[i] = {float(std::cos(angle)), float(std::sin(angle))};
        }
      }
    }
    return t;
  }();
  // The remainder of a negative k is negative in C++, hence the added turn: k = -1 gives -1, then
  // 23, the 345-degree entry.
  return table[((k % 24) + 24) % 24];
}

}  // namespace homara
