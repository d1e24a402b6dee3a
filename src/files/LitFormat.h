// The fixed numbers of the project file (".lit"): the mask, the header marks, record tags and
// block sizes. Writer and reader take them from here only, so the two can never disagree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "foundation/Streams.h"

namespace homara::lit {

// Every masked payload byte is stored XORed with this.
inline constexpr std::uint8_t kMask = 0xA7;

inline constexpr std::size_t kHeaderSize = 31;
inline constexpr std::size_t kCheckedHeaderSize = 26;  // what CheckHeader looks at
inline constexpr std::uint8_t kMagic0 = 0x25;          // 0xD625, little-endian
inline constexpr std::uint8_t kMagic1 = 0xD6;

// One bit in each of four header bytes is forced: two set, two cleared.
struct THeaderMark {
  std::size_t offset;
  std::uint8_t bit;
  bool set;
};
inline constexpr THeaderMark kHeaderMarks[4] = {
    {5, 0x04, true},
    {10, 0x40, false},
    {14, 0x01, true},
    {19, 0x20, false},
};

inline constexpr std::size_t kStampAt = 6;
// The word at 20 is random but never this value.
inline constexpr std::size_t kReservedAt = 20;
inline constexpr std::uint32_t kReservedWord = 0x5A3C96E1;
inline constexpr std::size_t kZeroAt = 24;
inline constexpr std::size_t kFormatAt = 25;
inline constexpr std::uint16_t kFormatComplete = 2;
inline constexpr std::size_t kTrailerOffsetAt = 27;
inline constexpr std::size_t kLayerFlagsAt = 31;
inline constexpr std::size_t kRecordsAt = 32;

// Layer-flag bits: the display switches of the four containers.
inline constexpr std::uint8_t kShowVertices = 0x01;
inline constexpr std::uint8_t kShowLines = 0x02;
inline constexpr std::uint8_t kShowFaces = 0x04;
inline constexpr std::uint8_t kShowSolids = 0x08;

// Record tags; readers use the low 7 bits.
namespace tag {
inline constexpr std::uint8_t Separator = 0;
inline constexpr std::uint8_t Camera = 1;
inline constexpr std::uint8_t Vertex = 2;
inline constexpr std::uint8_t Line = 3;
inline constexpr std::uint8_t Rect = 4;
inline constexpr std::uint8_t Circle = 5;
inline constexpr std::uint8_t EndOfObjects = 6;
inline constexpr std::uint8_t End = 7;
inline constexpr std::uint8_t Symbol = 8;
inline constexpr std::uint8_t Contour = 9;
inline constexpr std::uint8_t Loft = 10;
inline constexpr std::uint8_t Group = 11;
inline constexpr std::uint8_t Component = 12;
inline constexpr std::uint8_t Proxy = 13;
inline constexpr std::uint8_t View = 14;
inline constexpr std::uint8_t Hidden = 15;
inline constexpr std::uint8_t Texture = 16;
inline constexpr std::uint8_t Furniture = 17;
inline constexpr std::uint8_t Picture = 18;
inline constexpr std::uint8_t Band = 19;
inline constexpr std::uint8_t Mask = 0x7F;
}  // namespace tag

// The old closed-line kind that line records may still carry.
inline constexpr std::uint8_t kOldClosedLineKind = 4;

// Trailer sections.
inline constexpr std::uint8_t kTrailerFirstKind = 1;
inline constexpr std::uint8_t kTrailerNoteKind = 2;
// Only in recovery copies, after the note: the path (UTF-8) of the project the copy stands for.
inline constexpr std::uint8_t kTrailerOriginKind = 3;
inline constexpr std::size_t kTrailerSectionHead = 5;  // kind byte and 4-byte length

inline constexpr int kPreviewWidth = 120;

// A project file that cannot be read as one: a value out of range, a record that does not fit,
// a tag nobody knows.
class ELitError : public EReadError {
 public:
  using EReadError::EReadError;
};

}  // namespace homara::lit
