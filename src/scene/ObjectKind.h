// The kind byte of every scene object as one scoped enumeration, with the families the program asks
// about. A switch over TObjectKind names every kind (-Werror=switch), so a new kind of object cannot
// slip past a switch that was written before it existed.
#pragma once

#include <cstdint>

namespace homara {

enum class TObjectKind : std::uint8_t {
  UndoPresenceA = 0,  // presence entries of the undo history only
  UndoPresenceB = 1,
  Image = 2,  // 2..7: pictures, textures and block models of the libraries
  Texture = 3,
  BlockModel = 4,
  LoadedBlockModel = 5,
  BlockModel2 = 6,  // the second block-model format
  LoadedBlockModel2 = 7,
  Vertex = 12,
  OpenLine = 13,
  ClosedLine = 14,
  Rect = 15,
  Circle = 16,
  Perfab = 17,  // door and window plan symbol
  Wall = 18,
  Hole = 19,
  Line20 = 20,  // 20..22 count as lines but are never produced
  Line21 = 21,
  Line22 = 22,
  Contour = 23,
  Loft = 24,
  Group = 25,
  Ghost = 26,  // component instance
  Band = 27,
  Proxy = 28,
};

// The byte as stored in files.
constexpr std::uint8_t KindByte(TObjectKind k) { return static_cast<std::uint8_t>(k); }
// Any byte is kept as it is: files and undo entries may hold codes the program does not produce.
constexpr TObjectKind KindOf(std::uint8_t byte) { return static_cast<TObjectKind>(byte); }

constexpr bool IsResourceKind(TObjectKind k) {
  return k >= TObjectKind::Image && k <= TObjectKind::LoadedBlockModel2;
}
// Resources whose removal changes what faces or components show.
constexpr bool IsLibraryKeptKind(TObjectKind k) {
  return k == TObjectKind::Texture || k == TObjectKind::LoadedBlockModel ||
         k == TObjectKind::LoadedBlockModel2;
}
// Every kind that lives in the line container (its vertices go into the vertex container).
constexpr bool IsLineKind(TObjectKind k) { return k >= TObjectKind::OpenLine && k <= TObjectKind::Line22; }
// Lines drawn with the line tools: open, closed, rectangle, circle.
constexpr bool IsDrawnLineKind(TObjectKind k) {
  return k >= TObjectKind::OpenLine && k <= TObjectKind::Circle;
}
// Drawn lines that bound an area.
constexpr bool IsClosedLineKind(TObjectKind k) {
  return k >= TObjectKind::ClosedLine && k <= TObjectKind::Circle;
}
// Rectangles and circles keep construction data beside their vertices.
constexpr bool IsShapeKind(TObjectKind k) { return k == TObjectKind::Rect || k == TObjectKind::Circle; }
constexpr bool IsFaceKind(TObjectKind k) { return k == TObjectKind::Contour || k == TObjectKind::Loft; }
constexpr bool IsSolidKind(TObjectKind k) { return k >= TObjectKind::Group && k <= TObjectKind::Proxy; }
// Kinds whose visibility changes the main window's hidden-objects list follows.
constexpr bool ReportsVisibility(TObjectKind k) { return k > TObjectKind::Vertex; }

}  // namespace homara
