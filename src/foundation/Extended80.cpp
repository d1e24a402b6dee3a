// Bit-level conversion between binary64 and the 80-bit extended format, independent of the
// compiler's long double.
#include "foundation/Extended80.h"

#include <bit>
#include <cstring>

namespace homara {

namespace {
constexpr int kExtendedBias = 16383;
constexpr int kDoubleBias = 1023;
constexpr std::uint64_t kIntegerBit = 1ull << 63;

TExtended80Bytes Pack(bool negative, int exponent, std::uint64_t mantissa) {
  TExtended80Bytes out{};
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  const unsigned top = (negative ? 0x8000u : 0u) | static_cast<unsigned>(exponent);
  out[8] = static_cast<std::uint8_t>(top);
  out[9] = static_cast<std::uint8_t>(top >> 8);
  return out;
}

double FromBits(bool negative, std::uint64_t exponent, std::uint64_t fraction) {
  return std::bit_cast<double>((negative ? 1ull << 63 : 0) | exponent << 52 | fraction);
}

// value >> shift, rounded to nearest with ties to even; shift may exceed 63.
std::uint64_t ShiftRound(std::uint64_t value, int shift) {
  if (shift <= 0) return value;
  if (shift > 64) return 0;  // below half of one unit
  const unsigned __int128 wide = value;
  const std::uint64_t kept = shift == 64 ? 0 : value >> shift;
  const unsigned __int128 rest = wide & ((static_cast<unsigned __int128>(1) << shift) - 1);
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
  if (rest > half || (rest == half && (kept & 1))) return kept + 1;
  return kept;
}
}  // namespace

TExtended80Bytes DoubleToExtended80(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = bits >> 63;
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((1ull << 52) - 1);
  if (exponent == 0x7FF) return Pack(negative, 0x7FFF, kIntegerBit | fraction << 11);
  if (exponent == 0) {
    if (fraction == 0) return Pack(negative, 0, 0);
    // Denormal: fraction x 2^-1074, normalised so that its leading bit becomes the integer bit.
    const int lead = 63 - std::countl_zero(fraction);
    return Pack(negative, lead - 1074 + kExtendedBias, fraction << (63 - lead));
  }
  return Pack(negative, exponent - kDoubleBias + kExtendedBias, kIntegerBit | fraction << 11);
}

double Extended80ToDouble(const TExtended80Bytes& bytes) {
  std::uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = mantissa << 8 | bytes[i];
  const unsigned top = bytes[8] | static_cast<unsigned>(bytes[9]) << 8;
  const bool negative = top & 0x8000;
  const int exponent = static_cast<int>(top & 0x7FFF);

  if (exponent == 0x7FFF) {
    const std::uint64_t fraction = mantissa & ~kIntegerBit;
    if (fraction == 0) return FromBits(negative, 0x7FF, 0);
    std::uint64_t payload = fraction >> 11;
    // A payload living only in the low bits would turn into infinity; keep it a (quiet) NaN.
    if (payload == 0) payload = 1ull << 51;
    return FromBits(negative, 0x7FF, payload);
  }
  if (mantissa == 0) return FromBits(negative, 0, 0);

  // value = mantissa x 2^(e - 63) with e the unbiased exponent; the smallest exponent field
  // stands for the same scale as 1.
  const int lead = 63 - std::countl_zero(mantissa);
  mantissa <<= (63 - lead);
  int e = (exponent == 0 ? 1 : exponent) - kExtendedBias - (63 - lead);  // now 1.xxx x 2^e
  if (e > kDoubleBias) return FromBits(negative, 0x7FF, 0);
  if (e >= 1 - kDoubleBias) {
    std::uint64_t rounded = ShiftRound(mantissa, 11);  // 53 bits, may carry into bit 53
    if (rounded >> 53) {
      rounded >>= 1;
      ++e;
      if (e > kDoubleBias) return FromBits(negative, 0x7FF, 0);
    }
    return FromBits(negative, static_cast<std::uint64_t>(e + kDoubleBias), rounded & ((1ull << 52) - 1));
  }
  // Denormal result: units of 2^-1074. A carry into bit 52 lands exactly on the smallest normal,
  // which the bit pattern expresses by itself.
  const int shift = 11 + (1 - kDoubleBias - e);
  return FromBits(negative, 0, ShiftRound(mantissa, shift));
}

}  // namespace homara
