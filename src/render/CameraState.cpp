// Field-by-field encoding of the camera record; see CameraState.h.
#include "render/CameraState.h"

#include <bit>
#include <stdexcept>

namespace homara {
namespace {

// Shifts the bit pattern out lowest byte first, so the record is the same on any host byte order:
// 1.0f (0x3F800000) becomes 00 00 80 3F.
void PutFloat(std::uint8_t* out, float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

float GetFloat(const std::uint8_t* in) {
  std::uint32_t bits = 0;
  // Each byte is widened to 32 unsigned bits first; shifted as an int, a top byte of 0x80 or more
  // would run into the sign bit.
  for (int i = 0; i < 4; ++i) bits |= std::uint32_t{in[i]} << (8 * i);
  return std::bit_cast<float>(bits);
}

void PutVec(std::uint8_t* out, const TVec3f& v) {
  for (int i = 0; i < 3; ++i) PutFloat(out + 4 * i, v[i]);
}

TVec3f GetVec(const std::uint8_t* in) { return {GetFloat(in), GetFloat(in + 4), GetFloat(in + 8)}; }

}  // namespace

// Five 12-byte vectors fill 0 to 59, five floats 60 to 79 and the flag byte 80. DecodeCameraState
// repeats these offsets, so both must change together.
TCameraStateBytes EncodeCameraState(const TCameraState& s) {
  TCameraStateBytes b{};
  PutVec(&b[0], s.eye);
  PutVec(&b[12], s.target);
  PutVec(&b[24], s.up);
  PutVec(&b[36], s.right);
  PutVec(&b[48], s.direction);
  PutFloat(&b[60], s.focal);
  PutFloat(&b[64], s.depth);
  PutFloat(&b[68], s.nearPlane);
  PutFloat(&b[72], s.scale);
  PutFloat(&b[76], s.zoom);
  b[80] = s.parallel;
  return b;
}

TCameraState DecodeCameraState(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kCameraStateSize) throw std::invalid_argument("Camera state too short");
  const std::uint8_t* b = bytes.data();
  TCameraState s;
  s.eye = GetVec(b);
  s.target = GetVec(b + 12);
  s.up = GetVec(b + 24);
  s.right = GetVec(b + 36);
  s.direction = GetVec(b + 48);
  s.focal = GetFloat(b + 60);
  s.depth = GetFloat(b + 64);
  s.nearPlane = GetFloat(b + 68);
  s.scale = GetFloat(b + 72);
  s.zoom = GetFloat(b + 76);
  s.parallel = b[80];
  return s;
}

bool operator==(const TCameraState& a, const TCameraState& b) {
  // Equality is by bits: 0.0 and -0.0 differ, while a NaN equals one with the same bits.
  return EncodeCameraState(a) == EncodeCameraState(b);
}

}  // namespace homara
