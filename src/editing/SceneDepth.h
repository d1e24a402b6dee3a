// The depth buffer of the last full render, kept so that questions asked between paints (the
// orbit's pivot, a snap point over a face) read what the picture shows. Outside a paint no
// framebuffer of the viewport is bound, and a read there answers nothing that was drawn.
#pragma once

#include <vector>

namespace homara {

class TSceneDepth {
 public:
  // Copies the depth of the current GL viewport of the bound framebuffer. Needs a current context.
  void Capture();
  // Forgets the copy (a new drawing, a lost context): every pixel reads as background.
  void Clear();
  // The depth under window pixel (x, y), y downwards, 0 ... 1; 1 (background) outside the copy
  // and when the copy is of another size than width x height, the viewport's now.
  float At(int x, int y, int width, int height) const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<float> rows_;  // bottom-up, as GL reads them
};

}  // namespace homara
