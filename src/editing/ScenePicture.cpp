// See ScenePicture.h.
#include "editing/ScenePicture.h"

#include "render/ViewerGLObjects.h"

namespace homara {
namespace {

// Power-of-two sizes keep the texture within what OpenGL 1.1 allows.
int TextureSide(int pixels) {
  // 1000 gives 1024, 1024 stays as it is, and anything below 2 gives 1.
  int side = 1;
  while (side < pixels) side *= 2;
  return side;
}

}  // namespace

void TScenePicture::Capture() {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int w = viewport[2], h = viewport[3];
  // An empty viewport leaves the last picture in place; Usable refuses it until the viewport has
  // that picture's size again.
  if (w <= 0 || h <= 0) return;
  // A texture of a lost context died with it; its name may already belong to something else.
  if (texture_ != 0 && generation_ != GLObjects().Generation()) texture_ = 0;
  glPushAttrib(GL_TEXTURE_BIT);
  // A smaller view reuses the texture and fills only its lower left corner. A 1000 x 700 view gets
  // 1024 x 1024 texels; growing to 1000 x 1100 exceeds the height and reallocates 1024 x 2048
  // under the same name.
  if (texture_ == 0 || w > textureWidth_ || h > textureHeight_) {
    if (texture_ == 0) {
      glGenTextures(1, &texture_);
      generation_ = GLObjects().Generation();
    }
    textureWidth_ = TextureSide(w);
    textureHeight_ = TextureSide(h);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Nearest texels at pixel-aligned corners: each pixel gets back exactly its own colour.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    // Allocates without contents: texels beyond w x h stay undefined, so Replay must not sample
    // past the captured part.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, textureWidth_, textureHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
  } else {
    glBindTexture(GL_TEXTURE_2D, texture_);
  }
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, viewport[0], viewport[1], w, h);
  glPopAttrib();
  // The size of the picture, not of the texture: Usable compares it with the viewport and Replay
  // derives its texture coordinates from it.
  width_ = w;
  height_ = h;
}

bool TScenePicture::Usable() const {
  if (texture_ == 0 || generation_ != GLObjects().Generation()) return false;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  return viewport[2] == width_ && viewport[3] == height_;
}

// Draws the picture as one quad filling the viewport and puts the GL state back. On false nothing
// has been drawn or changed, so the caller can still do a full render.
bool TScenePicture::Replay() const {
  if (!Usable()) return false;
  glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT |
               GL_CURRENT_BIT | GL_TRANSFORM_BIT | GL_LIGHTING_BIT);
  // Whatever pass state the last drawing left must not touch the copied pixels.
  for (GLenum cap : {GL_LIGHTING, GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST, GL_FOG, GL_CULL_FACE,
                     GL_POLYGON_STIPPLE, GL_DITHER, GL_POLYGON_OFFSET_FILL, GL_COLOR_LOGIC_OP,
                     GL_STENCIL_TEST, GL_SCISSOR_TEST, GL_COLOR_MATERIAL, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T})
    glDisable(cap);
  glDepthMask(GL_FALSE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  // The attribute stack saves the matrix mode but not the matrices, so each of the three is pushed
  // here and popped below by hand.
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // One unit per pixel, which holds because Usable has matched the viewport to the picture's size.
  glOrtho(0, width_, 0, height_, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // The captured share of the texture: 1000 of 1024 texels give s = 0.9765625.
  const float s = static_cast<float>(width_) / static_cast<float>(textureWidth_);
  const float t = static_cast<float>(height_) / static_cast<float>(textureHeight_);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2i(0, 0);
  glTexCoord2f(s, 0);
  glVertex2i(width_, 0);
  glTexCoord2f(s, t);
  glVertex2i(width_, height_);
  glTexCoord2f(0, t);
  glVertex2i(0, height_);
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glPopAttrib();
  return true;
}

void TScenePicture::Release() {
  if (texture_ != 0) GLObjects().DeleteTexture(texture_, generation_);
  // With the name at zero Usable fails, and the next Capture creates a new texture.
  texture_ = 0;
  textureWidth_ = textureHeight_ = width_ = height_ = 0;
}

}  // namespace homara
