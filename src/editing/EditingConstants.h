// Numbers of the editing core spelled out once: the document's repaint bits and the fatal codes
// its failures report.
#pragma once

#include <cstdint>

namespace homara {

// Bits of TRootGL::Dirty (bit numbers, as Invalidate takes them).
namespace dirty {
inline constexpr int NameOnly = 0;    // only a name changed: overlay repaints may reuse the picture
inline constexpr int Projection = 1;  // reload projection and view matrices at the next full render
inline constexpr int Rebuild = 2;     // meshes or libraries ask for a full redraw (UINotify 23)
inline constexpr int Scene = 3;       // geometry, style or membership changed: redraw, rebuild caches
inline constexpr std::uint8_t Mask(int bit) { return static_cast<std::uint8_t>(1u << bit); }
}  // namespace dirty

// FatalCode values of the document's failures.
namespace fatal {
inline constexpr std::uint8_t Destruction = 3;
inline constexpr std::uint8_t Undo = 5;
inline constexpr std::uint8_t Redo = 6;
inline constexpr std::uint8_t FullRender = 7;
inline constexpr std::uint8_t QuickRepaint = 8;
}  // namespace fatal

// Mode numbers the document itself knows; the rest belong to the tools that register them.
namespace mode {
inline constexpr int None = 0;
inline constexpr int Line = 1;
inline constexpr int FirstCameraDrag = 10;  // 10-14: orbit, turn, up-down, zoom, pan: no tool
inline constexpr int Orbit = 10;
inline constexpr int TurnView = 11;
inline constexpr int Dolly = 12;
inline constexpr int Zoom = 13;
inline constexpr int Pan = 14;
inline constexpr int LastCameraDrag = 14;
inline constexpr int ZoomWindow = 15;
inline constexpr int Move = 17;
inline constexpr int Rotate = 18;
inline constexpr int Scale = 19;
inline constexpr int Paste = 21;
inline constexpr int EditMesh = 22;
inline constexpr int Selection = 25;
inline constexpr int Mirror = 27;
inline constexpr int WalkThrough = 31;
}  // namespace mode

// LastCommand values the editing core sets (the diagnostic operation code of the run log).
namespace operation {
inline constexpr std::uint8_t ToolSwitched = 0;
inline constexpr std::uint8_t ApplyCopies = 12;
inline constexpr std::uint8_t CommonSelection = 46;
}  // namespace operation

// The horizon line of perspective views.
inline constexpr std::uint16_t kHorizonPattern = 0x8888;
// Eye-space position of the walk-through's head light.
inline constexpr float kWalkLightPosition[4] = {-3.0f, 0.0f, 0.0f, 1.0f};

}  // namespace homara
