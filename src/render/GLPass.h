// The two GL pass states every drawing routine works in (lines, faces) and the 2D overlay in pixel
// coordinates. Each routine needs a current context.
#pragma once

#include <cstdint>

namespace homara {

inline constexpr std::uint8_t kLinePass = 0;
inline constexpr std::uint8_t kFacePass = 1;

// Lighting, depth test and depth writes off; line and polygon stipple on; line width 1.
void BeginLinePass();
// Lighting on, depth writes on, dithering off, depth test with less-or-equal, polygon stipple off.
void BeginFacePass();
// Pushes both matrices and sets up pixel coordinates over ViewWidth x ViewHeight, origin at the
// bottom left. Leaves the model-view matrix current.
void BeginOverlay2D();
// Pops what BeginOverlay2D pushed.
void EndOverlay2D();

// The pass in force: kLinePass or kFacePass.
std::uint8_t CurrentPass();
bool OverlayActive();

}  // namespace homara
