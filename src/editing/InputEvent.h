// The work manager's input event record: what the main window fills for every viewport event and
// every typed value before it calls TWorkManager::Dispatch.
#pragma once

#include <cstdint>
#include <string>

namespace homara {

namespace input {
// Event kinds.
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t Press = 1;       // a button went down
inline constexpr std::uint8_t Move = 2;        // the pointer moved (coalesced by the 10 ms timer)
inline constexpr std::uint8_t Release = 3;     // a button went up
inline constexpr std::uint8_t Wheel = 4;       // a wheel step; Delta holds the wheel delta
inline constexpr std::uint8_t WheelDone = 5;   // 200 ms without wheel steps
inline constexpr std::uint8_t Resizing = 6;    // the window is being resized
inline constexpr std::uint8_t ResizeDone = 7;  // 200 ms without resize steps
inline constexpr std::uint8_t Value = 8;       // a value typed into the option bar; Text holds it

// Modifier and button bits of Shift. Press and release carry the bit of their button as well.
inline constexpr std::uint32_t ShiftKey = 0x01;
inline constexpr std::uint32_t AltKey = 0x02;
inline constexpr std::uint32_t CtrlKey = 0x04;
inline constexpr std::uint32_t LeftButton = 0x08;
inline constexpr std::uint32_t RightButton = 0x10;
inline constexpr std::uint32_t MiddleButton = 0x20;
inline constexpr std::uint32_t Modifiers = ShiftKey | AltKey | CtrlKey;
}  // namespace input

// The design packs the wheel delta and a reference to the typed text into Shift; here each has
// its own field.
struct TInputEvent {
  std::uint8_t Event = input::None;
  std::uint32_t Shift = 0;
  int X = 0;  // viewport client pixels, origin top-left
  int Y = 0;
  int Delta = 0;     // wheel delta (kind 4), 120 per notch
  std::string Text;  // typed value (kind 8), GBK
};

}  // namespace homara
