// See GLPass.h. Nothing here selects a draw buffer: the viewport renders into a framebuffer object,
// which has no back buffer to name.
#include "render/GLPass.h"

#include <GL/gl.h>

#include "render/ViewSize.h"

namespace homara {
namespace {
std::uint8_t g_renderPass = kLinePass;
bool g_overlayActive = false;
}  // namespace

void BeginLinePass() {
  glDisable(GL_LIGHTING);
  glDepthMask(GL_FALSE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_LINE_STIPPLE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_POLYGON_STIPPLE);
  glLineWidth(1.0f);
  g_renderPass = kLinePass;
}

void BeginFacePass() {
  glEnable(GL_LIGHTING);
  glDepthMask(GL_TRUE);
  glDisable(GL_DITHER);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_POLYGON_STIPPLE);
  g_renderPass = kFacePass;
}

void BeginOverlay2D() {
  // A second begin would push twice and the matching end would leave a matrix on each stack.
  if (g_overlayActive) return;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, ViewWidth(), 0, ViewHeight(), -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  g_overlayActive = true;
}

void EndOverlay2D() {
  // Popping without a push would underflow the stacks and pop the scene's own matrices.
  if (!g_overlayActive) return;
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  g_overlayActive = false;
}

std::uint8_t CurrentPass() { return g_renderPass; }
bool OverlayActive() { return g_overlayActive; }

}  // namespace homara
