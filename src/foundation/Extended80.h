// Conversion between double and the archive's 10-byte IEEE 754 extended-precision value
// (64-bit significand with explicit integer bit, 15-bit exponent, sign; little-endian).
#pragma once

#include <array>
#include <cstdint>

namespace homara {

using TExtended80Bytes = std::array<std::uint8_t, 10>;

// Exact: every double, including denormals, infinities, NaN payloads and the sign of zero, has an
// extended value that converts back to the same bits.
TExtended80Bytes DoubleToExtended80(double value);
// Rounded to nearest, ties to even; out-of-range magnitudes become infinity or (signed) zero.
// Unnormal encodings (integer bit clear) are read by their value; pseudo-NaNs as NaN.
double Extended80ToDouble(const TExtended80Bytes& bytes);

}  // namespace homara
