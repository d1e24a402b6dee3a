// Numbers of the tool framework spelled out once.
#pragma once

#include <cstdint>

namespace homara {

// Dash pattern of a crossing (right-to-left) selection rectangle.
inline constexpr std::uint16_t kCrossingRectPattern = 0xCCCC;
// The mode of the boolean tool (集合运算).
inline constexpr int kBoolMode = 5;
// The mode of the loft tool (导边).
inline constexpr int kLoftMode = 20;
// A modify tool places at most this many copies.
inline constexpr int kMaxCopyCount = 255;

}  // namespace homara
