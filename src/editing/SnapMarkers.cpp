// The snap markers: one 13 x 13 glyph per candidate type, drawn with glBitmap centred on the
// candidate's pixel in the "被捕捉" colour.
#include <GL/gl.h>

#include <array>
#include <cstdint>

#include "editing/AssistantCoords.h"
#include "foundation/IniRecord.h"
#include "render/GLPass.h"
#include "render/ViewSize.h"

namespace homara {
namespace {

using TGlyphArt = std::array<const char*, snap::kMarkerSize>;

// Top row first; '#' is a set pixel.
constexpr std::array<TGlyphArt, snap::kTypeCount> kGlyphArt = {{
    // node: hollow square, 2-pixel border
    {"#############", "#############", "##.........##", "##.........##", "##.........##", "##.........##",
     "##.........##", "##.........##", "##.........##", "##.........##", "##.........##", "#############",
     "#############"},
    // midpoint: triangle pointing up
    {"......#......", "......#......", ".....#.#.....", ".....#.#.....", "....#...#....", "....#...#....",
     "...#.....#...", "...#.....#...", "..#.......#..", "..#.......#..", ".#.........#.", ".#.........#.",
     "#############"},
    // intersection: X
    {"#...........#", ".#.........#.", "..#.......#..", "...#.....#...", "....#...#....", ".....#.#.....",
     "......#......", ".....#.#.....", "....#...#....", "...#.....#...", "..#.......#..", ".#.........#.",
     "#...........#"},
    // on line: two parallel diagonal strokes
    {".........#...", "........#....", ".......#.....", "......#.....#", ".....#.....#.", "....#.....#..",
     "...#.....#...", "..#.....#....", ".#.....#.....", "#.....#......", ".....#.......", "....#........",
     "...#........."},
    // on face: slanted parallelogram
    {".............", ".............", "....#########", "...#.......#.", "...#.......#.", "..#.......#..",
     "..#.......#..", ".#.......#...", ".#.......#...", "#.......#....", "#########....", ".............",
     "............."},
    // centre: diamond with open corners
    {".............", ".............", "....#...#....", "...#.....#...", "..#.......#..", ".............",
     ".............", ".............", "..#.......#..", "...#.....#...", "....#...#....", ".............",
     "............."},
    // perpendicular foot: right-angle mark
    {".##..........", ".##..........", ".##..........", ".##..........", ".##..........", ".#######.....",
     ".##....#.....", ".##....#.....", ".##....#.....", ".##....#.....", ".############", ".############",
     "............."},
}};

// glBitmap rows: bottom row first, two bytes per row, most significant bit leftmost.
using TGlyphBits = std::array<std::uint8_t, snap::kMarkerSize * 2>;

constexpr TGlyphBits Pack(const TGlyphArt& art) {
  TGlyphBits bits{};
  for (int row = 0; row < snap::kMarkerSize; ++row) {
    const char* line = art[static_cast<std::size_t>(snap::kMarkerSize - 1 - row)];
    for (int col = 0; col < snap::kMarkerSize; ++col) {
      if (line[col] != '#') continue;
      bits[static_cast<std::size_t>(row * 2 + col / 8)] |= static_cast<std::uint8_t>(0x80 >> (col % 8));
    }
  }
  return bits;
}

constexpr std::array<TGlyphBits, snap::kTypeCount> kGlyphs = [] {
  std::array<TGlyphBits, snap::kTypeCount> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = Pack(kGlyphArt[i]);
  return all;
}();

}  // namespace

void TAssistantCoords::DrawMarkers() const {
  bool any = false;
  for (const auto& c : candidates_) any = any || (c->Highlighted && c->Type < snap::kTypeCount);
  if (!any) return;
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  const bool ownOverlay = !OverlayActive();
  if (ownOverlay) BeginOverlay2D();
  const TRgb colour = IniRecord().DisplayColours[kColourSnapped];
  // The raster colour is latched by glRasterPos, so the colour goes first.
  glColor3ub(colour.r, colour.g, colour.b);
  const double height = ViewHeight();
  for (const auto& c : candidates_) {
    if (!c->Highlighted || c->Type >= snap::kTypeCount) continue;
    glRasterPos2d(c->ScreenX, height - c->ScreenY);
    glBitmap(snap::kMarkerSize, snap::kMarkerSize, snap::kMarkerOrigin, snap::kMarkerOrigin, 0, 0,
             kGlyphs[c->Type].data());
  }
  if (ownOverlay) EndOverlay2D();
  glPopClientAttrib();
  glPopAttrib();
}

}  // namespace homara
