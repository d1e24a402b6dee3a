// The cached picture of the last full render, which quick repaints replay beneath the overlays.
// Held in a texture copied from the framebuffer that is current (the viewport's own framebuffer
// under Qt, never GL_BACK or GL_FRONT), replayed texel for pixel.
#pragma once

#include <GL/gl.h>

#include <cstdint>

namespace homara {

class TScenePicture {
 public:
  TScenePicture() = default;
  TScenePicture(const TScenePicture&) = delete;
  TScenePicture& operator=(const TScenePicture&) = delete;
  ~TScenePicture() { Release(); }

  // Copies the current GL viewport of the bound framebuffer. Needs a current context.
  void Capture();
  // Whether a picture of the current viewport's size exists in the current context.
  bool Usable() const;
  // Draws the picture over the current viewport, leaving GL state as it was. False (and nothing
  // drawn) when not Usable.
  bool Replay() const;
  // Frees the texture now or, without a context, at the next paint.
  void Release();

 private:
  GLuint texture_ = 0;
  std::uint32_t generation_ = 0;  // the context the texture was made in
  int textureWidth_ = 0, textureHeight_ = 0;
  int width_ = 0, height_ = 0;  // the picture inside the texture
};

}  // namespace homara
