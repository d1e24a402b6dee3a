// Tool tests without a GL context: the document's pick buffer coded by hand, as if each line
// were drawn along its segments one pixel wide with its vertices over it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "editing/RootGL.h"
#include "editing/SelectTable.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

namespace homara::test {

// Works in two passes: the segments of the lines are sampled first and the vertices written
// second, so a vertex takes its pixel from any line crossing it. Between two lines, or two
// vertices, on one pixel the later one wins. toPixel must count y downwards from the top.
inline void PaintLines(TRootGL& root, int width, int height,
                       const std::function<std::pair<int, int>(const TVec3f&)>& toPixel) {
  std::map<std::pair<int, int>, TPickAbleObject*> pixels;
  TLinesGL& lines = root.Lines();
  for (int i = 0; i < lines.Count(); ++i) {
    TLineGL* line = lines.Line(i);
    for (int k = 0; k + 1 < line->VertexCount(); ++k) {
      const TVec3f a = line->Vertex(k)->Position(), b = line->Vertex(k + 1)->Position();
      for (int s = 0; s <= 100; ++s) pixels[toPixel(a + (b - a) * (s / 100.0f))] = line;
    }
  }
  for (int i = 0; i < lines.Count(); ++i)
    for (int k = 0; k < lines.Line(i)->VertexCount(); ++k) {
      TVertexGL* v = lines.Line(i)->Vertex(k);
      pixels[toPixel(v->Position())] = v;
    }
  TSelectTable& table = root.SelectManager().Table();
  // Must run before the lookup below, since an object's code is its place in the list this
  // gathers.
  table.GatherCandidates();
  // Rows are padded to a multiple of four bytes: a width of 5 needs 15 and gets 16.
  const int stride = (width * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride * height));
  const auto& objects = table.Objects();
  for (const auto& [at, object] : pixels) {
    if (at.first < 0 || at.first >= width || at.second < 0 || at.second >= height) continue;
    // An object missing from the list gives index == size, and the assertion then returns before
    // any pixels are loaded.
    const auto index = std::find(objects.begin(), objects.end(), object) - objects.begin();
    ASSERT_LT(index, static_cast<long>(objects.size()));
    const TPickColour c = EncodePickCode(static_cast<std::uint32_t>(index + 1), {});
    // Rows are stored bottom-up: with a height of 10, y 0 goes to row 9.
    std::uint8_t* p = &rows[static_cast<std::size_t>((height - 1 - at.second) * stride + at.first * 3)];
    p[0] = c.R;
    p[1] = c.G;
    p[2] = c.B;
  }
  table.LoadPixels(width, height, {}, std::move(rows));
}

}  // namespace homara::test
