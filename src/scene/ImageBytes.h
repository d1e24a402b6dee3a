// Little-endian fields of the scene objects' record images, written and read one by one.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace homara::image {

// Moves single fields between a byte span and a value with shifts, so the stored byte order does
// not depend on the host. Floats travel as their 32-bit pattern. Offsets are not checked: the
// caller must keep the whole field inside the span.
inline void PutU16(std::span<std::uint8_t> out, std::size_t at, std::uint16_t value) {
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
inline std::uint16_t GetU16(std::span<const std::uint8_t> in, std::size_t at) {
  return static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
}
inline void PutU32(std::span<std::uint8_t> out, std::size_t at, std::uint32_t value) {
  // 0x11223344 is stored as 44 33 22 11.
  for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
inline std::uint32_t GetU32(std::span<const std::uint8_t> in, std::size_t at) {
  std::uint32_t value = 0;
  // Widened before the shift: a byte promoted to int and shifted by 24 could reach the sign bit.
  for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t(in[at + i]) << (8 * i);
  return value;
}
inline void PutF32(std::span<std::uint8_t> out, std::size_t at, float value) {
  PutU32(out, at, std::bit_cast<std::uint32_t>(value));
}
inline float GetF32(std::span<const std::uint8_t> in, std::size_t at) {
  return std::bit_cast<float>(GetU32(in, at));
}

}  // namespace homara::image
