// See SceneDepth.h.
#include "editing/SceneDepth.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace homara {

void TSceneDepth::Capture() {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int w = viewport[2], h = viewport[3];
  // With no visible area the old copy is dropped as well, so At answers 1 instead of stale depths.
  if (w <= 0 || h <= 0) {
    Clear();
    return;
  }
  rows_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // Rows of 4-byte floats already end on a 4-byte boundary, so no padding is written and w * h
  // floats hold everything.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(viewport[0], viewport[1], w, h, GL_DEPTH_COMPONENT, GL_FLOAT, rows_.data());
  width_ = w;
  height_ = h;
}

void TSceneDepth::Clear() {
  rows_.clear();
  width_ = height_ = 0;
}

float TSceneDepth::At(int x, int y, int width, int height) const {
  if (width != width_ || height != height_) return 1.0f;
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 1.0f;
  // Flips y: in a 4 x 3 copy, pixel (1, 0) reads index 2 * 4 + 1 = 9.
  const float d = rows_[static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) +
                        static_cast<std::size_t>(x)];
  // std::clamp would let a NaN through.
  if (std::isnan(d)) return 1.0f;
  return std::clamp(d, 0.0f, 1.0f);
}

}  // namespace homara
